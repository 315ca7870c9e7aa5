/*
 * Creates whole project files from a default master file and checks what they hold, then adds and
 * deletes story groups in them. A NewProject does the setup: it opens the master file, runs the
 * creator with the completion step, and opens the result, after which the tests query its tables.
 * The tests on groups compare dumps of the file taken before and after an operation, which catches
 * changes in tables that no single check names. They also count the undo and sharing records
 * against the rows added, and play the undo texts back in reverse order.
 */
#include "RecordChecks.h"
#include "TableDump.h"
#include "TestSupport.h"

#include "core/SqliteQueryFunctions.h"
#include "core/Story.h"
#include "master/MasterData.h"
#include "platform/StringTable.h"
#include "projectfile/NewProjectCompletion.h"
#include "projectfile/ProjectFile.h"
#include "projectfile/ProjectFileCreator.h"
#include "records/project/StoryGroup.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A project made by the creation code, completed as the project window
// completes it, from a master data file with the default content, then
// opened; the master store stays open for the story-group operations.
struct NewProject {
    // Declared first and so destroyed last: the project and the master file are closed before
    // their folder goes.
    TempFolder folder;
    std::unique_ptr<MasterData> master;
    std::unique_ptr<ProjectFile> file;

    // Failures here are recorded but can't end the test from inside a constructor. file then stays
    // null, so a test has to assert it before using any of the methods below.
    NewProject(qint64 storyFileType, qint64 projectType,
               const NewProjectCompletion::Owner &owner = {},
               const QString &unknownDefaultStyle = QString())
    {
        QString message;
        master = MasterData::open(folder.path(QStringLiteral("master.qmkma")), &message);
        EXPECT_TRUE(master) << qPrintable(message);
        if (!master)
            return;
        // The argument is the key of a master setting. Its value is replaced before the project is
        // created, because creation is when the default style is looked up.
        if (!unknownDefaultStyle.isEmpty()) {
            EXPECT_TRUE(master->connection()->run(
                QStringLiteral("UPDATE tblMasterSetting SET SettingValue = 'no-such-style' "
                               "WHERE SettingKey = ?"),
                {unknownDefaultStyle}));
        }
        ProjectFileCreator::Request request;
        request.path = folder.path(QStringLiteral("project.qmkiv"));
        request.masterDataPath = master->path();
        request.storyFileType = storyFileType;
        request.projectType = projectType;
        // The completion runs as a step of the creation, not as a second pass over the opened
        // file.
        request.completeProject = NewProjectCompletion::step(owner);
        const ProjectFileCreator::Result created = ProjectFileCreator::create(request);
        EXPECT_TRUE(created.ok) << qPrintable(created.message);
        file = ProjectFile::open(request.path, &message);
        EXPECT_TRUE(file) << qPrintable(message);
    }

    // Needs file to be set, as do path() and the query helpers.
    Story &story() const { return file->story(); }
    QString path() const { return file->path(); }
    qint64 count(const QString &sql, const SqlValues &values = {}) const
    {
        return SqliteQueryFunctions::integerScalarFromQuery(sql, values, file->database());
    }
    QString text(const QString &sql, const SqlValues &values = {}) const
    {
        return SqliteQueryFunctions::stringScalarFromQuery(sql, values, file->database());
    }
    // The main story has an empty StoryGroupUUID and is left out. The inner query sorts by
    // StoryNumber so that the joined text follows that order, and skipping empty parts makes a
    // project without members give an empty list instead of one empty entry.
    QStringList memberStories() const
    {
        return text(QStringLiteral("SELECT group_concat(StoryUUID, ',') FROM (SELECT StoryUUID "
                                   "FROM tblStory WHERE StoryGroupUUID <> '' AND DeletedFlag = 0 "
                                   "ORDER BY StoryNumber)"))
            .split(QLatin1Char(','), Qt::SkipEmptyParts);
    }
    // Counts rows not flagged as deleted. The names of table and column go into the SQL text,
    // since only values can be bound.
    qint64 live(const char *table, const char *column, const QString &value) const
    {
        return count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ? AND DeletedFlag = 0")
                         .arg(QLatin1String(table), QLatin1String(column)),
                     {value});
    }
};

struct Kind {
    qint64 storyFileType;
    qint64 projectType;
};

// The pairs of file type and project type that are tried. Type 1 is a single story; types 2, 3 and
// 4 keep their stories in groups.
const Kind kKinds[] = {{1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 2}, {2, 4}, {3, 1}, {3, 3}, {4, 3}};

} // namespace

