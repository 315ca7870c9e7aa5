/*
 * Holds what a full view displays of the one object its records are bound to: field texts, decoded
 * primary picture and the members of its relationships. read() fills all three after a bind, and
 * the subscriptions made in follow() then refresh them separately. Texts and pictures are
 * announced by signals, whereas relationship changes reload the list model directly. Cached values
 * serve both to suppress signals for unchanged texts and to build snapshot(), which can be
 * compared with that of a follower made by buildOn() on another session.
 */
#include "viewmodels/fullviews/FullViewFollower.h"

#include "core/Story.h"
#include "session/ProjectSession.h"
#include "viewmodels/cardlists/CardListModel.h"
#include "viewmodels/cardlists/RelationshipMemberList.h"
#include "viewmodels/fullviews/FullObjectFollower.h"
#include "viewmodels/fullviews/FullViewKinds.h"
#include "viewmodels/cards/PictureFollower.h"

// Follows changes from construction on, but holds no object until read() is called. Character
// views are exempt from following texts, so their fields appear neither in textChanged nor in the
// snapshot.
FullViewFollower::FullViewFollower(ProjectSession &session, Story &shownStory,
                                   const FullViewTraits &traits, FullViewRecords &records,
                                   QObject *parent)
    : QObject(parent), m_session(session), m_shown(shownStory), m_traits(traits),
      m_records(records), m_followsTexts(traits.kind != FullViewKind::Character)
{
    follow();
}

// Owns its story and records, unlike the public constructor, which borrows both. m_shown and
// m_records are references into those owners, so the owning members have to be initialized first.
FullViewFollower::FullViewFollower(ProjectSession &session, std::shared_ptr<Story> heldStory,
                                   const FullViewTraits &traits,
                                   std::unique_ptr<FullViewRecords> records)
    : m_session(session), m_heldStory(std::move(heldStory)), m_shown(*m_heldStory),
      m_traits(traits), m_ownRecords(std::move(records)), m_records(*m_ownRecords),
      m_followsTexts(traits.kind != FullViewKind::Character)
{
    follow();
}

FullViewFollower::~FullViewFollower() = default;

void FullViewFollower::follow()
{
    // The texts of the object shown, as another view, an undo or redo or a
    // partner writes them.
    if (const int table = FullViewKinds::tableOf(m_traits.kind); table >= 0 && m_followsTexts)
        m_session.subscribe(Follower::FullViewFields, this, {table}, [this](const MatchedChanges &changes) {
            // Changes are filtered by object and then by column, so a write to a column that no
            // field shows is passed over.
            changes.forEachWrittenColumn([this](const QString &uuid, const QString &column) {
                if (uuid.isEmpty() || uuid != m_uuid)
                    return;
                for (int i = 0; i < FullViewRecords::kFieldCount; ++i) {
                    if (m_records.columnName(i) != column)
                        continue;
                    const QString text = m_records.field(i);
                    // Comparing with the cached text keeps a write that left the value as it was
                    // from being announced, including one already taken in by read().
                    if (text == m_texts[std::size_t(i)])
                        continue;
                    // The cache is updated before the signal, so a listener calling text(i) gets
                    // the new value.
                    m_texts[std::size_t(i)] = text;
                    emit textChanged(i);
                }
            });
        });
    // The primary picture of the object shown.
    m_pictures = new PictureFollower(m_session, PictureFollower::Mode::Follow, this);
    connect(m_pictures, &PictureFollower::picturesChanged, this, [this] {
        decodePicture();
        emit pictureChanged();
    });
    // The relationships tab's cards show each relationship's members and the
    // names of their objects, which are no rows of its list.
    m_session.subscribe(Follower::FullViewRelationships, this, RelationshipMemberList::shownTables(),
                        [this](const MatchedChanges &) {
                            // The subscription exists even while no relationships list is set,
                            // hence the test.
                            if (!m_relationships)
                                return;
                            // The list is reloaded first, because readRelationships() walks its
                            // rows.
                            m_relationships->reload();
                            readRelationships();
                        });
}

