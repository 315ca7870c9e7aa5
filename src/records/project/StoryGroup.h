#pragma once

#include "core/ProjectRecordBases.h"
#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "records/ColumnUpdate.h"

#include <memory>

class MasterData;

// A row of tblStoryGroup, with the typed properties of its columns, and the
// operations on the member stories of the story groups of a project.
//
// Member stories are held in the project object's tblStory cache. Each is
// loaded with Story::createWithPrimaryKey() and owns its own caches and
// statements on the project object's connection. Only live rows are retained;
// the retains answer whether their query ran to its end.
class StoryGroup final : public ColumnUpdatable<StoryGroupRecord>
{
public:
    // Sets key, StoryUUID, Title, Description, StoryCount and SortOrder from
    // the other group through the setters; DeletedFlag and the member list stay.
    void copyFromStoryGroup(const StoryGroup &other);
    // 0 for equal SortOrders, -1 when this one is the smaller, else 1.
    int sortStoryGroupsBySortOrder(const StoryGroup &other) const;

    // The group's member stories as the code that shows the groups fills and
    // keeps them; never loaded or saved with the row.
    RecordList<Story> &storyGroupStories() { return m_storyGroupStories; }
    void setStoryGroupStories(RecordList<Story> &&stories) { m_storyGroupStories = std::move(stories); }

    // Retains the story's live groups into items, by SortOrder (then key).
    static bool retainStoryGroupsForStoryUUIDIntoItems(Story &story, const QString &storyUUID,
                                                       RecordList<StoryGroup> &items);
    // The highest SortOrder of the file's live groups, whatever their story; 0
    // for none, and when the rows cannot be read (*ok then false).
    static qint64 maxSortOrderForStoryGroups(Story &story, bool *ok = nullptr);
    // Whether a live member story names the group; no when they cannot be counted.
    static bool storyGroupHasStories(Story &story, const QString &storyGroupUUID);

    // Adds a story group to project (the main story) with its first member
    // story, titled and numbered by the project's StoryFileType, that story's
    // current logline and settings, for a series its beat sheet of the
    // project type's default style, and the project's main board when it has
    // none; and points the project's last-selected-group setting at the new
    // group. Every row goes into the context's texts, so one undo takes the
    // whole group away. One transaction: the group's key, or "" with the file
    // and the texts as they were.
    static QString addStoryGroupForStoryMasterDataDefaultZoomPercentage(Story &project,
                                                                        MasterData &masterData,
                                                                        float zoomPercentage,
                                                                        ChangeContext &context);
    // Soft-deletes the group and, through the member-story deletion, each of
    // its live member stories with what is filed under them, all under
    // deleteGroupUUID, so one restore brings them back. A key that names no
    // live group still deletes the live member stories that name it. One
    // transaction: false, with nothing written, when a step failed.
    static bool deleteStoryGroupUUIDDeleteGroupUUID(Story &project, const QString &storyGroupUUID,
                                                    const QString &deleteGroupUUID,
                                                    ChangeContext &context);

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
    // member stories (per group in a series, over the whole file for chapters;
    // a season's episodes count on from the smallest number the season held,
    // so that the second season stays 201, 202, ...; films, books and chapters
    // from 1),
    // in a series its beat sheets, scene cards, set-ups and pay-offs, and for
    // every kind the board items in its board section and its settings.
    //
    // The beat sheets, scene cards and board cards go through their own
    // cascades (a beat sheet with its beats, cards and boards; a scene card
    // with its links and notes; a board card with its tracking entries), all
    // under deleteGroupUUID. A chapter title is renumbered when it begins with
    // the chapter text in the same letter case.
    //
    // Refuses (false, nothing written) a UUID that names no live member story.
    // One transaction: false, with nothing written, when a step failed.
    static bool deleteStoryGroupStoryCurrentStoryDeleteGroupUUID(Story &project,
                                                                 const QString &storyUUID,
                                                                 Story &currentStory,
                                                                 const QString &deleteGroupUUID,
                                                                 ChangeContext &context);

private:
    RecordList<Story> m_storyGroupStories;
};
