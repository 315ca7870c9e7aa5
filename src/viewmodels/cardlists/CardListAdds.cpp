/*
 * Adds notes, facts, tracking entries and attachments to the object a card list is bound to. Each
 * add builds an unsaved record and does its writes inside one editAsOneStep() call, whose callback
 * returns false as soon as a write fails. Annotations take their place from the rows on show:
 * insertionIndex() finds it, then insertAnnotation() renumbers the list around it. Both attachment
 * adds differ only in how the Attachment is made and share linkAttachment(). The UUID returned is
 * the new record's, and it is empty unless the step's outcome is EditOutcome::Changed.
 */
#include "CardListAdds.h"

#include "core/EntityType.h"
#include "core/Story.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "records/annotations/EntityFact.h"
#include "records/annotations/EntityNote.h"
#include "records/annotations/EntityTracking.h"
#include "records/board/BoardEntity.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"
#include "viewmodels/common/EditStep.h"

namespace {

// Board-level tracking entries, which mirror an object's entry on one of its
// cards, carry this entity type.
constexpr qint64 kBoardEntityTrackingType = entityCode(EntityType::BoardEntity);

// Ties a request to the record class its rows carry, the undo title and the divider that heads its
// group. recordClass has to equal CardListRow::recordClass, as both the search for the place and
// the renumbering compare the two.
struct AnnotationKind {
    const char *recordClass;
    const char *undoTitleKey;
    DividerKind divider;
};

std::optional<AnnotationKind> kindOf(DividerAddRequest::Kind kind)
{
    using Kind = DividerAddRequest::Kind;
    switch (kind) {
    case Kind::NoteOfType: return AnnotationKind{"EntityNote", "ADDENTITYNOTE",
                                                 DividerKind::EntityNoteType};
    case Kind::FactOfTopic: return AnnotationKind{"EntityFact", "ADDENTITYFACT",
                                                  DividerKind::EntityFactTopic};
    case Kind::TrackingOfType: return AnnotationKind{"EntityTracking", "ADDENTITYTRACKING",
                                                     DividerKind::EntityTrackingType};
    default: return std::nullopt;
    }
}

// A new annotation of the object, of the type, not yet stored.
template <class T>
std::shared_ptr<T> newAnnotation(int entityType, const QString &entityUUID,
                                 const QString &typeUUID)
{
    // The record is shared because the lambda in addAnnotation() still reads its UUID after the
    // step. The type's setter is picked at compile time, and the last branch serves tracking
    // entries.
    auto record = std::make_shared<T>();
    record->setEntityType(entityType);
    record->setEntityUUID(entityUUID);
    if constexpr (std::is_same_v<T, EntityNote>)
        record->setEntityNoteTypeUUID(typeUUID);
    else if constexpr (std::is_same_v<T, EntityFact>)
        record->setEntityFactTopicUUID(typeUUID);
    else
        record->setEntityTrackingTypeUUID(typeUUID);
    return record;
}

// Inserts the new record, renumbers the annotations of its kind in list
// order (the new one at its place) and, for a tracking entry, mirrors it on
// every card of the object; the new record joins the cache.
template <class T>
bool insertAnnotation(Story &project, const std::shared_ptr<T> &record,
                      const std::vector<CardListRow> &rows, std::size_t at,
                      const QString &recordClass, UndoableEdit &edit)
{
    // The insert comes first, with no sort order set yet; the loop below numbers the new record
    // and saves it again if that leaves it dirty.
    if (!record->insertIntoDatabase(project, true, edit.context()))
        return false;
    std::vector<T *> ordered;
    // The index runs one past the last row so that a place equal to rows.size() still puts the new
    // record at the end. Here `at` counts rows, dividers included, and the new record goes before
    // the row now at that index.
    for (std::size_t i = 0; i <= rows.size(); ++i) {
        if (i == at)
            ordered.push_back(record.get());
        // The cast to T is unchecked and relies on the class name compared just before it.
        if (i < rows.size() && rows[i].recordClass == recordClass && rows[i].record)
            ordered.push_back(static_cast<T *>(rows[i].record.get()));
    }
    // Numbers run on across the types instead of starting again under each divider. With
    // annotations A and B under one type and C under the next, a new one after B gives A 1, B 2,
    // the new one 3 and C 4.
    qint64 sortOrder = 0;
    for (T *annotation : ordered) {
        annotation->setSortOrder(++sortOrder);
        if (annotation->isDirty() && !annotation->save(edit.context()))
            return false;
    }
    // Mirroring comes after the renumbering, so the copies take the entry's final sort order. Each
    // copy belongs to the card's UUID and points back to the original through its linked UUID.
    if constexpr (std::is_same_v<T, EntityTracking>) {
        RecordList<BoardEntity> cards;
        if (!BoardEntity::retainBoardEntitiesForEntityUUIDIntoItems(project, record->entityUUID(),
                                                                    cards))
            return false;
        for (const std::shared_ptr<BoardEntity> &card : cards) {
            EntityTracking copy;
            copy.setEntityUUID(card->uuid());
            copy.setEntityType(kBoardEntityTrackingType);
            copy.setEntityTrackingTypeUUID(record->entityTrackingTypeUUID());
            copy.setSortOrder(record->sortOrder());
            copy.setLinkedToEntityTrackingUUID(record->uuid());
            if (!copy.insertIntoDatabase(project, true, edit.context()))
                return false;
        }
    }
    return true;
}

} // namespace

// The source and the rows are kept by reference, so the caller's objects must outlive this one,
// and the rows must still be those on show when an add is called.
CardListAdds::CardListAdds(ProjectSession &session, Story &shownStory,
                           const CardListSource &source, const std::vector<CardListRow> &rows)
    : m_session(session), m_shown(shownStory), m_source(source), m_rows(rows)
{
}

