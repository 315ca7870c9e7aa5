/*
 * Pins down the numbers by which master tables and their columns are known: a table's number is
 * its index in tablesList(), a column's its index in the column list of its class, both from 0.
 * The expected values are written out by hand, so a reordered list fails here instead of silently
 * changing what a number means. Unknown names answer kNotFoundIndex, while the store's own table,
 * which has no columns, answers in its own way.
 */
#include "master/MasterData.h"
#include "master/MasterDataDatabaseTables.h"

#include <gtest/gtest.h>

TEST(MasterTableNumbering, TablesAreNumberedByTheirPlaceInTheList)
{
    // Samples from the start, middle and end of the list, then names that must not be found. The
    // lower-case one shows that the comparison minds case, although SQLite's own table names do
    // not.
    const struct {
        const char *table;
        qint64 number;
    } cases[] = {
        {"tblMasterData", 0},
        {"tblMasterAct", 1},
        {"tblMasterEntityFactTopic", 10},
        {"tblMasterEntityNoteType", 11},
        {"tblMasterRecentlyOpenedFile", 15},
        {"tblMasterThemeSetting", 22},
        {"tblDataChangeLog", kNotFoundIndex},
        {"tblmasteract", kNotFoundIndex},
        {"", kNotFoundIndex},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(MasterDataDatabaseTables::tableNumberForTable(QString::fromLatin1(c.table)),
                  c.number);
    }
    // With 23 tables the last number is 22, the one expected for tblMasterThemeSetting.
    EXPECT_EQ(MasterDataDatabaseTables::tablesList().size(), 23);
}

// Master records write these numbers into their texts: every table keeps its place.
TEST(MasterTableNumbering, EveryMasterTableKeepsItsNumber)
{
    // After the first entry the names run alphabetically, but the position is what counts. A table
    // put in before tblMasterGenre would move that one from 13 to 14, and with it the meaning of
    // numbers already written.
    const char *const tables[] = {
        "tblMasterData", "tblMasterAct", "tblMasterAttachmentType",
        "tblMasterBeatBoardSection", "tblMasterBeatSheetSection", "tblMasterBeatSheetStyle",
        "tblMasterBoardLabelType", "tblMasterCharacterType", "tblMasterColorCode",
        "tblMasterEntityAttachmentType", "tblMasterEntityFactTopic", "tblMasterEntityNoteType",
        "tblMasterEntityTrackingType", "tblMasterGenre", "tblMasterNoteType",
        "tblMasterRecentlyOpenedFile", "tblMasterRelationshipMemberType", "tblMasterRelationshipType",
        "tblMasterReportSetting", "tblMasterSequenceType", "tblMasterSetting",
        "tblMasterTheme", "tblMasterThemeSetting",
    };
    // Must stop the test on a mismatch, because the loop uses the same index for both lists and
    // would run past the end of a shorter one.
    ASSERT_EQ(MasterDataDatabaseTables::tablesList().size(), qsizetype(std::size(tables)));
    for (qsizetype number = 0; number < qsizetype(std::size(tables)); ++number) {
        const QString table = QString::fromLatin1(tables[number]);
        // Checked both ways, from number to name and from name to number.
        EXPECT_EQ(MasterDataDatabaseTables::tablesList()[number], table);
        EXPECT_EQ(MasterDataDatabaseTables::tableNumberForTable(table), number);
    }
}

TEST(MasterTableNumbering, ColumnsFollowTheRecordClassLists)
{
    // Numbers count the key as 0 and the deleted flag as 1. For tblMasterAct the title and sort
    // order follow as 2 and 3, which puts LockedFlag at 4.
    const struct {
        const char *table;
        const char *column;
        qint64 number;
        DataType type;
    } cases[] = {
        {"tblMasterAct", "MasterActUUID", 0, DataType::Text},
        {"tblMasterAct", "DeletedFlag", 1, DataType::Integer},
        {"tblMasterAct", "LockedFlag", 4, DataType::Integer},
        {"tblMasterBeatBoardSection", "StartOfMasterBeatSheetSectionUUID", 9, DataType::Text},
        {"tblMasterEntityNoteType", "EntityType", 2, DataType::Integer},
        {"tblMasterEntityAttachmentType", "SortOrder", 6, DataType::Integer},
        {"tblMasterNoteType", "FillColor", 3, DataType::Text},
        {"tblMasterNoteType", "TextColor", 4, DataType::Text},
        {"tblMasterRecentlyOpenedFile", "LastOpenedUTCDateTime", 4, DataType::DateTime},
        {"tblMasterRelationshipMemberType", "SortOrder", 4, DataType::Integer},
        {"tblMasterTheme", "NotesBackgroundStyle", 4, DataType::Integer},
        {"tblMasterThemeSetting", "SettingValue", 4, DataType::Text},
        // The pictures are no columns of the theme record.
        {"tblMasterTheme", "BoardBackgroundImage", kNotFoundIndex, DataType::None},
        // The store's own table has no column list: every name answers 0.
        {"tblMasterData", "LastTableVersion", 0, DataType::None},
        {"tblMasterAct", "title", kNotFoundIndex, DataType::None},
    };
    const TableSet &tables = MasterDataDatabaseTables::tableSet();
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        const QString table = QString::fromLatin1(c.table);
        const qint64 number = MasterDataDatabaseTables::columnNumberForTableColumnName(
            table, QString::fromLatin1(c.column));
        EXPECT_EQ(number, c.number);
        const TableInfo *info = tables.tableForName(table);
        // Stops here for rows without a column to look up: kNotFoundIndex is no position, and the
        // 0 of tblMasterData points into an empty list. The type given in those rows is not
        // compared.
        if (number == kNotFoundIndex || info->columnList().isEmpty())
            continue;
        EXPECT_EQ(info->dataTypeForColumnNumber(number), c.type);
        EXPECT_EQ(info->columnNameForColumnNumber(number), QString::fromLatin1(c.column));
    }
    const TableInfo *noteTypes = tables.tableForName(QStringLiteral("tblMasterNoteType"));
    // This table has six columns, 0 to 5, so 6 is the first number past the end. Numbers outside
    // the range, -1 included, answer with no type or an empty name.
    EXPECT_EQ(noteTypes->dataTypeForColumnNumber(6), DataType::None);
    EXPECT_EQ(noteTypes->columnNameForColumnNumber(6), QString());
    EXPECT_EQ(noteTypes->dataTypeForColumnNumber(-1), DataType::None);
    // Number 0 is tblMasterData, the store's own table.
    EXPECT_TRUE(tables.tableForNumber(0)->columnList().isEmpty());
}

