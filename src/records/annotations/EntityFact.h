#pragma once

#include "core/ProjectRecordBases.h"
#include "core/RecordAccessor.h"
#include "records/ColumnUpdate.h"
#include "records/SearchResultObject.h"

class Story;

// A row of tblEntityFact: a fact of an entity under a fact topic.
// StoryGroupStoryUUID is carried as stored; nothing sets it.
class EntityFact final : public ColumnUpdatable<EntityFactRecord>
{
public:
    int sortEntityFactsBySortOrder(const EntityFact &other) const;

    static bool retainEntityFactsForEntityOfFactTopicIntoItems(Story &story,
                                                               const QString &entityUUID,
                                                               const QString &entityFactTopicUUID,
                                                               RecordList<EntityFact> &items);
    static bool retainEntityFactsForEntityIntoItems(Story &story, const QString &entityUUID,
                                                    RecordList<EntityFact> &items);
    static qint64 maxEntityFactSortOrderForEntityUUID(Story &story, const QString &entityUUID);

    // Hits on the Fact of live facts of live owners: story-world objects of any
    // story (1 to 4), set-ups and pay-offs of the searched story (5, 6). Other
    // kinds find nothing, since their hits would have no object to open.
    // *ok: false (logged) when the rows could not be read; the hits read until
    // then are answered.
    static SearchResults searchEntityFacts(Story &story, int searchField, qint64 entityType,
                                           const QString &criteria, int matching, bool matchCase,
                                           Story &searched, bool *ok = nullptr);
};
