/*
 * Exercises the stories that belong to a story group of a project: loading and caching them, their
 * publishing state, their text for data sharing, their deletion and their sort order. Each test
 * fills a fresh fixture database with groups and member stories, calls the static functions of
 * StoryGroup or a Story, and then mostly reads the tables back with plain SQL, so that cached
 * objects can't hide what was written. The deletion tests are driven by tables: one lists the
 * outcome for each file type, the other lists where rows are filed under a story.
 */
#include "ProjectRows.h"

#include "core/ProjectFixture.h"

#include "core/SqliteQueryFunctions.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardLabel.h"
#include "records/board/BoardSequence.h"
#include "records/project/Setting.h"
#include "records/project/StoryGroup.h"
#include "records/scenes/SceneCard.h"
#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"

#include <gtest/gtest.h>

namespace {

// Inserts one row of the record type T, with setup setting the fields that matter before the
// insert. T can't be deduced from a lambda, so callers name it.
template <class T>
void addRow(Story &project, const std::function<void(T &)> &setup)
{
    T row;
    setup(row);
    ChangeContext none;
    EXPECT_TRUE(row.insertIntoDatabase(project, true, none));
}

// One row of each table a member story owns, and its settings.
void fileUnder(Story &project, const QString &member)
{
    addRow<BeatSheet>(project, [&](BeatSheet &r) { r.setStoryUUID(member); });
    addRow<SceneCard>(project, [&](SceneCard &r) { r.setStoryUUID(member); });
    addRow<Setup>(project, [&](Setup &r) { r.setStoryUUID(member); });
    addRow<Payoff>(project, [&](Payoff &r) { r.setStoryUUID(member); });
    // The three board tables carry the story's UUID in their section column, which is why
    // kFiledTables names a different column for them.
    addRow<BoardEntity>(project, [&](BoardEntity &r) { r.setBeatBoardSectionUUID(member); });
    addRow<BoardSequence>(project, [&](BoardSequence &r) { r.setBeatBoardSectionUUID(member); });
    addRow<BoardLabel>(project, [&](BoardLabel &r) { r.setBeatBoardSectionUUID(member); });
    // The settings are not added by hand: the story is loaded by its key and the check of its
    // settings is left to put the rows in.
    auto story = Story::createWithPrimaryKey(member, project);
    EXPECT_TRUE(Setting::storyDatabaseVerifySettingsForStory(project, *story, false));
}

// A table with rows filed under a member story and the column that holds the story's UUID. With
// seriesOnly set, deleting the story deletes these rows only for the file types whose case has
// deletesSeriesRows.
struct FiledTable {
    const char *table;
    const char *column;
    bool seriesOnly;
};

// Has to match what fileUnder inserts: the deletion test expects more than zero live rows in each
// of these tables for the story that stays.
const FiledTable kFiledTables[] = {
    {"tblBeatSheet", "StoryUUID", true},
    {"tblSceneCard", "StoryUUID", true},
    {"tblSetup", "StoryUUID", true},
    {"tblPayoff", "StoryUUID", true},
    {"tblBoardEntity", "BeatBoardSectionUUID", false},
    {"tblBoardSequence", "BeatBoardSectionUUID", false},
    {"tblBoardLabel", "BeatBoardSectionUUID", false},
    {"tblSetting", "StoryUUID", false},
};

// Counts the rows under a member that are not flagged as deleted. Table and column names can't be
// bound as SQL parameters, so they are put into the text, while the UUID is bound.
qint64 liveRows(ProjectFixture &project, const FiledTable &filed, const QString &member)
{
    return SqliteQueryFunctions::integerScalarFromQuery(
        QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ? AND DeletedFlag = 0")
            .arg(QLatin1String(filed.table), QLatin1String(filed.column)),
        {member}, project.database);
}

QString scalar(ProjectFixture &project, const QString &sql, const SqlValues &values)
{
    return SqliteQueryFunctions::stringScalarFromQuery(sql, values, project.database);
}

// Gives for example "2 2 CHAPTER 3". In SQL a NULL in any of the three columns would make the
// whole text NULL.
QString storyColumns(ProjectFixture &project, const QString &uuid)
{
    return scalar(
        project,
        QStringLiteral("SELECT StoryNumber || ' ' || SortOrder || ' ' || Title FROM tblStory "
                       "WHERE StoryUUID = ?"),
        {uuid});
}

} // namespace

