/*
 * Adds and deletes a project's story groups with their member stories, keeping story numbers and
 * each group's StoryCount in step. Adding writes the group, its first member story and that
 * story's starting rows in one ChangeTransaction. Deleting a group runs the member deletion once
 * per story; that deletion lowers StoryCount, renumbers the stories left and deletes the rows the
 * story owns under a shared delete group. The project's StoryFileType decides how groups are
 * named, how stories are numbered and which owned rows go.
 */
#include "StoryGroup.h"

#include "core/ChangeTransaction.h"
#include "core/RecordQueries.h"
#include "core/Story.h"
#include "master/MasterData.h"
#include "platform/LogSink.h"
#include "platform/StringTable.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/beatsheets/BeatSheetRows.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardLabel.h"
#include "records/board/BoardSequence.h"
#include "records/project/DefaultBeatSheet.h"
#include "records/project/Logline.h"
#include "records/RecordDeletion.h"
#include "records/project/ProjectSettings.h"
#include "records/project/Setting.h"
#include "records/scenes/SceneCard.h"
#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"

#include <algorithm>
#include <utility>

namespace {

// The values are those stored in the project's StoryFileType. Any other value gets no group titles
// from namesForNewGroup and no renumbering after a deletion.
enum StoryFileType : qint64 { TVSeries = 2, MovieOrNovelSeries = 3, NovelByChapter = 4 };

// Runs remove, a family's own deletion of one record by key, on each live row
// of T whose column holds value. False at the first that fails.
template <class T, class Remove>
bool deleteEachLiveRow(Story &project, ColumnOf<T> column, const QString &value, Remove remove)
{
    // All rows are retained before the first removal, so the loop does not depend on a query over
    // a table that remove is changing.
    RecordList<T> rows;
    if (!RecordQueries::retainWhere(project, rows, column, value))
        return false;
    for (const std::shared_ptr<T> &row : rows) {
        if (!remove(row->uuid()))
            return false;
    }
    rows.release(true);
    return true;
}

// One less member story in the group's StoryCount. The group is found whatever
// its DeletedFlag, since deleting a group deletes its row before its members;
// a group that no row holds is left alone.
bool lowerStoryCount(Story &project, const QString &storyGroupUUID, ChangeContext &context)
{
    // A group that is already held is changed in that very object, so its holders see the new
    // count. Only otherwise is a private object loaded for the save.
    std::shared_ptr<StoryGroup> group = records<StoryGroup>(project).forUUID(storyGroupUUID);
    if (!group) {
        group = std::make_shared<StoryGroup>();
        const LoadResult loaded = group->loadForUUID(project, storyGroupUUID);
        // Missing counts as success, as there is no count to lower; any other result is a failed
        // read and stops the deletion.
        if (loaded != LoadResult::Found)
            return loaded == LoadResult::Missing;
    }
    group->setStoryCount(group->storyCount() - 1);
    if (group->save(context))
        return true;
    group->loadForUUID(project, storyGroupUUID);    // the rolled-back count, not ours
    return false;
}

// Numbers the stories in SortOrder (ties by key): SortOrder 1, 2, 3, ... and
// StoryNumber firstNumber, firstNumber + 1, ...; chapters titled with the
// chapter text get the new number in their title.
bool renumber(RecordList<Story> &stories, qint64 firstNumber, bool retitleChapters,
              ChangeContext &context)
{
    // The position in the list decides the numbers, and the list of all groups' stories arrives in
    // no set order, so the sort cannot be left out.
    stories.sort(&Story::lessBySortOrder);
    const QString chapter = localizedString(QStringLiteral("CHAPTER"));
    qint64 sortOrder = 0;
    for (const std::shared_ptr<Story> &story : stories) {
        ++sortOrder;
        // With firstNumber 101, three stories get StoryNumber 101, 102 and 103 beside SortOrder 1,
        // 2 and 3.
        const qint64 number = firstNumber + sortOrder - 1;
        story->setStoryNumber(number);
        story->setSortOrder(sortOrder);
        // A title that starts with the localized chapter word is replaced as a whole; one that
        // starts otherwise was chosen freely and stays.
        if (retitleChapters && story->title().startsWith(chapter, Qt::CaseSensitive))
            story->setTitle(QStringLiteral("%1 %2").arg(chapter).arg(number));
        if (!story->save(context))
            return false;
    }
    return true;
}

// The number the first of a group's remaining stories takes once one is
// deleted. A season keeps its own base, the smallest number it held (101 for
// the first season, 201 for the second, ...), so that its episodes stay
// numbered as the new episodes of the season are; films, books and chapters
// count from 1.
qint64 firstNumberAfterDeleting(qint64 storyFileType, const Story &deleted,
                                const RecordList<Story> &remaining)
{
    if (storyFileType != TVSeries)
        return 1;
    // The deleted story counts as well. Deleting 101 from 101, 102 and 103 leaves a smallest
    // number of 102, but the season must go on from 101, so the two remaining episodes become 101
    // and 102.
    qint64 first = deleted.storyNumber();
    for (const std::shared_ptr<Story> &story : remaining)
        first = std::min(first, story->storyNumber());
    // Numbering starts at 1 at the lowest, even if a story carried 0.
    return std::max<qint64>(first, 1);
}

// Member stories held by lists keep the values of a rolled-back renumbering
// unless they read their rows again.
void reloadStories(Story &project, const RecordList<Story> &stories)
{
    for (const std::shared_ptr<Story> &story : stories)
        story->loadForUUID(project, story->storyUUID());
}

// The title of a new group and of its first member story, and that story's
// StoryNumber and SortOrder (0: the default of a new story). A season's first
// episode is numbered by its season (101, 201, ...) yet sorts first in it; a
// chapter sorts by its number over all phases.
struct NewGroupNames {
    QString groupTitle;
    QString storyTitle;
    qint64 number = 0;
    qint64 sortOrder = 0;
};

// groupCount is the number of groups before the new one is added. chapter matters for
// NovelByChapter alone.
NewGroupNames namesForNewGroup(qint64 storyFileType, qint64 groupCount, qint64 chapter)
{
    const auto text = [](const char *key) { return localizedString(QLatin1String(key)); };
    const bool first = groupCount == 0;
    switch (storyFileType) {
    case TVSeries:
        // With two seasons present, groupCount is 2: the title takes the number 3 and the episode
        // gets 100 * 2 + 101 = 301.
        return {first ? text("SEASON1")
                      : QStringLiteral("%1 %2").arg(text("SEASON")).arg(groupCount + 1),
                first ? text("THEBEGINNING") : text("ANEWSEASONSTARTS"), 100 * groupCount + 101,
                1};
    case MovieOrNovelSeries:
        return {first ? text("THEEPICSAGA") : text("THEEPICSAGACONTINUES"),
                first ? text("THESAGABEGINS") : text("THESAGACONTINUES"), 1, 1};
    case NovelByChapter:
        return {first ? text("THESTORYBEGINS") : text("ENTERANEWPHASE"),
                QStringLiteral("%1 %2").arg(text("CHAPTER")).arg(chapter), chapter, chapter};
    default:
        // Empty titles and zero numbers; the caller then leaves StoryNumber and SortOrder at their
        // defaults.
        return {};
    }
}

// The main board of a story without one: a canvas of the default size showing
// every kind of card. A size setting that is missing or no number gives the
// size of a new project's default.
bool addMainBoardWhenNone(Story &project, ChangeContext &context)
{
    RecordList<Board> boards;
    // The look-up and the insert both use the project's own story key, not that of a member story,
    // so a project that has its board gets no further one with each new group.
    if (!Board::retainBoardsForBeatSheetOrStoryUUIDIntoItems(project, project.storyUUID(), boards))
        return false;
    if (!boards.empty())
        return true;
    const auto size = [&project](const IntegerSetting &setting, bool *read) {
        // value_or(0) folds an absent row and an unreadable number into 0, and the test on the
        // next line turns 0 and negative sizes alike into the default.
        const qint64 value = setting.read(project, read).value_or(0);
        return value > 0 ? value : setting.defaultValue();
    };
    bool widthRead = true;
    bool heightRead = true;
    const qint64 width = size(StorySettings::QMKDefaultBoardWidth, &widthRead);
    const qint64 height = size(StorySettings::QMKDefaultBoardHeight, &heightRead);
    // A failed read also yields the default size above, so the flags are needed to keep a board
    // from being inserted on the strength of an error.
    if (!widthRead || !heightRead)
        return false;
    return BeatSheetRows::insertBoard(project, project.storyUUID(),
                                      localizedString(QStringLiteral("MAINBOARD")), width, height,
                                      context)
           != nullptr;
}

} // namespace

