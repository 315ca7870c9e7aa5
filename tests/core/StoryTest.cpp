/*
 * Checks a story's record against project files: its defaults, which setter calls mark it changed,
 * how a saved row reads back, and what a save adds to the change log and the undo text.
 * ProjectFixture supplies the file with a loaded main story or, given false, without one. Several
 * tests rest on the split between the main story, whose group is empty, and member stories, whose
 * group is set. Closing a file under a live project has an order: drop the cached records,
 * finalize the statements, then close. The final test covers the scalar query helpers that other
 * tests use to look into the file.
 */
#include "ProjectFixture.h"

#include "core/RecordAccessor.h"
#include "core/SqliteQueryFunctions.h"
#include "records/picklists/NoteType.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Story, NewObjectHasItsDefaults)
{
    Story story;
    EXPECT_EQ(story.parentWindowState(), 2);
    EXPECT_EQ(story.parentWindowWidth(), 1024);
    EXPECT_FLOAT_EQ(story.loglineSplitterPercentage(), 0.2f);
    EXPECT_FLOAT_EQ(story.greenlightPercentageTop(), 0.01f);
    EXPECT_FLOAT_EQ(story.zoomPercentage(), 1.0f);
    EXPECT_EQ(story.writingStyle(), 1);
    EXPECT_EQ(story.blotboxSectionShowing(), 0);
    EXPECT_FALSE(story.isDirty());
}

// Every column of a new story, by number, with its data type and value; a row
// inserted from a new object carries the same values, not the schema's 0s.
TEST(Story, EveryColumnStartsWithItsValueAndTheInsertedRowKeepsIt)
{
    // One double serves both kinds of number: it is cast to qint64 for integer columns and to
    // float for real ones. For texts and dates the 0 is a filler that is not read.
    const struct {
        int number;
        const char *column;
        DataType type;
        double value;       // texts start empty
    } cases[] = {
        {0, "StoryUUID", DataType::Text, 0},
        {1, "DeletedFlag", DataType::Integer, 0},
        {2, "StoryFileType", DataType::Integer, 0},
        {3, "Title", DataType::Text, 0},
        {4, "Subtitle", DataType::Text, 0},
        {5, "GenreUUID", DataType::Text, 0},
        {6, "CreatedUTCDateTime", DataType::DateTime, 0},
        {7, "PublishedUTCDateTime", DataType::DateTime, 0},
        {8, "LastDataSharingBatchIDDownloaded", DataType::Integer, 0},
        {9, "CreatorSerialNumber", DataType::Text, 0},
        {10, "ParentWindowState", DataType::Integer, 2},
        {11, "TitleSectionShowing", DataType::Integer, 1},
        {12, "BeatSectionShowing", DataType::Integer, 1},
        {13, "BlotboxSectionShowing", DataType::Integer, 0},
        {14, "GeneralNotesSectionShowing", DataType::Integer, 1},
        {15, "ParentWindowWidth", DataType::Integer, 1024},
        {16, "ParentWindowHeight", DataType::Integer, 768},
        {17, "LoglineSplitterPercentage", DataType::Real, 0.2},
        {18, "GeneralNotesSplitterPercentage", DataType::Real, 0.8},
        {19, "BeatsSplitterPercentage", DataType::Real, 0.2},
        {20, "BoardSplitterPercentage", DataType::Real, 0.8},
        {21, "SectionInFullView", DataType::Integer, 0},
        {22, "GeneralNotesWidth", DataType::Integer, 1024},
        {23, "GeneralNotesHeight", DataType::Integer, 1024},
        {24, "GreenlightPercentageLeft", DataType::Real, 0.01},
        {25, "GreenlightPercentageTop", DataType::Real, 0.01},
        {26, "DatabaseVersion", DataType::Integer, 1},
        {27, "ZoomPercentage", DataType::Real, 1.0},
        {28, "StoryGroupUUID", DataType::Text, 0},
        {29, "StoryNumber", DataType::Integer, 0},
        {30, "SortOrder", DataType::Integer, 0},
        {31, "WritingStyle", DataType::Integer, 1},
        {32, "ProjectType", DataType::Integer, 1},
        {33, "ProjectLevel", DataType::Integer, 0},
    };
    // A column added to the story without a row here stops the test, so the list cannot fall
    // behind.
    ASSERT_EQ(Story::columnList().size(), qsizetype(std::size(cases)));
    ProjectFixture project(false);
    Story story;
    ChangeContext none;
    ASSERT_TRUE(story.insertIntoDatabase(project.database, true, none));
    for (const auto &c : cases) {
        const QString column = QString::fromLatin1(c.column);
        SCOPED_TRACE(c.column);
        EXPECT_EQ(Story::columnNameForColumnNumber(c.number), column);
        EXPECT_EQ(Story::dataTypeForColumnNumber(c.number), c.type);
        // The query needs no WHERE: the fixture made no main story, so the row inserted above is
        // the only one.
        const QString stored = QStringLiteral("SELECT %1 FROM tblStory").arg(column);
        if (c.type == DataType::Integer) {
            EXPECT_EQ(story.value(c.number).integer, qint64(c.value));
            EXPECT_EQ(SqliteQueryFunctions::integerScalarFromQuery(stored, {}, project.database),
                      qint64(c.value));
        } else if (c.type == DataType::Real) {
            EXPECT_EQ(story.value(c.number).real, float(c.value));
            Statement row(project.database, stored);
            ASSERT_TRUE(row.stepRow());
            // Both sides are narrowed to float, because 0.2 as a float and 0.2 as a double are
            // different numbers and would not compare equal.
            EXPECT_EQ(float(row.columnReal(0)), float(c.value));
        } else if (c.number != 0) {
            // The key, column 0, is left out, as an inserted story has one.
            EXPECT_EQ(story.value(c.number).text, QString());
        }
    }
}