TEST(MemberStories, AreLoadedLiveAndOwnThemselves)
{
    ProjectFixture project;
    Story &main = *project.story;
    const QString group = addStoryGroup(main, 3);
    // Number 3 goes in before number 1, so the order expected below can't come from the order of
    // insertion.
    const QString third = addMemberStory(project, group, 3);
    const QString first = addMemberStory(project, group, 1);
    const QString gone = addMemberStory(project, group, 2, QString(), 1);

    RecordList<Story> members;
    StoryGroup::retainStoriesForStoryGroupUUIDIntoItems(main, group, members);
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0]->storyUUID(), first);
    EXPECT_EQ(members[1]->storyUUID(), third);
    for (const std::shared_ptr<Story> &member : members) {
        // A member is its own owner, not the main story's, yet it works on the connection of the
        // same project.
        EXPECT_EQ(member->owner(), member.get());
        EXPECT_EQ(member->connection(), &project.database);
    }
    EXPECT_TRUE(StoryGroup::storyGroupStorysContainsUUID(members, third));
    // While the list is held, both lookups return the very object in it; the comparison is of
    // pointers, not of contents.
    EXPECT_EQ(StoryGroup::storyForUUID(main, first), members[0]);
    EXPECT_EQ(StoryGroup::getStoryForUUID(main, first), members[0]);
    StoryGroup::retainStoriesForAllStoryGroups(main, members);  // already held: not counted again
    EXPECT_EQ(members.size(), 2u);
    // One release is enough to empty the cache, which holds only if the second retain above added
    // no further count.
    StoryGroup::releaseStorys(main, members, false);
    EXPECT_EQ(StoryGroup::storyForUUID(main, first), nullptr);

    const std::shared_ptr<Story> looked = StoryGroup::getStoryForUUID(main, third);
    ASSERT_TRUE(looked);
    EXPECT_EQ(looked->storyNumber(), 3);
    EXPECT_EQ(StoryGroup::storyForUUID(main, third), nullptr);  // handed out, not cached
    for (const QString &none : {gone, QStringLiteral("no-such-story"), QString()})
        EXPECT_EQ(StoryGroup::getStoryForUUID(main, none), nullptr) << qPrintable(none);
}

TEST(MemberStories, PublishingStateAndRowTextComeFromTheFile)
{
    ProjectFixture project;
    Story &main = *project.story;
    // An empty date and the one in year 1 both stand for "not published"; only the date in 2026
    // counts.
    const char *const kPublishedDates[] = {"", "0001-01-01 00:00:00", "2026-02-01 10:00:00"};
    for (const char *date : kPublishedDates) {
        SCOPED_TRACE(date);
        ASSERT_TRUE(
            project.database.run(QStringLiteral("UPDATE tblStory SET PublishedUTCDateTime = ?"),
                                 {QString::fromLatin1(date)}));
        EXPECT_EQ(main.hasStoryBeenPubished(), QByteArray(date).startsWith("2026"));
    }
    QString text;
    ASSERT_TRUE(main.dataSharingInsertForTable(QStringLiteral("tblStory"), text,
                                               QStringLiteral("~"), main.storyUUID()));
    // The row is written as numbered columns, each number followed by "<v~>" and the value, with
    // "<c~>" between columns. The 33 marks are therefore 33 columns, and a column added to
    // tblStory changes this count and the ending checked below.
    EXPECT_EQ(text.count(QStringLiteral("<v~>")), 33);
    EXPECT_TRUE(text.startsWith(QStringLiteral("1<v~>0<c~>")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("33<v~>0")));
}

// One file type of the main story and what the tables must hold once the second of four stories in
// group A is deleted.
struct DeletionCase {
    const char *name;
    qint64 storyFileType;
    QStringList after;          // StoryNumber, SortOrder and Title of a1, a3, a4 and b1
    bool deletesSeriesRows;
};

// Story 2 of group A is deleted in each case. A single story leaves the numbers 1, 3, 4, 5 with
// their gap. Both series close the gap inside the group, so 3 and 4 become 2 and 3, while b1 in
// the other group keeps 5. Chapters are counted across groups, so b1 moves to 4 as well and its
// title follows.
const DeletionCase kDeletionCases[] = {
    {"single story", 1, {"1 1 Chapter 1", "3 3 CHAPTER 3", "4 4 Epilogue", "5 5 Chapter 5"}, 0},
    {"TV series", 2, {"1 1 Chapter 1", "2 2 CHAPTER 3", "3 3 Epilogue", "5 5 Chapter 5"}, 1},
    {"movie series", 3, {"1 1 Chapter 1", "2 2 CHAPTER 3", "3 3 Epilogue", "5 5 Chapter 5"}, 1},
    // Only titles that begin with the chapter text as written are retitled.
    {"chapters", 4, {"1 1 Chapter 1", "2 2 CHAPTER 3", "3 3 Epilogue", "4 4 Chapter 4"}, 0},
};

