/*
 * Builds the same four section rows at version 11 and at version 12, runs updateTablesInDatabase
 * on them and compares the ending pages. The version 12 round is the control: it shows that the
 * repair depends on the file's version and not on the section keys alone.
 */
#include "TestSupport.h"

#include "core/Database.h"
#include "core/SqliteQueryFunctions.h"
#include "core/StoryDatabaseTables.h"

#include <gtest/gtest.h>

// Opening a file of version 11 or older mends the ending pages of the two
// five-act sections that older master files gave wrongly; a current file and
// every other section keep theirs.
TEST(SchemaUpgradePages, OlderFilesGetTheFiveActPageFixes)
{
    for (const qint64 version : {11, 12}) {
        SCOPED_TRACE(version);
        TempFolder folder;
        Database database;
        ASSERT_TRUE(database.open(folder.path(QStringLiteral("old.qmkiv"))));
        ASSERT_TRUE(StoryDatabaseTables::createTablesInDatabase(database).ok);
        ASSERT_TRUE(StoryDatabaseTables::updateTablesInDatabase(database).ok);
        ASSERT_TRUE(database.run(QStringLiteral("INSERT INTO tblStory (StoryUUID, StoryNumber, "
                                                "DatabaseVersion) VALUES ('main', 0, ?)"),
                                 {version}));
        // Each table gets one section with a key to be repaired and one with another key, all at
        // 99, so a changed page stands out.
        ASSERT_TRUE(database.exec(QStringLiteral(
            "INSERT INTO tblBeatBoardSection (BeatBoardSectionUUID, EndingPageNumber) VALUES "
            "('36c1f50a-0002-4594-92fc-f281256579ec', 99), ('other board section', 99);"
            "INSERT INTO tblBeatSheetSection (BeatSheetSectionUUID, EndingPageNumber) VALUES "
            "('bb8f8726-0002-4c86-8ede-bd8a9a6d1ce3', 99), ('other section', 99);")));

        ASSERT_TRUE(StoryDatabaseTables::updateTablesInDatabase(database).ok);
        const QString pages = SqliteQueryFunctions::stringScalarFromQuery(
            QStringLiteral("SELECT group_concat(EndingPageNumber, ' ') FROM (SELECT "
                           "EndingPageNumber FROM tblBeatBoardSection UNION ALL SELECT "
                           "EndingPageNumber FROM tblBeatSheetSection)"),
            {}, database);
        // Board sections come first, then beat sheet sections: at version 11 the two known keys go
        // from 99 to 22 and 7, and their neighbours keep 99.
        EXPECT_EQ(pages, version == 11 ? QStringLiteral("22 99 7 99") : QStringLiteral("99 99 99 99"));
    }
}