TEST(Story, FileWithoutMainRowGivesDefaultsAndNoKey)
{
    ProjectFixture project(false);
    EXPECT_FALSE(project.story->loaded());
    EXPECT_TRUE(project.story->storyUUID().isEmpty());
    EXPECT_EQ(project.story->parentWindowHeight(), 768);

    // A member story's row is never the project's, however it is placed.
    Story member;
    member.setStoryGroupUUID(QStringLiteral("group"));
    member.setStoryNumber(1);
    // A height other than the default 768 would give this row away if the reload below took it for
    // the project's.
    member.setParentWindowHeight(500);
    ChangeContext none;
    ASSERT_TRUE(member.insertIntoDatabase(project.database, true, none));
    auto reloaded = Story::createWithDatabase(project.database);
    EXPECT_TRUE(reloaded->storyUUID().isEmpty());
    EXPECT_EQ(reloaded->parentWindowHeight(), 768);
}

TEST(Story, SettersMarkOnlyRealChanges)
{
    Story story;
    // A value equal to the current one leaves the story clean: an empty title over the empty
    // default, and 1024 over 1024.
    story.setTitle(QString());
    story.setParentWindowWidth(1024);
    EXPECT_FALSE(story.isDirty());
    story.setZoomPercentage(std::nanf(""));
    EXPECT_TRUE(story.columnIsDirty(Story::ZoomPercentageColumn));
    // NaN is unequal even to itself, so setting it twice counts as two changes. The flags are
    // cleared in between to show that the second call sets one anew.
    story.clearAllDirtyFlags();
    story.setZoomPercentage(std::nanf(""));
    EXPECT_TRUE(story.isDirty());               // NaN is always a change
}

