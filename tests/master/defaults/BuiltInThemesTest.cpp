/*
 * Checks the themes that a newly created master file contains: four themes, each with the same set
 * of setting keys, their colours, their background pictures and which theme is current. Each test
 * creates its own file through NewMasterFile, opens it as a store and reads the tables with plain
 * SQL, so it sees the stored rows and not objects built from them. Small query helpers turn the
 * results into texts and lists, which are compared with the expected values written out here.
 */
#include "NewMasterFile.h"

#include "platform/StringTable.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>

namespace {

// Every theme setting key, in alphabetical order.
const char *const kThemeKeys = R"(
    QMKActFillColor QMKActTextColor QMKBeatDetailBorderColor QMKBeatDetailDisabledButtonColor
    QMKBeatDetailEnabledButtonColor QMKBeatEditBackgroundColor QMKBeatFillColor
    QMKBeatLabelColor QMKBeatMultiPageFillColor QMKBeatMultiPageTextColor
    QMKBeatMultilineBackgroundColor QMKBeatMultilineTextColor QMKBeatSinglePageFillColor
    QMKBeatSinglePageTextColor QMKBeatTextColor QMKBeatUnderlineColor
    QMKBeatsBackgroundFillColor QMKBeatsBackgroundTextColor QMKBeatsDetailTitleTextColor
    QMKBlotboxBackgroundFillColor QMKBlotboxTextColor QMKBoardBackgroundFillColor
    QMKBoardBackgroundTextColor QMKBoardBorderColor QMKCharacterBackgroundTextColor
    QMKCharacterDetailBorderColor QMKCharacterDetailDisabledButtonColor
    QMKCharacterDetailEnabledButtonColor QMKCharacterDetailTitleTextColor
    QMKCharacterEditBackgroundColor QMKCharacterFillColor QMKCharacterLabelColor
    QMKCharacterMultilineBackgroundColor QMKCharacterMultilineTextColor
    QMKCharacterSixThingsSelectedButtonBackgroundColor
    QMKCharacterSixThingsSelectedButtonTextColor
    QMKCharacterSixThingsUnSelectedButtonBackgroundColor
    QMKCharacterSixThingsUnSelectedButtonTextColor QMKCharacterTextColor
    QMKCharacterUnderlineColor QMKCharactersBackgroundFillColor QMKCorkboardBackgroundFillColor
    QMKLocationBackgroundTextColor QMKLocationDetailBorderColor
    QMKLocationDetailDisabledButtonColor QMKLocationDetailEnabledButtonColor
    QMKLocationDetailTitleTextColor QMKLocationEditBackgroundColor QMKLocationFillColor
    QMKLocationLabelColor QMKLocationMultilineBackgroundColor QMKLocationMultilineTextColor
    QMKLocationTextColor QMKLocationUnderlineColor QMKLocationsBackgroundFillColor
    QMKPayoffBackgroundTextColor QMKPayoffDetailBorderColor QMKPayoffDetailDisabledButtonColor
    QMKPayoffDetailEnabledButtonColor QMKPayoffDetailTitleTextColor QMKPayoffEditBackgroundColor
    QMKPayoffFillColor QMKPayoffHasSetupIndicatorColor QMKPayoffLabelColor
    QMKPayoffMultilineBackgroundColor QMKPayoffMultilineTextColor QMKPayoffTextColor
    QMKPayoffUnderlineColor QMKPayoffsBackgroundFillColor QMKRelationshipBackgroundTextColor
    QMKRelationshipDetailBorderColor QMKRelationshipDetailDisabledButtonColor
    QMKRelationshipDetailEnabledButtonColor QMKRelationshipDetailTitleTextColor
    QMKRelationshipEditBackgroundColor QMKRelationshipFillColor QMKRelationshipLabelColor
    QMKRelationshipMultilineBackgroundColor QMKRelationshipMultilineTextColor
    QMKRelationshipTextColor QMKRelationshipUnderlineColor QMKRelationshipsBackgroundFillColor
    QMKSceneBackgroundFillColor QMKSceneBackgroundTextColor QMKSceneCardEditBackgroundColor
    QMKSceneCardFillColor QMKSceneCardLabelColor QMKSceneCardTextColor QMKSceneCardTitleBarColor
    QMKSceneCardUnderlineColor QMKSceneDetailBorderColor QMKSceneDetailDisabledButtonColor
    QMKSceneDetailEnabledButtonColor QMKSceneDetailTitleTextColor
    QMKSceneMultilineBackgroundColor QMKSceneMultilineTextColor QMKSetupBackgroundTextColor
    QMKSetupDetailBorderColor QMKSetupDetailDisabledButtonColor QMKSetupDetailEnabledButtonColor
    QMKSetupDetailTitleTextColor QMKSetupEditBackgroundColor QMKSetupFillColor
    QMKSetupHasPayoffIndicatorColor QMKSetupLabelColor QMKSetupMultilineBackgroundColor
    QMKSetupMultilineTextColor QMKSetupTextColor QMKSetupUnderlineColor
    QMKSetupsBackgroundFillColor QMKThingBackgroundTextColor QMKThingDetailBorderColor
    QMKThingDetailDisabledButtonColor QMKThingDetailEnabledButtonColor
    QMKThingDetailTitleTextColor QMKThingEditBackgroundColor QMKThingFillColor
    QMKThingLabelColor QMKThingMultilineBackgroundColor QMKThingMultilineTextColor
    QMKThingTextColor QMKThingUnderlineColor QMKThingsBackgroundFillColor
    QMKTitleBackgroundFillColor QMKTitleEditBackgroundColor QMKTitleFillColor QMKTitleLabelColor
    QMKTitleMultilineBackgroundColor QMKTitleMultilineTextColor QMKTitleTextColor
    QMKTitleUnderlineColor QMKToolbarBackgroundColor
)";

