/*
 * Supports the tracking types of a project, with entries of all entity types in one table. The
 * listing and the title check filter by entity type; the usage check looks for the key in the
 * tracking entries, and the highest SortOrder is taken over the table as a whole.
 */
#include "EntityTrackingType.h"

#include "master/MasterEntityTrackingType.h"
#include "core/RecordQueries.h"
#include "core/Story.h"

void EntityTrackingType::copyFromMasterEntityTrackingType(const MasterEntityTrackingType &master)
{
    copySameNamedColumns(master);
}

int EntityTrackingType::sortEntityTrackingTypesBySortOrder(const EntityTrackingType &other) const
{
    return MasterOrdering::compareSortOrder(*this, other);
}

bool EntityTrackingType::retainEntityTrackingTypesForEntityTypeIntoItems(
    Story &story, qint64 entityType, RecordList<EntityTrackingType> &items)
{
    // Entries arrive unsorted and retained, so the caller sorts them for display and releases them
    // when done.
    return RecordQueries::retainWhere(story, items, Col::EntityType, entityType);
}

bool EntityTrackingType::entityEntityTrackingTypeExistsForEntityType(Story &story,
                                                                     const QString &title,
                                                                     qint64 entityType)
{
    // A title is taken per entity type: the same one under another type does not count.
    return RecordQueries::titleExistsForEntityType<EntityTrackingType>(
        story, title, Qt::CaseInsensitive, entityType);
}

bool EntityTrackingType::entityTrackingTypeIsInUse(Story &story, const QString &uuid)
{
    return RecordQueries::isReferenced(story, EntityTrackingRecord::staticTableInfo(),
                                       {EntityTrackingRecord::EntityTrackingTypeUUIDColumn}, uuid);
}

qint64 EntityTrackingType::maxEntityTrackingTypeSortOrder(Story &story)
{
    // One more than this value lies after the entries of every entity type, not just one.
    return RecordQueries::maxSortOrder<EntityTrackingType>(story);
}