void StoryGroup::copyFromStoryGroup(const StoryGroup &other)
{
    // The group's key is copied too, so the copy stands for the same group as other. DeletedFlag
    // is not taken over.
    setStoryGroupUUID(other.storyGroupUUID());
    setStoryUUID(other.storyUUID());
    setTitle(other.title());
    setDescription(other.description());
    setStoryCount(other.storyCount());
    setSortOrder(other.sortOrder());
}

int StoryGroup::sortStoryGroupsBySortOrder(const StoryGroup &other) const
{
    if (sortOrder() == other.sortOrder())
        return 0;
    // Compared rather than subtracted, because the difference of two 64-bit values need not fit
    // the int result.
    return sortOrder() < other.sortOrder() ? -1 : 1;
}

bool StoryGroup::retainStoryGroupsForStoryUUIDIntoItems(Story &story, const QString &storyUUID,
                                                        RecordList<StoryGroup> &items)
{
    return RecordQueries::retainWhere(story, items, Col::StoryUUID, storyUUID, Col::SortOrder);
}

qint64 StoryGroup::maxSortOrderForStoryGroups(Story &story, bool *ok)
{
    return RecordQueries::maxSortOrder<StoryGroup>(story, ok);
}

bool StoryGroup::storyGroupHasStories(Story &story, const QString &storyGroupUUID)
{
    // A read that fails also answers false, so false alone does not prove the group empty.
    return RecordQueries::liveRowExists<Story>(story, {Story::Col::StoryGroupUUID},
                                               {storyGroupUUID})
        .value_or(false);
}