// Finds the row index a new annotation of the type goes to, just after the last one in its group.
// With a divider of the type at row 0, notes at 1 and 2 and the next type's divider at 3, the
// index moves from 1 to 2 to 3 and the search stops at row 3. A type with no annotations gives the
// row right after its divider; an unlisted type gives the end of the list.
std::size_t CardListAdds::insertionIndex(DividerKind divider, const QString &recordClass,
                                          const QString &typeUUID) const
{
    std::optional<std::size_t> index;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const CardListRow &row = m_rows[i];
        if (row.isDivider() && row.divider == divider) {
            if (index)
                break;
            if (row.uuid == typeUUID)
                index = i + 1;
        } else if (index && row.recordClass == recordClass) {
            index = i + 1;
        }
    }
    return index.value_or(m_rows.size());
}

QString CardListAdds::addAnnotation(const DividerAddRequest &request, const QString &noteText)
{
    const std::optional<AnnotationKind> kind = kindOf(request.kind);
    if (!kind || m_source.entityUUID.isEmpty())
        return QString();
    const QString recordClass = QLatin1String(kind->recordClass);
    // Worked out before the step starts, while the rows still match what the user sees.
    const std::size_t at = insertionIndex(kind->divider, recordClass, request.typeUUID);
    Story &story = m_session.project();
    QString uuid;
    // Generic over the record type, so the three kinds share one path and only a note receives
    // noteText.
    const auto add = [&](auto record) {
        using T = typename decltype(record)::element_type;
        if constexpr (std::is_same_v<T, EntityNote>)
            record->setNote(noteText);
        // The new row joins the list as the list follows it.
        const EditOutcome outcome = editAsOneStep(
            m_session, QLatin1String(kind->undoTitleKey), [&](UndoableEdit &edit) {
                return insertAnnotation(story, record, m_rows, at, recordClass, edit);
            });
        if (outcome == EditOutcome::Changed)
            uuid = record->uuid();
    };
    switch (request.kind) {
    case DividerAddRequest::Kind::NoteOfType:
        add(newAnnotation<EntityNote>(m_source.entityType, m_source.entityUUID, request.typeUUID));
        break;
    case DividerAddRequest::Kind::FactOfTopic:
        add(newAnnotation<EntityFact>(m_source.entityType, m_source.entityUUID,
                                      request.typeUUID));
        break;
    // Only tracking requests get here, since kindOf() has already turned away the other kinds.
    default:
        add(newAnnotation<EntityTracking>(m_source.entityType, m_source.entityUUID,
                                          request.typeUUID));
        break;
    }
    return uuid;
}

QString CardListAdds::addAttachment(const QString &typeUUID, const QString &path,
                                     const QPointF &location, bool makePrimaryImage)
{
    if (path.isEmpty())
        return QString();
    // The lambda captures the path and the location by reference, which holds because
    // linkAttachment() calls it before returning. The attachment is made from both the project and
    // the shown story, while the link is written to the project alone.
    const MakeAttachment create = [&](ChangeContext &context) {
        return Attachment::createAttachmentFromFileAtLocationCurrentStoryThisStory(
            path, location, m_session.project(), m_shown, context);
    };
    return linkAttachment(m_session, m_source.entityType, m_source.entityUUID, typeUUID,
                          makePrimaryImage, create);
}

QString CardListAdds::addAttachmentFromImageData(const QString &typeUUID, const QByteArray &data,
                                                  const QPointF &location, bool makePrimaryImage)
{
    if (data.isEmpty())
        return QString();
    const MakeAttachment create = [&](ChangeContext &context) {
        return Attachment::createAttachmentFromTIFFAtLocationCurrentStoryThisStory(
            data, location, m_session.project(), m_shown, context);
    };
    return linkAttachment(m_session, m_source.entityType, m_source.entityUUID, typeUUID,
                          makePrimaryImage, create);
}

QString CardListAdds::linkAttachment(ProjectSession &session, int entityType,
                                     const QString &entityUUID, const QString &typeUUID,
                                     bool makePrimaryImage, const MakeAttachment &create)
{
    // A link without a type would show in no group.
    if (entityUUID.isEmpty() || typeUUID.isEmpty())
        return QString();
    Story &story = session.project();
    auto link = std::make_shared<EntityAttachment>();
    // The new link's row joins the lists as they follow it.
    const EditOutcome outcome =
        editAsOneStep(session, QStringLiteral("ADDATTACHMENT"), [&](UndoableEdit &edit) {
            // The attachment is made first because the link needs its UUID. Any old primary flag
            // is cleared before the new link is inserted, so the clearing meets only links already
            // stored.
            const std::shared_ptr<Attachment> attachment = create(edit.context());
            if (!attachment)
                return false;
            // The old primary image gives way in the same step.
            if (makePrimaryImage
                && !EntityAttachment::clearPrimaryImageForEntity(story, entityUUID,
                                                                 edit.context()))
                return false;
            link->setEntityUUID(entityUUID);
            link->setEntityType(entityType);
            link->setEntityAttachmentTypeUUID(typeUUID);
            link->setAttachmentUUID(attachment->uuid());
            link->setPrimaryImageFlag(makePrimaryImage ? 1 : 0);
            // One more than the object's highest sort order, whatever the type: links at 1, 2 and
            // 5 make the new one 6, so gaps are not filled.
            link->setSortOrder(
                EntityAttachment::maxEntityAttachmentSortOrderForEntityUUID(story, entityUUID) + 1);
            return link->insertIntoDatabase(story, true, edit.context());
        });
    return outcome == EditOutcome::Changed ? link->uuid() : QString();
}
