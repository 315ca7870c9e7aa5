#include "EntityFactTopic.h"

#include "master/MasterEntityFactTopic.h"
#include "records/RecordQueries.h"

void EntityFactTopic::copyFromMasterEntityFactTopic(const MasterEntityFactTopic &master)
{
    copySameNamedColumns(master);
}

int EntityFactTopic::sortEntityFactTopicsBySortOrder(const EntityFactTopic &other) const
{
    return MasterOrdering::compareSortOrder(*this, other);
}

void EntityFactTopic::retainEntityFactTopicsForEntityTypeIntoItems(
    Story &story, qint64 entityType, RecordList<EntityFactTopic> &items)
{
    RecordQueries::retainWhere(story, items, QStringLiteral("EntityType"), entityType);
}

bool EntityFactTopic::entityEntityFactTopicExistsForEntityType(Story &story, const QString &title,
                                                               qint64 entityType)
{
    return RecordQueries::titleExists(story, staticTableInfo(), title, Qt::CaseInsensitive,
                                      entityType);
}

bool EntityFactTopic::entityFactTopicIsInUse(Story &story, const QString &uuid)
{
    return RecordQueries::isReferenced(story, EntityFactRecord::staticTableInfo(),
                                       {EntityFactRecord::EntityFactTopicUUIDColumn}, uuid);
}

qint64 EntityFactTopic::maxEntityFactTopicSortOrder(Story &story)
{
    return RecordQueries::maxSortOrder(story, staticTableInfo());
}
