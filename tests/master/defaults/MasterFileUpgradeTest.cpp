/*
 * Ages new master files back to earlier versions with SQL, opens them, and checks what the upgrade
 * ladder has mended. One helper spoils the values that the steps repair, another reports the
 * repaired steps as a string with one place per step, and new files serve as the reference for the
 * expected rows. Opening a file is what runs the ladder, so the SQL has to be applied before that.
 * Other tests cover files that must stay as they are: current, refused, or stopped by a failing
 * step. The last ones cover data that the user changed or that is already there.
 */
#include "NewMasterFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

namespace {

// Used both as a bound value and pasted between quotes into SQL text.
const QString kSitcomStyle = QStringLiteral("6e9f73b6-0003-4a4d-855f-ee00447148d3");
// The column that steps 4 and 5 mend, named once to keep the table of mended rows readable.
constexpr const char *kStart = "StartOfMasterBeatSheetSectionUUID";

// Puts back, in a new file, the values that each upgrade step mends, one row or
// key per step, and stamps the file with the given version. Files of versions 2
// to 6 also lose the sitcom style with its sections and the two acts that came
// with it.
QString olderFileSql(int version)
{
    // The statements follow the order of the steps, 1 to 8, with steps 4 and 5 sharing one that
    // spoils a row for each. The last one changes nothing but the case of one letter in the key,
    // "CorkBoard" for "Corkboard"; SQLite's = tells the two apart, so the step 8 probe notices it.
    // A new step needs a statement here and a probe in mendedSteps.
    QString sql = QStringLiteral(
        "UPDATE tblMasterBeatBoardSection SET EndingPageNumber = 99 "
        "  WHERE MasterBeatBoardSectionUUID = '36c1f50a-0002-4594-92fc-f281256579ec';"
        "UPDATE tblMasterSetting SET SettingValue = '5000' "
        "  WHERE SettingKey = 'QMKDefaultBoardWidth';"
        "UPDATE tblMasterThemeSetting SET SettingValue = '1|2|3|255' "
        "  WHERE SettingKey = 'QMKPayoffDetailEnabledButtonColor';"
        "UPDATE tblMasterBeatBoardSection SET StartOfMasterBeatSheetSectionUUID = 'old' "
        "  WHERE MasterBeatBoardSectionUUID IN ('37d257ba-f7d7-4d52-9e85-656fb341b0d4', "
        "                                       '36c1f50a-0001-4594-92fc-f281256579ec');"
        "UPDATE tblMasterBeatBoardSection SET StartingPageNumber = 99 "
        "  WHERE MasterBeatBoardSectionUUID = '93360570-0002-47df-84fb-0e1a81276195';"
        "UPDATE tblMasterRelationshipType SET IndicatorColor = '1|1|1|255' "
        "  WHERE MasterRelationshipTypeUUID = 'dcaaff03-4650-433b-89d1-32a12e2391e2';"
        "UPDATE tblMasterThemeSetting SET SettingKey = 'QMKCorkBoardBackgroundFillColor' "
        "  WHERE SettingKey = 'QMKCorkboardBackgroundFillColor';");
    sql += QStringLiteral("UPDATE tblMasterData SET LastTableVersion = %1;").arg(version);
    // Versions 0 and 1 fall outside this range and keep the sitcom rows. They are also the old
    // versions for which the cases below expect step 6 not to run.
    if (version >= 2 && version <= 6) {
        // A single arg call is enough, because it replaces every %1 in the text.
        sql += QStringLiteral(
                   "DELETE FROM tblMasterAct WHERE MasterActUUID IN "
                   "  ('d7220aac-0003-4249-8b30-9df9248b8389', 'd7220aac-0004-4249-8b30-9df9248b8389');"
                   "DELETE FROM tblMasterBeatSheetStyle WHERE MasterBeatSheetStyleUUID = '%1';"
                   "DELETE FROM tblMasterBeatSheetSection WHERE MasterBeatSheetStyleUUID = '%1';"
                   "DELETE FROM tblMasterBeatBoardSection WHERE MasterBeatSheetStyleUUID = '%1';")
                   .arg(kSitcomStyle);
    }
    return sql;
}

// The steps whose mended row holds its current value: the step's number, or "-".
QString mendedSteps(Database &database)
{
    // The position in this list is the step number less one, so the order must be kept. Each query
    // answers 1 when the value is the current one. Steps 3 and 8 touch a key that a new file holds
    // in four rows, and count as mended when all four are right.
    const char *const probes[] = {
        "SELECT EndingPageNumber = 22 FROM tblMasterBeatBoardSection "
        "  WHERE MasterBeatBoardSectionUUID = '36c1f50a-0002-4594-92fc-f281256579ec'",
        "SELECT SettingValue = '7500' FROM tblMasterSetting "
        "  WHERE SettingKey = 'QMKDefaultBoardWidth'",
        "SELECT count(*) = 4 FROM tblMasterThemeSetting "
        "  WHERE SettingKey = 'QMKPayoffDetailEnabledButtonColor' "
        "  AND SettingValue = '162|133|55|255'",
        "SELECT StartOfMasterBeatSheetSectionUUID = 'bb8f8726-0048-4c86-8ede-bd8a9a6d1ce3' "
        "  FROM tblMasterBeatBoardSection "
        "  WHERE MasterBeatBoardSectionUUID = '37d257ba-f7d7-4d52-9e85-656fb341b0d4'",
        "SELECT StartOfMasterBeatSheetSectionUUID = '0fbffe97-0001-4108-ae4e-1bd5c30dfbb5' "
        "  FROM tblMasterBeatBoardSection "
        "  WHERE MasterBeatBoardSectionUUID = '36c1f50a-0001-4594-92fc-f281256579ec'",
        "SELECT StartingPageNumber = 48 FROM tblMasterBeatBoardSection "
        "  WHERE MasterBeatBoardSectionUUID = '93360570-0002-47df-84fb-0e1a81276195'",
        "SELECT IndicatorColor = '128|40|128|255' FROM tblMasterRelationshipType "
        "  WHERE MasterRelationshipTypeUUID = 'dcaaff03-4650-433b-89d1-32a12e2391e2'",
        "SELECT count(*) = 4 FROM tblMasterThemeSetting "
        "  WHERE SettingKey = 'QMKCorkboardBackgroundFillColor'",
    };
    QString steps;
    // The digit is counted up from '1', so index 0 gives '1' and index 7 gives '8'. A result of
    // "-2345678" means that all steps but the first have left their current value.
    for (int step = 0; step < int(std::size(probes)); ++step)
        steps += queryCount(database, QString::fromLatin1(probes[step])) == 1 ? QChar(u'1' + step)
                                                                              : QChar(u'-');
    return steps;
}

// The rows of the sitcom style and its two acts.
std::vector<QStringList> sitcomRows(Database &database)
{
    // Whole rows are collected, in a fixed order, so that two files can be compared with a single
    // ==. That covers the UUIDs and texts as well as the number of rows.
    std::vector<QStringList> rows;
    const char *const queries[] = {
        "SELECT * FROM tblMasterAct WHERE SortOrder >= 13 ORDER BY SortOrder",
        "SELECT * FROM tblMasterBeatSheetStyle WHERE MasterBeatSheetStyleUUID = ?",
        "SELECT * FROM tblMasterBeatSheetSection WHERE MasterBeatSheetStyleUUID = ? "
        "  ORDER BY SortOrder",
        "SELECT * FROM tblMasterBeatBoardSection WHERE MasterBeatSheetStyleUUID = ? "
        "  ORDER BY SortOrder",
    };
    for (const char *query : queries) {
        const QString sql = QString::fromLatin1(query);
        // The first query has no placeholder, so it gets an empty list; the other three are bound
        // to the style.
        const SqlValues values
            = sql.contains(QLatin1Char('?')) ? SqlValues{kSitcomStyle} : SqlValues{};
        for (const QStringList &row : queryRows(database, sql, values))
            rows.push_back(row);
    }
    return rows;
}

qint64 storedVersion(Database &database)
{
    return queryCount(database, QStringLiteral("SELECT LastTableVersion FROM tblMasterData"));
}

} // namespace

