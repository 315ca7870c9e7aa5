/*
 * Answers questions about the links between attachments and entities: their order, the links of an
 * entity or attachment, whether a link exists, and text hits in their descriptions. Nearly all of
 * it hands column filters or sort keys to shared query helpers. Clearing the primary image is the
 * one operation that changes rows; it works on shared record objects, so it has to keep those in
 * step with the database when a save fails.
 */
#include "EntityAttachment.h"

#include "core/ChangeTransaction.h"
#include "core/SqliteQueryFunctions.h"
#include "master/MasterOrdering.h"
#include "core/RecordQueries.h"
#include "records/annotations/AnnotationSearch.h"
#include "records/picklists/EntityAttachmentType.h"

int EntityAttachment::sortEntityAttachmentsOnSortOrder(const EntityAttachment &other) const
{
    return MasterOrdering::compareSortOrder(*this, other);
}

int EntityAttachment::sortEntityAttachmentsByTypeThenSortOrder(const EntityAttachment &other) const
{
    // The types are passed as keys together with the owner, because the order comes from the type
    // records' own SortOrder and not from the keys.
    return AnnotationSearch::compareTypeThenSortOrder<EntityAttachmentType>(
        owner(), entityAttachmentTypeUUID(), sortOrder(), other.entityAttachmentTypeUUID(),
        other.sortOrder());
}

bool EntityAttachment::retainEntityAttachmentsForEntityOfEntityTypeOfEntityAttachmentTypeIntoItems(
    Story &story, const QString &entityUUID, qint64 entityType,
    const QString &entityAttachmentTypeUUID, RecordList<EntityAttachment> &items)
{
    return RecordQueries::retainLiveWhere<EntityAttachment>(
        story, items, {Col::EntityUUID, Col::EntityType, Col::EntityAttachmentTypeUUID},
        {entityUUID, entityType, entityAttachmentTypeUUID});
}

bool EntityAttachment::retainEntityAttachmentsForEntityIntoItems(Story &story,
                                                                 const QString &entityUUID,
                                                                 RecordList<EntityAttachment> &items)
{
    return RecordQueries::retainWhere(story, items, Col::EntityUUID, entityUUID);
}

bool EntityAttachment::retainEntityAttachmentsForAttachmentIntoItems(
    Story &story, const QString &attachmentUUID, RecordList<EntityAttachment> &items)
{
    return RecordQueries::retainWhere(story, items, Col::AttachmentUUID, attachmentUUID);
}

qint64 EntityAttachment::maxEntityAttachmentSortOrderForEntityUUID(Story &story,
                                                                   const QString &entityUUID)
{
    return AnnotationSearch::maxSortOrderForEntityUUID(story, staticTableInfo().name(), entityUUID);
}

bool EntityAttachment::attachmentIsInEntityAttachmentForEntity(Story &story,
                                                               const QString &attachmentUUID,
                                                               const QString &entityUUID)
{
    if (!story.connection())
        return false;
    // The count is read as a yes or no, so two live links between the same pair answer true just
    // as one does.
    return SqliteQueryFunctions::boolFromQuery(
        QStringLiteral("SELECT COUNT(*) FROM tblEntityAttachment WHERE AttachmentUUID = ? AND "
                       "EntityUUID = ? AND DeletedFlag = 0"),
        {attachmentUUID, entityUUID}, *story.connection());
}

SearchResults EntityAttachment::searchEntityAttachments(Story &story, int searchField,
                                                        qint64 entityType, const QString &criteria,
                                                        int, bool, Story &searched,
                                                        const QString &boardUUID,
                                                        qint64 onBoardFlag, bool *ok)
{
    // The matching method and case arguments are unnamed and have no effect here; the criteria
    // text alone reaches the search.
    return AnnotationSearch::searchAnnotations<EntityAttachment>(
        story, searchField, entityType, QStringLiteral("tblEntityAttachment.Description"),
        criteria, searched, boardUUID, onBoardFlag, ok);
}

bool EntityAttachment::clearPrimaryImageForEntity(Story &story, const QString &entityUUID,
                                                  ChangeContext &context)
{
    if (!story.connection())
        return false;
    RecordList<EntityAttachment> links;
    retainEntityAttachmentsForEntityIntoItems(story, entityUUID, links);
    bool saved = false;
    {
        ChangeTransaction transaction(*story.connection(), context);
        // Starts from whether the transaction opened, so that if it did not, no link is saved and
        // no commit is tried.
        saved = transaction.isActive();
        for (const std::shared_ptr<EntityAttachment> &link : links) {
            link->setPrimaryImageFlag(0);
            // Once saved is false, the && skips every later save, though the loop still clears the
            // flags in memory. With three marked links and a failure on the second, the third is
            // cleared in its object but never written, which is why all of them are reloaded
            // below. Links that are not dirty need no write.
            saved = saved && (!link->isDirty() || link->save(context));
        }
        saved = saved && transaction.commit();
    }
    // After a rollback the shared records read their rows again, so that no
    // holder sees a mark cleared that the file still has.
    if (!saved) {
        // This has to run after the block above has ended the transaction; a reload inside it
        // could read rows that are about to be rolled back.
        for (const std::shared_ptr<EntityAttachment> &link : links)
            link->loadForUUID(story, link->uuid());
    }
    // Gives back the records retained above on success and failure alike, and only after the
    // reload has finished with them.
    records<EntityAttachment>(story).release(links, false);
    return saved;
}
