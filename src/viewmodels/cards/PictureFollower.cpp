/*
 * Pictures are read lazily: add only records an object, and the first picture, attachmentUUID or
 * snapshot for it goes through find, which reads it. The first object added also starts a
 * subscription, whose handler reads the touched pictures again and then emits picturesChanged. The
 * asking methods are const, yet they fill the mutable fields of Held, so an ask can run queries.
 * The m_index places stay right because objects are only appended, or all cleared together by
 * show.
 */
#include "viewmodels/cards/PictureFollower.h"

#include "core/Story.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "session/ProjectSession.h"
#include "viewmodels/cards/PictureChanges.h"

PictureFollower::PictureFollower(ProjectSession &session, Mode mode, QObject *parent)
    : QObject(parent), m_session(session), m_mode(mode)
{
}

PictureFollower::~PictureFollower() = default;

bool PictureFollower::hasPictures(qint64 entityType)
{
    return (entityType >= 1 && entityType <= 4) || entityType == 7;
}

void PictureFollower::show(const std::vector<Object> &objects)
{
    m_held.clear();
    m_index.clear();
    m_notAsked = 0;
    m_held.reserve(objects.size());
    for (const Object &object : objects)
        add(object);
}

void PictureFollower::add(const Object &object)
{
    // The index goes by key alone, so a key already held is left out even if it comes with another
    // entity type.
    if (object.uuid.isEmpty() || !hasPictures(object.entityType) || findHeld(object.uuid))
        return;
    // The size before the push is the place the new object takes: the first gets 0.
    m_index.insert(object.uuid, m_held.size());
    m_held.push_back(Held{object});
    ++m_notAsked;
    // A second show finds m_following set and does not subscribe twice.
    if (!m_following)
        follow();
}

void PictureFollower::follow()
{
    m_following = true;
    m_session.subscribe(
        Follower::Pictures, this, {EntityAttachment::kTableNumber, Attachment::kTableNumber},
        [this](const MatchedChanges &changes) {
            if (m_held.empty())
                return;
            // What is held changes only where a picture went.
            if (m_mode == Mode::Hold
                && !changes.any([](const RecordChangeRow &row) { return row.change == RecordChange::Deleted; }))
                return;
            // No value means the touched objects are unknown, and then every held object is
            // treated as touched.
            const std::optional<QSet<QString>> touched =
                PictureChanges::objectsTouched(m_session.project(), changes);
            QStringList changed;
            // An unread object is named as changed without a read in Follow mode and passed over
            // in Hold mode. One marked as having no picture counts as read, so a picture added
            // later is noticed here.
            for (const Held &held : m_held) {
                if (touched && !touched->contains(held.object.uuid))
                    continue;
                // One not read yet is read when it is asked for.
                if (!held.read ? m_mode == Mode::Follow : read(held))
                    changed << held.object.uuid;
            }
            // Emitted after the loop, so a slot that calls show or add does not alter m_held while
            // it is walked.
            if (!changed.isEmpty())
                emit picturesChanged(changed);
        });
}

bool PictureFollower::readAgain()
{
    bool changed = false;
    for (const Held &held : m_held) {
        // The read stands before the "or", so an earlier change does not short-circuit the
        // remaining reads.
        if (held.read)
            changed = read(held) || changed;
    }
    return changed;
}

bool PictureFollower::read(const Held &held) const
{
    held.read = true;
    // The asked flag guards the count, so reading an object again does not lower m_notAsked twice.
    if (!held.asked) {
        held.asked = true;
        --m_notAsked;
    }
    Attachment::PrimaryImage now = Attachment::primaryImageOfEntity(
        m_session.project(), held.object.uuid, held.object.entityType);
    // Both parts are compared: the same attachment with new bytes is a change, and so are equal
    // bytes under another attachment.
    if (now.attachmentUUID == held.attachmentUUID && now.bytes == held.bytes)
        return false;
    held.attachmentUUID = std::move(now.attachmentUUID);
    held.bytes = std::move(now.bytes);
    return true;
}

void PictureFollower::readThoseWithout() const
{
    // One object alone is read as quickly by itself.
    if (m_notAsked < 2)
        return;
    QSet<qint64> types;
    for (const Held &held : m_held) {
        if (!held.asked)
            types.insert(held.object.entityType);
    }
    // The objects of each type that have a picture, in one query a type.
    QHash<qint64, QSet<QString>> having;
    // All queries finish before any object is marked. A failed one leaves the flags and m_notAsked
    // as they were, and a later ask tries again.
    for (const qint64 type : types) {
        std::optional<QSet<QString>> of = Attachment::entitiesWithPrimaryImage(m_session.project(), type);
        if (!of)
            return;                         // logged; each is read when it is asked for
        having.insert(type, std::move(*of));
    }
    for (const Held &held : m_held) {
        if (held.asked)
            continue;
        held.asked = true;
        // With 300 objects unasked and 12 having pictures, 288 become read here and 12 wait for
        // their own read.
        if (!having[held.object.entityType].contains(held.object.uuid))
            held.read = true;               // no picture, as when it was added
    }
    m_notAsked = 0;
}

const PictureFollower::Held *PictureFollower::findHeld(const QString &uuid) const
{
    const auto found = m_index.constFind(uuid);
    // The pointer goes into the vector, so it holds only until the next add or show.
    return found == m_index.constEnd() ? nullptr : &m_held[*found];
}

const PictureFollower::Held *PictureFollower::find(const QString &uuid) const
{
    const Held *held = findHeld(uuid);
    if (held && !held->read)
        readThoseWithout();
    // Checked again because readThoseWithout may have settled this object as having no picture.
    if (held && !held->read)
        read(*held);
    return held;
}

const std::optional<QByteArray> &PictureFollower::picture(const QString &uuid) const
{
    // Static because a reference to it is returned and must outlive the call.
    static const std::optional<QByteArray> none;
    const Held *held = find(uuid);
    return held ? held->bytes : none;
}

QString PictureFollower::attachmentUUID(const QString &uuid) const
{
    const Held *held = find(uuid);
    return held ? held->attachmentUUID : QString();
}

QStringList PictureFollower::snapshot() const
{
    QStringList lines;
    for (const Held &held : m_held) {
        // Loads the picture into this same element, whose fields the line below then prints; a
        // size of -1 means no bytes, while 0 is an empty picture.
        find(held.object.uuid);
        lines << QStringLiteral("picture %1 %2 %3 %4")
                     .arg(held.object.entityType)
                     .arg(held.object.uuid,
                          held.attachmentUUID.isEmpty() ? QStringLiteral("none") : held.attachmentUUID)
                     .arg(held.bytes ? held.bytes->size() : -1);
    }
    return lines;
}

std::unique_ptr<QObject> PictureFollower::buildOn(ProjectSession &session) const
{
    auto built = std::make_unique<PictureFollower>(session, m_mode);
    // Only the objects and the mode are carried over, so the new follower reads its pictures from
    // its own session.
    for (const Held &held : m_held)
        built->add(held.object);
    return built;
}