// To be called after the records are bound to another object. The key is taken first, since
// readPicture() looks the picture up by it.
void FullViewFollower::read()
{
    m_uuid = m_records.boundUUID();
    for (int i = 0; i < FullViewRecords::kFieldCount; ++i)
        m_texts[std::size_t(i)] = m_records.field(i);
    readPicture();
    readRelationships();
}

QString FullViewFollower::text(int index) const
{
    if (index < 0 || index >= FullViewRecords::kFieldCount)
        return QString();
    return m_texts[std::size_t(index)];
}

void FullViewFollower::readPicture()
{
    m_pictures->show({{m_traits.entityType, m_uuid}});
    decodePicture();
}

void FullViewFollower::decodePicture()
{
    // Image and key are emptied first, so an object without a picture, or with bytes that do not
    // decode, does not keep the previous one's.
    m_picture = QImage();
    m_pictureKey.clear();
    // QImage decodes through QImageReader, within its allocation limit; bytes
    // that do not decode show no picture.
    if (const std::optional<QByteArray> &bytes = m_pictures->picture(m_uuid))
        m_picture = QImage::fromData(*bytes);
    if (m_picture.isNull())
        return;
    // The key joins the attachment and the decoded size: attachment K at 640 by 480 gives "K
    // 640x480".
    m_pictureKey = QStringLiteral("%1 %2x%3")
                       .arg(m_pictures->attachmentUUID(m_uuid))
                       .arg(m_picture.width())
                       .arg(m_picture.height());
}

// Takes the list's rows as they are now, without reloading them; a null list clears the member
// lines.
void FullViewFollower::setRelationshipList(CardListModel *list)
{
    m_relationships = list;
    readRelationships();
}

void FullViewFollower::readRelationships()
{
    m_memberLines.clear();
    if (!m_relationships)
        return;
    RelationshipMemberList members(m_session);
    for (const CardListRow &row : m_relationships->rows()) {
        // Rows of another class and relationships whose members cannot be loaded add no lines.
        if (row.recordClass != QLatin1String("Relationship") || !members.load(row.uuid))
            continue;
        for (const RelationshipMemberList::Row &member : members.rows()) {
            if (!member.isConflict)
                m_memberLines << QStringLiteral("relationship %1 member %2 %3")
                                     .arg(row.uuid, member.uuid, member.title);
        }
    }
}

QStringList FullViewFollower::snapshot() const
{
    QStringList lines;
    lines << QStringLiteral("shows %1").arg(m_uuid);
    // Texts that are not followed may be stale here, so comparing them with a fresh read would
    // report false differences.
    if (m_followsTexts) {
        for (int i = 0; i < FullViewRecords::kFieldCount; ++i)
            lines << QStringLiteral("field %1 %2").arg(i).arg(m_texts[std::size_t(i)]);
    }
    lines << QStringLiteral("picture %1").arg(m_pictureKey);
    lines += m_memberLines;
    return lines;
}

std::unique_ptr<QObject> FullViewFollower::buildOn(ProjectSession &session) const
{
    std::shared_ptr<Story> story = ComparableFollower::storyOn(session, m_shown.uuid());
    if (!story)
        return nullptr;
    std::unique_ptr<FullViewRecords> records =
        recordsOfKind(m_traits.kind, session.project(), *story);
    if (!records)
        return nullptr;
    // Binding comes before construction, because read() takes the object's key from the records.
    // An empty key is left unbound; a key that cannot be bound yields no follower.
    if (!m_uuid.isEmpty() && !records->bind(m_uuid))
        return nullptr;
    std::unique_ptr<FullViewFollower> built(
        new FullViewFollower(session, std::move(story), m_traits, std::move(records)));
    if (m_relationships) {
        // The new follower is the list's QObject parent and so deletes it. The list gets the same
        // entity and display type as the one here, so that its rows can be compared.
        auto *list = new CardListModel(session, built->m_shown, built.get());
        list->setEntity(m_traits.entityType, m_uuid);
        list->setDisplayType(m_relationships->displayType());
        built->m_relationships = list;
    }
    // Runs last, once the list is in place, so that the member lines are read along with the texts
    // and picture.
    built->read();
    return built;
}