// Each step runs for the versions that lack it, and every file ends at 12.
TEST(MasterFileUpgrade, StepsFollowTheStoredVersion)
{
    struct VersionCase {
        int version;
        const char *mended;
    };
    // Step 1 still runs at version 1 and no longer at 2, step 2 runs up to version 2, and so on to
    // step 5 at version 5. Step 6 runs for versions 2 to 6 alone, which is why versions 0 and 1
    // show a "-" in the sixth place. Step 7 runs up to version 9 and step 8 up to version 10.
    const VersionCase cases[] = {
        {0, "12345-78"}, {1, "12345-78"},  {2, "-2345678"},  {3, "--345678"},
        {4, "---45678"}, {5, "----5678"},  {6, "-----678"},  {7, "------78"},
        {9, "------78"}, {10, "-------8"}, {11, "--------"},
    };
    NewMasterFile reference;
    auto fresh = reference.open();
    ASSERT_TRUE(fresh);
    const std::vector<QStringList> newSitcomRows = sitcomRows(fresh->database());
    // Two acts, one style, 15 beat sheet sections and 17 board sections. Without this check, two
    // empty lists would pass as equal further down.
    ASSERT_EQ(newSitcomRows.size(), 2u + 1u + 15u + 17u);

    for (const VersionCase &c : cases) {
        SCOPED_TRACE(c.version);
        NewMasterFile file;
        // The file is aged before it is opened, since the opening already brings it up to date.
        ASSERT_TRUE(file.exec(olderFileSql(c.version)));
        auto store = file.open();
        ASSERT_TRUE(store);
        Database &database = store->database();
        EXPECT_EQ(mendedSteps(database), QString::fromLatin1(c.mended));
        EXPECT_EQ(storedVersion(database), 12);
        // The additions of versions 2 to 6 are the rows a new file gets, once.
        EXPECT_EQ(sitcomRows(database), newSitcomRows);
        // sitcomRows sees the acts from SortOrder 13 upwards. The total also catches an act added
        // or lost below that.
        EXPECT_EQ(queryCount(database, QStringLiteral("SELECT count(*) FROM tblMasterAct")), 14);
    }
}