TEST(NewProject, EveryKindGetsItsOwnerLoglineAndFirstStructure)
{
    bool signedIn = false;
    for (const Kind &kind : kKinds) {
        // Flips on each round, so the first kind is made signed in, the second signed out, and so
        // on; the owner is tested along with the kinds without doubling the loop.
        signedIn = !signedIn;
        SCOPED_TRACE(QStringLiteral("kind %1/%2 %3")
                         .arg(kind.storyFileType)
                         .arg(kind.projectType)
                         .arg(signedIn ? "signed in" : "signed out")
                         .toStdString());
        NewProjectCompletion::Owner owner;
        if (signedIn)
            owner = {QStringLiteral("member-7"), QStringLiteral("Ada"), QStringLiteral("Byron")};
        NewProject project(kind.storyFileType, kind.projectType, owner);
        ASSERT_TRUE(project.file);
        const QString main = project.story().storyUUID();

        EXPECT_EQ(project.count(QStringLiteral("SELECT count(*) FROM tblWriter")), signedIn ? 1 : 0);
        if (signedIn) {
            // The columns run together in one text: the UUID of the main story, "member-7", the
            // owner flag 1, "Ada", "Byron" and an empty Username, hence "member-71AdaByron" after
            // the UUID. A NULL in any of them would turn the whole text into NULL.
            EXPECT_EQ(project.text(QStringLiteral(
                          "SELECT StoryUUID || MemberUUID || FileOwnerFlag || FirstName || "
                          "LastName || Username FROM tblWriter")),
                      main + QStringLiteral("member-71AdaByron"));
            // The owner counts as invited and accepted at the same moment. Dates are stored as
            // text, so comparing with '2020' is enough to rule out an empty or year 1 date.
            EXPECT_EQ(project.count(QStringLiteral(
                          "SELECT count(*) FROM tblWriter WHERE InvitedUTCDateTime = "
                          "AcceptedUTCDateTime AND InvitedUTCDateTime > '2020'")),
                      1);
        }
        EXPECT_EQ(project.count(QStringLiteral("SELECT count(*) FROM tblLogline WHERE StoryUUID = ? "
                                               "AND CurrentLoglineFlag = 1 AND Logline = ''"),
                                {main}),
                  1);

        const QStringList members = project.memberStories();
        // In a single story everything is filed under the main story, and there are neither groups
        // nor members.
        if (kind.storyFileType == 1) {
            EXPECT_TRUE(members.isEmpty());
            EXPECT_EQ(project.count(QStringLiteral("SELECT count(*) FROM tblStoryGroup")), 0);
            const QString beatSheet =
                project.text(QStringLiteral("SELECT BeatSheetUUID FROM tblBeatSheet WHERE StoryUUID = ?"),
                             {main});
            ASSERT_FALSE(beatSheet.isEmpty());
            EXPECT_EQ(project.count(QStringLiteral("SELECT count(*) FROM tblBeatSheet")), 1);
            EXPECT_GT(project.live("tblBeat", "BeatSheetUUID", beatSheet), 0);
            // The board of a single story belongs to its beat sheet, whereas the main board of a
            // series, checked at the end of the loop, belongs to the main story.
            EXPECT_EQ(project.live("tblBoard", "EntityUUID", beatSheet), 1);
            EXPECT_GT(project.live("tblSceneCard", "StoryUUID", main), 0);
            continue;
        }
        ASSERT_EQ(members.size(), 1);
        const QString member = members.front();
        // The other file types start with one group that holds one member story.
        EXPECT_EQ(project.count(QStringLiteral("SELECT count(*) FROM tblStoryGroup WHERE StoryUUID = ? "
                                               "AND StoryCount = 1 AND SortOrder = 1"),
                                {main}),
                  1);
        EXPECT_EQ(project.live("tblLogline", "StoryUUID", member), 1);
        EXPECT_GT(project.live("tblSetting", "StoryUUID", member), 0);
        // Beat sheets belong to the member, never to the main story. Chapters, file type 4, start
        // without one.
        EXPECT_EQ(project.live("tblBeatSheet", "StoryUUID", main), 0);
        EXPECT_EQ(project.live("tblBeatSheet", "StoryUUID", member),
                  kind.storyFileType == 4 ? 0 : 1);
        EXPECT_EQ(project.live("tblBoard", "EntityUUID", main), 1);     // the main board
    }
}

