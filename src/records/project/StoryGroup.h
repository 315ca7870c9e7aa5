#pragma once

#include "core/ProjectRecordBases.h"
#include "core/RecordAccessor.h"

#include <memory>

class Story;

// A row of tblStoryGroup, with the typed properties of its columns, and the
// operations on the member stories of the story groups of a project.
//
// Member stories are held in the project object's tblStory cache. Each is
// loaded with Story::createWithPrimaryKey() and owns its own caches and
// statements on the project object's connection. Only live rows are retained;
// the retains answer whether their query ran to its end.
class StoryGroup final : public StoryGroupRecord
{
public:
    static std::shared_ptr<Story> storyForUUID(Story &project, const QString &uuid);
    static bool storyGroupStorysContainsUUID(const RecordList<Story> &stories,
                                             const QString &uuid);
    // Runs a query whose first column is StoryUUID (values bound to its "?" in
    // order) and appends the live member stories it names, each counted once
    // for items; then drops the records nobody holds.
    static bool retainStoriesFromQuery(Story &project, RecordList<Story> &items,
                                       const QString &query, const SqlValues &values = {});
    // The cached member story, else a freshly loaded one that is not cached;
    // nullptr for an empty UUID, one that names no live row, or a row that
    // cannot be read.
    static std::shared_ptr<Story> getStoryForUUID(Story &project, const QString &uuid);
    // The group's live member stories, by SortOrder.
    static bool retainStoriesForStoryGroupUUIDIntoItems(Story &project,
                                                        const QString &storyGroupUUID,
                                                        RecordList<Story> &items);
    // Every live member story of the file, in no defined order.
    static bool retainStoriesForAllStoryGroups(Story &project, RecordList<Story> &items);
    static void releaseStorys(Story &project, RecordList<Story> &stories, bool alsoDeleting);
    static void flushUnretainedStoryGroupStories(Story &project);

    // -1 when the receiver's story group has the smaller SortOrder, +1 when
    // the greater, else Story::sortStoryGroupStoriesBySortOrder(); each group
    // is looked up through the story's own accessor (a group that cannot be
    // read orders as SortOrder 0).
    static int sortStoryGroupStoriesByStoryGroupSortOrder(Story &receiver, Story &other);

    // Soft-deletes a member story and what is filed under it, all through
    // currentStory (the project object) and under deleteGroupUUID: its row,
    // then one off its group's StoryCount, the renumbering of the remaining
    // member stories (per group in a series, over the whole file for chapters),
    // in a series its beat sheets, scene cards, set-ups and pay-offs, and for
    // every kind the board items in its board section and its settings.
    //
    // Refuses (false, nothing written) a UUID that names no live member story.
    // Otherwise each failed write or read is logged and the rest goes on;
    // false tells that something was left undone.
    static bool deleteStoryGroupStoryCurrentStoryDeleteGroupUUID(Story &project,
                                                                 const QString &storyUUID,
                                                                 Story &currentStory,
                                                                 const QString &deleteGroupUUID,
                                                                 ChangeContext &context);
};
