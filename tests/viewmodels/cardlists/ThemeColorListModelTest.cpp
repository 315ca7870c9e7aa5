/*
 * Tests the list of theme colours against a small master file: what it shows, what a pick writes
 * and whom it tells. Each colour row is tied to a setting key, and choosing a theme binds the rows
 * to that theme's stored settings. A pick then goes to the file and posts a notice, which the
 * fixture counts. Table dumps taken before and after show how much was written.
 */
#include "SmallMasterFile.h"

#include "TableDump.h"

#include "core/Database.h"
#include "master/MasterData.h"
#include "master/MasterThemeSetting.h"
#include "platform/NotificationCenter.h"
#include "platform/StringTable.h"
#include "viewmodels/cardlists/ThemeColorListModel.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

struct ThemeFixture {
    SmallMasterFile file;
    // Declared after the file because members are initialised in order and this one needs the
    // file's path. Destruction runs in reverse, so the master data goes before the file it has
    // open.
    std::unique_ptr<MasterData> master = MasterData::open(file.path());
    QObject observer;
    int themeChanges = 0;

    ThemeFixture()
    {
        // The callback holds the fixture's address, so the fixture must stay where it was built.
        // Its QObject member already rules out copying.
        NotificationCenter::shared().addObserver(Notice::ThemeChanged,
                                                 &observer,
                                                 [this](const QString &, const QString &) {
                                                     ++themeChanges;
                                                 });
    }
    QString theme() { return master->currentThemeUUID(); }
};

// The live theme-setting rows of the file, as the dump shows them.
QString settingRows(const QString &path)
{
    QStringList rows;
    bool inTable = false;
    for (const QString &line : tableDump(path).split('\n')) {
        // A line starting with "== " opens a table's part of the dump, and the next such line ends
        // it. The space after the table name keeps out a table whose name merely begins the same
        // way.
        if (line.startsWith("== "))
            inTable = line.startsWith("== tblMasterThemeSetting ");
        else if (inTable)
            rows << line;
    }
    return rows.join('\n');
}

} // namespace

TEST(ThemeColorListModel, SixteenDividersAndEveryColourBoundToItsOwnKey)
{
    ThemeFixture fixture;
    ASSERT_TRUE(fixture.master);
    const QString before = tableDump(fixture.file.path());
    ThemeColorListModel model(*fixture.master);
    ASSERT_TRUE(model.setTheme(fixture.theme()));
    // 16 dividers and 131 colour rows make 147.
    ASSERT_EQ(model.rowCount(), 147);

    int dividers = 0;
    // A set drops repeats, so its size of 131 at the end proves that no two colour rows share a
    // key.
    QSet<QString> keys;
    for (int row = 0; row < model.rowCount(); ++row) {
        if (model.isDivider(row)) {
            ++dividers;
            EXPECT_FALSE(model.isBound(row));
            continue;
        }
        SCOPED_TRACE(model.settingKey(row).toStdString());
        keys.insert(model.settingKey(row));
        ASSERT_TRUE(model.isBound(row));
        std::shared_ptr<MasterThemeSetting> stored =
            fixture.master->getMasterThemeSetting(fixture.theme(), model.settingKey(row));
        ASSERT_TRUE(stored);
        // The shown colour is compared with a separate lookup by theme and key, so a row bound to
        // a neighbour's setting is noticed when their values differ.
        EXPECT_EQ(model.colorAt(row), stored->settingValue());
    }
    EXPECT_EQ(dividers, 16);
    EXPECT_EQ(keys.size(), 131);
    // The first rows and a section's repeated title, each with its own key.
    EXPECT_EQ(model.data(model.index(0)).toString(), localizedString("MAINTOOLBAR"));
    EXPECT_EQ(model.settingKey(1), "QMKToolbarBackgroundColor");
    EXPECT_EQ(model.settingKey(12), "QMKBeatsBackgroundFillColor");
    EXPECT_EQ(model.settingKey(146), "QMKCorkboardBackgroundFillColor");
    // Building stores nothing and tells nobody.
    EXPECT_EQ(tableDump(fixture.file.path()), before);
    EXPECT_EQ(fixture.themeChanges, 0);

    // Without a theme every colour row is unbound.
    model.setTheme(QString());
    // Row 1 is a colour row, so it is the missing theme that leaves it unbound, not its kind.
    EXPECT_FALSE(model.isBound(1));
    EXPECT_EQ(model.colorAt(1), "");
}

