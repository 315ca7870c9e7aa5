/*
 * Keeps the slider's cards in line with the file by joining three sources: FullObjectList for
 * order and the object shown, FullViewRecords for titles and colours, and PictureFollower for
 * images. Changes arrive through session subscriptions, which read the data again at once but
 * leave the news of it in two flags. The session's recordsChanged signal then turns those flags
 * into one objectsChanged. configure() has to run first, since it starts the subscriptions. For
 * comparison, buildOn() makes a second follower on another session, and snapshot() gives the lines
 * to compare.
 */
#include "viewmodels/fullviews/FullObjectFollower.h"

#include "core/Story.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/beatsheets/BeatSheetSection.h"
#include "records/picklists/CharacterType.h"
#include "records/picklists/RelationshipType.h"
#include "records/project/StoryGroup.h"
#include "session/ProjectSession.h"
#include "viewmodels/fullviews/FullViewKinds.h"
#include "viewmodels/cards/PictureFollower.h"

#include <utility>

FullObjectFollower::FullObjectFollower(ProjectSession &session, Story &shownStory, FullViewKind kind,
                                       QObject *parent)
    : QObject(parent), m_session(session), m_shown(shownStory),
      m_records(recordsOfKind(kind, session.project(), shownStory))
{
    m_list = std::make_unique<FullObjectList>(session, shownStory, kind, *m_records);
    m_pictures = new PictureFollower(session, PictureFollower::Mode::Follow, this);
}

// Used by buildOn(), which has tested heldStory for null. m_shown refers into m_heldStory, so the
// pointer must stay declared before m_shown and m_records. storeNothing() is called before any
// configure(), because configuring an empty list would otherwise write the setting at once.
FullObjectFollower::FullObjectFollower(ProjectSession &session, std::shared_ptr<Story> heldStory,
                                       FullViewKind kind)
    : m_session(session), m_heldStory(std::move(heldStory)), m_shown(*m_heldStory),
      m_records(recordsOfKind(kind, session.project(), m_shown))
{
    m_list = std::make_unique<FullObjectList>(session, m_shown, kind, *m_records);
    m_pictures = new PictureFollower(session, PictureFollower::Mode::Follow, this);
    // Built to be compared: it stores no remembered object.
    m_list->storeNothing();
}

FullObjectFollower::~FullObjectFollower() = default;

void FullObjectFollower::follow()
{
    m_storyTitle = m_shown.title();
    // The slider follows the rows of its objects, what colours their cards (a
    // character's or relationship's type, a beat's pages in its sheet), and their
    // pictures.
    const int table = FullViewKinds::tableOf(kind());
    // A kind with a negative table number gets no subscription for its objects; its cards are then
    // read again just through configure() or reload().
    if (table >= 0) {
        std::vector<int> tables{table};
        if (kind() == FullViewKind::Character)
            tables.push_back(CharacterType::kTableNumber);
        else if (kind() == FullViewKind::Relationship)
            tables.push_back(RelationshipType::kTableNumber);
        else if (kind() == FullViewKind::Beat)
            tables.insert(tables.end(), {BeatSheet::kTableNumber, BeatSheetSection::kTableNumber});
        m_session.subscribe(Follower::FullViewSlider, this, tables,
                            [this](const MatchedChanges &) {
                                // The key is copied before reload(), which may move the list to
                                // another object. The flag is or-ed with its old value, so a
                                // second delivery before recordsChanged cannot erase a change
                                // already noted. An empty list counts as changed even if it was
                                // empty before.
                                const QString shown = m_list->shownUUID();
                                reload();
                                m_objectsRead = true;
                                m_shownChanged = m_shownChanged || m_list->shownUUID() != shown
                                                 || m_list->isEmpty();
                            });
    }
    connect(m_pictures, &PictureFollower::picturesChanged, this, [this] {
        showPictures();
        emit picturesChanged();
    });
    // The view that shows another object binds its panes to it, which ends
    // their editing by what they show: it waits until every follower of the
    // change, its panes' among them, has followed it.
    connect(&m_session, &ProjectSession::recordsChanged, this, [this] {
        // Both flags are reset before the signal goes out, so an edit made by a listener starts
        // from clean flags. Changes that did not touch the objects end here.
        if (!std::exchange(m_objectsRead, false))
            return;
        emit objectsChanged(std::exchange(m_shownChanged, false));
    });
    // The window's title names the story.
    m_session.subscribe(Follower::FullViewTitle, this, {Story::kTableNumber},
                        [this](const MatchedChanges &changes) {
                            if (!changes.any([this](const RecordChangeRow &row) {
                                    return row.key == m_shown.storyUUID();
                                }))
                                return;
                            // Other columns of the story's row may have been written, so the title
                            // is compared before it is announced.
                            const QString title = m_shown.title();
                            if (title == m_storyTitle)
                                return;
                            m_storyTitle = title;
                            emit storyTitleChanged();
                        });
}

