/*
 * Checks that opening a master data file leaves tblMasterSetting with a live row for each listed
 * key, and that live rows already there keep what they hold. Each test makes a fresh file, alters
 * the table with SQL on a separate connection, and only then opens the store, because the filling
 * in under test happens during that opening. Results are read back through the store's own
 * connection. kSettings is the golden list for the complete table, so its order, UUIDs and
 * defaults all count.
 */
#include "NewMasterFile.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

// SettingKey, MasterSettingUUID, default ("-": empty)
const char *const kSettings = R"(
    QMKSavePreferenceChangesToMaster                     faa5ae3e-433a-45d2-8cde-32b8b3e269ed 1
    QMKLastPreferencesListScrollPercentage               06da1016-ccb0-44f2-b350-0b967bd7ca52 0
    QMKLastBeatSheetStylesBeatsListScrollPercentage      6a5c6f30-cbad-4741-97b2-aaf3e8c763a2 0
    QMKLastBeatSheetStylesBoardBeatsListScrollPercentage 65a25efb-0619-4aaa-815c-7f5a4fc6cfde 0
    QMKCurrentMasterTheme                                c80ce6ff-4589-41ff-a397-3f7756ded841 -
    QMKCorkForBoardsBackground                           04440c68-a894-4c88-9bcc-3c05688163e7 1
    QMKCorkForNotesBackground                            b7286b6e-646b-41f8-ba5e-fcccb787006e 1
    QMKLastMarqueeMessageID                              b7286b6e-646b-41f8-ba5e-fcccb7870061 -
    QMKUndeletedMarqueMessageIDs                         b7286b6e-646b-41f8-ba5e-fcccb7870062 -
    QMKMarqueeMessageID                                  b7286b6e-646b-41f8-ba5e-fcccb7870063 -
    QMKSyncBeatSceneCardsFlag                            bdd71831-7afb-422c-9d9d-b9af893fbaa3 1
    QMKNotesColumnWidth                                  02b50a42-01fe-429e-89f7-89630d5e8836 250
    QMKAttachmentsColumnWidth                            db445d7d-d24f-4b17-bf47-0a2a07e2e4e4 250
    QMKDefaultBoardWidth                                 b3280e87-b31b-48fd-8bd7-0c4d0b499435 7500
    QMKDefaultBoardHeight                                73f2f0bf-bf6a-461e-af80-b70a178c3b6d 1000
    QMKDefaultZoomPercentage                             cd8901da-2a97-4893-8c76-f26f80e0d882 1
    QMKOptionalSceneCardsSetup                           194c3a6b-63e7-42b9-874e-a02222650dd1 1
    QMKOptionalSceneCardsDebate                          c36c60de-2f36-4cc5-95a4-17ed3367b47d 1
    QMKOptionalSceneCardsFunAndGames                     ed668d32-2ff8-49bd-99b0-27bcad188e3b 1
    QMKOptionalSceneCardsBadGuys                         639714c7-71fb-4d9e-8462-4d88835d2531 1
    QMKOptionalSceneCardsFivePointFinale                 58e614b6-8945-45a7-b67e-bcb1b4ef7901 1
    QMKPopEditWindowForBoardEntities                     58e614b6-0001-45a7-b67e-bcb1b4ef7901 1
    QMKShowToolTips                                      58e614b6-8945-45a7-b67e-bcb1b4ef9000 Y
    QMKDefaultMovieBeatSheetStyleUUID                    58e614b6-8945-45a7-b67e-bcb1b4ef0001 6e9f73b6-fd37-4a4d-855f-ee00447148d3
    QMKDefaultNovelBeatSheetStyleUUID                    58e614b6-8945-45a7-b67e-bcb1b4ef0002 6e9f73b6-0001-4a4d-855f-ee00447148d3
    QMKDefaultTVBeatSheetStyleUUID                       58e614b6-8945-45a7-b67e-bcb1b4ef0003 6e9f73b6-0002-4a4d-855f-ee00447148d3
    QMKDefaultSitcomBeatSheetStyleUUID                   58e614b6-8945-45a7-b67e-bcb1b4ef0004 6e9f73b6-0003-4a4d-855f-ee00447148d3
    QMKBeatSheetIncludeNotes                             04adf2e0-0001-4ac8-8bef-00c814789224 N
    QMKBeatSheetsIncludeNotes                            04adf2e0-0002-4ac8-8bef-00c814789224 N
    QMKSC3x5IncludeCharacters                            02b50a42-01fe-429e-89f7-89630d5e8020 N
    QMKSC3x5IncludeThings                                db445d7d-d24f-4b17-bf47-0a2a07e2e020 N
    QMKSC3x5IncludeRelationships                         b3280e87-b31b-48fd-8bd7-0c4d0b499020 N
    QMKSC4x6IncludeCharacters                            cd8901da-2a97-4893-8c76-f26f80e0d020 N
    QMKSC4x6IncludeThings                                194c3a6b-63e7-42b9-874e-a02222650020 N
    QMKSC4x6IncludeRelationships                         c36c60de-2f36-4cc5-95a4-17ed3367b020 N
    QMKSCAvery3x5IncludeCharacters                       639714c7-71fb-4d9e-8462-4d88835d2020 N
    QMKSCAvery3x5IncludeThings                           58e614b6-8945-45a7-b67e-bcb1b4ef7020 N
    QMKSCAvery3x5IncludeRelationships                    58e614b6-8945-45a7-b67e-bcb1b4ef7021 N
    QMKSCBusinessIncludeCharacters                       c36c60de-2f36-4cc5-95a4-17ed3367b021 N
    QMKSCBusinessIncludeThings                           ed668d32-2ff8-49bd-99b0-27bcad188021 N
    QMKSCBusinessIncludeRelationshipShips                639714c7-71fb-4d9e-8462-4d88835d2022 N
)";

