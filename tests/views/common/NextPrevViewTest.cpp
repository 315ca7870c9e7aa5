/*
 * Checks a pair of previous and next buttons: their theme colour, their text colour when enabled
 * and disabled, and the number each sends when clicked. Both controls report into one list, so the
 * order of the clicks can be compared as a whole.
 */
#include "views/common/NextPrevViewController.h"

#include "controls/CustomView.h"
#include "controls/QtColor.h"
#include "master/MasterFixture.h"
#include "master/MasterThemeSetting.h"

#include <gtest/gtest.h>

#include <QPushButton>

TEST(NextPrevView, ThemeColoursClicksAndState)
{
    MasterFixture master(MasterFixture::Content::Defaults);
    ASSERT_TRUE(master.store);
    const auto enabled = master.store->getMasterThemeSetting(
        master.store->currentThemeUUID(), QStringLiteral("QMKSceneDetailEnabledButtonColor"));
    ASSERT_TRUE(enabled);

    // Declared before the controls, so it outlives the one made on the stack at the end, whose
    // view is its child.
    QWidget fullView;
    QList<int> usages;
    auto *previous =
        new NextPrevViewController(NextPrevViewController::Previous, 9, master.store.get(), &fullView);
    auto *next =
        new NextPrevViewController(NextPrevViewController::Next, 9, master.store.get(), &fullView);
    for (NextPrevViewController *control : {previous, next})
        QObject::connect(control, &NextPrevViewController::wantsToSelectObjectFor,
                         [&usages](int usage) { usages << usage; });
    EXPECT_EQ(previous->view()->parentWidget(), &fullView);
    EXPECT_EQ(previous->button()->text(), QStringLiteral("<"));
    EXPECT_EQ(next->button()->text(), QStringLiteral(">"));

    next->setEnabled(true);
    EXPECT_EQ(next->view()->backgroundColor(), QtColor::fromColorString(enabled->settingValue()));
    EXPECT_EQ(next->button()->palette().color(QPalette::ButtonText), QColor(Qt::white));
    previous->setEnabled(false);
    EXPECT_EQ(previous->button()->palette().color(QPalette::ButtonText), QColor(128, 128, 128));
    previous->button()->click();         // disabled: ignored
    next->button()->click();
    // Calling the slot directly must report just as a real click does.
    next->nextPrevClicked();
    previous->setEnabled(true);
    previous->button()->click();
    // Next sends 2 for the click and 2 for the direct call, then previous sends 1 once enabled;
    // its earlier click left nothing.
    EXPECT_EQ(usages, (QList<int>{2, 2, 1}));

    // Without master data the button shows no theme colour.
    NextPrevViewController plain(NextPrevViewController::Next, 9, nullptr, &fullView);
    plain.setEnabled(true);
    EXPECT_FALSE(plain.view()->backgroundColor().isValid());
}