TEST(MasterTableNumbering, TheStoreAnswersAsAClassWithoutColumns)
{
    EXPECT_TRUE(MasterData::columnList().isEmpty());
    // A 0 from the store is no position, since there is no column 0 to go with it; a caller has to
    // look at columnList() to tell the two apart.
    EXPECT_EQ(MasterData::columnNumberForColumnName(QStringLiteral("anything")), 0);
    EXPECT_EQ(MasterData::columnNameForColumnNumber(0), QString());
    EXPECT_EQ(MasterData::columnNameForColumnNumber(7), QString());
    EXPECT_EQ(MasterData::dataTypeForColumnNumber(0), DataType::None);
}

// Each default list's columns in their numbered order with their data type
// codes (1 text, 2 integer), as the lists' file format gives them; the order
// in which a new file declares them differs and does not count.
TEST(MasterTableNumbering, EveryDefaultListNumbersItsColumnsInItsOwnOrder)
{
    // Takes the list's name and ends in a blank, so the remaining columns can be appended.
    // MasterGenre gives "MasterGenreUUID DeletedFlag Title UserDescription".
    const QString keyed = QStringLiteral("%1UUID DeletedFlag ");
    const QString colours = QStringLiteral("Title FillColor TextColor SortOrder");
    // Lists that are kept per entity type put that column before the same four, which moves Title
    // from 2 to 3.
    const QString entityColours = QStringLiteral("EntityType ") + colours;
    const struct {
        const char *list;
        QString columns;        // after the key and the deleted flag
        // One digit for each column: "1211" for MasterGenre is a text key, an integer flag and two
        // texts.
        QString types;          // of every column, the key's first
    } cases[] = {
        {"MasterAct", "Title SortOrder LockedFlag", "12122"},
        {"MasterBeatSheetStyle", "Title DefaultPageCount LockedFlag", "12122"},
        {"MasterBeatSheetSection",
         "MasterBeatSheetStyleUUID Title UserDescription StartingPageNumber EndingPageNumber "
         "SortOrder",
         "12111222"},
        {"MasterBeatBoardSection",
         "MasterBeatSheetStyleUUID Title UserDescription MasterActUUID StartingPageNumber "
         "EndingPageNumber SortOrder StartOfMasterBeatSheetSectionUUID",
         "1211112221"},
        {"MasterColorCode", "Title FillColor SortOrder", "12112"},
        {"MasterGenre", "Title UserDescription", "1211"},
        {"MasterCharacterType", "Title IndicatorColor SortOrder", "12112"},
        {"MasterRelationshipType", "Title IndicatorColor SortOrder", "12112"},
        {"MasterRelationshipMemberType", "EntityType Title SortOrder", "12212"},
        {"MasterNoteType", colours, "121112"},
        {"MasterAttachmentType", colours, "121112"},
        {"MasterBoardLabelType", colours, "121112"},
        {"MasterSequenceType", colours, "121112"},
        {"MasterEntityNoteType", entityColours, "1221112"},
        {"MasterEntityFactTopic", entityColours, "1221112"},
        {"MasterEntityTrackingType", entityColours, "1221112"},
        {"MasterEntityAttachmentType", entityColours, "1221112"},
    };
    const TableSet &tables = MasterDataDatabaseTables::tableSet();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.list);
        const QString list = QString::fromLatin1(c.list);
        const TableInfo *info = tables.tableForName(QStringLiteral("tbl") + list);
        // Stops the whole test for an unknown table, as info is used right below.
        ASSERT_NE(info, nullptr);
        const QStringList expected = (keyed.arg(list) + c.columns).split(QLatin1Char(' '));
        EXPECT_EQ(info->columnList(), expected);
        QString types;
        // Runs one step past the last column on purpose. That step adds the 0 of DataType::None,
        // so MasterGenre ends up as "12110".
        for (qsizetype number = 0; number <= expected.size(); ++number)
            types += QString::number(int(info->dataTypeForColumnNumber(number)));
        EXPECT_EQ(types, c.types + QStringLiteral("0"));  // none past the last column
    }
}