// Rowid order is the order of insertion into an emptied table, so comparing with kSettings also
// pins the order in which the keys are written. The columns follow the order of the listing's
// fields, and soft-deleted rows are left out.
const QString kSettingsQuery = QStringLiteral("SELECT SettingKey, MasterSettingUUID, SettingValue "
                                              "FROM tblMasterSetting WHERE DeletedFlag = 0 "
                                              "ORDER BY rowid");

// Goes through queryText, which gives an empty text when no row matches. A soft-deleted row
// therefore reads like a missing one, and a non-empty answer proves that a live row has the key.
QString settingValue(MasterData &store, const char *key)
{
    return queryText(store.database(),
                     QStringLiteral("SELECT SettingValue FROM tblMasterSetting "
                                    "WHERE SettingKey = ? AND DeletedFlag = 0"),
                     {QString::fromLatin1(key)});
}

} // namespace

// Starts from no rows at all, so the opening itself must have written each of the 41 listed ones.
TEST(MasterSettingKeys, EmptyTableGetsEveryKeyWithItsDefault)
{
    NewMasterFile file;
    ASSERT_TRUE(file.exec(QStringLiteral("DELETE FROM tblMasterSetting")));
    auto store = file.open();
    ASSERT_TRUE(store);
    // The -1 compares each field as it stands; an index would first replace that field by its text
    // from the string table. Defaults listed as "-", such as the one of QMKCurrentMasterTheme, are
    // expected as empty texts.
    expectRows(store->database(), kSettingsQuery, {}, parseListing(kSettings), -1);

    // A second verification finds every key and writes nothing.
    const int written = sqlite3_total_changes(store->database().handle());
    // sqlite3_total_changes counts rows inserted, updated or deleted since the connection was
    // opened, so an equal count rules out even an update that writes the same value back.
    EXPECT_TRUE(store->verifySettingKeys());
    EXPECT_EQ(sqlite3_total_changes(store->database().handle()), written);
}

// Mixes the cases in one file: two keys are missing, one has another value and one has another
// UUID. Only the missing two may be filled in.
TEST(MasterSettingKeys, ExistingRowsKeepTheirValues)
{
    NewMasterFile file;
    ASSERT_TRUE(file.exec(QStringLiteral("DELETE FROM tblMasterSetting WHERE SettingKey IN "
                                         "('QMKNotesColumnWidth', 'QMKShowToolTips');"
                                         "UPDATE tblMasterSetting SET SettingValue = '9000' WHERE "
                                         "SettingKey = 'QMKDefaultBoardWidth';"
                                         "UPDATE tblMasterSetting SET MasterSettingUUID = 'moved' "
                                         "WHERE SettingKey = 'QMKSyncBeatSceneCardsFlag';")));
    auto store = file.open();
    ASSERT_TRUE(store);
    Database &database = store->database();
    // The 2 deleted rows leave 39, and filling them in makes 41 again. A lookup by UUID would miss
    // the row marked 'moved' and add a second one for its key, giving 42.
    EXPECT_EQ(queryCount(database, QStringLiteral("SELECT count(*) FROM tblMasterSetting")), 41);
    EXPECT_EQ(queryText(database, QStringLiteral(
                                      "SELECT SettingValue || ' ' || MasterSettingUUID FROM "
                                      "tblMasterSetting WHERE SettingKey = 'QMKNotesColumnWidth'")),
              QStringLiteral("250 02b50a42-01fe-429e-89f7-89630d5e8836"));
    EXPECT_EQ(settingValue(*store, "QMKShowToolTips"), QStringLiteral("Y"));
    // 9000 differs from the default of 7500, so this shows that a live row's value is kept and not
    // reset.
    EXPECT_EQ(settingValue(*store, "QMKDefaultBoardWidth"), QStringLiteral("9000"));
    // group_concat joins the UUIDs of all rows with this key by commas, so a second row would show
    // in the text just as a replaced UUID would.
    EXPECT_EQ(
        queryText(database,
                  QStringLiteral("SELECT group_concat(MasterSettingUUID) FROM tblMasterSetting "
                                 "WHERE SettingKey = 'QMKSyncBeatSceneCardsFlag'")),
        QStringLiteral("moved"));
}

// A soft-deleted row under the key's fixed UUID would refuse a new row of that
// UUID: it comes back instead, with the default value.
TEST(MasterSettingKeys, SoftDeletedRowComesBackWithItsDefault)
{
    NewMasterFile file;
    // 2.5 differs from the default of 1, which lets the test tell a row that was merely undeleted
    // from one that was also reset.
    ASSERT_TRUE(file.exec(
        QStringLiteral("UPDATE tblMasterSetting SET DeletedFlag = 1, SettingValue = '2.5' "
                       "WHERE SettingKey = 'QMKDefaultZoomPercentage'")));
    auto store = file.open();
    ASSERT_TRUE(store);
    // settingValue skips soft-deleted rows, so reading "1" proves both that the row is live again
    // and that its value was replaced.
    EXPECT_EQ(settingValue(*store, "QMKDefaultZoomPercentage"), QStringLiteral("1"));
    // Soft-deleted rows count here too: 1 means the old row was reused, not left beside a new one.
    EXPECT_EQ(queryCount(store->database(),
                         QStringLiteral("SELECT count(*) FROM tblMasterSetting "
                                        "WHERE SettingKey = 'QMKDefaultZoomPercentage'")),
              1);
}
