#include "StoryGroup.h"

#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "platform/LogSink.h"
#include "platform/StringTable.h"
#include "records/RecordQueries.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardLabel.h"
#include "records/board/BoardSequence.h"
#include "records/project/Setting.h"
#include "records/scenes/SceneCard.h"
#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"

#include <algorithm>

// The member-story deletion of Story, beside the story-group record it changes.

namespace {

enum StoryFileType : qint64 { TVSeries = 2, MovieOrNovelSeries = 3, NovelByChapter = 4 };

// Soft-deletes the live rows of T whose column holds value, then lets them
// leave the cache. False when a delete failed; the others are still deleted.
template <class T>
bool deleteLiveRows(Story &project, const char *column, const QString &value,
                    const QString &deleteGroupUUID, ChangeContext &context)
{
    RecordList<T> rows;
    RecordQueries::retainWhere(project, rows, QString::fromLatin1(column), value);
    bool deleted = true;
    for (const std::shared_ptr<T> &row : rows)
        deleted = row->deleteFromDatabaseWithGroupUUID(deleteGroupUUID, context) && deleted;
    records<T>(project).release(rows, true);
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
        if (!group->loadForUUID(project, storyGroupUUID))
            return true;
    }
    group->setStoryCount(group->storyCount() - 1);
    return group->save(context);
}

// Numbers the stories 1, 2, 3, ... in SortOrder (ties by key), as StoryNumber
// and SortOrder; chapters titled with the chapter text get the new number in
// their title.
bool renumber(RecordList<Story> &stories, bool retitleChapters, ChangeContext &context)
{
    std::sort(stories.begin(), stories.end(), &Story::lessBySortOrder);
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

bool Story::deleteStoryGroupStoryCurrentStoryDeleteGroupUUID(const QString &storyUUID,
                                                             Story &currentStory,
                                                             const QString &deleteGroupUUID,
                                                             ChangeContext &context)
{
    const std::shared_ptr<Story> member = createWithPrimaryKey(storyUUID, *this);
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
        if (series)
            currentStory.retainStoriesForStoryGroupUUIDIntoItems(group, remaining);
        else
            currentStory.retainStoriesForAllStoryGroups(remaining);
        complete = renumber(remaining, kind == NovelByChapter, context) && complete;
        currentStory.releaseStorys(remaining, false);
    }

    // Everything the member story owns shares the delete group, so that one
    // restore of the group brings it all back.
    const auto deleteFiled = [&](auto deleteRows, const char *column) {
        complete = deleteRows(currentStory, column, storyUUID, deleteGroupUUID, context)
                   && complete;
    };
    if (series) {
        deleteFiled(deleteLiveRows<BeatSheet>, "StoryUUID");
        deleteFiled(deleteLiveRows<SceneCard>, "StoryUUID");
        deleteFiled(deleteLiveRows<Setup>, "StoryUUID");
        deleteFiled(deleteLiveRows<Payoff>, "StoryUUID");
    }
    deleteFiled(deleteLiveRows<BoardEntity>, "BeatBoardSectionUUID");
    deleteFiled(deleteLiveRows<BoardSequence>, "BeatBoardSectionUUID");
    deleteFiled(deleteLiveRows<BoardLabel>, "BeatBoardSectionUUID");
    deleteFiled(deleteLiveRows<Setting>, "StoryUUID");
    member->finalizeAllStoryStatements();
    return complete;
}