TEST(ThemeColorListModel, APickSavesOneRowOfOneThemeAndTellsEveryWindow)
{
    ThemeFixture fixture;
    ThemeColorListModel model(*fixture.master);
    model.setTheme(fixture.theme());
    const QString before = settingRows(fixture.file.path());

    ASSERT_TRUE(model.pickColor(4, "1|2|3|255"));
    EXPECT_EQ(fixture.themeChanges, 1);
    const QString difference = dumpDifference(before, settingRows(fixture.file.path()));
    // Counts the added lines of the difference. One at the very start has no line break before it,
    // so startsWith adds it as 1; a total of 1 means a single setting row changed.
    EXPECT_EQ(difference.count("\n+ ") + difference.startsWith("+ "), 1) << qPrintable(difference);
    EXPECT_TRUE(difference.contains("QMKTitleFillColor|1|2|3|255")) << qPrintable(difference);
    // Two quick picks in one row: each saves and each tells.
    ASSERT_TRUE(model.pickColor(4, "4|5|6|255"));
    EXPECT_EQ(fixture.themeChanges, 2);
    EXPECT_EQ(fixture.master->getMasterThemeSetting(fixture.theme(), "QMKTitleFillColor")
                  ->settingValue(),
              "4|5|6|255");
    // A divider takes no colour.
    EXPECT_FALSE(model.pickColor(0, "4|5|6|255"));
}

TEST(ThemeColorListModel, AKeyTheThemeLacksIsCreatedByTheFirstPick)
{
    ThemeFixture fixture;
    const QString theme = fixture.theme();
    // The statement names no theme, so the key is gone from every theme. It runs before the model
    // is built, which therefore never sees the old rows.
    ASSERT_TRUE(fixture.master->database().exec(
        QStringLiteral("DELETE FROM tblMasterThemeSetting WHERE SettingKey = "
                       "'QMKBlotboxTextColor'")));
    ThemeColorListModel model(*fixture.master);
    model.setTheme(theme);
    // The row is found by its key, so the test does not depend on its position. It is still listed
    // although the file has no setting for it.
    int row = -1;
    for (int i = 0; i < model.rowCount(); ++i) {
        if (model.settingKey(i) == "QMKBlotboxTextColor")
            row = i;
    }
    ASSERT_GE(row, 0);
    EXPECT_FALSE(model.isBound(row));
    ASSERT_TRUE(model.pickColor(row, "9|9|9|255"));
    EXPECT_TRUE(model.isBound(row));
    std::shared_ptr<MasterThemeSetting> created =
        fixture.master->getMasterThemeSetting(theme, "QMKBlotboxTextColor");
    ASSERT_TRUE(created);
    EXPECT_EQ(created->settingValue(), "9|9|9|255");
    // Setting the theme again makes the row show what was stored, not just what the pick left in
    // the model.
    model.setTheme(theme);
    EXPECT_EQ(model.colorAt(row), "9|9|9|255");

    // Without a theme nothing is stored, but the windows are told.
    model.setTheme(QString());
    // The earlier pick has already been counted, so the check is for one more notice than now. The
    // pick returns false and still tells, so the return value speaks only of storing.
    const int told = fixture.themeChanges;
    EXPECT_FALSE(model.pickColor(row, "1|1|1|255"));
    EXPECT_EQ(fixture.themeChanges, told + 1);
}
