#include "DocumentFixture.h"
#include "MenuClicks.h"

#include "TestSupport.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "document/MainWindowController.h"
#include "session/RecordSubscriptions.h"
#include "views/fullviews/CharacterFullView.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/FullViewWindows.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr ProjectKind kMovie{1, 1};

// The parameter: whether each change reaches its subscribers newest first,
// which no view may notice.
class WindowsInFront : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        RecordSubscriptions::deliverReversed(GetParam());
        file = fixture.projectFile(kMovie, QStringLiteral("InFront"));
        document = fixture.open(file);
        ASSERT_NE(document, nullptr);
        main = document->mainWindowController();
        ASSERT_NE(main, nullptr);
        bringForward(main);
    }
    void TearDown() override { RecordSubscriptions::deliverReversed(false); }

    static void bringForward(QWidget *window)
    {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            ADD_FAILURE() << "the window did not become active";
    }
    // The writer's click on the menu bar's Edit menu, then on its item.
    void clickEditMenuItem(MenuItem item)
    {
        clickMenuBarItem(main, fixture.app().menus().action(item));
        fixture.settle();
        QTest::qWait(50);
    }
    FullViewWindow *charactersWindow() const
    {
        return document->sections().fullViews->window(FullViewKind::Character);
    }

    DocumentFixture fixture;
    QString file;
    Document *document = nullptr;
    MainWindowController *main = nullptr;
};

} // namespace

// A character added from the Story menu shows in its full view; after Edit >
// Undo in the project window, Edit > Redo brings the character back in its
// full view, in front: with the characters window still open on another
// character, and with the window closed.
TEST_P(WindowsInFront, ARedoneAddShowsTheObjectInFront)
{
    for (const bool closedFirst : {false, true}) {
        SCOPED_TRACE(closedFirst ? "window closed" : "window open");
        QMenu *characters = fixture.app().menus().submenu(MenuItem::mnuSCharacters);
        ASSERT_NE(characters, nullptr);
        QAction *add = nullptr;
        for (QAction *action : characters->actions()) {
            if (!add && !action->isSeparator() && action->isEnabled())
                add = action;
        }
        ASSERT_NE(add, nullptr);
        add->trigger();
        fixture.settle();
        ASSERT_NE(charactersWindow(), nullptr);
        const QString added = charactersWindow()->objectView()->shownUUID();
        ASSERT_FALSE(added.isEmpty());
        auto *view = dynamic_cast<CharacterFullView *>(charactersWindow()->objectView()->fullView());
        ASSERT_NE(view, nullptr);
        view->nameField()->setFocus();
        QTest::keyClicks(view->nameField(), closedFirst ? QStringLiteral("bea") : QStringLiteral("al"));
        QTest::keyClick(view->nameField(), Qt::Key_Tab);
        if (closedFirst) {
            charactersWindow()->close();
            fixture.settle();
            ASSERT_EQ(charactersWindow(), nullptr);
        }
        const QString deleted = QStringLiteral("SELECT DeletedFlag FROM tblCharacter WHERE "
                                               "CharacterUUID = '%1'").arg(added);
        // Undo takes the name back, then the character.
        int undone = 0;
        for (; undone < 2 && fileValue(file, deleted) == QStringLiteral("0"); ++undone) {
            bringForward(main);
            clickEditMenuItem(MenuItem::mnuEUndo);
        }
        ASSERT_EQ(fileValue(file, deleted), QStringLiteral("1"));
        bringForward(main);
        clickEditMenuItem(MenuItem::mnuERedo);
        ASSERT_EQ(fileValue(file, deleted), QStringLiteral("0"));
        FullViewWindow *window = charactersWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->objectView()->shownUUID(), added);
        EXPECT_EQ(QApplication::activeWindow(), window);
    }
}

INSTANTIATE_TEST_SUITE_P(Delivery, WindowsInFront, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? "NewestSubscriberFirst" : "OldestSubscriberFirst";
                         });