// The first three UUIDs differ only in their second group, which is the part to look at when a
// failure prints one of them.
const QString kAppWhite = QStringLiteral("3f95de66-ec41-4fc3-9763-3db531f7ec60");
const QString kAcademy = QStringLiteral("3f95de66-0001-4fc3-9763-3db531f7ec60");
const QString kTypewright = QStringLiteral("3f95de66-0002-4fc3-9763-3db531f7ec60");
const QString kLegacy = QStringLiteral("7bf4d0a2-ae12-46d7-87c6-d6f915a6278d");

// Reads the live value of one setting. Because of group_concat a duplicate row shows up as two
// values joined by a comma, which no expected colour equals, instead of one of them being picked
// silently. As an aggregate without GROUP BY the query gives one row even when nothing matches.
QString themeValue(Database &database, const QString &theme, const QString &key)
{
    return queryText(
        database,
        QStringLiteral("SELECT group_concat(SettingValue) FROM tblMasterThemeSetting "
                       "WHERE MasterThemeUUID = ? AND SettingKey = ? AND DeletedFlag = 0"),
        {theme, key});
}

// Collects the first field of each row in the order of the query, so the caller needs an ORDER BY
// wherever the order is compared.
QStringList column(Database &database, const QString &sql, const SqlValues &values = {})
{
    QStringList texts;
    for (const QStringList &row : queryRows(database, sql, values))
        texts << row[0];
    return texts;
}

} // namespace