TEST(Story, RowRoundTripsThroughTheFile)
{
    ProjectFixture project;
    auto &story = *project.story;
    ASSERT_TRUE(story.loaded());
    // The object holds dates as month/day/year and the file holds them as year-month-day, so the
    // save and the load each convert. Day 31 cannot pass for a month, so a swap of the two would
    // show.
    story.setCreatedUTCDateTime(QStringLiteral("12/31/2025 23:59:58"));
    story.setLoglineSplitterPercentage(0.35f);
    // Longer than a key, with characters of two and four UTF-8 bytes.
    const QString subtitle = QString(300, QChar(0xe9)) + QStringLiteral("\U0001F3AC end");
    // The text has 306 UTF-16 units, as the last special character takes two, but 300 * 2 + 4 + 4
    // = 608 bytes in UTF-8. A unit count used as a byte count would cut it short.
    story.setSubtitle(subtitle);
    ChangeContext none;
    ASSERT_TRUE(story.save(none));
    EXPECT_EQ(SqliteQueryFunctions::stringScalarFromQuery(
                  QStringLiteral("SELECT CreatedUTCDateTime FROM tblStory"), {}, project.database),
              QStringLiteral("2025-12-31 23:59:58"));
    auto reloaded = Story::createWithDatabase(project.database);
    EXPECT_EQ(reloaded->createdUTCDateTime(), QStringLiteral("12/31/2025 23:59:58"));
    EXPECT_EQ(reloaded->publishedUTCDateTime(), QString());     // stored empty date reads empty
    EXPECT_FLOAT_EQ(reloaded->loglineSplitterPercentage(), 0.35f);
    EXPECT_EQ(reloaded->title(), QStringLiteral("Test Story"));
    EXPECT_EQ(reloaded->subtitle(), subtitle);
}

TEST(Story, OnlyStoryColumnsThatPartnersNeedAreLogged)
{
    ProjectFixture project;
    project.publish();
    auto &story = *project.story;
    story.setParentWindowWidth(1400);
    story.setTitle(QStringLiteral("Renamed"));
    QString undo;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    ASSERT_TRUE(story.save(context));
    // Two columns change and one log row is written, while the undo text below holds both: the log
    // and the undo text choose their columns separately.
    EXPECT_EQ(project.count(QStringLiteral("SELECT count(*) FROM tblDataChangeLog")), 1);
    // The undo text names table 58, which is tblStory, then the key, then each changed column with
    // its old value: 3 (Title) with "Test Story" and 15 (ParentWindowWidth) with 1024. The columns
    // stand in the order of their numbers, although the width was set first.
    EXPECT_EQ(undo, QStringLiteral("U<e|>58<e|>%1<e|>3<v|>Test Story<c|>15<v|>1024<r|>").arg(story.storyUUID()));
}

// A second row with an empty group, as a damaged file may hold, changes neither which row the
// project is nor whether it is published: the story's edits go on being logged.
TEST(Story, ThePublishedTestReadsTheMainStorysOwnRow)
{
    ProjectFixture project;
    project.publish();
    const QString main = project.story->storyUUID();
    ASSERT_TRUE(project.database.exec(
        QStringLiteral("INSERT INTO tblStory (StoryUUID, Title) VALUES ('second', 'Second')")));
    Story member;
    member.setStoryGroupUUID(QStringLiteral("group"));
    member.setStoryNumber(1);
    ChangeContext none;
    ASSERT_TRUE(member.insertIntoDatabase(project.database, true, none));
    auto loadedMember = Story::createWithPrimaryKey(member.storyUUID(), *project.story);
    ASSERT_TRUE(loadedMember->loaded());

    EXPECT_EQ(Story::createWithDatabase(project.database)->storyUUID(), main);
    EXPECT_TRUE(project.story->hasStoryBeenPubished());
    // The member was never given a publishing date, so its answer comes from the main story it was
    // loaded under.
    EXPECT_TRUE(loadedMember->hasStoryBeenPubished());
    project.story->setSubtitle(QStringLiteral("Logged"));
    ASSERT_TRUE(project.story->save(none));
    EXPECT_EQ(project.count(QStringLiteral("SELECT count(*) FROM tblDataChangeLog WHERE "
                                           "RecordUUID = '%1' AND ColumnName = 'Subtitle'")
                                .arg(main)),
              1);

    // A stored date that is no date is no publishing date, as the loaded story reads it.
    ASSERT_TRUE(project.database.run(
        QStringLiteral("UPDATE tblStory SET PublishedUTCDateTime = 'soon' WHERE StoryUUID = ?"),
        {main}));
    // The update goes past the loaded object, so the change from true to false shows that the
    // answer is read from the file at each call and not from the object's own field.
    EXPECT_FALSE(project.story->hasStoryBeenPubished());
    EXPECT_TRUE(Story::createWithDatabase(project.database)->publishedUTCDateTime().isEmpty());
    // A row that cannot be read counts as published, so that no change goes unlogged.
    ASSERT_TRUE(project.database.exec(QStringLiteral(
        "ALTER TABLE tblStory RENAME COLUMN PublishedUTCDateTime TO Renamed")));
    EXPECT_TRUE(project.story->hasStoryBeenPubished());
}

