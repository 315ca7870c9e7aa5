#pragma once

#include "core/ProjectRecordBases.h"
#include "core/RecordAccessor.h"
#include "records/CopyableRecord.h"

#include <memory>

class MasterEntityFactTopic;
class Story;

// A row of tblEntityFactTopic: one entry of the topics of the facts that an entity carries, per
// entity type. Its queries run on the project's story.
class EntityFactTopic final : public CopyableRecord<EntityFactTopicRecord>
{
public:
    // Takes every column of the master entry, its key included; StoryUUID and
    // DeletedFlag keep their values.
    void copyFromMasterEntityFactTopic(const MasterEntityFactTopic &master);
    // -1, 0 or 1 as this SortOrder is below, equal to or above the other's; lists
    // are sorted with MasterOrdering::sortBySortOrder, which also orders the ties.
    int sortEntityFactTopicsBySortOrder(const EntityFactTopic &other) const;

    // Retains into items the live entries of one entity type, in no order.
    static bool retainEntityFactTopicsForEntityTypeIntoItems(Story &story, qint64 entityType,
                                                             RecordList<EntityFactTopic> &items);
    // Whether a live entry of the entity type has the title, without regard to case.
    static bool entityEntityFactTopicExistsForEntityType(Story &story, const QString &title,
                                                         qint64 entityType);
    // Whether a live row of tblEntityFact names the entry.
    static bool entityFactTopicIsInUse(Story &story, const QString &uuid);
    // The highest SortOrder of the live entries of every entity type, 0 for none.
    static qint64 maxEntityFactTopicSortOrder(Story &story);
};
