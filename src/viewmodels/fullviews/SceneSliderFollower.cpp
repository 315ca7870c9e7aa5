/*
 * Keeps a scene list and its pictures in step with the stored records. A change in one of the
 * subscribed tables is first tested for relevance; if it matters, the list is read again, compared
 * with what was held before, and the difference is sent out in one signal. Pictures arrive by a
 * second path, from a picture follower that is told which scenes to show after each read and
 * reports later changes itself. The picture vector must stay parallel to the scene list, so each
 * path that reads the scenes also refreshes the pictures.
 */
#include "viewmodels/fullviews/SceneSliderFollower.h"

#include "core/Story.h"
#include "records/beatsheets/BeatBoardSection.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardSequence.h"
#include "records/board/BoardSequenceBoardSceneCard.h"
#include "records/picklists/SequenceType.h"
#include "records/project/StoryGroup.h"
#include "records/scenes/SceneCard.h"
#include "session/ProjectSession.h"
#include "session/ComparableFollower.h"
#include "viewmodels/cards/PictureFollower.h"
#include "viewmodels/editors/AttachmentFiles.h"
#include "viewmodels/fullviews/SliderCards.h"


using namespace Qt::StringLiterals;

SceneSliderFollower::SceneSliderFollower(ProjectSession &session, Story &shownStory,
                                         QObject *parent)
    : StoryFollower(session, shownStory, parent), m_siblings(session.project()),
      m_pictured(new PictureFollower(session, PictureFollower::Mode::Follow, this))
{
    m_session.subscribe(Follower::SceneSlider, this,
                        {BoardEntity::kTableNumber, SceneCard::kTableNumber,
                         BoardSequence::kTableNumber, BoardSequenceBoardSceneCard::kTableNumber,
                         SequenceType::kTableNumber, Board::kTableNumber,
                         BeatBoardSection::kTableNumber, StoryGroup::kTableNumber,
                         Story::kTableNumber},
                        [this](const MatchedChanges &changes) {
                            if (touchesSiblings(changes))
                                reload();
                        });
    // Pictures can change without a change to the list, so this path leaves the scenes alone and
    // signals only when the bytes held really differ.
    connect(m_pictured, &PictureFollower::picturesChanged, this, [this] {
        if (takePictures())
            emit picturesChanged();
    });
}

SceneSliderFollower::~SceneSliderFollower() = default;

bool SceneSliderFollower::load(const QString &boardEntityUUID)
{
    const bool read = m_siblings.load(boardEntityUUID, m_shown.storyFileType());
    // Runs after a failed read too: the list is then empty, and the pictures of the former scenes
    // have to go with it.
    readPictures();
    return read;
}

bool SceneSliderFollower::loadSequence(const QString &boardSequenceUUID)
{
    const bool read = m_siblings.loadSequence(boardSequenceUUID);
    readPictures();
    return read;
}

// A placement of the slider, or a scene placement of the shown board that
// may join it, changed; or a scene heading, or a table its order and title
// come from. Other cards of the board (characters, labels) and the pictures
// leave it.
bool SceneSliderFollower::touchesSiblings(const MatchedChanges &changes) const
{
    // The keys as they were before the change, since the list has not been read again yet.
    const QStringList shown = m_siblings.uuids();
    return changes.any([&](const RecordChangeRow &row) {
        // A heading written on a scene card counts even when that card is not on the slider;
        // reload() then finds no difference in the cards.
        if (row.table == SceneCard::kTableNumber)
            return row.touches(SceneCard::SceneHeadingColumn);
        if (row.table != BoardEntity::kTableNumber)
            return true;
        // Tested before the lookup, because a placement that was deleted or moved to another board
        // would no longer pass the test below, yet it has to leave the slider.
        if (shown.contains(row.key))
            return true;
        const std::shared_ptr<BoardEntity> entity =
            records<BoardEntity>(m_session.project()).getForUUID(row.key);
        // For a sequence the board key held is empty, so a placement not yet shown normally fails
        // here; a scene joins a sequence through a link row, which has already answered true
        // above.
        return entity && entity->entityType() == BoardEntity::kSceneCardType
               && entity->boardUUID() == m_siblings.boardUUID();
    });
}