// A style that can't be found must not make the creation fail: the project is still made, with its
// logline, but lacks the beat sheet and whatever hangs on it.
TEST(NewProject, ADefaultStyleThatMatchesNothingGivesNoBeatSheet)
{
    NewProject single(1, 1, {}, QStringLiteral("QMKDefaultMovieBeatSheetStyleUUID"));
    ASSERT_TRUE(single.file);
    EXPECT_EQ(single.count(QStringLiteral("SELECT count(*) FROM tblBeatSheet")), 0);
    // The only board of a single story belongs to the beat sheet, so without one there is none.
    EXPECT_EQ(single.count(QStringLiteral("SELECT count(*) FROM tblBoard")), 0);
    EXPECT_EQ(single.count(QStringLiteral("SELECT count(*) FROM tblLogline")), 1);

    NewProject saga(3, 1, {}, QStringLiteral("QMKDefaultMovieBeatSheetStyleUUID"));
    ASSERT_TRUE(saga.file);
    EXPECT_EQ(saga.count(QStringLiteral("SELECT count(*) FROM tblBeatSheet")), 0);
    EXPECT_EQ(saga.memberStories().size(), 1);
    // The main board belongs to the main story and is made even though the member has no beat
    // sheet.
    EXPECT_EQ(saga.count(QStringLiteral("SELECT count(*) FROM tblBoard")), 1);
}

namespace {

// What the second group of a kind and the story inside it must look like right after they are
// added.
struct GroupCase {
    Kind kind;
    const char *secondTitle;
    const char *secondStoryTitle;
    qint64 secondNumber;
    bool beatSheets;
};

// In a series of seasons the story number carries the season, so the second season opens with 201.
// In a movie series the numbering starts again at 1 in each group, and chapters go on from 1 to 2.
const GroupCase kGroupCases[] = {
    {{2, 2}, "Season 2", "A New Season Starts", 201, true},
    {{2, 4}, "Season 2", "A New Season Starts", 201, true},
    {{3, 1}, "The Epic Saga Continues", "The Saga Continues", 1, true},
    {{3, 3}, "The Epic Saga Continues", "The Saga Continues", 1, true},
    {{4, 3}, "Enter a New Phase", "Chapter 2", 2, false},
};

} // namespace