// Answers the new group's key, or an empty text when any step fails. The order is fixed by the
// keys: the group is inserted before the member that stores its key, and the member before the
// logline, settings and beat sheet that belong to it.
QString StoryGroup::addStoryGroupForStoryMasterDataDefaultZoomPercentage(Story &project,
                                                                         MasterData &masterData,
                                                                         float zoomPercentage,
                                                                         ChangeContext &context)
{
    // The reads that settle the names and the sort order run inside the same transaction as the
    // inserts. Every early return below leaves before the commit.
    ChangeTransaction transaction(*project.connection(), context);
    if (!transaction.isActive())
        return {};
    RecordList<StoryGroup> groups;
    if (!retainStoryGroupsForStoryUUIDIntoItems(project, project.storyUUID(), groups))
        return {};
    const qint64 kind = project.storyFileType();
    // A new chapter follows the chapters of all groups together: groups with 3 and 4 members make
    // it 1 + 3 + 4 = 8. For other kinds the value stays 1 and goes unused.
    qint64 chapter = 1;
    if (kind == NovelByChapter) {
        for (const std::shared_ptr<StoryGroup> &group : groups) {
            RecordList<Story> members;
            if (!retainStoriesForStoryGroupUUIDIntoItems(project, group->uuid(), members))
                return {};
            chapter += qint64(members.size());
        }
    }
    const NewGroupNames names = namesForNewGroup(kind, qint64(groups.size()), chapter);
    bool read = true;
    const qint64 highest = maxSortOrderForStoryGroups(project, &read);
    if (!read)
        return {};

    StoryGroup group;
    group.setStoryUUID(project.storyUUID());
    group.setTitle(names.groupTitle);
    // Counts the member inserted below. Each member deletion takes one off again through
    // lowerStoryCount, so this number and the inserts have to change together.
    group.setStoryCount(1);
    // The highest SortOrder is used and not the number of groups, since deleting a group does not
    // renumber the others: with 1 and 3 left, the new group gets 4, while the count would give 3 a
    // second time.
    group.setSortOrder(highest + 1);
    if (!group.insertIntoDatabase(project, true, context))
        return {};
    const QString groupUUID = group.uuid();
    // The selection moves to the new group without an entry in the project's change log. If the
    // project has no row of this setting, nothing is written and the add goes on.
    if (!StorySettings::QMKLastSelectedStoryGroupUUID.write(project, project.storyUUID(), groupUUID,
                                                            context, false))
        return {};

    Story member;
    member.setStoryGroupUUID(groupUUID);
    // A member story has its own file type, 1, whatever the project's is. Code that needs the kind
    // of grouping must therefore ask the project, as both the add and the deletion do.
    member.setStoryFileType(1);
    member.setProjectType(project.projectType());
    member.setZoomPercentage(zoomPercentage);
    member.setTitle(names.storyTitle);
    // 0 means that namesForNewGroup set no number, and the new story's default must not be
    // overwritten with it.
    if (names.number > 0)
        member.setStoryNumber(names.number);
    if (names.sortOrder > 0)
        member.setSortOrder(names.sortOrder);
    member.setSubtitle(QString());
    // Novels, project type 3, start with writing style 2, and the film and television types with
    // 1. An unknown project type keeps the default.
    switch (project.projectType()) {
    case 1: case 2: case 4: member.setWritingStyle(1); break;
    case 3: member.setWritingStyle(2); break;
    default: break;
    }
    if (!member.insertIntoDatabase(*project.connection(), true, context))
        return {};
    // The steps run in this order and stop at the first that fails. The false marks a member
    // story, which leaves out the settings meant for the main story. Only seasons and saga parts
    // get a default beat sheet; for other kinds the bracket is true without calling the add.
    const bool built =
        Logline::insertFirstLoglineForStoryUUID(project, member.storyUUID(), context)
        && Setting::storyDatabaseVerifySettingsForStory(project, member, false, context)
        && ((kind != TVSeries && kind != MovieOrNovelSeries)
            || DefaultBeatSheet::addToStory(project, member, masterData, context))
        && addMainBoardWhenNone(project, context);
    // Stands before the test so that the member's statements are finalized on success and on
    // failure.
    member.finalizeAllStoryStatements();
    if (!built || !transaction.commit())
        return {};
    return groupUUID;
}

