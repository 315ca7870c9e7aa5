#include "SmallMasterFile.h"

#include "controls/QtColor.h"
#include "master/MasterData.h"
#include "master/MasterThemeSetting.h"
#include "views/cardlists/HostedLists.h"
#include "views/cardlists/ThemeColorListView.h"

#include <gtest/gtest.h>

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
    ASSERT_EQ(view->rowCount(), 147);
    int wells = 0;
    for (int row = 0; row < view->rowCount(); ++row)
        wells += view->well(row) ? 1 : 0;
    EXPECT_EQ(wells, 131);
    EXPECT_FALSE(view->well(0));

    view->pickColor(1, QColor(12, 34, 56));
    EXPECT_EQ(master->getMasterThemeSetting(theme, "QMKToolbarBackgroundColor")->settingValue(),
              "12|34|56|255");
    EXPECT_TRUE(view->well(1)->styleSheet().contains(QColor(12, 34, 56).name(QColor::HexArgb)));

    // Another theme shows its own stored colour in the same well.
    const QString other = master->addThemeCopiedFromMasterThemeUUID(theme);
    ASSERT_FALSE(other.isEmpty());
    std::shared_ptr<MasterThemeSetting> copied =
        master->getMasterThemeSetting(other, "QMKToolbarBackgroundColor");
    ASSERT_TRUE(copied);
    copied->setSettingValue("200|100|50|255");
    ASSERT_TRUE(copied->quickSave());
    view->model()->setTheme(other);
    EXPECT_TRUE(view->well(1)->styleSheet().contains(QColor(200, 100, 50).name(QColor::HexArgb)));
    EXPECT_EQ(master->getMasterThemeSetting(theme, "QMKToolbarBackgroundColor")->settingValue(),
              "12|34|56|255");
}