TEST(StoryGroups, AddAndDeleteForEveryKindWithTheirTexts)
{
    for (const GroupCase &c : kGroupCases) {
        SCOPED_TRACE(QStringLiteral("kind %1/%2").arg(c.kind.storyFileType).arg(c.kind.projectType)
                         .toStdString());
        NewProject project(c.kind.storyFileType, c.kind.projectType);
        ASSERT_TRUE(project.file);
        Story &main = project.story();
        // Dumped before the add, to find the added rows by comparison later on.
        const QString before = tableDump(project.path());
        const QString firstMember = project.memberStories().value(0);

        QString undo;
        QString sharing;
        // The undo text and the sharing text are gathered in the same run, since both have to
        // describe the same rows.
        ChangeContext context = ChangeContext::undoOnly(&undo);
        context.collaborating = true;
        context.collaboratingData = &sharing;
        context.collaboratingDividerCode = QStringLiteral("~");
        const QString group = StoryGroup::addStoryGroupForStoryMasterDataDefaultZoomPercentage(
            main, *project.master, 1.25f, context);
        ASSERT_FALSE(group.isEmpty());
        const QString added = tableDump(project.path());

        // Reads for example "Season 2|2|1": title, place after the first group, and one story.
        EXPECT_EQ(project.text(QStringLiteral("SELECT Title || '|' || SortOrder || '|' || StoryCount "
                                              "FROM tblStoryGroup WHERE StoryGroupUUID = ?"),
                               {group}),
                  QStringLiteral("%1|2|1").arg(QLatin1String(c.secondTitle)));
        const QStringList members = project.memberStories();
        ASSERT_EQ(members.size(), 2);
        const QString member = project.text(
            QStringLiteral("SELECT StoryUUID FROM tblStory WHERE StoryGroupUUID = ?"), {group});
        // Gives for example "A New Season Starts|201|1|2". The member's own file type is 1
        // whatever that of the main story, while it takes over the project type.
        EXPECT_EQ(project.text(QStringLiteral("SELECT Title || '|' || StoryNumber || '|' || "
                                              "StoryFileType || '|' || ProjectType FROM tblStory "
                                              "WHERE StoryUUID = ?"),
                               {member}),
                  QStringLiteral("%1|%2|1|%3")
                      .arg(QLatin1String(c.secondStoryTitle))
                      .arg(c.secondNumber)
                      .arg(c.kind.projectType));
        // Adding a group also selects it, which changes a setting of the main story instead of
        // inserting a row.
        EXPECT_EQ(project.text(QStringLiteral("SELECT SettingValue FROM tblSetting WHERE StoryUUID = ? "
                                              "AND SettingKey = 'QMKLastSelectedStoryGroupUUID'"),
                               {main.storyUUID()}),
                  group);
        EXPECT_EQ(project.live("tblLogline", "StoryUUID", member), 1);
        // Compared with the first member and not with a fixed number, so a new setting needs no
        // change here.
        EXPECT_EQ(project.live("tblSetting", "StoryUUID", member),
                  project.live("tblSetting", "StoryUUID", firstMember));
        EXPECT_EQ(project.live("tblBeatSheet", "StoryUUID", member), c.beatSheets ? 1 : 0);
        EXPECT_EQ(project.live("tblBoard", "EntityUUID", main.storyUUID()), 1);  // no second main board

        // Every new row is in both texts: one "D" undo record and one "I"
        // data-sharing record each, beside the "U" records of changed settings.
        const QString difference = dumpDifference(before, added);
        // A changed row shows up as a "-" line and a "+" line, so the difference of the two counts
        // leaves just the inserted rows: five new rows and one changed setting give 6 - 1 = 5. The
        // very first line has no line break before it and is counted by startsWith, whose true
        // adds 1.
        const qint64 insertedRows =
            difference.count(QStringLiteral("\n+")) + difference.startsWith(QLatin1Char('+'))
            - difference.count(QStringLiteral("\n-")) - difference.startsWith(QLatin1Char('-'));
        EXPECT_EQ(undo.count(QStringLiteral("D<e|>")), insertedRows);
        EXPECT_EQ(sharing.count(QStringLiteral("I<e~>")), insertedRows);

        // Deleting the group takes its member story and everything filed
        // under it, under one delete group; undoing it gives the file back.
        QString deleteUndo;
        ChangeContext deleting = ChangeContext::undoOnly(&deleteUndo);
        ASSERT_TRUE(StoryGroup::deleteStoryGroupUUIDDeleteGroupUUID(main, group, QStringLiteral("dg"),
                                                                    deleting));
        // Deletion only sets flags, so these checks look at live rows; the rows themselves stay in
        // the file.
        EXPECT_EQ(project.memberStories(), QStringList({firstMember}));
        EXPECT_EQ(project.count(QStringLiteral("SELECT count(*) FROM tblStoryGroup WHERE DeletedFlag = 0")),
                  1);
        for (const char *table : {"tblSetting", "tblBeatSheet", "tblSceneCard"})
            EXPECT_EQ(project.live(table, "StoryUUID", member), 0) << table;
        // A board is filed under a beat sheet and not under the story, so it is reached through a
        // join. The beat sheet's own flag is left out on purpose of the condition: the sheet is
        // deleted by now, and asking for live ones would find nothing to check.
        EXPECT_EQ(project.count(QStringLiteral("SELECT count(*) FROM tblBoard b JOIN tblBeatSheet s "
                                               "ON b.EntityUUID = s.BeatSheetUUID "
                                               "WHERE s.StoryUUID = ? AND b.DeletedFlag = 0"),
                                {member}),
                  0);
        // The deletion is undone first, because the undo text of the add describes the file as it
        // stood before the deletion.
        EXPECT_GT(undoRecordsOfUndoText(main, deleteUndo), 0);
        // The whole dump has to match, so flags, counts and settings must be back as well as the
        // rows.
        EXPECT_EQ(tableDump(project.path()), added)
            << qPrintable(dumpDifference(added, tableDump(project.path())));

        // Undoing the add leaves none of its rows live.
        EXPECT_EQ(undoRecordsOfUndoText(main, undo),
                  insertedRows + undo.count(QStringLiteral("U<e|>")));
        EXPECT_EQ(project.memberStories(), QStringList({firstMember}));
        for (const char *table : {"tblLogline", "tblSetting", "tblBeatSheet", "tblSceneCard"})
            EXPECT_EQ(project.live(table, "StoryUUID", member), 0) << table;
        // The selection returns to the first group, the only live one, so the inner query needs no
        // key.
        EXPECT_EQ(project.text(QStringLiteral("SELECT SettingValue FROM tblSetting WHERE StoryUUID = ? "
                                              "AND SettingKey = 'QMKLastSelectedStoryGroupUUID'"),
                               {main.storyUUID()}),
                  project.text(QStringLiteral("SELECT StoryGroupUUID FROM tblStoryGroup "
                                              "WHERE DeletedFlag = 0")));
    }
}