TEST(Story, RemoveAllObjectsKeepsMemberStories)
{
    ProjectFixture project;
    NoteType noteType;
    noteType.setNoteTypeUUID(QStringLiteral("nt"));
    ChangeContext none;
    ASSERT_TRUE(noteType.insertIntoDatabase(*project.story, false, none));
    Story member;
    member.setStoryGroupUUID(QStringLiteral("group"));
    member.setStoryNumber(1);
    ASSERT_TRUE(member.insertIntoDatabase(project.database, true, none));

    RecordList<NoteType> noteTypes;
    // Reading the note types fills their cache in the project, and the member story is added to
    // its own cache below, so that removeAllObjects has both kinds before it.
    records<NoteType>(*project.story).retainAll(noteTypes);
    auto loaded = Story::createWithPrimaryKey(member.storyUUID(), *project.story);
    ASSERT_TRUE(loaded->loaded());
    RecordList<Story> members;
    ASSERT_TRUE(records<Story>(*project.story).addToCache(loaded, members));

    project.story->removeAllObjects();
    // The note types leave the cache although the list noteTypes has not been released, while the
    // member story keeps its one entry.
    EXPECT_TRUE(project.story->cache(NoteType::staticTableInfo()).empty());
    EXPECT_EQ(project.story->cache(Story::staticTableInfo()).size(), 1u);
    project.story->finalizeAllStoryStatements();
    project.story->finalizeAllStoryStatements();     // a second call finds nothing to do
    project.story->removeAllCachedObjects();
    // The last handles on the member and the project go before the file is closed. SQLite does not
    // fully close a connection that still has open statements, so one left behind by the project
    // would matter here.
    loaded.reset();
    project.story.reset();
    EXPECT_TRUE(project.database.close());
}

// As for a publishing upload: the file is closed under a live project object,
// which then takes the reopened connection and prepares its statements again.
TEST(Story, AfterFinalizingTheFileClosesUnderTheProjectAndOpensAgain)
{
    ProjectFixture project;
    NoteType noteType;
    noteType.setNoteTypeUUID(QStringLiteral("nt"));
    noteType.setTitle(QStringLiteral("Ideas"));
    ChangeContext none;
    ASSERT_TRUE(noteType.insertIntoDatabase(*project.story, false, none));
    RecordList<NoteType> noteTypes;
    records<NoteType>(*project.story).retainAll(noteTypes);
    ASSERT_EQ(noteTypes.size(), 1u);
    // The list lets go of its records before the project drops its objects; it is filled again
    // from the reopened file below.
    noteTypes.release();

    project.story->removeAllObjects();
    project.story->finalizeAllStoryStatements();
    ASSERT_TRUE(project.database.close());
    ASSERT_TRUE(project.database.open(project.path()));
    // This has to stand between the open and the next read. Prepared statements belong to the
    // connection they were made on, so none from before the close can be used, even though the
    // Database object is the same one.
    project.story->setDatabase(&project.database);
    records<NoteType>(*project.story).retainAll(noteTypes);
    ASSERT_EQ(noteTypes.size(), 1u);
    EXPECT_EQ(noteTypes.front()->title(), QStringLiteral("Ideas"));
}

