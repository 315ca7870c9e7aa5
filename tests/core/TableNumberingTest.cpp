/*
 * Pins the numbers that stand for tables and columns, and the data type of each column. A table's
 * number is its place in tablesList, and a column's is its place in the table's column list, with
 * the key at 0 and DeletedFlag at 1. Some tests compare chosen entries with written-out values;
 * others walk through every table and hold its description against a general rule.
 */
#include "core/StoryDatabaseTables.h"
#include "records/ProjectRecords.h"

#include <gtest/gtest.h>

struct TableNumberCase {
    const char *table;
    qint64 number;
};

TEST(TableNumbering, ProjectTablesHaveFixedNumbers)
{
    // Names are matched with their case, so "tblact" is not found. Since 0 is a real number, that
    // of tblAct, a caller has to compare with kNotFoundIndex and not test for zero.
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

// Undo and partners' texts carry these numbers: every table keeps its place.
TEST(TableNumbering, EveryProjectTableKeepsItsNumber)
{
    // A new table can only go at the end. Put in before tblStory, it would move that table from 58
    // to 59, and a text already written with 58 would point to another table.
    const char *const tables[] = {
        "tblAct", "tblAttachmentType", "tblBeatSheetSection", "tblBeatSheetStyle",
        "tblBeatBoardSection", "tblBoardLabelType", "tblEntityFactTopic", "tblCharacterType",
        "tblColorCode", "tblEntityAttachmentType", "tblEntityNoteType", "tblEntityTrackingType",
        "tblGenre", "tblNoteType", "tblRelationshipMemberType", "tblRelationshipType",
        "tblReportSetting", "tblSequenceType", "tblSetting", "tblAttachment",
        "tblBeat", "tblBeatSheetReviewBeat", "tblBeatSheetReview", "tblBeatSheet",
        "tblBoardEntity", "tblBoardEntitySetup", "tblBoardEntityPayoff", "tblEntityTracking",
        "tblBoardLabel", "tblBoard", "tblBoardFilterEntity", "tblBoardSequenceBoardSceneCard",
        "tblBoardSequence", "tblCharacter", "tblEntityFact", "tblEntityAttachment",
        "tblEntityNote", "tblGreenlightChecklistQuestion", "tblSceneLocation", "tblLogline",
        "tblLoglineReview", "tblNote", "tblPayoffEntity", "tblPayoff",
        "tblRelationshipMember", "tblRelationshipMemberConflict", "tblRelationship", "tblSavedSearch",
        "tblSceneCardCharacter", "tblSceneCardRelationship", "tblSceneCardThing", "tblSceneCard",
        "tblSetupEntity", "tblSetup", "tblStoryGroup", "tblThing",
        "tblScriptVersion", "tblScriptVersionParagraph", "tblStory", "tblWriter",
    };
    // This is an ASSERT because the loop below uses the number as an index into tablesList; with a
    // shorter list it would read past the end.
    ASSERT_EQ(StoryDatabaseTables::tablesList().size(), qsizetype(std::size(tables)));
    for (qsizetype number = 0; number < qsizetype(std::size(tables)); ++number) {
        const QString table = QString::fromLatin1(tables[number]);
        EXPECT_EQ(StoryDatabaseTables::tablesList()[number], table);
        EXPECT_EQ(StoryDatabaseTables::tableNumberForTable(table), number);
    }
}

struct ColumnNumberCase {
    const char *table;
    const char *column;
    qint64 number;
};

TEST(TableNumbering, ColumnsFollowKeyDeletedFlagThenDeclaredOrder)
{
    // In tblBoardEntity, BoardUUID has number 2 because the key takes 0 and DeletedFlag takes 1.
    // An unknown table gives the same kNotFoundIndex as an unknown column, so the result does not
    // tell which of the two names was wrong.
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
    // The story's columns run from 0 to 33, so 34 is the first number past the end. A number out
    // of range on either side gives DataType::None and no failure.
    EXPECT_EQ(Story::dataTypeForColumnNumber(34), DataType::None);
    EXPECT_EQ(Story::dataTypeForColumnNumber(-1), DataType::None);
    EXPECT_EQ(LoglineReview::staticTableInfo().dataTypeForColumnNumber(3), DataType::Date);
    EXPECT_EQ(Story::columnNameForColumnNumber(99), QString());  // callers skip it
    EXPECT_EQ(Story::columnNumberForColumnName(QStringLiteral("Nope")), kNotFoundIndex);
}

// A column's code follows its declared type (varchar 1, integer or int 2, real
// 3) but for the dates and the attachment's bytes named here; the replay turns
// values back by these codes.
TEST(TableNumbering, EveryColumnsDataTypeFollowsItsDeclaration)
{
    const struct {
        const char *table;
        const char *column;
        DataType type;
    } exceptions[] = {
        {"tblStory", "CreatedUTCDateTime", DataType::DateTime},
        {"tblStory", "PublishedUTCDateTime", DataType::DateTime},
        {"tblSceneCard", "StartDateTime", DataType::DateTime},
        {"tblSceneCard", "EndDateTime", DataType::DateTime},
        {"tblWriter", "InvitedUTCDateTime", DataType::DateTime},
        {"tblWriter", "AcceptedUTCDateTime", DataType::DateTime},
        {"tblBeatSheetReview", "SubmittedDate", DataType::Date},
        {"tblBeatSheetReview", "ReviewedDate", DataType::Date},
        {"tblLoglineReview", "SubmittedDate", DataType::Date},
        {"tblLoglineReview", "ReviewedDate", DataType::Date},
        {"tblAttachment", "AttachmentObject", DataType::AttachmentObject},
        {"tblAttachment", "Thumbnail", DataType::Thumbnail},
        {"tblWriter", "MemberUUID", DataType::Text},
    };
    int exceptionsSeen = 0;
    for (const QString &table : StoryDatabaseTables::tablesList()) {
        const TableInfo &info = *StoryDatabaseTables::tableSet().tableForName(table);
        for (const ColumnDescriptor &column : info.descriptor().columns) {
            const QString name = toQString(column.name);
            const qint64 number = info.columnNumberForColumnName(name);
            // A column in the descriptor may have no number, and then there is no code to look up.
            if (number == kNotFoundIndex)
                continue;
            SCOPED_TRACE(qPrintable(table + u'.' + name));
            // Only the start of the declaration counts, so whatever follows the type name makes no
            // difference. Anything that begins with neither varchar nor real is expected to be an
            // integer, so a column with another code needs an entry in the exceptions.
            const QString declaration = toQString(column.declaration).toLower();
            DataType expected = declaration.startsWith(QLatin1String("varchar")) ? DataType::Text
                                : declaration.startsWith(QLatin1String("real")) ? DataType::Real
                                                                                 : DataType::Integer;
            for (const auto &e : exceptions) {
                if (table == QLatin1String(e.table) && name == QLatin1String(e.column)) {
                    // An entry in the list overrides the type taken from the declaration: a date
                    // column is expected as DateTime or Date, whatever its declared type would
                    // give.
                    expected = e.type;
                    ++exceptionsSeen;
                }
            }
            EXPECT_EQ(info.dataTypeForColumnNumber(number), expected);
        }
    }
    // Each exception has to meet exactly one numbered column. If a column is renamed or dropped,
    // or loses its number, the count falls short and the stale entry shows.
    EXPECT_EQ(exceptionsSeen, int(std::size(exceptions)));
}

TEST(TableNumbering, EveryRecordClassMatchesItsTable)
{
    // The record class of a table is found from its name without "tbl".
    for (const QString &table : StoryDatabaseTables::tablesList()) {
        SCOPED_TRACE(qPrintable(table));
        const TableInfo *info = StoryDatabaseTables::tableSet().tableForName(table);
        // An ASSERT, since the lines below go through the pointer.
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->recordClass(), table.mid(3));
        EXPECT_EQ(info->columnList().value(0), info->keyColumn());
        EXPECT_EQ(info->columnList().value(1), QStringLiteral("DeletedFlag"));
        // With more than 64 columns the flags would no longer fit into one 64-bit number.
        EXPECT_LE(info->columnCount(), 64);     // dirty flags are one bit per column
    }
    // These counts are written out because the loop above compares each table only with its own
    // description and would not notice a column added or dropped. The 18 columns of SceneCard
    // agree with ColorCode6UUID having number 17, the last one.
    EXPECT_EQ(Story::columnList().size(), 34);
    EXPECT_EQ(NoteType::SortOrderColumn, 6);
    EXPECT_EQ(SceneCard::staticTableInfo().columnCount(), 18);
}
