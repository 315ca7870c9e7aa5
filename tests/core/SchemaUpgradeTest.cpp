/*
 * Checks how updateTablesInDatabase brings project files of several versions to version 12, and
 * when it must leave a file alone. Helpers create the current tables, then take away or reshape
 * parts to imitate an older file, with the version stored in the tblStory row whose StoryNumber is
 * 0. The tests run the upgrade and read back schema, rows and query plans. Where nothing may be
 * written, the file's bytes are compared, taken while no Database of the test has the file open.
 */
#include "TestSupport.h"

#include "core/Database.h"
#include "core/SqliteQueryFunctions.h"
#include "core/StoryDatabaseTables.h"
#include "platform/StringTable.h"

#include <gtest/gtest.h>


namespace {

// An older project file: the current schema without the tables, columns and
// indexes that later versions added, with a main story row at the given version.
void buildOldFile(Database &database, int version, bool withZoom)
{
    ASSERT_TRUE(StoryDatabaseTables::createTablesInDatabase(database).ok);
    // The review-beat table is replaced by a three-column shape holding one row, so a rebuild
    // shows both in the column count and in the loss of that row.
    ASSERT_TRUE(database.exec(QStringLiteral(
        "DROP TABLE tblWriter; DROP TABLE tblScriptVersionParagraph; DROP TABLE tblBeatSheetReviewBeat;"
        "CREATE TABLE tblBeatSheetReviewBeat (BeatSheetReviewBeatUUID varchar(36) primary key, "
        "Comments varchar(100) not null default '', DeletedFlag integer not null default 0);"
        "INSERT INTO tblBeatSheetReviewBeat VALUES ('old', 'x', 0);"
        "DROP INDEX idxSceneCardCharacterCharacterUUID;")));
    // The tables as created lack ZoomPercentage, and SQLite refuses to add a column twice. Callers
    // pass true for version 11, so that the upgrade meets a file that already has the column.
    if (withZoom) {
        ASSERT_TRUE(database.exec(QStringLiteral("ALTER TABLE tblBoard ADD ZoomPercentage real not null default 1.0")));
    }
    ASSERT_TRUE(database.run(QStringLiteral("INSERT INTO tblStory (StoryUUID, StoryNumber, DatabaseVersion) "
                                            "VALUES ('main', 0, ?)"),
                             {qint64(version)}));
    // An existing board shows which value a column added later gives to old rows.
    ASSERT_TRUE(database.exec(QStringLiteral("INSERT INTO tblBoard (BoardUUID) VALUES ('board')")));
}

qint64 scalar(Database &database, const char *sql)
{
    return SqliteQueryFunctions::integerScalarFromQuery(QString::fromLatin1(sql), {}, database);
}

} // namespace

TEST(SchemaUpgrade, OlderFilesComeUpToTwelve)
{
    // Version 3 starts without the zoom column and version 11 with it; both must end in the same
    // state.
    for (const int version : {3, 11}) {
        SCOPED_TRACE(version);
        TempFolder folder;
        Database database;
        ASSERT_TRUE(database.open(folder.path(QStringLiteral("old.qmkiv"))));
        buildOldFile(database, version, version == 11);

        const SchemaResult result = StoryDatabaseTables::updateTablesInDatabase(database);
        ASSERT_TRUE(result.ok) << qPrintable(result.message);
        EXPECT_EQ(scalar(database, "SELECT DatabaseVersion FROM tblStory WHERE StoryNumber = 0"), 12);
        // Holds for both rounds: the board row predates the column in one and takes the default
        // 1.0 in the other.
        EXPECT_EQ(scalar(database, "SELECT ZoomPercentage FROM tblBoard"), 1);
        EXPECT_EQ(scalar(database, "SELECT ProjectLevel FROM tblStory"), 0);
        EXPECT_TRUE(database.tableExists(QStringLiteral("tblWriter")));
        EXPECT_TRUE(database.tableExists(QStringLiteral("tblScriptVersionParagraph")));
        // The old-shaped review-beat table was rebuilt in its current shape.
        EXPECT_EQ(scalar(database, "SELECT count(*) FROM tblBeatSheetReviewBeat"), 0);
        // Five columns against the three of the old shape prove the rebuild, which an empty table
        // alone would not.
        EXPECT_EQ(database.columnNames(QStringLiteral("tblBeatSheetReviewBeat")).size(), 5u);
        // The rebuilt table has its key index, and every table its owner indexes.
        EXPECT_EQ(scalar(database, "SELECT count(*) FROM sqlite_master WHERE name IN "
                                   "('idxBeatSheetReviewBeatID', 'idxSceneCardCharacterCharacterUUID')"),
                  2);
    }
}

