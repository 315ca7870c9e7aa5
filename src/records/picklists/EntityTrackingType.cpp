#include "EntityTrackingType.h"

#include "master/MasterEntityTrackingType.h"
#include "records/RecordQueries.h"

void EntityTrackingType::copyFromMasterEntityTrackingType(const MasterEntityTrackingType &master)
{
    copySameNamedColumns(master);
}

int EntityTrackingType::sortEntityTrackingTypesBySortOrder(const EntityTrackingType &other) const
{
    return MasterOrdering::compareSortOrder(*this, other);
}

void EntityTrackingType::retainEntityTrackingTypesForEntityTypeIntoItems(
    Story &story, qint64 entityType, RecordList<EntityTrackingType> &items)
{
    RecordQueries::retainWhere(story, items, QStringLiteral("EntityType"), entityType);
}

bool EntityTrackingType::entityEntityTrackingTypeExistsForEntityType(Story &story,
                                                                     const QString &title,
                                                                     qint64 entityType)
{
    return RecordQueries::titleExists(story, staticTableInfo(), title, Qt::CaseInsensitive,
                                      entityType);
}

bool EntityTrackingType::entityTrackingTypeIsInUse(Story &story, const QString &uuid)
{
    return RecordQueries::isReferenced(story, EntityTrackingRecord::staticTableInfo(),
                                       {EntityTrackingRecord::EntityTrackingTypeUUIDColumn}, uuid);
}

qint64 EntityTrackingType::maxEntityTrackingTypeSortOrder(Story &story)
{
    return RecordQueries::maxSortOrder(story, staticTableInfo());
}
