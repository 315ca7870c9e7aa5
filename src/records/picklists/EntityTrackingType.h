#pragma once

#include "core/ProjectRecordBases.h"
#include "core/RecordAccessor.h"
#include "records/CopyableRecord.h"

#include <memory>

class MasterEntityTrackingType;
class Story;

// A row of tblEntityTrackingType: one entry of the types of the tracking entries that an entity
// carries, per entity type.
// Its queries run on the project's story.
class EntityTrackingType final : public CopyableRecord<EntityTrackingTypeRecord>
{
public:
    // Takes every column of the master entry, its key included; StoryUUID and
    // DeletedFlag keep their values.
    void copyFromMasterEntityTrackingType(const MasterEntityTrackingType &master);
    // -1, 0 or 1 as this SortOrder is below, equal to or above the other's; lists
    // are sorted with MasterOrdering::sortBySortOrder, which also orders the ties.
    int sortEntityTrackingTypesBySortOrder(const EntityTrackingType &other) const;

    // Retains into items the live entries of one entity type, in no order.
    static bool
    retainEntityTrackingTypesForEntityTypeIntoItems(Story &story, qint64 entityType,
                                                    RecordList<EntityTrackingType> &items);
    // Whether a live entry of the entity type has the title, without regard to case.
    static bool entityEntityTrackingTypeExistsForEntityType(Story &story, const QString &title,
                                                            qint64 entityType);
    // Whether a live row of tblEntityTracking names the entry.
    static bool entityTrackingTypeIsInUse(Story &story, const QString &uuid);
    // The highest SortOrder of the live entries of every entity type, 0 for none.
    static qint64 maxEntityTrackingTypeSortOrder(Story &story);
};
