/*
 * Checks the tables a new project file gets and what happens when the schema steps run on it
 * again. Each test builds its own ProjectFixture, so rows added by one never reach another, and
 * reads results back through SQL. The numbers are exact, so a schema change that adds a table,
 * index or version has to update them here.
 */
#include "ProjectFixture.h"

#include "core/SqliteQueryFunctions.h"
#include "core/StoryDatabaseTables.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>

namespace {

// Takes the last name in the table's column list, or a null string when the list is empty, so a
// missing table fails the comparison instead of reading past the end.
QString lastColumn(Database &database, const QString &table)
{
    const auto names = database.columnNames(table);
    return names.empty() ? QString() : names.back();
}

} // namespace

TEST(ProjectSchema, NewFileHasEveryTableAndIndex)
{
    ProjectFixture project;
    // SQLite adds sqlite_sequence itself for AUTOINCREMENT columns, so it is left out of the
    // total.
    EXPECT_EQ(project.count(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' "
                                           "AND name <> 'sqlite_sequence'")),
              61);
    // The sqlite_autoindex entries come from PRIMARY KEY and UNIQUE constraints; leaving them out
    // counts just the indexes made by name, 96 in all.
    EXPECT_EQ(project.count(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='index' "
                                           "AND name NOT LIKE 'sqlite_autoindex%'")),
              63 + 33); // every key, and the owner columns records are read by
    EXPECT_EQ(lastColumn(project.database, QStringLiteral("tblStory")), QStringLiteral("ProjectLevel"));
    EXPECT_EQ(lastColumn(project.database, QStringLiteral("tblBoard")), QStringLiteral("ZoomPercentage"));
    // count() returns whatever integer the query yields, here the version stored in the main
    // story's row.
    EXPECT_EQ(project.count(QStringLiteral("SELECT DatabaseVersion FROM tblStory WHERE StoryNumber = 0")), 12);
}

TEST(ProjectSchema, AppendedColumnsHaveTheirDefaults)
{
    ProjectFixture project;
    // Names just the key column, so ZoomPercentage has to come from the column default.
    ASSERT_TRUE(project.database.run(QStringLiteral("INSERT INTO tblBoard (BoardUUID) VALUES ('b')")));
    ASSERT_TRUE(project.database.run(QStringLiteral("INSERT INTO tblStory (StoryUUID, StoryNumber) VALUES ('s', 3)")));
    Statement zoom(project.database, QStringLiteral("SELECT ZoomPercentage FROM tblBoard"));
    ASSERT_TRUE(zoom.stepRow());
    EXPECT_DOUBLE_EQ(zoom.columnReal(0), 1.0);
    EXPECT_EQ(project.count(QStringLiteral("SELECT ProjectLevel FROM tblStory WHERE StoryUUID='s'")), 0);
}

TEST(ProjectSchema, CreatingTwiceChangesNothing)
{
    ProjectFixture project;
    // The row shows that a second creation neither drops nor empties an existing table.
    ASSERT_TRUE(project.database.run(QStringLiteral("INSERT INTO tblNote (NoteUUID, Title) VALUES ('n', 'kept')")));
    EXPECT_TRUE(StoryDatabaseTables::createTablesInDatabase(project.database).ok);
    EXPECT_EQ(project.count(QStringLiteral("SELECT count(*) FROM tblNote")), 1);
}

TEST(ProjectSchema, ChangeLogRefusesExactDuplicates)
{
    ProjectFixture project;
    const QString insert = QStringLiteral("INSERT INTO tblDataChangeLog (ChangeType, TableName, RecordUUID, "
                                          "ColumnName) VALUES (?, ?, ?, ?)");
    LogCapture quiet;
    EXPECT_TRUE(project.database.run(insert, {QStringLiteral("U"), QStringLiteral("tblNote"),
                                              QStringLiteral("r"), QStringLiteral("Title")}));
    EXPECT_FALSE(project.database.run(insert, {QStringLiteral("U"), QStringLiteral("tblNote"),
                                               QStringLiteral("r"), QStringLiteral("Title")}));
    // Differs from the first entry in ColumnName alone, which is enough for it to be accepted.
    EXPECT_TRUE(project.database.run(insert, {QStringLiteral("U"), QStringLiteral("tblNote"),
                                              QStringLiteral("r"), QStringLiteral("Note")}));
}

TEST(ProjectSchema, CurrentFileIsLeftByteForByte)
{
    ProjectFixture project;
    const QString path = project.path();
    // The story goes first, then the connection, so that nothing holds the file open when it is
    // hashed.
    project.story.reset();
    project.database.close();
    auto digest = [&path] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    };
    const QByteArray before = digest();
    Database again;
    ASSERT_TRUE(again.open(path));
    const SchemaResult result = StoryDatabaseTables::updateTablesInDatabase(again);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.version, 12);
    // Closed before the second hash, so anything the update wrote would be in the file by then.
    again.close();
    EXPECT_EQ(digest(), before);
}