TEST(MemberStories, DeletionRenumbersAndDeletesWhatIsFiled)
{
    for (const DeletionCase &c : kDeletionCases) {
        SCOPED_TRACE(c.name);
        ProjectFixture project;
        Story &main = *project.story;
        main.setStoryFileType(c.storyFileType);
        // The file type is saved before the deletion, so that the row and the object agree on it.
        ASSERT_TRUE(main.quickSave());
        const QString groupA = addStoryGroup(main, 4);
        const QString groupB = addStoryGroup(main, 1);
        const QString a1 = addMemberStory(project, groupA, 1, QStringLiteral("Chapter 1"));
        const QString a2 = addMemberStory(project, groupA, 2, QStringLiteral("Chapter 2"));
        const QString a3 = addMemberStory(project, groupA, 3, QStringLiteral("CHAPTER 3"));
        const QString a4 = addMemberStory(project, groupA, 4, QStringLiteral("Epilogue"));
        const QString b1 = addMemberStory(project, groupB, 5, QStringLiteral("Chapter 5"));
        fileUnder(main, a2);
        // The same rows are filed under b1 to show that the deletion touches nothing outside a2.
        fileUnder(main, b1);
        project.publish();

        QString undo;
        ChangeContext context = ChangeContext::undoOnly(&undo);
        ASSERT_TRUE(StoryGroup::deleteStoryGroupStoryCurrentStoryDeleteGroupUUID(
            main, a2, main, QStringLiteral("dg"), context));

        QStringList remaining;
        for (const QString &uuid : {a1, a3, a4, b1})
            remaining.append(storyColumns(project, uuid));
        EXPECT_EQ(remaining, c.after);
        EXPECT_EQ(scalar(project,
                         QStringLiteral("SELECT DeletedFlag FROM tblStory WHERE StoryUUID = ?"),
                         {a2}),
                  QStringLiteral("1"));
        // The main story lies in no group and has to keep number 0 and order 0 through the
        // renumbering.
        EXPECT_EQ(storyColumns(project, main.storyUUID()).left(4), QStringLiteral("0 0 "));
        EXPECT_EQ(
            scalar(project,
                   QStringLiteral("SELECT StoryCount FROM tblStoryGroup WHERE StoryGroupUUID = ?"),
                   {groupA}),
            QStringLiteral("3"));
        for (const FiledTable &filed : kFiledTables) {
            SCOPED_TRACE(filed.table);
            // Board rows and settings go for all file types; the seriesOnly tables lose their rows
            // only in the two series cases.
            const bool deleted = !filed.seriesOnly || c.deletesSeriesRows;
            EXPECT_EQ(liveRows(project, filed, a2) == 0, deleted);
            // Without this check a deletion that emptied the whole table would pass the line
            // above.
            EXPECT_GT(liveRows(project, filed, b1), 0);
        }
        // Every row deleted is undone by an "R" record and shares the delete group.
        EXPECT_EQ(project.count(QStringLiteral(
                      "SELECT count(*) FROM tblDataChangeLog WHERE ChangeType = 'D' "
                      "AND DeleteGroupUUID <> 'dg'")),
                  0);
        EXPECT_EQ(project.count(QStringLiteral(
                      "SELECT count(*) FROM tblDataChangeLog WHERE ChangeType = 'D'")),
                  undo.count(QStringLiteral("R<e|>")));
    }
}

TEST(MemberStories, DeletionRefusesWhatIsNoLiveMemberStory)
{
    ProjectFixture project;
    Story &main = *project.story;
    main.setStoryFileType(2);
    ASSERT_TRUE(main.quickSave());
    const QString group = addStoryGroup(main, 1);
    addMemberStory(project, group, 1);
    const QString gone = addMemberStory(project, group, 2, QString(), 1);
    // Three ways not to be a live member: the main story itself, a member already deleted, and a
    // key that matches no row.
    for (const QString &uuid : {main.storyUUID(), gone, QStringLiteral("no-such-story")}) {
        QString undo;
        ChangeContext context = ChangeContext::undoOnly(&undo);
        EXPECT_FALSE(StoryGroup::deleteStoryGroupStoryCurrentStoryDeleteGroupUUID(
            main, uuid, main, QStringLiteral("dg"), context));
        // A refusal must come before anything is recorded, or the caller would keep an undo step
        // for a change that never took place.
        EXPECT_TRUE(undo.isEmpty());
    }
    EXPECT_EQ(storyColumns(project, main.storyUUID()).left(4), QStringLiteral("0 0 "));
    EXPECT_EQ(project.count(QStringLiteral("SELECT StoryCount FROM tblStoryGroup")), 1);
}

