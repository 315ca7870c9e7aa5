/*
 * Small helpers that the sync tests share: they turn schema names into the numbers used in batch
 * texts, write change-log rows and read single values back. A failure is recorded with EXPECT, so
 * the calling test goes on.
 */
#include "SyncTestSupport.h"

#include "core/Database.h"
#include "core/StoryDatabaseTables.h"

#include <gtest/gtest.h>

namespace SyncTest {

const ServiceScrambler &identity()
{
    // Built at the first call and kept until the program ends, so the reference stays valid for
    // every caller.
    static const ServiceScrambler scrambler{[](const QString &text) { return text; },
                                            [](const QString &text) { return text; }};
    return scrambler;
}

int column(const QString &table, const QString &name)
{
    return int(StoryDatabaseTables::columnNumberForTableColumnName(table, name));
}

int tableNumber(const QString &table)
{
    return int(StoryDatabaseTables::tableNumberForTable(table));
}

void logRow(Database &database, const QString &type, const QString &table, const QString &uuid,
            const QString &column, const QString &deleteGroup)
{
    EXPECT_TRUE(database.run(QStringLiteral("INSERT INTO tblDataChangeLog (ChangeType,TableName,"
                                            "RecordUUID,ColumnName,DeleteGroupUUID,UTFDateTime) "
                                            "VALUES (?,?,?,?,?,'2026-03-04 05:06:07')"),
                             {type, table, uuid, column, deleteGroup}));
}

QString scalar(Database &database, const QString &sql)
{
    Statement statement(database, sql);
    // A query that yields no row fails here, with its SQL in the message.
    EXPECT_TRUE(statement.stepRow()) << qPrintable(sql);
    return statement.columnText(0);
}

} // namespace SyncTest