// Deletes the group's row and then each live member story, all under deleteGroupUUID. Every member
// deletion opens a further ChangeTransaction on the project's connection while the one here is
// still open, so that a failure in the last member also undoes the earlier ones.
bool StoryGroup::deleteStoryGroupUUIDDeleteGroupUUID(Story &project, const QString &storyGroupUUID,
                                                     const QString &deleteGroupUUID,
                                                     ChangeContext &context)
{
    if (storyGroupUUID.isEmpty())
        return false;       // would name the main story's empty StoryGroupUUID
    ChangeTransaction transaction(*project.connection(), context);
    if (!transaction.isActive())
        return false;
    Retained<StoryGroup> group = records<StoryGroup>(project).retainForUUID(storyGroupUUID);
    RecordList<Story> members;
    const auto deleteAll = [&] {
        // When no group row is found, this step is skipped and the member stories are still
        // deleted.
        if (group && !group->deleteFromDatabaseWithGroupUUID(deleteGroupUUID, context))
            return false;
        if (!retainStoriesForStoryGroupUUIDIntoItems(project, storyGroupUUID, members))
            return false;
        // The list was filled before the loop because each pass deletes one of these stories and
        // may renumber the rest.
        for (const std::shared_ptr<Story> &member : members) {
            if (!deleteStoryGroupStoryCurrentStoryDeleteGroupUUID(project, member->storyUUID(),
                                                                  project, deleteGroupUUID, context))
                return false;
        }
        return true;
    };
    if (!deleteAll() || !transaction.commit()) {
        if (group)
            group->loadForUUID(project, storyGroupUUID);     // the row as the file kept it
        return false;
    }
    // Reached only after the commit: until then the deletion can still fail, and the objects are
    // not to be given up as deleted.
    members.release(true);
    group.release(true);
    return true;
}


std::shared_ptr<Story> StoryGroup::storyForUUID(Story &project, const QString &uuid)
{
    // Looks among the records already held and does not load; getStoryForUUID is the one that goes
    // on to the file.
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
    // A held story is preferred, so the caller works on the same object as its other holders.
    if (std::shared_ptr<Story> cached = storyForUUID(project, uuid))
        return cached;
    std::shared_ptr<Story> story = Story::createWithPrimaryKey(uuid, project);
    // An object comes back even when no row has the key, so loaded() has to decide.
    return story->loaded() ? story : nullptr;
}

bool StoryGroup::retainStoriesForStoryGroupUUIDIntoItems(Story &project,
                                                         const QString &storyGroupUUID,
                                                         RecordList<Story> &items)
{
    // storyGroupUUID should not be empty: the main story's own StoryGroupUUID is empty, so it
    // would be taken for a member.
    return RecordQueries::retainWhere(project, items, Story::Col::StoryGroupUUID, storyGroupUUID,
                                      Story::Col::SortOrder);
}

bool StoryGroup::retainStoriesForAllStoryGroups(Story &project, RecordList<Story> &items)
{
    using C = Story::Col;
    // A filled StoryGroupUUID is what tells member stories from the main story. The query sets no
    // order, so a caller that needs one sorts the list itself, as renumber does.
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
        // Both groups are looked up through the receiver. A group that cannot be found counts as 0
        // and so comes before groups numbered from 1.
        const std::shared_ptr<StoryGroup> group =
            records<StoryGroup>(receiver).getForUUID(story.storyGroupUUID());
        return group ? group->sortOrder() : 0;
    };
    const qint64 mine = groupOrder(receiver);
    const qint64 theirs = groupOrder(other);
    // The group outranks the story: the ninth story of group 1 comes before the first story of
    // group 2. The stories' own SortOrder decides only within equal groups.
    if (mine != theirs)
        return mine < theirs ? -1 : 1;
    return receiver.sortStoryGroupStoriesBySortOrder(other);
}