// Every row and column that a step mends, by the step: a file that lacks them
// gets, from each step its version runs, the values a new file holds, and keeps
// what the others would mend.
TEST(MasterFileUpgrade, EveryMendedRowGetsTheValueOfANewFile)
{
    const struct {
        int step;
        // Written without "tblMaster", because the same word forms both the table name and the key
        // column: "BeatSheetSection" gives tblMasterBeatSheetSection and
        // MasterBeatSheetSectionUUID.
        const char *table;
        const char *key;
        const char *column;
    } mended[] = {
        {1, "BeatBoardSection", "36c1f50a-0002-4594-92fc-f281256579ec", "EndingPageNumber"},
        {1, "BeatSheetSection", "bb8f8726-0002-4c86-8ede-bd8a9a6d1ce3", "EndingPageNumber"},
        {4, "BeatBoardSection", "37d257ba-f7d7-4d52-9e85-656fb341b0d4", kStart},
        {4, "BeatBoardSection", "9a2bfea3-5d96-4975-bc1e-dcf4007edb2e", kStart},
        {4, "BeatBoardSection", "36c1f50a-a3ca-4594-92fc-f281256579ec", kStart},
        {4, "BeatBoardSection", "b8c5cd97-8874-4003-a5a5-7cb229091e50", kStart},
        {5, "BeatBoardSection", "37d257ba-0001-4d52-9e85-656fb341b0d4", kStart},
        {5, "BeatBoardSection", "9a2bfea3-0001-4975-bc1e-dcf4007edb2e", kStart},
        {5, "BeatBoardSection", "36c1f50a-0001-4594-92fc-f281256579ec", kStart},
        {5, "BeatBoardSection", "b8c5cd97-0001-4003-a5a5-7cb229091e50", kStart},
        {6, "BeatSheetSection", "bb8f8726-0002-4c86-8ede-bd8a9a6d1ce3", "StartingPageNumber"},
        {6, "BeatBoardSection", "9a2bfea3-0002-4975-bc1e-dcf4007e0001", "EndingPageNumber"},
        {6, "BeatBoardSection", "83772ef0-0002-49da-8d7b-16085142018f", "StartingPageNumber"},
        {6, "BeatBoardSection", "83772ef0-0002-49da-8d7b-16085142018f", "EndingPageNumber"},
        {6, "BeatBoardSection", "26ba7f34-0002-4417-84b1-62ef39e13f3c", "StartingPageNumber"},
        {6, "BeatBoardSection", "0badae43-0002-43db-888c-76ee9b626337", "EndingPageNumber"},
        {6, "BeatBoardSection", "5b948708-0002-47c1-b979-1227b6365fd9", "StartingPageNumber"},
        {6, "BeatBoardSection", "5b948708-0002-47c1-b979-1227b6365fd9", "EndingPageNumber"},
        {6, "BeatBoardSection", "93360570-0002-47df-84fb-0e1a81276195", "StartingPageNumber"},
        {7, "RelationshipType", "dcaaff03-4650-433b-89d1-32a12e2391e2", "IndicatorColor"},
    };
    // The parameter is auto because the struct of the rows has no name. The three strings go into
    // one arg call and are placed by number, so %3, the column, may stand first in the text.
    auto select = [](const auto &row) {
        return QStringLiteral("SELECT %3 FROM tblMaster%1 WHERE Master%1UUID = '%2'")
            .arg(QLatin1String(row.table), QLatin1String(row.key), QLatin1String(row.column));
    };
    NewMasterFile reference;
    auto fresh = reference.open();
    ASSERT_TRUE(fresh);
    // Runs parallel to the mended table: newValues[i] belongs to mended[i].
    QStringList newValues;
    for (const auto &row : mended)
        newValues << queryText(fresh->database(), select(row));

    // The steps each version runs, of those above.
    const struct {
        int version;
        std::initializer_list<int> steps;
    } versions[] = {{1, {1, 4, 5, 7}}, {2, {4, 5, 6, 7}}, {5, {5, 6, 7}}, {8, {7}}};
    for (const auto &v : versions) {
        SCOPED_TRACE(v.version);
        NewMasterFile file;
        QString older = QStringLiteral("UPDATE tblMasterData SET LastTableVersion = %1;")
                            .arg(v.version);
        for (const auto &row : mended) {
            // 'old' also goes into the page number columns. SQLite keeps text that is no number as
            // it is, even in an integer column, so it can be read back and never equals a real
            // page.
            older += QStringLiteral("UPDATE tblMaster%1 SET %3 = 'old' WHERE Master%1UUID = '%2';")
                         .arg(QLatin1String(row.table), QLatin1String(row.key),
                              QLatin1String(row.column));
        }
        ASSERT_TRUE(file.exec(older));
        auto store = file.open();
        ASSERT_TRUE(store);
        for (qsizetype i = 0; i < qsizetype(std::size(mended)); ++i) {
            const auto &row = mended[i];
            SCOPED_TRACE(std::string(row.key) + " " + row.column);
            // A step that does not run for this version must leave 'old' in place. This shows a
            // step that starts too early as well as one that is left out.
            const bool runs = std::find(v.steps.begin(), v.steps.end(), row.step) != v.steps.end();
            EXPECT_EQ(queryText(store->database(), select(row)),
                      runs ? newValues[i] : QStringLiteral("old"));
        }
    }
}