TEST(BuiltInThemes, FourThemesWithEveryKeyOnce)
{
    // Declared before the store and therefore destroyed after it. The other tests keep the same
    // order.
    NewMasterFile file;
    auto store = file.open();
    // Has to stop the test here, because the next line dereferences the store.
    ASSERT_TRUE(store);
    Database &database = store->database();
    // Ordering by rowid makes the order in which the themes were written part of the check,
    // besides their titles, styles and flags.
    expectRows(
        database,
        QStringLiteral("SELECT MasterThemeUUID, Title, BoardBackgroundStyle, "
                       "NotesBackgroundStyle, DeletedFlag FROM tblMasterTheme ORDER BY rowid"),
        {},
        {{kAppWhite, QStringLiteral("APPWHITE"), QStringLiteral("2"), QStringLiteral("2"),
          QStringLiteral("0")},
         {kAcademy, QStringLiteral("ACADEMY"), QStringLiteral("3"), QStringLiteral("3"),
          QStringLiteral("0")},
         {kTypewright, QStringLiteral("TYPEWRIGHT"), QStringLiteral("3"), QStringLiteral("3"),
          QStringLiteral("0")},
         {kLegacy, QStringLiteral("LEGACY"), QStringLiteral("1"), QStringLiteral("1"),
          QStringLiteral("0")}},
        1);

    // The raw string starts and ends with a line break and is indented, so it is split at runs of
    // white space, and the empty parts at both ends are dropped.
    const QStringList keys
        = QString::fromLatin1(kThemeKeys)
              .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // Guards the expected list itself, so that a key lost while editing the text is noticed before
    // any theme is compared.
    ASSERT_EQ(keys.size(), 132);
    for (const QString &theme : {kAppWhite, kAcademy, kTypewright, kLegacy}) {
        SCOPED_TRACE(qPrintable(theme));
        // Comparing the whole sorted list finds a missing, an extra and a doubled key alike. The
        // text above must be in the order that ORDER BY gives: upper case sorts before lower case,
        // so the MultiPage keys stand before the Multiline ones.
        EXPECT_EQ(
            column(database,
                   QStringLiteral("SELECT SettingKey FROM tblMasterThemeSetting WHERE "
                                  "MasterThemeUUID = ? AND DeletedFlag = 0 ORDER BY SettingKey"),
                   {theme}),
            keys);
    }
    // 4 themes with 132 keys each make 528. This count has no filter on theme or DeletedFlag, so
    // it also rules out deleted rows and rows of some other theme.
    EXPECT_EQ(queryCount(database, QStringLiteral("SELECT count(*) FROM tblMasterThemeSetting")),
              528);
}

// The setting rows' UUIDs are fixed: distinct, and the same in every new file.
TEST(BuiltInThemes, SettingRowsHaveFixedUUIDs)
{
    // Joins the three fields into one text, so that column() can compare whole rows. ORDER BY 1
    // sorts by that joined text, which puts both files in the same order however their rows were
    // written.
    const QString query
        = QStringLiteral("SELECT MasterThemeSettingUUID || ' ' || MasterThemeUUID || ' ' || "
                         "SettingKey FROM tblMasterThemeSetting ORDER BY 1");
    // Two files created separately: UUIDs generated while creating a file would differ between
    // them.
    NewMasterFile first;
    NewMasterFile second;
    auto one = first.open();
    auto other = second.open();
    ASSERT_TRUE(one && other);
    const QStringList rows = column(one->database(), query);
    EXPECT_EQ(rows, column(other->database(), query));
    // As many distinct UUIDs as there are setting rows, so no UUID is used twice, not even by two
    // different themes.
    EXPECT_EQ(
        queryCount(one->database(), QStringLiteral("SELECT count(DISTINCT MasterThemeSettingUUID) "
                                                   "FROM tblMasterThemeSetting")),
        528);
    for (const QString &row : rows) {
        // The joined text starts with the setting's UUID; section 0 to 0 is the part before the
        // first blank.
        const QString uuid = row.section(QLatin1Char(' '), 0, 0);
        // 32 hexadecimal digits and 4 hyphens. The form with braces would have 38 characters.
        EXPECT_EQ(uuid.size(), 36);
        EXPECT_EQ(uuid, uuid.toLower());
    }
}

