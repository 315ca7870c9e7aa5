/*
 * Checks the list that shows a theme's colours as wells under section headings, against a small
 * master file opened anew in each test. A picked colour has to travel from the well to the theme's
 * stored setting and back into the well's style, without reaching another theme. Headings are
 * checked as divider cards whose height follows the width of the list.
 */
#include "SmallMasterFile.h"

#include "controls/CustomView.h"
#include "controls/QtColor.h"
#include "master/MasterData.h"
#include "master/MasterThemeSetting.h"
#include "views/cardlists/HostedLists.h"
#include "views/cardlists/ThemeColorListView.h"
#include "views/cards/EntityNoteViewController.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>

TEST(ThemeColorListView, AWellShowsAndStoresItsThemesColour)
{
    SmallMasterFile file;
    std::unique_ptr<MasterData> master = MasterData::open(file.path());
    ASSERT_TRUE(master);
    const QString theme = master->currentThemeUUID();
    QWidget host;
    ThemeColorListView *view = HostedLists::themeColorList(*master, theme, &host);
    host.show();
    // 131 wells and the 16 headings of the next test make up the 147 rows.
    ASSERT_EQ(view->rowCount(), 147);
    int wells = 0;
    for (int row = 0; row < view->rowCount(); ++row)
        wells += view->well(row) ? 1 : 0;
    EXPECT_EQ(wells, 131);
    // Row 0 is a heading, so the first colour is at row 1.
    EXPECT_FALSE(view->well(0));

    view->pickColor(1, QColor(12, 34, 56));
    EXPECT_EQ(master->getMasterThemeSetting(theme, "QMKToolbarBackgroundColor")->settingValue(),
              "12|34|56|255");
    // The style holds the colour with alpha first: 12, 34, 56 becomes #ff0c2238.
    EXPECT_TRUE(view->well(1)->styleSheet().contains(QColor(12, 34, 56).name(QColor::HexArgb)));

    // Another theme shows its own stored colour in the same well.
    const QString other = master->addThemeCopiedFromMasterThemeUUID(theme);
    ASSERT_FALSE(other.isEmpty());
    // The copy has a setting record of its own, so saving a colour there leaves the first theme's
    // record alone; the last check confirms it.
    std::shared_ptr<MasterThemeSetting> copied =
        master->getMasterThemeSetting(other, "QMKToolbarBackgroundColor");
    ASSERT_TRUE(copied);
    copied->setSettingValue("200|100|50|255");
    ASSERT_TRUE(copied->quickSave());
    // The same view and row now read from the other theme.
    view->model()->setTheme(other);
    EXPECT_TRUE(view->well(1)->styleSheet().contains(QColor(200, 100, 50).name(QColor::HexArgb)));
    EXPECT_EQ(master->getMasterThemeSetting(theme, "QMKToolbarBackgroundColor")->settingValue(),
              "12|34|56|255");
}

// The sixteen headings are note cards in their divider role: the section's
// title in bold 17 points on the card's black on white, as tall as the title
// needs at the list's width, and laid out again when the list narrows.
TEST(ThemeColorListView, HeadingsAreNoteCardDividers)
{
    SmallMasterFile file;
    std::unique_ptr<MasterData> master = MasterData::open(file.path());
    ASSERT_TRUE(master);
    QWidget host;
    host.resize(420, 600);
    ThemeColorListView *view =
        HostedLists::themeColorList(*master, master->currentThemeUUID(), &host);
    view->resize(420, 600);
    host.show();

    int dividers = 0;
    for (int row = 0; row < view->rowCount(); ++row) {
        EntityNoteViewController *divider = view->divider(row);
        // A row is either a heading or a well, never both and never neither.
        EXPECT_EQ(bool(divider), !view->well(row)) << row;
        if (!divider)
            continue;
        ++dividers;
        SCOPED_TRACE(divider->dividerTitle().toStdString());
        EXPECT_EQ(view->titleLabel(row), divider->textLabel());
        EXPECT_EQ(divider->textLabel()->text(), view->model()->data(view->model()->index(row)));
        EXPECT_TRUE(divider->textLabel()->font().bold());
        EXPECT_EQ(divider->textLabel()->font().pointSizeF(), 17);
        EXPECT_EQ(divider->view()->backgroundColor(), QColor(Qt::white));
        EXPECT_EQ(divider->view()->borderColor(), QColor(Qt::black));
        EXPECT_EQ(divider->view()->borderWidth(), 1);
        // One observer for each card; more would mean that the list had registered itself
        // repeatedly.
        EXPECT_EQ(divider->observerCount(), 1);
    }
    EXPECT_EQ(dividers, 16);
    EXPECT_EQ(view->divider(0)->dividerTitle(), "Main Toolbar");

    // The longest title needs more lines in a narrower list, and its row grows.
    EntityNoteViewController *longest = view->divider(view->rowCount() - 2);
    ASSERT_TRUE(longest);
    ASSERT_EQ(longest->dividerTitle(), "Notes and Attachments Board");
    // The height at 420 pixels is kept as the measure for both the growth and the return below.
    const int wide = longest->view()->height();
    const QFontMetricsF metrics(longest->textLabel()->font());
    EXPECT_GE(longest->textLabel()->height(), metrics.height());
    view->resize(200, 600);
    EXPECT_GT(longest->view()->height(), wide);
    // At least three lines of text; the one pixel taken off allows for rounding to whole pixels.
    EXPECT_GE(longest->textLabel()->height(), 3 * metrics.lineSpacing() - 1);
    // Back at the first width the row must shrink to its old height, so heights follow the width
    // and do not only grow.
    view->resize(420, 600);
    EXPECT_EQ(longest->view()->height(), wide);
}
