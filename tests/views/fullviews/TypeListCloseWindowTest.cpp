#include "DocumentFixture.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "document/Document.h"
#include "views/fullviews/CharacterFullView.h"
#include "views/fullviews/CharacterTypeComboBox.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/FullViewWindows.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

constexpr ProjectKind kMovie{1, 1};

const char *kCharacter =
    "DELETE FROM tblCharacterType;"
    "INSERT INTO tblCharacterType (CharacterTypeUUID, Title, SortOrder, DeletedFlag) VALUES "
    "('hero', 'Hero', 1, 0), ('mentor', 'Mentor', 2, 0), ('rival', 'Rival', 3, 0);"
    "INSERT INTO tblCharacter (CharacterUUID, StoryUUID, CharacterName, CharacterTypeUUID, "
    "SortOrder, DeletedFlag) SELECT 'ann', StoryUUID, 'ANN', 'hero', 1, 0 FROM tblStory LIMIT 1;";

// The open Type list of a character's full view, and how the writer leaves it.
struct CloseCase {
    const char *name;
    bool escapeFirst;               // Escape closes the list before the window closes
};

class TypeListClose : public ::testing::TestWithParam<CloseCase>
{
protected:
    void SetUp() override
    {
        file = fixture.projectFile(kMovie, QStringLiteral("Types"), QString::fromLatin1(kCharacter));
        document = fixture.open(file);
        ASSERT_NE(document, nullptr);
        document->windowBecameKey();
        ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::Character,
                                                          QStringLiteral("ann")));
        window = document->sections().fullViews->window(FullViewKind::Character);
        ASSERT_NE(window, nullptr);
        window->resize(1100, 760);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        view = dynamic_cast<CharacterFullView *>(window->objectView()->fullView());
        ASSERT_NE(view, nullptr);
    }

    DocumentFixture fixture;
    QString file;
    Document *document = nullptr;
    QPointer<FullViewWindow> window;
    CharacterFullView *view = nullptr;
};

} // namespace

// The writer types a name, opens the Type list with its button and closes the
// window, with or without Escape first: the window goes whole (no list left
// behind, nothing freed twice), the name is stored and its step stays undoable.
TEST_P(TypeListClose, TheWindowClosesWithItsListAndKeepsTheEdits)
{
    const CloseCase &c = GetParam();
    QLineEdit *name = view->nameField();
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("anna"));
    QTest::keyClick(name, Qt::Key_Tab);
    ASSERT_EQ(fileValue(file, QStringLiteral("SELECT CharacterName FROM tblCharacter WHERE "
                                             "CharacterUUID = 'ann'")),
              QStringLiteral("ANNA"));

    CharacterTypeComboBox *box = view->typeBox();
    auto *down = box->findChild<QToolButton *>(QStringLiteral("cmdDown"));
    ASSERT_NE(down, nullptr);
    QTest::mouseClick(down, Qt::LeftButton);
    ASSERT_TRUE(box->isOpen());
    const QPointer<QListWidget> list = box->listView();
    EXPECT_EQ(list->window(), window.data());
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->count(), 3);

    if (c.escapeFirst) {
        // Escape goes to the widget with the focus, as the writer's key does.
        QWidget *focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : window.data(), Qt::Key_Escape);
        EXPECT_FALSE(box->isOpen());
        EXPECT_FALSE(list->isVisible());
        EXPECT_TRUE(window->isVisible());       // the key was the list's, not the window's
    }

    window->close();
    ASSERT_TRUE(spinUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull();
    }));
    EXPECT_TRUE(list.isNull());
    QAction *undo = fixture.app().menus().action(MenuItem::mnuEUndo);
    document->windowBecameKey();
    ASSERT_TRUE(undo->isEnabled());
    undo->trigger();
    EXPECT_EQ(fileValue(file, QStringLiteral("SELECT CharacterName FROM tblCharacter WHERE "
                                             "CharacterUUID = 'ann'")),
              QStringLiteral("ANN"));
}

INSTANTIATE_TEST_SUITE_P(Ways, TypeListClose,
                         ::testing::Values(CloseCase{"ListOpen", false},
                                           CloseCase{"AfterEscape", true}),
                         [](const ::testing::TestParamInfo<CloseCase> &info) {
                             return std::string(info.param.name);
                         });