TEST(MasterFileUpgrade, CurrentFileIsNotWritten)
{
    NewMasterFile file;
    const QByteArray before = file.fileHash();
    // The store is a temporary here and is closed at the end of the statement, before the file is
    // hashed again.
    ASSERT_TRUE(file.open());
    EXPECT_EQ(file.fileHash(), before);
}

// Files this program cannot bring up to date are refused, untouched.
TEST(MasterFileUpgrade, UnreadableOrNewerFilesAreRefusedUnchanged)
{
    struct RefusedCase {
        const char *file;
        const char *sql;
        const char *logged;
    };
    // 13 is the first version above the current 12. 4000000000 does not fit into a signed 32-bit
    // integer, where it would wrap to -294967296 and look like an old version instead of a newer
    // one.
    const RefusedCase cases[] = {
        {"newer version", "UPDATE tblMasterData SET LastTableVersion = 13", "Error: "},
        {"much newer version", "UPDATE tblMasterData SET LastTableVersion = 4000000000", "Error: "},
        {"no header table", "DROP TABLE tblMasterData", "Error: "},
    };
    for (const RefusedCase &c : cases) {
        SCOPED_TRACE(c.file);
        NewMasterFile file;
        ASSERT_TRUE(file.exec(QString::fromLatin1(c.sql)));
        // Taken after the SQL has run, so the refused file is compared with its altered state and
        // not with a new one.
        const QByteArray before = file.fileHash();
        LogCapture log;
        EXPECT_EQ(file.open(), nullptr);
        EXPECT_TRUE(log.contains(QString::fromLatin1(c.logged)));
        EXPECT_EQ(file.fileHash(), before);
    }

    // The store refuses a file without a header table before the ladder runs;
    // the ladder itself refuses one too.
    NewMasterFile file;
    // The file is opened while it is whole and loses its header table afterwards. That is how the
    // ladder can be called on such a file at all, since an opening would stop earlier.
    auto store = file.open();
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->database().exec(QStringLiteral("DROP TABLE tblMasterData")));
    LogCapture log;
    EXPECT_FALSE(store->updateMasterDataDatabaseForCurrentVersion(1));
    // The blank stands before the colon here, unlike in the text looked for above, so the two
    // messages are told apart.
    EXPECT_TRUE(log.contains(QStringLiteral("Error :'")));
}