// Follows the title, the order and the story number through a deletion, where they no longer run
// in step.
TEST(StoryGroups, NumbersFollowTheLiveGroups)
{
    NewProject series(2, 2);
    ASSERT_TRUE(series.file);
    Story &main = series.story();
    ChangeContext none;
    const auto add = [&] {
        return StoryGroup::addStoryGroupForStoryMasterDataDefaultZoomPercentage(main, *series.master,
                                                                               1.0f, none);
    };
    // The join gives one row per story, which is enough here because each added group has exactly
    // one.
    const auto describe = [&](const QString &group) {
        return series.text(QStringLiteral("SELECT g.Title || '|' || g.SortOrder || '|' || s.StoryNumber "
                                          "FROM tblStoryGroup g JOIN tblStory s "
                                          "ON s.StoryGroupUUID = g.StoryGroupUUID "
                                          "WHERE g.StoryGroupUUID = ?"),
                           {group});
    };
    const QString second = add();
    EXPECT_EQ(describe(second), QStringLiteral("Season 2|2|201"));
    EXPECT_EQ(describe(add()), QStringLiteral("Season 3|3|301"));
    ASSERT_TRUE(StoryGroup::deleteStoryGroupUUIDDeleteGroupUUID(main, second, QStringLiteral("dg"),
                                                                none));
    // Groups 1 and 3 are live now. The title counts the live groups, 2 + 1, and gives "Season 3"
    // again with story 301, while SortOrder goes one past the highest live one, 3 + 1 = 4.
    EXPECT_EQ(describe(add()), QStringLiteral("Season 3|4|301"));
    EXPECT_EQ(StoryGroup::maxSortOrderForStoryGroups(main), 4);
    // The story of the deleted group is deleted too and must not count.
    EXPECT_FALSE(StoryGroup::storyGroupHasStories(main, second));

    // Chapters count on over the phases.
    NewProject chapters(4, 3);
    ASSERT_TRUE(chapters.file);
    // Each new phase brings one chapter, so two rounds after the first phase make three.
    for (int i = 0; i < 2; ++i)
        ASSERT_FALSE(StoryGroup::addStoryGroupForStoryMasterDataDefaultZoomPercentage(
                         chapters.story(), *chapters.master, 1.0f, none)
                         .isEmpty());
    // The stories are sorted in the inner query so that the joined text comes out in the order of
    // their numbers.
    EXPECT_EQ(chapters.text(QStringLiteral("SELECT group_concat(Title || ' ' || StoryNumber || ' ' || "
                                           "SortOrder, ',') FROM (SELECT * FROM tblStory WHERE "
                                           "StoryGroupUUID <> '' ORDER BY StoryNumber)")),
              QStringLiteral("Chapter 1 1 1,Chapter 2 2 2,Chapter 3 3 3"));
}

// Makes SQLite refuse a statement partway through each operation and checks that the steps done
// before it leave no trace.
TEST(StoryGroups, AFailedStepWritesNothing)
{
    NewProject project(2, 2);
    ASSERT_TRUE(project.file);
    Story &main = project.story();
    const QString group = project.text(QStringLiteral("SELECT StoryGroupUUID FROM tblStoryGroup"));
    const QString before = tableDump(project.path());
    // Stops the deletion when it flags the group's settings. ABORT takes back only the failing
    // statement, so undoing the earlier ones is left to the operation itself.
    ASSERT_TRUE(project.file->database().run(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE UPDATE OF DeletedFlag ON tblSetting "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    // Stops the add in the same way, at the logline of the new story.
    ASSERT_TRUE(project.file->database().run(QStringLiteral(
        "CREATE TRIGGER refuseInsert BEFORE INSERT ON tblLogline "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    // Taken with both triggers in place, so that they can't show up as a difference.
    const QString planted = tableDump(project.path());

    QString undo;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    EXPECT_FALSE(StoryGroup::deleteStoryGroupUUIDDeleteGroupUUID(main, group, QStringLiteral("dg"),
                                                                 context));
    EXPECT_TRUE(StoryGroup::addStoryGroupForStoryMasterDataDefaultZoomPercentage(
                    main, *project.master, 1.0f, context)
                    .isEmpty());
    // The same context served both failed calls, so neither may leave records in it: playing them
    // back would undo changes the file never kept.
    EXPECT_TRUE(undo.isEmpty());
    EXPECT_EQ(tableDump(project.path()), planted)
        << qPrintable(dumpDifference(planted, tableDump(project.path())));
}
