/*
 * Checks how a view type leads to a theme setting key and a theme kind, and that the background
 * colour text is the value the master store holds under that key.
 */
#include "viewmodels/common/NextPrevTheme.h"

#include "master/MasterFixture.h"
#include "master/MasterThemeSetting.h"

#include <gtest/gtest.h>

TEST(NextPrevTheme, KeysKindsAndColoursByViewType)
{
    EXPECT_EQ(NextPrevTheme::enabledColorKey(9), QStringLiteral("QMKSceneDetailEnabledButtonColor"));
    EXPECT_EQ(NextPrevTheme::disabledColorKey(1), QStringLiteral("QMKBeatDetailDisabledButtonColor"));
    EXPECT_TRUE(NextPrevTheme::enabledColorKey(10).isEmpty());
    EXPECT_TRUE(NextPrevTheme::enabledColorKey(0).isEmpty());
    // In these samples the kind is the view type plus one, with 0 for a type that has no key.
    EXPECT_EQ(NextPrevTheme::themeKind(8), 9);
    EXPECT_EQ(NextPrevTheme::themeKind(1), 2);
    EXPECT_EQ(NextPrevTheme::themeKind(10), 0);

    MasterFixture master(MasterFixture::Content::Defaults);
    ASSERT_TRUE(master.store);
    const QString theme = master.store->currentThemeUUID();
    // The expected colour is read from the store by its literal key, so the test holds whatever
    // the default is.
    const auto enabled = master.store->getMasterThemeSetting(
        theme, QStringLiteral("QMKSceneDetailEnabledButtonColor"));
    ASSERT_TRUE(enabled);
    EXPECT_EQ(NextPrevTheme::backgroundColorText(master.store.get(), 9, true),
              enabled->settingValue());
    EXPECT_TRUE(NextPrevTheme::backgroundColorText(nullptr, 9, true).isEmpty());
    EXPECT_TRUE(NextPrevTheme::backgroundColorText(master.store.get(), 10, true).isEmpty());
}