// Deletes one member story and what belongs to it. project serves to load the story, while the
// transaction, the look-ups and the changes to other rows go through currentStory, whose
// StoryFileType also decides the kind; the group deletion passes the project for both.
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
    ChangeTransaction transaction(*currentStory.connection(), context);
    if (!transaction.isActive())
        return false;
    // Taken before the deletion, since the count, the renumbering and the clean-up after a failure
    // all need the group's key.
    const QString group = member->storyGroupUUID();
    const qint64 kind = currentStory.storyFileType();
    const bool series = kind == TVSeries || kind == MovieOrNovelSeries;
    RecordList<Story> remaining;

    const auto deleteAll = [&] {
        // The story's row goes first, so that the lists of live stories read below no longer
        // contain it and the numbers close up over the gap.
        if (!member->deleteFromDatabaseWithGroupUUID(deleteGroupUUID, context)
            || !lowerStoryCount(currentStory, group, context))
            return false;
        if (series || kind == NovelByChapter) {
            // Seasons and saga parts number their stories within the group, chapters run through
            // all groups. With chapters 1 to 3 in one phase and 4 and 5 in the next, deleting
            // chapter 2 turns the others into 1 to 4 across both phases.
            const bool read =
                series ? retainStoriesForStoryGroupUUIDIntoItems(currentStory, group, remaining)
                       : retainStoriesForAllStoryGroups(currentStory, remaining);
            // member still holds the number it had, which a season needs to find its base once the
            // row is gone from the list.
            if (!read || !renumber(remaining, firstNumberAfterDeleting(kind, *member, remaining),
                                   kind == NovelByChapter, context))
                return false;
        }
        // Everything the member story owns shares the delete group, so that
        // one restore of the group brings it all back.
        if (series) {
            // In a series each member story has its own beat sheets, scene cards, setups and
            // payoffs, found by its key. Beat sheets and scene cards go one by one through their
            // family's own deletion, setups and payoffs directly by column. For other kinds this
            // block is passed over.
            if (!deleteEachLiveRow<BeatSheet>(currentStory, BeatSheet::Col::StoryUUID, storyUUID,
                                              [&](const QString &uuid) {
                                                  return BeatSheet::deleteBeatSheetUUIDDeleteGroupUUID(
                                                      currentStory, uuid, deleteGroupUUID, context);
                                              })
                || !deleteEachLiveRow<SceneCard>(currentStory, SceneCard::Col::StoryUUID, storyUUID,
                                                 [&](const QString &uuid) {
                                                     return SceneCard::deleteSceneCard(
                                                         currentStory, uuid, deleteGroupUUID,
                                                         context);
                                                 })
                || !RecordDeletion::deleteWhere<Setup>(currentStory, Setup::Col::StoryUUID,
                                                       storyUUID, deleteGroupUUID, context)
                || !RecordDeletion::deleteWhere<Payoff>(currentStory, Payoff::Col::StoryUUID,
                                                        storyUUID, deleteGroupUUID, context))
                return false;
        }
        // These rows go for every kind of project. The board tables hold the story's key in
        // BeatBoardSectionUUID, not in a StoryUUID column, so a search by StoryUUID would not find
        // them.
        return deleteEachLiveRow<BoardEntity>(currentStory, BoardEntity::Col::BeatBoardSectionUUID,
                                              storyUUID,
                                              [&](const QString &uuid) {
                                                  return BoardEntity::deleteBoardEntityUUID(
                                                      currentStory, uuid, deleteGroupUUID, context);
                                              })
               && RecordDeletion::deleteWhere<BoardSequence>(
                   currentStory, BoardSequence::Col::BeatBoardSectionUUID, storyUUID,
                   deleteGroupUUID, context)
               && RecordDeletion::deleteWhere<BoardLabel>(
                   currentStory, BoardLabel::Col::BeatBoardSectionUUID, storyUUID, deleteGroupUUID,
                   context)
               && RecordDeletion::deleteWhere<Setting>(currentStory, Setting::Col::StoryUUID,
                                                       storyUUID, deleteGroupUUID, context);
    };
    // The commit is tried only when every step succeeded; one failed step makes the whole deletion
    // fail.
    const bool deleted = deleteAll() && transaction.commit();
    if (!deleted) {
        reloadStories(currentStory, remaining);
        if (auto cached = records<StoryGroup>(currentStory).forUUID(group))
            cached->loadForUUID(currentStory, group);
    }
    member->finalizeAllStoryStatements();
    return deleted;
}
