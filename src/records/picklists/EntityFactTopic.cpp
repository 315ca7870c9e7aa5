/*
 * Manages a project's fact topics, kept in one table for all entity types. Master entries are
 * copied in, then listed and checked for duplicate titles per entity type, while usage and the
 * highest SortOrder are worked out without regard to it.
 */
#include "EntityFactTopic.h"

#include "master/MasterEntityFactTopic.h"
#include "core/RecordQueries.h"
#include "core/Story.h"

void EntityFactTopic::copyFromMasterEntityFactTopic(const MasterEntityFactTopic &master)
{
    copySameNamedColumns(master);
}

int EntityFactTopic::sortEntityFactTopicsBySortOrder(const EntityFactTopic &other) const
{
    return MasterOrdering::compareSortOrder(*this, other);
}

bool EntityFactTopic::retainEntityFactTopicsForEntityTypeIntoItems(
    Story &story, qint64 entityType, RecordList<EntityFactTopic> &items)
{
    // The caller takes over the retained entries in items and has to release them.
    return RecordQueries::retainWhere(story, items, Col::EntityType, entityType);
}

bool EntityFactTopic::entityEntityFactTopicExistsForEntityType(Story &story, const QString &title,
                                                               qint64 entityType)
{
    // Both title and entity type have to match, so two entity types can each have a "History".
    return RecordQueries::titleExistsForEntityType<EntityFactTopic>(
        story, title, Qt::CaseInsensitive, entityType);
}

bool EntityFactTopic::entityFactTopicIsInUse(Story &story, const QString &uuid)
{
    // Facts point at their topic by key, so renaming a topic does not change this answer.
    return RecordQueries::isReferenced(story, EntityFactRecord::staticTableInfo(),
                                       {EntityFactRecord::EntityFactTopicUUIDColumn}, uuid);
}

qint64 EntityFactTopic::maxEntityFactTopicSortOrder(Story &story)
{
    return RecordQueries::maxSortOrder<EntityFactTopic>(story);
}