TEST(Story, DeletedMemberStoryLoadsAsNotFound)
{
    ProjectFixture project;
    Story member;
    member.setStoryGroupUUID(QStringLiteral("group"));
    member.setStoryNumber(2);
    ChangeContext none;
    ASSERT_TRUE(member.insertIntoDatabase(project.database, true, none));
    ASSERT_TRUE(member.deleteFromDatabaseWithGroupUUID(QString(), none));
    // A miss still gives an object and not a null pointer. It carries the key that was asked for,
    // and its number is the default 0, not the 2 that was inserted, so callers have to test
    // loaded() before they use its values.
    auto loaded = Story::createWithPrimaryKey(member.storyUUID(), *project.story);
    EXPECT_FALSE(loaded->loaded());
    EXPECT_EQ(loaded->storyUUID(), member.storyUUID());
    EXPECT_EQ(loaded->storyNumber(), 0);
}

TEST(Story, SortComparators)
{
    auto a = std::make_shared<Story>();
    auto b = std::make_shared<Story>();
    a->setSortOrder(1);
    b->setSortOrder(1);
    a->setStoryUUID(QStringLiteral("a"));
    b->setStoryUUID(QStringLiteral("b"));
    // Equal sort orders give 1 here, so a result of 0 cannot be used to spot a tie.
    EXPECT_EQ(a->sortStoryGroupStoriesBySortOrder(*b), 1);    // never 0
    // The sort orders are equal and the stories differ only in their keys, which settle the tie:
    // "a" comes before "b". A story is not less than itself, as std::sort requires of a
    // comparator; without that its behaviour is undefined.
    EXPECT_TRUE(Story::lessBySortOrder(a, b));
    EXPECT_FALSE(Story::lessBySortOrder(b, a));
    EXPECT_FALSE(Story::lessBySortOrder(a, a));
}

TEST(SqliteQueryFunctions, LastRowDecides)
{
    ProjectFixture project;
    Database &db = project.database;
    // A reader that stopped at the first row would answer true; the second row, 0, makes it false.
    EXPECT_FALSE(SqliteQueryFunctions::boolFromQuery(QStringLiteral("SELECT 1 UNION ALL SELECT 0"), {}, db));
    EXPECT_TRUE(SqliteQueryFunctions::boolFromQuery(QStringLiteral("SELECT ? > 2"), {qint64(5)}, db));
    EXPECT_FALSE(SqliteQueryFunctions::boolFromQuery(QStringLiteral("SELECT count(*) FROM tblNote"), {}, db));
    bool ok = true;
    // The capture has to exist before the failing query runs, or the error text would be missed.
    LogCapture log;
    EXPECT_EQ(SqliteQueryFunctions::integerScalarFromQuery(QStringLiteral("SELECT nonsense"), {}, db, &ok), 0);
    EXPECT_FALSE(ok);                       // a failed read, not "no row"
    EXPECT_TRUE(log.contains(QStringLiteral("Error: no such column: nonsense")));
    // The failed read left ok at false, so true afterwards shows that a good read sets the flag
    // and does not just leave it alone. The result itself is false both times, which is why the
    // flag is needed.
    EXPECT_FALSE(SqliteQueryFunctions::boolFromQuery(QStringLiteral("SELECT 0"), {}, db, &ok));
    EXPECT_TRUE(ok);
    EXPECT_EQ(SqliteQueryFunctions::stringScalarFromQuery(QStringLiteral("SELECT NULL"), {}, db), QString());
    EXPECT_EQ(SqliteQueryFunctions::stringScalarFromQuery(QStringLiteral("SELECT ?"), {QStringLiteral("x")}, db),
              QStringLiteral("x"));
}