void SceneSliderFollower::reload()
{
    Change change;
    // Everything compared below must be copied now, because the reload overwrites it in place.
    change.former = m_siblings.uuids();
    QStringList headings;
    for (int i = 0; i < change.former.size(); ++i)
        headings << m_siblings.heading(i);
    const QString title = m_siblings.title();
    const QString fill = m_siblings.fillColor();
    const QString text = m_siblings.textColor();
    change.read = m_siblings.reload(m_shown.storyFileType());
    change.titleChanged = m_siblings.title() != title || m_siblings.fillColor() != fill
                          || m_siblings.textColor() != text;
    const QStringList now = m_siblings.uuids();
    change.cardsChanged = now != change.former;
    // Headings are compared only when the keys are the same in the same order, which also
    // guarantees that headings[i] exists. Going from A, B to B, A is already a change and skips
    // the loop.
    for (int i = 0; !change.cardsChanged && i < now.size(); ++i)
        change.cardsChanged = m_siblings.heading(i) != headings[i];
    // A picture follows its scene: new scenes bring theirs.
    change.cardsChanged = readPictures() || change.cardsChanged;
    emit siblingsChanged(change);
}

bool SceneSliderFollower::readPictures()
{
    const std::vector<PictureFollower::Object> objects =
        SliderCards::pictured(m_session.project(), FullViewKind::SceneCard, m_siblings.uuids());
    m_pictured->show(objects);
    return takePictures();
}

bool SceneSliderFollower::takePictures()
{
    const QStringList uuids = m_siblings.uuids();
    // Starts with no picture for each scene, so a scene without an entry below compares and shows
    // as having none.
    std::vector<std::optional<QByteArray>> pictures(std::size_t(uuids.size()));
    const std::vector<PictureFollower::Object> objects =
        SliderCards::pictured(m_session.project(), FullViewKind::SceneCard, uuids);
    // Position i in the pictured objects is taken as position i in the scenes, so
    // SliderCards::pictured() must keep the order of the uuids and return no more entries than
    // there are.
    for (std::size_t i = 0; i < objects.size(); ++i)
        pictures[i] = m_pictured->picture(objects[i].uuid);
    if (pictures == m_pictures)
        return false;
    m_pictures = std::move(pictures);
    return true;
}

QStringList SceneSliderFollower::snapshot() const
{
    QStringList lines;
    lines << u"title "_s + m_siblings.title();
    if (!m_siblings.sequenceUUID().isEmpty())
        lines << u"sequence %1 colours %2 %3"_s.arg(m_siblings.sequenceUUID(), m_siblings.fillColor(),
                                                     m_siblings.textColor());
    const QStringList uuids = m_siblings.uuids();
    const QStringList links = m_siblings.linkUUIDs();
    for (int i = 0; i < uuids.size(); ++i) {
        const QString key = AttachmentFiles::pictureKey(m_pictures[std::size_t(i)]);
        // The four texts go in with one arg() call, so a heading that itself contains something
        // like %3 is not filled in by a later replacement. For a board's scenes there are no
        // links, and value(i) yields an empty text instead of reading out of range.
        lines << u"scene %1 %2 link %3 picture %4"_s.arg(uuids[i], m_siblings.heading(i),
                                                         links.value(i), key);
    }
    return lines;
}

std::unique_ptr<QObject> SceneSliderFollower::buildOn(ProjectSession &session) const
{
    std::shared_ptr<Story> story = ComparableFollower::storyOn(session, m_shown.uuid());
    if (!story)
        return nullptr;
    auto built = std::make_unique<SceneSliderFollower>(session, *story);
    // The follower was built on *story; moving the pointer leaves the Story where it is and makes
    // the follower keep it alive.
    built->m_ownStory = std::move(story);
    // Loads by the remembered key, not by a placement. With nothing loaded here both keys are
    // empty, loadBoard() answers false and no follower is returned.
    const bool read = m_siblings.sequenceUUID().isEmpty()
                          ? built->m_siblings.loadBoard(m_siblings.boardUUID(),
                                                        built->m_shown.storyFileType())
                          : built->m_siblings.loadSequence(m_siblings.sequenceUUID());
    if (!read)
        return nullptr;
    built->readPictures();
    return built;
}