// A header table without its row gets one, so that the ladder does not run again
// at the next opening.
TEST(MasterFileUpgrade, HeaderTableWithoutRowGetsOne)
{
    NewMasterFile file;
    // The version stamp goes with the deleted row, so the ladder can't read it. The steps expected
    // below are those of versions 0 and 1.
    ASSERT_TRUE(file.exec(olderFileSql(1) + QStringLiteral("DELETE FROM tblMasterData;")));
    {
        auto store = file.open();
        ASSERT_TRUE(store);
        EXPECT_EQ(mendedSteps(store->database()), QStringLiteral("12345-78"));
        EXPECT_EQ(
            queryCount(store->database(), QStringLiteral("SELECT count(*) FROM tblMasterData")), 1);
        EXPECT_EQ(storedVersion(store->database()), 12);
    }
    // Hashed after the block has closed the store. If the new row lacked the current version, the
    // second opening would run the ladder again and could change the file.
    const QByteArray upgraded = file.fileHash();
    ASSERT_TRUE(file.open());
    EXPECT_EQ(file.fileHash(), upgraded);
}

// A step that fails takes the whole ladder back: the file keeps its version and
// its rows, and the next opening tries again.
TEST(MasterFileUpgrade, FailedStepLeavesTheFileAsItWas)
{
    NewMasterFile file;
    // At version 2 the sitcom sections are missing, so the ladder has to insert into the board
    // sections and is sure to meet the refusal below.
    ASSERT_TRUE(file.exec(olderFileSql(2)));
    const QStringList before = file.fileContent();
    {
        // The refusal ends with the block; the later opening needs the same inserts to go through.
        RefusedStatement refused(RefusedStatement::Insert, "tblMasterBeatBoardSection");
        LogCapture log;
        EXPECT_EQ(file.open(), nullptr);
    }
    // The content is compared here and not the hash, so the check is about the version and the
    // rows, not about the bytes of the file.
    EXPECT_EQ(file.fileContent(), before);

    auto store = file.open();
    ASSERT_TRUE(store);
    EXPECT_EQ(mendedSteps(store->database()), QStringLiteral("-2345678"));
}