bool FullObjectFollower::configure(const QString &initialUUID)
{
    // The flag keeps a second configure() from subscribing again, which would make one change
    // reload the list twice.
    if (!m_following) {
        m_following = true;
        follow();
    }
    const bool read = m_list->configure(initialUUID);
    readCards();
    return read;
}

bool FullObjectFollower::reload()
{
    const bool read = m_list->reload();
    readCards();
    return read;
}

void FullObjectFollower::readCards()
{
    // Index i must mean the same object in the slider, in m_records and in the picture list.
    // FullObjectList keeps the first two parallel by reloading or shortening them together; the
    // pictures are built from the same keys.
    const QStringList uuids = m_list->slider();
    Story &project = m_session.project();
    m_pictured = SliderCards::pictured(project, kind(), uuids);
    // The picture follower is told its objects before pictures() asks it for their images.
    m_pictures->show(m_pictured);
    std::vector<SliderCards::Picture> pictures = SliderCards::pictures(*m_pictures, kind(), m_pictured);
    const std::vector<int> beatTypes = kind() == FullViewKind::Beat
                                           ? SliderCards::beatThemeTypes(project, uuids)
                                           : std::vector<int>();
    const int themeType = SliderCards::themeType(kind());
    std::vector<Card> cards;
    cards.reserve(std::size_t(uuids.size()));
    for (int i = 0; i < uuids.size(); ++i) {
        // For beats, each card takes its own theme type from beatTypes; for the other kinds that
        // vector is empty and the cards share themeType.
        cards.push_back({uuids[i], m_records->siblingTitle(i), m_records->siblingColor(i),
                         std::move(pictures[std::size_t(i)]),
                         beatTypes.empty() ? themeType : beatTypes[std::size_t(i)]});
    }
    m_cards = std::move(cards);
    m_listTitle = m_records->listTitle();
}

void FullObjectFollower::showPictures()
{
    // Replaces the pictures alone; titles, fills and theme types stay as readCards() left them.
    // The double bound guards against lists of different length.
    std::vector<SliderCards::Picture> pictures = SliderCards::pictures(*m_pictures, kind(), m_pictured);
    for (std::size_t i = 0; i < m_cards.size() && i < pictures.size(); ++i)
        m_cards[i].picture = std::move(pictures[i]);
}

// A picture is represented by its key, not its pixels. Fill and theme type are left out, so a
// difference in those does not show in a comparison.
QStringList FullObjectFollower::snapshot() const
{
    QStringList lines;
    lines << QStringLiteral("story title %1").arg(m_storyTitle);
    if (!m_listTitle.isEmpty())
        lines << QStringLiteral("title %1").arg(m_listTitle);
    for (const Card &card : m_cards)
        lines << QStringLiteral("card %1 %2 picture %3").arg(card.uuid, card.title, card.picture.key);
    lines << QStringLiteral("shows %1").arg(m_list->shownUUID());
    return lines;
}

std::unique_ptr<QObject> FullObjectFollower::buildOn(ProjectSession &session) const
{
    std::shared_ptr<Story> story = ComparableFollower::storyOn(session, m_shown.uuid());
    if (!story)
        return nullptr;
    std::unique_ptr<FullObjectFollower> built(new FullObjectFollower(session, std::move(story), kind()));
    // Passing the key shown here makes the copy open on the same object when it is listed there,
    // rather than on the remembered one.
    built->configure(m_list->shownUUID());
    return built;
}
