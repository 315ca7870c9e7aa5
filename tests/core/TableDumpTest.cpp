/*
 * Checks that the dump of a database file depends on its rows and not on the order they were
 * inserted in, and that the difference of two dumps names the rows that differ. One helper builds
 * small files with the same two tables; their dumps are then compared as text.
 */
#include "TableDump.h"
#include "TestSupport.h"

#include "core/Database.h"

#include <gtest/gtest.h>

namespace {

void makeFile(const QString &path, const QStringList &inserts)
{
    Database database;
    ASSERT_TRUE(database.open(path));
    // tblB is created first, so tblA leading the dump shows that creation order does not decide.
    ASSERT_TRUE(database.exec(QStringLiteral("CREATE TABLE tblB (K TEXT, V BLOB);"
                                             "CREATE TABLE tblA (K TEXT, N INTEGER);")));
    for (const QString &sql : inserts)
        ASSERT_TRUE(database.exec(sql));
}

} // namespace

TEST(TableDump, SameRowsInAnyOrderGiveTheSameDumpAndADifferenceNamesTheRow)
{
    TempFolder folder;
    makeFile(folder.path("one.db"), {"INSERT INTO tblA VALUES ('x', 1)", "INSERT INTO tblA VALUES ('y', NULL)",
                                     "INSERT INTO tblB VALUES ('b', x'00ff')"});
    makeFile(folder.path("two.db"), {"INSERT INTO tblB VALUES ('b', x'00ff')", "INSERT INTO tblA VALUES ('y', NULL)",
                                     "INSERT INTO tblA VALUES ('x', 1)"});
    makeFile(folder.path("three.db"), {"INSERT INTO tblA VALUES ('x', 2)", "INSERT INTO tblA VALUES ('y', NULL)",
                                       "INSERT INTO tblB VALUES ('b', x'00fe')"});

    const QString one = tableDump(folder.path("one.db"));
    EXPECT_EQ(one, tableDump(folder.path("two.db")));
    EXPECT_TRUE(one.startsWith("== tblA (2 rows)\nx|1\ny|<null>\n== tblB (1 rows)\nb|<blob:2:")) << qPrintable(one);

    const QString difference = dumpDifference(one, tableDump(folder.path("three.db")));
    // Minus marks a row found only in the first dump, plus one found only in the second.
    EXPECT_TRUE(difference.contains("- x|1\n")) << qPrintable(difference);
    EXPECT_TRUE(difference.contains("+ x|2\n")) << qPrintable(difference);
    // The second argument names tables to leave out.
    EXPECT_EQ(tableDump(folder.path("one.db"), {"tblB"}), "== tblA (2 rows)\nx|1\ny|<null>\n");
    EXPECT_TRUE(tableDump(folder.path("missing.db")).startsWith("<unreadable:"));
}