TEST(BuiltInThemes, ColoursOfEveryTheme)
{
    // The theme is held by reference to one of the constants at the top, which outlive the table.
    struct ValueCase {
        const QString &theme;
        const char *key;
        const char *value;
    };
    // The groups' exceptions and the near values that must stay apart.
    const ValueCase cases[] = {
        {kAppWhite, "QMKTitleFillColor", "254|254|254|255"},
        {kAppWhite, "QMKBeatFillColor", "255|252|246|255"},
        {kAppWhite, "QMKTitleBackgroundFillColor", "254|254|254|255"},
        {kAppWhite, "QMKBeatsBackgroundFillColor", "109|109|110|255"},
        {kAppWhite, "QMKBoardBackgroundFillColor", "209|209|209|255"},
        {kAppWhite, "QMKBeatsBackgroundTextColor", "255|255|255|255"},
        {kAppWhite, "QMKBeatsDetailTitleTextColor", "255|255|255|255"},
        {kAppWhite, "QMKCharacterDetailTitleTextColor", "74|74|74|255"},
        {kAppWhite, "QMKSetupDetailEnabledButtonColor", "205|132|60|255"},
        {kAppWhite, "QMKActTextColor", "205|132|60|255"},
        {kAcademy, "QMKTitleFillColor", "73|73|74|255"},
        {kAcademy, "QMKTitleLabelColor", "229|226|194|255"},
        {kAcademy, "QMKBeatTextColor", "73|73|74|255"},
        {kAcademy, "QMKBoardBackgroundTextColor", "73|73|74|255"},
        {kAcademy, "QMKSceneBackgroundTextColor", "162|133|55|255"},
        {kAcademy, "QMKPayoffDetailEnabledButtonColor", "162|133|55|255"},
        {kAcademy, "QMKPayoffDetailDisabledButtonColor", "255|255|255|255"},
        {kAcademy, "QMKBeatMultiPageFillColor", "246|244|240|255"},
        {kTypewright, "QMKTitleTextColor", "234|231|197|255"},
        {kTypewright, "QMKBoardBackgroundFillColor", "115|100|80|255"},
        {kTypewright, "QMKThingsBackgroundFillColor", "60|18|11|255"},
        {kTypewright, "QMKSceneCardTitleBarColor", "83|46|46|255"},
        {kTypewright, "QMKSceneMultilineTextColor", "53|53|54|255"},
        {kLegacy, "QMKSetupDetailEnabledButtonColor", "205|133|63|255"},
        {kLegacy, "QMKSceneMultilineTextColor", "50|50|50|255"},
        {kLegacy, "QMKBeatSinglePageFillColor", "65|117|139|255"},
        {kLegacy, "QMKBeatMultiPageFillColor", "69|69|69|255"},
        {kLegacy, "QMKCharacterSixThingsUnSelectedButtonTextColor", "0|0|0|255"},
        {kLegacy, "QMKToolbarBackgroundColor", "204|204|204|255"},
    };
    NewMasterFile file;
    auto store = file.open();
    ASSERT_TRUE(store);
    Database &database = store->database();
    // Some of these values differ by very little: the enabled button colour of setups is
    // 205|132|60|255 in APPWHITE and 205|133|63|255 in LEGACY. The comparison is therefore on the
    // exact text, without any tolerance.
    for (const ValueCase &c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(themeValue(database, c.theme, QString::fromLatin1(c.key)),
                  QString::fromLatin1(c.value));
    }

    // The middle parts of the keys, put between QMK and the suffixes below. Each kind named here
    // has a fill, an edit background, a label and an underline colour; Act is not among them, as
    // it has just a fill and a text colour.
    const QStringList kinds = {"Title",        "Beat",      "Character", "Location", "Thing",
                               "Relationship", "SceneCard", "Setup",     "Payoff"};
    for (const QString &theme : {kAppWhite, kAcademy, kTypewright, kLegacy}) {
        SCOPED_TRACE(qPrintable(theme));
        // The rule is checked for these two themes alone; for the other two nothing is claimed
        // about the underline.
        const bool underlineIsLabel = theme == kAcademy || theme == kTypewright;
        for (const QString &kind : kinds) {
            const QString key = QStringLiteral("QMK") + kind;
            // Editing a field keeps the fill colour behind it. In ACADEMY, for example,
            // QMKTitleEditBackgroundColor has to be 73|73|74|255 like QMKTitleFillColor.
            EXPECT_EQ(themeValue(database, theme, key + QStringLiteral("EditBackgroundColor")),
                      themeValue(database, theme, key + QStringLiteral("FillColor")));
            if (underlineIsLabel) {
                // For titles in ACADEMY this means that the underline is 229|226|194|255, the
                // label colour listed in the table above.
                EXPECT_EQ(themeValue(database, theme, key + QStringLiteral("UnderlineColor")),
                          themeValue(database, theme, key + QStringLiteral("LabelColor")));
            }
        }
        // Both indicators have one and the same colour in all four themes.
        for (const char *indicator :
             {"QMKSetupHasPayoffIndicatorColor", "QMKPayoffHasSetupIndicatorColor"})
            EXPECT_EQ(themeValue(database, theme, QString::fromLatin1(indicator)),
                      QStringLiteral("0|128|0|255"));
    }
    // Counts values that lack the three bars or don't end in |255. The percent sign matches any
    // text, so the first three parts are not checked for being numbers or for their range.
    EXPECT_EQ(queryCount(database, QStringLiteral("SELECT count(*) FROM tblMasterThemeSetting "
                                                  "WHERE SettingValue NOT LIKE '%|%|%|255'")),
              0);
}