// The counterpart of the rebuild: the file is at version 11 here too, but its review-beat table
// already has the current columns, so its row must survive. The shape of the table decides, not
// the version.
TEST(SchemaUpgrade, ReviewBeatsOfTheCurrentShapeAreKept)
{
    TempFolder folder;
    Database database;
    ASSERT_TRUE(database.open(folder.path(QStringLiteral("old.qmkiv"))));
    ASSERT_TRUE(StoryDatabaseTables::createTablesInDatabase(database).ok);
    ASSERT_TRUE(database.exec(QStringLiteral(
        "INSERT INTO tblStory (StoryUUID, StoryNumber, DatabaseVersion) VALUES ('main', 0, 11);"
        "INSERT INTO tblBeatSheetReviewBeat (BeatSheetReviewBeatUUID) VALUES ('kept');")));
    ASSERT_TRUE(StoryDatabaseTables::updateTablesInDatabase(database).ok);
    EXPECT_EQ(scalar(database, "SELECT count(*) FROM tblBeatSheetReviewBeat"), 1);
}

namespace {

// An older file at version in folder, with the note types and notes of rows.
void openNoteTypeFile(TempFolder &folder, Database &database, int version, const char *rows)
{
    // The rows are SQL text, run after the old file is built and before any upgrade, so they may
    // hold keys that the upgrade is to repair.
    ASSERT_TRUE(database.open(folder.path(QStringLiteral("old.qmkiv"))));
    buildOldFile(database, version, version == 11);
    ASSERT_TRUE(database.exec(QString::fromLatin1(rows)));
}

} // namespace

// Two malformed keys are repaired in different ways. The type with 00010 in its second group is
// deleted and its note gets the key with 0010; the type ending in d536 is kept and its note gets
// the key ending in d53.
TEST(SchemaUpgrade, NoteTypeRepairsMoveTypesAndNotes)
{
    TempFolder folder;
    Database database;
    openNoteTypeFile(folder, database, 5,
                     "INSERT INTO tblEntityNoteType (EntityNoteTypeUUID, Title) VALUES "
                     "('017c1794-00010-46ad-87fd-b4cd6b0a7a90', 'gone'),"
                     "('a72bbda3-0003-4089-a66d-47f259543d536', 'moved');"
                     "INSERT INTO tblEntityNote (EntityNoteUUID, EntityNoteTypeUUID) VALUES "
                     "('n1', '017c1794-00010-46ad-87fd-b4cd6b0a7a90'),"
                     "('n2', 'a72bbda3-0003-4089-a66d-47f259543d536');");
    ASSERT_TRUE(StoryDatabaseTables::updateTablesInDatabase(database).ok);
    EXPECT_EQ(SqliteQueryFunctions::stringScalarFromQuery(
                  QStringLiteral("SELECT EntityNoteTypeUUID FROM tblEntityNote WHERE EntityNoteUUID='n1'"), {}, database),
              QStringLiteral("017c1794-0010-46ad-87fd-b4cd6b0a7a90"));
    EXPECT_EQ(SqliteQueryFunctions::stringScalarFromQuery(
                  QStringLiteral("SELECT EntityNoteTypeUUID FROM tblEntityNote WHERE EntityNoteUUID='n2'"), {}, database),
              QStringLiteral("a72bbda3-0003-4089-a66d-47f259543d53"));
    // One of the two types is left, and its title below shows that it is the moved one. Note n1
    // has its new key although the row it used to name is gone.
    EXPECT_EQ(scalar(database, "SELECT count(*) FROM tblEntityNoteType"), 1);
    EXPECT_EQ(SqliteQueryFunctions::stringScalarFromQuery(
                  QStringLiteral("SELECT Title FROM tblEntityNoteType"), {}, database),
              QStringLiteral("moved"));
}

// Each refused file must give a failed result, the message meant for its case, and unchanged
// bytes. Version 13 is one above the 12 that the upgrade leads to.
TEST(SchemaUpgrade, RefusesWhatItCannotUpgradeAndChangesNothing)
{
    struct Case {
        const char *name;
        const char *version;        // the main story's DatabaseVersion, as SQL
        const char *messageKey;
    };
    const Case cases[] = {
        {"newer version", "13", "PROJECT_FILE_TOO_NEW"},
        // Read as 0, it would have every step run on a file of unknown shape.
        {"version that is no number", "'twelve'", "PROJECT_FILE_VERSION_UNKNOWN"},
        {"version that is a fraction", "11.5", "PROJECT_FILE_VERSION_UNKNOWN"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const QString path = folder.path(QStringLiteral("file.qmkiv"));
        {
            Database database;
            ASSERT_TRUE(database.open(path));
            ASSERT_TRUE(StoryDatabaseTables::createTablesInDatabase(database).ok);
            // The version is put into the SQL as text, not bound as a number, so that one
            // statement can store an integer, a quoted word or a fraction.
            ASSERT_TRUE(database.exec(QStringLiteral("INSERT INTO tblStory (StoryUUID, StoryNumber, "
                                                     "DatabaseVersion) VALUES ('m', 0, %1)")
                                          .arg(QLatin1String(c.version))));
        }
        // The block above has closed its connection by now, so the bytes are those of a finished
        // file.
        const QByteArray bytes = fileBytes(path);

        LogCapture log;
        Database database;
        ASSERT_TRUE(database.open(path));
        const SchemaResult result = StoryDatabaseTables::updateTablesInDatabase(database);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.message, localizedString(QString::fromLatin1(c.messageKey)));
        // Closed before the comparison, so that a write made as late as the closing would be
        // noticed as well.
        database.close();
        EXPECT_EQ(fileBytes(path), bytes);
    }
}