// The sitcom columns find their acts by title; an act whose title the user
// changed is found by its fixed UUID instead.
TEST(MasterFileUpgrade, RenamedActIsFoundByItsUUID)
{
    NewMasterFile file;
    // Version 3 comes without the sitcom columns, so the ladder has to add them and look up their
    // acts while this title is already changed.
    ASSERT_TRUE(file.exec(
        olderFileSql(3)
        + QStringLiteral("UPDATE tblMasterAct SET Title = 'Erster Akt' "
                         "WHERE MasterActUUID = '577b541a-d1cb-4d3c-95bb-de5ee0da2414';")));
    auto store = file.open();
    ASSERT_TRUE(store);
    // Gives one "SortOrder:UUID" pair per column, joined by blanks. 13 characters cover the first
    // two groups of the UUID (8 + 1 + 4), which is needed because the two sitcom acts,
    // d7220aac-0003 and d7220aac-0004, differ in the second group. The inner query sorts the rows
    // before they are joined.
    const QString acts = queryText(
        store->database(),
        QStringLiteral("SELECT group_concat(SortOrder || ':' || substr(MasterActUUID, 1, 13), ' ') "
                       "FROM (SELECT * FROM tblMasterBeatBoardSection "
                       "WHERE MasterBeatSheetStyleUUID = ? AND SortOrder IN (3, 4, 11, 12, 17) "
                       "ORDER BY SortOrder)"),
        {kSitcomStyle});
    // Columns 4 and 11 belong to the renamed act and must still point to 577b541a-d1cb. Columns 3
    // and 17 point to the two acts that the upgrade itself adds, so those have to exist before the
    // columns are filled.
    EXPECT_EQ(acts,
              QStringLiteral("3:d7220aac-0003 4:577b541a-d1cb 11:577b541a-d1cb 12:12dd0600-e64a "
                             "17:d7220aac-0004"));
}

// A file left between two versions, with part of the sitcom rows already there,
// keeps those rows and gains the others.
TEST(MasterFileUpgrade, SitcomRowsAlreadyThereAreKept)
{
    NewMasterFile file;
    // Version 6 still runs the step that adds the sitcom rows. The style with its new title, its
    // sheet sections and the two acts stay in the file, while all its board sections are gone.
    ASSERT_TRUE(file.exec(
        QStringLiteral(
            "UPDATE tblMasterData SET LastTableVersion = 6;"
            "UPDATE tblMasterBeatSheetStyle SET Title = 'My Sitcom' WHERE MasterBeatSheetStyleUUID "
            "= '%1';"
            "DELETE FROM tblMasterBeatBoardSection WHERE MasterBeatSheetStyleUUID = '%1';")
            .arg(kSitcomStyle)));
    auto store = file.open();
    ASSERT_TRUE(store);
    Database &database = store->database();
    // The changed title shows that the existing style row was neither replaced nor reset to its
    // default.
    EXPECT_EQ(queryText(database,
                        QStringLiteral("SELECT Title FROM tblMasterBeatSheetStyle "
                                       "WHERE MasterBeatSheetStyleUUID = ?"),
                        {kSitcomStyle}),
              QStringLiteral("My Sitcom"));
    // All 17 board sections are back, so finding the style in place must not make the ladder skip
    // the rows that belong to it.
    EXPECT_EQ(queryCount(database,
                         QStringLiteral("SELECT count(*) FROM tblMasterBeatBoardSection "
                                        "WHERE MasterBeatSheetStyleUUID = ?"),
                         {kSitcomStyle}),
              17);
    EXPECT_EQ(storedVersion(database), 12);
}
