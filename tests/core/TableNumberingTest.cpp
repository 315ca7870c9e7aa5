#include "core/StoryDatabaseTables.h"
#include "records/ProjectRecords.h"

#include <gtest/gtest.h>

struct TableNumberCase {
    const char *table;
    qint64 number;
};

TEST(TableNumbering, ProjectTablesHaveFixedNumbers)
{
    const TableNumberCase cases[] = {
        {"tblAct", 0},           {"tblSetting", 18},  {"tblAttachment", 19},
        {"tblStory", 58},        {"tblWriter", 59},   {"tblDataChangeLog", kNotFoundIndex},
        {"tblact", kNotFoundIndex}, {"", kNotFoundIndex},
    };
    for (const TableNumberCase &c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(StoryDatabaseTables::tableNumberForTable(QString::fromLatin1(c.table)), c.number);
    }
    EXPECT_EQ(StoryDatabaseTables::tablesList().size(), 60);
}

struct ColumnNumberCase {
    const char *table;
    const char *column;
    qint64 number;
};

TEST(TableNumbering, ColumnsFollowKeyDeletedFlagThenDeclaredOrder)
{
    const ColumnNumberCase cases[] = {
        {"tblBoard", "ZoomPercentage", 20},
        {"tblStory", "ProjectLevel", 33},
        {"tblStory", "ZoomPercentage", 27},
        {"tblSceneCard", "Notes", kNotFoundIndex},
        {"tblSceneCard", "ColorCode6UUID", 17},
        {"tblCharacter", "DeletedFlag", 1},
        {"tblBoardEntity", "TrackingVisibleFlag", 14},
        {"tblBoardEntity", "BoardUUID", 2},
        {"tblBeatSheetReview", "ReviewerName", kNotFoundIndex},
        {"tblLoglineReview", "ReviewedDate", 4},
        {"tblNoWhere", "Title", kNotFoundIndex},
    };
    for (const ColumnNumberCase &c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        EXPECT_EQ(StoryDatabaseTables::columnNumberForTableColumnName(QString::fromLatin1(c.table),
                                                                      QString::fromLatin1(c.column)),
                  c.number);
    }
}

TEST(TableNumbering, DataTypesByColumnNumber)
{
    EXPECT_EQ(Attachment::staticTableInfo().dataTypeForColumnNumber(Attachment::ThumbnailColumn),
              DataType::Thumbnail);
    EXPECT_EQ(Writer::staticTableInfo().dataTypeForColumnNumber(Writer::MemberUUIDColumn), DataType::Text);
    EXPECT_EQ(Story::dataTypeForColumnNumber(6), DataType::DateTime);
    EXPECT_EQ(Story::dataTypeForColumnNumber(7), DataType::DateTime);
    EXPECT_EQ(Story::dataTypeForColumnNumber(34), DataType::None);
    EXPECT_EQ(Story::dataTypeForColumnNumber(-1), DataType::None);
    EXPECT_EQ(LoglineReview::staticTableInfo().dataTypeForColumnNumber(3), DataType::Date);
    EXPECT_EQ(Story::columnNameForColumnNumber(99), QString());  // callers skip it
    EXPECT_EQ(Story::columnNumberForColumnName(QStringLiteral("Nope")), kNotFoundIndex);
}

TEST(TableNumbering, EveryRecordClassMatchesItsTable)
{
    // The record class of a table is found from its name without "tbl".
    for (const QString &table : StoryDatabaseTables::tablesList()) {
        SCOPED_TRACE(qPrintable(table));
        const TableInfo *info = StoryDatabaseTables::tableSet().tableForName(table);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->recordClass(), table.mid(3));
        EXPECT_EQ(info->columnList().value(0), info->keyColumn());
        EXPECT_EQ(info->columnList().value(1), QStringLiteral("DeletedFlag"));
        EXPECT_LE(info->columnCount(), 64);     // dirty flags are one bit per column
    }
    EXPECT_EQ(Story::columnList().size(), 34);
    EXPECT_EQ(NoteType::SortOrderColumn, 6);
    EXPECT_EQ(SceneCard::staticTableInfo().columnCount(), 18);
}
