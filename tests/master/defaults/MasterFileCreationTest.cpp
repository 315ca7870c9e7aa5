/*
 * Counts the rows of a newly created master file table by table, then makes the creation fail at
 * chosen stages and looks at what stays on disk. In the second test a refused statement on one
 * table makes MasterData::open return null. Neither the file nor its ".partial" name may exist
 * after that. Opening the same path again without the refusal must then give a complete file.
 */
#include "NewMasterFile.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace {

struct TableCount {
    const char *table;
    qint64 rows;
};

// Every table of a new file with its number of rows.
const TableCount kNewFileCounts[] = {
    {"tblDataChangeLog", 0},
    {"tblMasterData", 1},
    {"tblMasterAct", 14},
    {"tblMasterAttachmentType", 6},
    {"tblMasterBeatBoardSection", 68},
    {"tblMasterBeatSheetSection", 60},
    {"tblMasterBeatSheetStyle", 4},
    {"tblMasterBoardLabelType", 3},
    {"tblMasterCharacterType", 3},
    {"tblMasterColorCode", 10},
    {"tblMasterEntityAttachmentType", 12},
    {"tblMasterEntityFactTopic", 20},
    {"tblMasterEntityNoteType", 42},
    {"tblMasterEntityTrackingType", 22},
    {"tblMasterGenre", 10},
    {"tblMasterNoteType", 7},
    {"tblMasterRecentlyOpenedFile", 0},
    {"tblMasterRelationshipMemberType", 24},
    {"tblMasterRelationshipType", 9},
    {"tblMasterReportSetting", 0},
    {"tblMasterSequenceType", 3},
    {"tblMasterSetting", 41},
    {"tblMasterTheme", 4},
    {"tblMasterThemeSetting", 528},
};

} // namespace

TEST(MasterFileCreation, NewFileHoldsEveryDefaultRowOnce)
{
    NewMasterFile file;
    ASSERT_TRUE(file.created());
    auto store = file.open();
    ASSERT_TRUE(store);
    Database &database = store->database();
    for (const TableCount &expected : kNewFileCounts) {
        SCOPED_TRACE(expected.table);
        const QString table = QString::fromLatin1(expected.table);
        EXPECT_EQ(queryCount(database, QStringLiteral("SELECT count(*) FROM %1").arg(table)),
                  expected.rows);
        // The column list is asked first because the change log and the header table have no
        // DeletedFlag, and a query naming a missing column would fail. In the other tables no
        // default row may start out flagged as deleted.
        const std::vector<QString> columns = database.columnNames(table);
        if (std::find(columns.begin(), columns.end(), QStringLiteral("DeletedFlag"))
            != columns.end()) {
            EXPECT_EQ(
                queryCount(
                    database,
                    QStringLiteral("SELECT count(*) FROM %1 WHERE DeletedFlag <> 0").arg(table)),
                0);
        }
    }
    // The ladder ran before the default rows: the sitcom additions exist once.
    EXPECT_EQ(queryCount(database,
                         QStringLiteral("SELECT count(*) FROM tblMasterAct WHERE SortOrder >= 13")),
              2);
    EXPECT_FALSE(QFileInfo::exists(file.path() + QStringLiteral(".partial")));
}

// A failure at any stage of the creation leaves no file, neither at the path nor
// under the temporary name, and the next start makes a complete one.
TEST(MasterFileCreation, FailurePartWayLeavesNoFile)
{
    // The stage is just a label for the trace; kind and table pick the statement to refuse. Both
    // are needed: on tblMasterData an Insert stops the header row, an Update the version stamp.
    struct Case {
        const char *stage;
        RefusedStatement::Kind kind;
        const char *table;
    };
    const Case cases[] = {
        {"header row", RefusedStatement::Insert, "tblMasterData"},
        {"version stamp", RefusedStatement::Update, "tblMasterData"},
        {"setting keys", RefusedStatement::Insert, "tblMasterSetting"},
        {"board sections", RefusedStatement::Insert, "tblMasterBeatBoardSection"},
        {"genres", RefusedStatement::Insert, "tblMasterGenre"},
        {"theme pictures", RefusedStatement::Update, "tblMasterTheme"},
        {"current theme", RefusedStatement::Update, "tblMasterSetting"},
        {"theme settings", RefusedStatement::Insert, "tblMasterThemeSetting"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stage);
        // A fresh folder per case keeps the leftovers of one failure from being taken for those of
        // the next.
        TempFolder folder;
        const QString path = folder.path(QStringLiteral("master.qmkma"));
        {
            // The refusal and the log capture end with this block. The second opening below needs
            // that, since it has to run the same statements with success.
            LogCapture log;
            RefusedStatement refused(c.kind, c.table);
            EXPECT_EQ(MasterData::open(path), nullptr);
            EXPECT_TRUE(log.contains(QStringLiteral("Error:")));
        }
        EXPECT_FALSE(QFileInfo::exists(path));
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".partial")));

        auto store = MasterData::open(path);
        ASSERT_TRUE(store);
        // 528 is the full count from kNewFileCounts, so a creation that stopped short again would
        // show here.
        EXPECT_EQ(queryCount(store->database(),
                             QStringLiteral("SELECT count(*) FROM tblMasterThemeSetting")),
                  528);
    }
}
