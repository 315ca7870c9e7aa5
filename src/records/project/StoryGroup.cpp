#include "StoryGroup.h"

#include "core/RecordQueries.h"
#include "core/Story.h"
#include "platform/LogSink.h"
#include "platform/StringTable.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardLabel.h"
#include "records/board/BoardSequence.h"
#include "records/project/Setting.h"
#include "records/scenes/SceneCard.h"
#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"

#include <algorithm>

namespace {

enum StoryFileType : qint64 { TVSeries = 2, MovieOrNovelSeries = 3, NovelByChapter = 4 };

// Soft-deletes the live rows of T whose column holds value, then lets them
// leave the cache. False when a delete failed; the others are still deleted.
template <class T>
bool deleteLiveRows(Story &project, ColumnOf<T> column, const QString &value,
                    const QString &deleteGroupUUID, ChangeContext &context)
{
    RecordList<T> rows;
    bool deleted = RecordQueries::retainWhere(project, rows, column, value);
    for (const std::shared_ptr<T> &row : rows)
        deleted = row->deleteFromDatabaseWithGroupUUID(deleteGroupUUID, context) && deleted;
    rows.release(true);
    return deleted;
}

// One less member story in the group's StoryCount. The group is found whatever
// its DeletedFlag, since deleting a group deletes its row before its members;
// a group that no row holds is left alone.
bool lowerStoryCount(Story &project, const QString &storyGroupUUID, ChangeContext &context)
{
    std::shared_ptr<StoryGroup> group = records<StoryGroup>(project).forUUID(storyGroupUUID);
    if (!group) {
        group = std::make_shared<StoryGroup>();
        const LoadResult loaded = group->loadForUUID(project, storyGroupUUID);
        if (loaded != LoadResult::Found)
            return loaded == LoadResult::Missing;
    }
    group->setStoryCount(group->storyCount() - 1);
    return group->save(context);
}

// Numbers the stories 1, 2, 3, ... in SortOrder (ties by key), as StoryNumber
// and SortOrder; chapters titled with the chapter text get the new number in
// their title.
bool renumber(RecordList<Story> &stories, bool retitleChapters, ChangeContext &context)
{
    stories.sort(&Story::lessBySortOrder);
    const QString chapter = localizedString(QStringLiteral("CHAPTER"));
    bool saved = true;
    qint64 number = 0;
    for (const std::shared_ptr<Story> &story : stories) {
        ++number;
        story->setStoryNumber(number);
        story->setSortOrder(number);
        if (retitleChapters && story->title().startsWith(chapter, Qt::CaseInsensitive))
            story->setTitle(QStringLiteral("%1 %2").arg(chapter).arg(number));
        saved = story->save(context) && saved;
    }
    return saved;
}

} // namespace

std::shared_ptr<Story> StoryGroup::storyForUUID(Story &project, const QString &uuid)
{
    return records<Story>(project).forUUID(uuid);
}

bool StoryGroup::storyGroupStorysContainsUUID(const RecordList<Story> &stories,
                                              const QString &uuid)
{
    return stories.containsUUID(uuid);
}

bool StoryGroup::retainStoriesFromQuery(Story &project, RecordList<Story> &items,
                                        const QString &query, const SqlValues &values)
{
    return records<Story>(project).retainFromQuery(items, query, values);
}

std::shared_ptr<Story> StoryGroup::getStoryForUUID(Story &project, const QString &uuid)
{
    if (uuid.isEmpty())
        return nullptr;
    if (std::shared_ptr<Story> cached = storyForUUID(project, uuid))
        return cached;
    std::shared_ptr<Story> story = Story::createWithPrimaryKey(uuid, project);
    return story->loaded() ? story : nullptr;
}

bool StoryGroup::retainStoriesForStoryGroupUUIDIntoItems(Story &project,
                                                         const QString &storyGroupUUID,
                                                         RecordList<Story> &items)
{
    return RecordQueries::retainWhere(project, items, Story::Col::StoryGroupUUID, storyGroupUUID,
                                      Story::Col::SortOrder);
}