// Giving the old row the repaired key would leave two rows with the same key. The row that already
// has it wins, the old one's title is given up, and the old one's note is moved over.
TEST(SchemaUpgrade, AFileHoldingBothNoteTypeKeysKeepsTheNewRow)
{
    TempFolder folder;
    Database database;
    openNoteTypeFile(folder, database, 11,
                     "INSERT INTO tblEntityNoteType (EntityNoteTypeUUID, Title) VALUES "
                     "('a72bbda3-0002-4089-a66d-47f259543d536', 'old'),"
                     "('a72bbda3-0002-4089-a66d-47f259543d53', 'new');"
                     "INSERT INTO tblEntityNote (EntityNoteUUID, EntityNoteTypeUUID) VALUES "
                     "('n1', 'a72bbda3-0002-4089-a66d-47f259543d536'),"
                     "('n2', 'a72bbda3-0002-4089-a66d-47f259543d53');");

    const SchemaResult result = StoryDatabaseTables::updateTablesInDatabase(database);
    ASSERT_TRUE(result.ok) << qPrintable(result.message);
    EXPECT_EQ(scalar(database, "SELECT DatabaseVersion FROM tblStory WHERE StoryNumber = 0"), 12);
    EXPECT_EQ(SqliteQueryFunctions::stringScalarFromQuery(
                  QStringLiteral("SELECT Title FROM tblEntityNoteType WHERE EntityNoteTypeUUID = "
                                 "'a72bbda3-0002-4089-a66d-47f259543d53'"),
                  {}, database),
              QStringLiteral("new"));
    // Both notes point at the kept row.
    EXPECT_EQ(scalar(database, "SELECT count(*) FROM tblEntityNote WHERE EntityNoteTypeUUID = "
                               "'a72bbda3-0002-4089-a66d-47f259543d53'"),
              2);
    // A second opening finds the file at 12 and leaves it alone.
    EXPECT_TRUE(StoryDatabaseTables::updateTablesInDatabase(database).ok);
}

// A step that fails part way must undo the steps before it as well, so the file stays a whole
// version 4 file and can be upgraded later.
TEST(SchemaUpgrade, FailedStepRollsBackEverything)
{
    TempFolder folder;
    Database database;
    ASSERT_TRUE(database.open(folder.path(QStringLiteral("old.qmkiv"))));
    buildOldFile(database, 4, false);
    // A view named like a table the upgrade creates makes that step fail.
    ASSERT_TRUE(database.exec(QStringLiteral("CREATE VIEW tblWriter AS SELECT 1")));
    LogCapture log;
    EXPECT_FALSE(StoryDatabaseTables::updateTablesInDatabase(database).ok);
    EXPECT_EQ(scalar(database, "SELECT DatabaseVersion FROM tblStory WHERE StoryNumber = 0"), 4);
    EXPECT_FALSE(database.tableExists(QStringLiteral("tblScriptVersionParagraph")));
    // SQLite appends an added column at the end, so DeletedFlag in last place shows that no
    // ZoomPercentage was left behind.
    EXPECT_EQ(database.columnNames(QStringLiteral("tblBoard")).back(), QStringLiteral("DeletedFlag"));
}

