#pragma once

#include "core/ProjectRecordBases.h"
#include "core/RecordAccessor.h"
#include "records/CopyableRecord.h"

#include <memory>

class MasterEntityAttachmentType;
class Story;

// A row of tblEntityAttachmentType: one entry of the types of the attachment links that an entity
// carries, per entity type.
// Its queries run on the project's story.
class EntityAttachmentType final : public CopyableRecord<EntityAttachmentTypeRecord>
{
public:
    // Takes every column of the master entry, its key included; StoryUUID and
    // DeletedFlag keep their values.
    void copyFromMasterEntityAttachmentType(const MasterEntityAttachmentType &master);
    // -1, 0 or 1 as this SortOrder is below, equal to or above the other's; lists
    // are sorted with MasterOrdering::sortBySortOrder, which also orders the ties.
    int sortEntityAttachmentTypesBySortOrder(const EntityAttachmentType &other) const;

    // Retains into items the live entries of one entity type, in no order.
    static bool
    retainEntityAttachmentTypesForEntityTypeIntoItems(Story &story, qint64 entityType,
                                                      RecordList<EntityAttachmentType> &items);
    // Whether a live entry of the entity type has the title, without regard to case.
    static bool entityAttachmentTypeTitleExistsForEntityType(Story &story, const QString &title,
                                                             qint64 entityType);
    // Whether a live row of tblEntityAttachment names the entry.
    static bool entityAttachmentTypeIsInUse(Story &story, const QString &uuid);
    // The highest SortOrder of the live entries of every entity type, 0 for none.
    static qint64 maxEntityAttachmentTypeSortOrder(Story &story);
    // The live entry of the entity type with the highest SortOrder, or nullptr.
    // The caller holds no count on it: it is for reading at once.
    static std::shared_ptr<EntityAttachmentType>
    getLastEntityAttachmentTypeForEntityType(Story &story, qint64 entityType);
};