bool StoryGroup::retainStoriesForAllStoryGroups(Story &project, RecordList<Story> &items)
{
    using C = Story::Col;
    return retainStoriesFromQuery(
        project, items,
        RecordQueries::queryText<Story>("SELECT %1 FROM %t WHERE %2 <> '' AND %3 = 0", C::Key,
                                        C::StoryGroupUUID, C::DeletedFlag));
}

void StoryGroup::releaseStorys(Story &project, RecordList<Story> &stories, bool alsoDeleting)
{
    records<Story>(project).release(stories, alsoDeleting);
}

void StoryGroup::flushUnretainedStoryGroupStories(Story &project)
{
    records<Story>(project).flushUnretained();
}

int StoryGroup::sortStoryGroupStoriesByStoryGroupSortOrder(Story &receiver, Story &other)
{
    const auto groupOrder = [&receiver](const Story &story) {
        const std::shared_ptr<StoryGroup> group =
            records<StoryGroup>(receiver).getForUUID(story.storyGroupUUID());
        return group ? group->sortOrder() : 0;
    };
    const qint64 mine = groupOrder(receiver);
    const qint64 theirs = groupOrder(other);
    if (mine != theirs)
        return mine < theirs ? -1 : 1;
    return receiver.sortStoryGroupStoriesBySortOrder(other);
}

bool StoryGroup::deleteStoryGroupStoryCurrentStoryDeleteGroupUUID(Story &project,
                                                                  const QString &storyUUID,
                                                                  Story &currentStory,
                                                                  const QString &deleteGroupUUID,
                                                                  ChangeContext &context)
{
    const std::shared_ptr<Story> member = Story::createWithPrimaryKey(storyUUID, project);
    if (!member->loaded() || member->storyGroupUUID().isEmpty()) {
        // Renumbering the stories of an empty group would renumber the main story.
        logLine("Error: %s",
                qPrintable(QStringLiteral("no member story %1 to delete").arg(storyUUID)));
        return false;
    }
    if (!member->deleteFromDatabaseWithGroupUUID(deleteGroupUUID, context))
        return false;
    bool complete = lowerStoryCount(currentStory, member->storyGroupUUID(), context);

    const qint64 kind = currentStory.storyFileType();
    const bool series = kind == TVSeries || kind == MovieOrNovelSeries;
    if (series || kind == NovelByChapter) {
        RecordList<Story> remaining;
        const QString group = member->storyGroupUUID();
        complete = (series ? retainStoriesForStoryGroupUUIDIntoItems(currentStory, group, remaining)
                           : retainStoriesForAllStoryGroups(currentStory, remaining))
                   && complete;
        complete = renumber(remaining, kind == NovelByChapter, context) && complete;
    }

    // Everything the member story owns shares the delete group, so that one
    // restore of the group brings it all back.
    const auto deleteFiled = [&](auto deleteRows, auto column) {
        complete = deleteRows(currentStory, column, storyUUID, deleteGroupUUID, context)
                   && complete;
    };
    if (series) {
        deleteFiled(deleteLiveRows<BeatSheet>, BeatSheet::Col::StoryUUID);
        deleteFiled(deleteLiveRows<SceneCard>, SceneCard::Col::StoryUUID);
        deleteFiled(deleteLiveRows<Setup>, Setup::Col::StoryUUID);
        deleteFiled(deleteLiveRows<Payoff>, Payoff::Col::StoryUUID);
    }
    deleteFiled(deleteLiveRows<BoardEntity>, BoardEntity::Col::BeatBoardSectionUUID);
    deleteFiled(deleteLiveRows<BoardSequence>, BoardSequence::Col::BeatBoardSectionUUID);
    deleteFiled(deleteLiveRows<BoardLabel>, BoardLabel::Col::BeatBoardSectionUUID);
    deleteFiled(deleteLiveRows<Setting>, Setting::Col::StoryUUID);
    member->finalizeAllStoryStatements();
    return complete;
}