TEST(MemberStories, AGroupDeletedFirstStillLosesTheCount)
{
    ProjectFixture project;
    Story &main = *project.story;
    const QString group = addStoryGroup(main, 2);
    const QString member = addMemberStory(project, group, 1);
    ChangeContext none;
    // The group goes first, under the same delete group as the story after it, so the count has to
    // be lowered on a row already flagged as deleted: from 2 to 1.
    ASSERT_TRUE(records<StoryGroup>(main).getForUUID(group)->deleteFromDatabaseWithGroupUUID(
        QStringLiteral("dg"), none));
    ASSERT_TRUE(StoryGroup::deleteStoryGroupStoryCurrentStoryDeleteGroupUUID(
        main, member, main, QStringLiteral("dg"), none));
    // There is one group in the table, so the query needs no key, and it reads the row despite its
    // deleted flag.
    EXPECT_EQ(project.count(QStringLiteral("SELECT StoryCount FROM tblStoryGroup")), 1);
}

TEST(MemberStories, EqualSortOrdersAreNumberedByKey)
{
    ProjectFixture project;
    Story &main = *project.story;
    main.setStoryFileType(2);
    ASSERT_TRUE(main.quickSave());
    const QString group = addStoryGroup(main, 40);
    QStringList members;
    for (int number = 1; number <= 40; ++number)
        members.append(addMemberStory(project, group, number));
    // With one SortOrder for all 40 members, only a second sort key can make the new numbering
    // predictable.
    ASSERT_TRUE(project.database.run(
        QStringLiteral("UPDATE tblStory SET SortOrder = 7 WHERE StoryGroupUUID = ?"), {group}));
    ChangeContext none;
    ASSERT_TRUE(StoryGroup::deleteStoryGroupStoryCurrentStoryDeleteGroupUUID(
        main, members.takeAt(20), main, QStringLiteral("dg"), none));
    // The 39 UUIDs left are sorted as text and must carry 1 to 39 in that order. Both places of
    // "%1 %1 " take the same number, and the blank at the end stands before an empty title.
    members.sort();
    for (int i = 0; i < members.size(); ++i)
        EXPECT_EQ(storyColumns(project, members[i]), QStringLiteral("%1 %1 ").arg(i + 1));
}

TEST(MemberStories, SortByTheirGroupsThenTheirOwnOrder)
{
    ProjectFixture project;
    Story &main = *project.story;
    const QString firstGroup = addStoryGroup(main, 1);
    const QString secondGroup = addStoryGroup(main, 2);
    // Sets the order of the groups outright: 1 for the first group and 2 for the other.
    ASSERT_TRUE(project.database.run(QStringLiteral("UPDATE tblStoryGroup SET SortOrder = "
                                                    "CASE StoryGroupUUID WHEN ? THEN 1 ELSE 2 END"),
                                     {firstGroup}));
    // Adds a member row and loads it as a Story, because the comparison works on objects and not
    // on keys.
    const auto story = [&](const QString &group, qint64 number) {
        return Story::createWithPrimaryKey(addMemberStory(project, group, number), main);
    };
    const auto early = story(secondGroup, 1);
    const auto late = story(secondGroup, 5);
    const auto other = story(firstGroup, 9);
    // The group decides first: story 9 of the first group comes before story 1 of the second.
    // Within one group the stories' own order decides, as the last two checks show. Each pair is
    // compared both ways, since a sort needs the opposite sign when the arguments are swapped.
    EXPECT_EQ(StoryGroup::sortStoryGroupStoriesByStoryGroupSortOrder(*early, *other), 1);
    EXPECT_EQ(StoryGroup::sortStoryGroupStoriesByStoryGroupSortOrder(*other, *early), -1);
    EXPECT_EQ(StoryGroup::sortStoryGroupStoriesByStoryGroupSortOrder(*early, *late), -1);
    EXPECT_EQ(StoryGroup::sortStoryGroupStoriesByStoryGroupSortOrder(*late, *early), 1);
}