TEST(BuiltInThemes, AcademyIsCurrent)
{
    NewMasterFile file;
    auto store = file.open();
    ASSERT_TRUE(store);
    // The setting stores the UUID of the theme, not its title.
    EXPECT_EQ(queryText(store->database(),
                        QStringLiteral("SELECT SettingValue FROM tblMasterSetting WHERE "
                                       "SettingKey = 'QMKCurrentMasterTheme'")),
              kAcademy);
}

// Both pictures of a theme are the same TIFF image; the two chalkboard themes
// share theirs.
TEST(BuiltInThemes, BackgroundPicturesAreStoredAsTIFF)
{
    NewMasterFile file;
    auto store = file.open();
    ASSERT_TRUE(store);
    // Filled in the loop by theme UUID, because the themes can be compared with each other only
    // after all rows have been read.
    QHash<QString, QByteArray> pictures;
    Statement read(store->database(),
                   QStringLiteral("SELECT MasterThemeUUID, BoardBackgroundImage, "
                                  "NotesBackgroundImage FROM tblMasterTheme"));
    while (read.stepRow()) {
        // Column numbers follow the SELECT list, starting at 0: the UUID, the board picture, the
        // notes picture.
        const QByteArray board = read.columnBlob(1);
        SCOPED_TRACE(qPrintable(read.columnText(0)));
        EXPECT_EQ(board, read.columnBlob(2));
        // Naming the format makes Qt decode the data as TIFF and nothing else, so a picture in
        // another format gives a null image. Qt needs its TIFF image plugin for this.
        EXPECT_FALSE(QImage::fromData(board, "TIFF").isNull());
        pictures.insert(read.columnText(0), board);
    }
    // Also fails if the loop saw no rows at all. It has to come before the lookups, since
    // operator[] on a QHash that isn't const adds an empty entry for a missing key, and two empty
    // entries would be equal.
    ASSERT_EQ(pictures.size(), 4);
    EXPECT_EQ(pictures[kAcademy], pictures[kTypewright]);
    // The three pictures that must differ are compared in pairs. TYPEWRIGHT needs no lines of its
    // own, as its picture was just found equal to that of ACADEMY.
    EXPECT_NE(pictures[kAppWhite], pictures[kAcademy]);
    EXPECT_NE(pictures[kAppWhite], pictures[kLegacy]);
    EXPECT_NE(pictures[kLegacy], pictures[kAcademy]);
}
