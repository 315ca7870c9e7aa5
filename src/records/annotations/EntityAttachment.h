#pragma once

#include "core/ChangeContext.h"
#include "core/ProjectRecordBases.h"
#include "core/RecordAccessor.h"
#include "records/ColumnUpdate.h"
#include "records/SearchResultObject.h"

class Story;

// A row of tblEntityAttachment: the link of an attachment to an entity
// (EntityType 1 to 8 as for notes), with an entity attachment type, a
// description and a place in the entity's list; PrimaryImageFlag marks the
// entity's primary image.
class EntityAttachment final : public ColumnUpdatable<EntityAttachmentRecord>
{
public:
    int sortEntityAttachmentsOnSortOrder(const EntityAttachment &other) const;
    // By the SortOrder of the links' entity attachment types, then by SortOrder.
    int sortEntityAttachmentsByTypeThenSortOrder(const EntityAttachment &other) const;

    static bool retainEntityAttachmentsForEntityOfEntityTypeOfEntityAttachmentTypeIntoItems(
        Story &story, const QString &entityUUID, qint64 entityType,
        const QString &entityAttachmentTypeUUID, RecordList<EntityAttachment> &items);
    static bool retainEntityAttachmentsForEntityIntoItems(Story &story, const QString &entityUUID,
                                                          RecordList<EntityAttachment> &items);
    static bool retainEntityAttachmentsForAttachmentIntoItems(Story &story,
                                                              const QString &attachmentUUID,
                                                              RecordList<EntityAttachment> &items);
    static qint64 maxEntityAttachmentSortOrderForEntityUUID(Story &story, const QString &entityUUID);
    // Whether a live link joins the attachment and the entity.
    static bool attachmentIsInEntityAttachmentForEntity(Story &story, const QString &attachmentUUID,
                                                        const QString &entityUUID);

    // Hits on the Description of live links of live owners of the kind, as the
    // note search finds them (scene cards on the board, beats of the story);
    // the owner (for scene cards its board entity) is the main object.
    // *ok: false (logged) when the rows could not be read; the hits read until
    // then are answered.
    static SearchResults searchEntityAttachments(Story &story, int searchField, qint64 entityType,
                                                 const QString &criteria, int matching,
                                                 bool matchCase, Story &searched,
                                                 const QString &boardUUID, qint64 onBoardFlag, bool *ok = nullptr);

    // Clears the primary-image mark of every live link of the entity, saving
    // each link that had it, in one transaction. False, nothing changed, when a
    // save failed.
    static bool clearPrimaryImageForEntity(Story &story, const QString &entityUUID,
                                           ChangeContext &context);
};