namespace {

// The query plan's detail texts of sql.
QString queryPlan(Database &database, const char *sql)
{
    // EXPLAIN QUERY PLAN returns id, parent, an unused column and the detail text, which makes the
    // detail column 3 counted from 0.
    Statement plan(database, QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromLatin1(sql));
    QString details;
    while (plan.stepRow())
        details += plan.columnText(3) + QLatin1Char('\n');
    return details;
}

// Owner-column indexes that a file written before they existed lacks.
const char *const kDroppedOwnerIndexes[] = {"idxBoardEntityBoardUUID", "idxBoardEntityEntityUUID",
                                            "idxSceneCardCharacterCharacterUUID", "idxEntityNoteEntityUUID"};

// A current file of an earlier build: version 12, without the owner indexes.
void buildUnindexedFile(const QString &path)
{
    Database database;
    ASSERT_TRUE(database.open(path));
    ASSERT_TRUE(StoryDatabaseTables::createTablesInDatabase(database).ok);
    // DROP INDEX without IF EXISTS fails on an unknown name, so this also checks that new files
    // are created with each listed index.
    for (const char *index : kDroppedOwnerIndexes)
        ASSERT_TRUE(database.exec(QStringLiteral("DROP INDEX %1").arg(QLatin1String(index))));
    // The two added columns complete the shape of version 12, so that the indexes are all that the
    // file lacks. The single card shows later that rows are kept.
    ASSERT_TRUE(database.exec(QStringLiteral(
        "ALTER TABLE tblBoard ADD ZoomPercentage real not null default 1.0;"
        "ALTER TABLE tblStory ADD ProjectLevel int not null default 0;"
        "INSERT INTO tblStory (StoryUUID, StoryNumber, DatabaseVersion) VALUES ('main', 0, 12);"
        "INSERT INTO tblBoardEntity (BoardEntityUUID, BoardUUID) VALUES ('card', 'board');")));
}

// Looks up rows by their owner, the case an owner index serves. The parameter can stay unbound,
// because the query is only explained and never run.
const char *const kCardsOfBoard =
    "SELECT BoardEntityUUID FROM tblBoardEntity WHERE BoardUUID = ? AND DeletedFlag = 0";

} // namespace

// The version is already 12, so the missing indexes must be found by looking at the file and not
// by its version number.
TEST(SchemaUpgrade, AFileWithoutOwnerIndexesGainsThemOnceAndKeepsItsRows)
{
    TempFolder folder;
    const QString path = folder.path(QStringLiteral("current.qmkiv"));
    buildUnindexedFile(path);
    // Indexes that SQLite makes by itself for primary keys and unique columns are left out; they
    // cannot be dropped or added by name.
    const char *const countIndexes =
        "SELECT count(*) FROM sqlite_master WHERE type='index' AND name NOT LIKE 'sqlite_autoindex%'";
    // Counted in a freshly created file instead of written as a number, so the expectation follows
    // the schema when an index is added to it.
    qint64 newFileIndexes = 0;
    {
        Database fresh;
        ASSERT_TRUE(fresh.open(folder.path(QStringLiteral("new.qmkiv"))));
        ASSERT_TRUE(StoryDatabaseTables::createTablesInDatabase(fresh).ok);
        newFileIndexes = scalar(fresh, countIndexes);
    }
    {
        Database database;
        ASSERT_TRUE(database.open(path));
        // Without the index the plan is a plain scan of the table. This check makes the one after
        // the upgrade meaningful.
        EXPECT_FALSE(queryPlan(database, kCardsOfBoard).contains(QLatin1String("INDEX")));
        const SchemaResult result = StoryDatabaseTables::updateTablesInDatabase(database);
        ASSERT_TRUE(result.ok) << qPrintable(result.message);
        EXPECT_EQ(result.version, 12);
        EXPECT_EQ(scalar(database, countIndexes), newFileIndexes);
        EXPECT_TRUE(queryPlan(database, kCardsOfBoard).contains(QLatin1String("idxBoardEntityBoardUUID")));
        EXPECT_EQ(scalar(database, "SELECT count(*) FROM tblBoardEntity WHERE BoardUUID = 'board'"), 1);
        EXPECT_EQ(scalar(database, "SELECT DatabaseVersion FROM tblStory WHERE StoryNumber = 0"), 12);
    }
    // The second opening finds every index and writes nothing.
    const QByteArray upgraded = fileBytes(path);
    {
        Database database;
        ASSERT_TRUE(database.open(path));
        EXPECT_TRUE(StoryDatabaseTables::updateTablesInDatabase(database).ok);
    }
    EXPECT_EQ(fileBytes(path), upgraded);
}

// The missing indexes cannot be added here, and they affect speed but not results. The upgrade
// must therefore report success, pass the table check and leave the file as it is, instead of
// refusing to open it.
TEST(SchemaUpgrade, AReadOnlyFileWithoutOwnerIndexesIsReadAsItIs)
{
    TempFolder folder;
    const QString path = folder.path(QStringLiteral("current.qmkiv"));
    buildUnindexedFile(path);
    const QByteArray bytes = fileBytes(path);
    Database database;
    ASSERT_TRUE(database.open(path, Database::Mode::ReadOnly));
    const SchemaResult result = StoryDatabaseTables::updateTablesInDatabase(database);
    EXPECT_TRUE(result.ok) << qPrintable(result.message);
    EXPECT_TRUE(StoryDatabaseTables::checkTablesInDatabase(database).ok);
    EXPECT_EQ(scalar(database, "SELECT count(*) FROM tblBoardEntity WHERE BoardUUID = 'board'"), 1);
    database.close();
    EXPECT_EQ(fileBytes(path), bytes);
}
