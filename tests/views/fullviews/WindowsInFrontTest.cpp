#include "DocumentFixture.h"
#include "MenuClicks.h"

#include "TestSupport.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "document/MainWindowController.h"
#include "document/VisitedHistory.h"
#include "session/RecordSubscriptions.h"
#include "views/fullviews/CharacterFullView.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/FullViewWindows.h"
#include "views/fullviews/SceneFullView.h"
#include "views/fullviews/SceneFullViewWindow.h"
#include "views/beats/TitleLoglineViewController.h"
#include "views/beats/TitlePaneSection.h"
#include "views/boards/BoardToolbar.h"
#include "views/boards/BoardViewController.h"
#include "views/boards/BoardsSection.h"
#include "views/cards/SceneCardViewController.h"
#include "session/ProjectSession.h"
#include "undo/ProjectUndoStack.h"
#include "records/board/BoardEntity.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace {

constexpr ProjectKind kMovie{1, 1};

// A project window in front. The parameter: whether each change reaches its
// subscribers newest first, which no view may notice.
class ProjectWindowInFront : public ::testing::TestWithParam<bool>
{
protected:
    void openInFront(const QString &path)
    {
        RecordSubscriptions::deliverReversed(GetParam());
        file = path;
        document = fixture.open(file);
        ASSERT_NE(document, nullptr);
        main = document->mainWindowController();
        ASSERT_NE(main, nullptr);
        bringForward(main);
    }
    void TearDown() override { RecordSubscriptions::deliverReversed(false); }

    // The writer's click into a window brings it forward.
    static void bringForward(QWidget *window)
    {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            ADD_FAILURE() << "the window did not become active";
    }

    // The Story menu's first Characters item the writer can choose (nullptr
    // for none).
    QAction *addCharacterItem() const
    {
        QMenu *characters = fixture.app().menus().submenu(MenuItem::mnuSCharacters);
        if (!characters)
            return nullptr;
        for (QAction *action : characters->actions()) {
            if (!action->isSeparator() && action->isEnabled())
                return action;
        }
        return nullptr;
    }

    DocumentFixture fixture;
    QString file;
    Document *document = nullptr;
    MainWindowController *main = nullptr;
};

class WindowsInFront : public ProjectWindowInFront
{
protected:
    void SetUp() override { openInFront(fixture.projectFile(kMovie, QStringLiteral("InFront"))); }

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
        QAction *add = addCharacterItem();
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

namespace {

// A movie as a new window makes it, its board on the canvas with its
// starter cards.
class RedosInFront : public ProjectWindowInFront
{
protected:
    void SetUp() override
    {
        openInFront(fixture.completedProjectFile(kMovie, QStringLiteral("RedosInFront")));
    }

    void settle()
    {
        fixture.settle();
        QTest::qWait(20);
        fixture.settle();
    }
    int steps() const { return document->session()->undoStack().stack().index(); }

    // The writer's edits, each one step, through the project window and the
    // full views they open.
    void addFromMenu(QAction *add)
    {
        ASSERT_NE(add, nullptr);
        ASSERT_TRUE(add->isEnabled()) << add->text().toStdString();
        bringForward(main);
        add->trigger();
        settle();
    }
    void addCharacter() { addFromMenu(addCharacterItem()); }
    // Typed into the name of the character window's character, then Tab.
    void nameCharacter(const QString &name)
    {
        FullViewWindow *window = document->sections().fullViews->window(FullViewKind::Character);
        ASSERT_NE(window, nullptr);
        auto *view = dynamic_cast<CharacterFullView *>(window->objectView()->fullView());
        ASSERT_NE(view, nullptr);
        bringForward(window);
        view->nameField()->setFocus();
        QTest::keyClicks(view->nameField(), name);
        QTest::keyClick(view->nameField(), Qt::Key_Tab);
        settle();
    }
    // Typed into the heading of the scene window's scene, then Return.
    void typeHeading(const QString &heading)
    {
        SceneCardViewController *card = firstSceneCard();
        ASSERT_NE(card, nullptr);
        // The writer's double click on the card opens it.
        QTest::mouseDClick(card->titleBar(), Qt::LeftButton, {}, QPoint(20, 5));
        settle();
        SceneFullViewWindow *window = document->sections().fullViews->sceneWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->sceneView(), nullptr);
        ASSERT_EQ(window->sceneView()->boundUUID(), card->boardEntity()->uuid());
        bringForward(window);
        QLineEdit *field = window->sceneView()->headingField();
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, heading);
        QTest::keyClick(field, Qt::Key_Return);
        settle();
    }
    void addSceneFromTheBoardToolbar()
    {
        bringForward(main);
        BoardsSection *boards = document->sections().boardsSection;
        ASSERT_NE(boards->toolbar(), nullptr);
        QTest::mouseClick(boards->toolbar()->cmdAddScene(), Qt::LeftButton);
        settle();
    }
    SceneCardViewController *firstSceneCard() const
    {
        BoardViewController *canvas = document->sections().boardsSection->canvas();
        if (!canvas)
            return nullptr;
        for (CardViewController *each : canvas->controls()) {
            auto *scene = qobject_cast<SceneCardViewController *>(each);
            if (scene && each->boardEntity() && each->boardEntity()->onBoardFlag() == 1
                && scene->view()->isVisible())
                return scene;
        }
        return nullptr;
    }
    // The writer's click on the project window's menu bar, then on the item.
    void clickInMenu(MenuItem item)
    {
        bringForward(main);
        clickMenuBarItem(main, fixture.app().menus().action(item));
        settle();
    }
    void moveASceneCard(const QPoint &travel)
    {
        bringForward(main);
        SceneCardViewController *card = firstSceneCard();
        ASSERT_NE(card, nullptr);
        QWidget *bar = card->titleBar();
        const QPoint from(20, 5);
        const QPoint global = bar->mapToGlobal(from + travel);
        QTest::mousePress(bar, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(from + travel), QPointF(global), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->mapFromGlobal(global));
        settle();
    }
    // The writer's edits, rounds times each kind, all undone, then all
    // redone, every other one through the project window's Edit menu and the
    // others in the window in front (through its Edit menu, or its shortcut),
    // each redo checked for the window it leaves in front.
    void editUndoAndRedo(int rounds, bool everyRedoByMenu);
    void retitle(const QString &title)
    {
        bringForward(main);
        QLineEdit *field = document->sections().titlePaneSection->pane()->txtTitle();
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, title);
        QTest::keyClick(field, Qt::Key_Return);
        settle();
    }

};

} // namespace

void RedosInFront::editUndoAndRedo(int rounds, bool everyRedoByMenu)
{
    MenuRegistry &menus = fixture.app().menus();
    FullViewWindows *views = document->sections().fullViews;
    // The full view each step's redo brings up: its window and the object
    // (for a scene, its card), none for a step of the project window.
    struct Shows {
        std::optional<FullViewKind> kind;
        QString uuid;
    };
    std::vector<Shows> shows;
    const auto edit = [&](const char *what, const std::function<void()> &make,
                          std::optional<FullViewKind> kind = std::nullopt) {
        SCOPED_TRACE(what);
        const int before = steps();
        make();
        ASSERT_EQ(steps(), before + 1);
        Shows shown{kind, {}};
        if (kind == FullViewKind::SceneCard)
            shown.uuid = views->sceneWindow()->sceneView()->boundUUID();
        else if (kind)
            shown.uuid = views->window(*kind)->objectView()->shownUUID();
        shows.push_back(shown);
    };
    const auto add = [&](MenuItem item) { return [&, item] { addFromMenu(menus.action(item)); }; };
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        const QString n = QString::number(round);
        edit("character", [&] { addCharacter(); }, FullViewKind::Character);
        edit("name", [&] { nameCharacter(QStringLiteral("hero ") + n); }, FullViewKind::Character);
        edit("location", add(MenuItem::mnuSLAddLocation), FullViewKind::SceneLocation);
        edit("scene", [&] { addSceneFromTheBoardToolbar(); });
        edit("heading", [&] { typeHeading(QStringLiteral("int. attic ") + n); },
             FullViewKind::SceneCard);
        edit("move", [&] { moveASceneCard(QPoint(30 + 10 * round, 20)); });
        edit("title", [&] { retitle(QStringLiteral("Night Train ") + n); });
        edit("thing", add(MenuItem::mnuSTAddThing), FullViewKind::Thing);
        edit("beats full size", [&] { clickInMenu(MenuItem::mnuVFullBeats); });
        edit("set-up", add(MenuItem::mnuSSAddSetup), FullViewKind::Setup);
        edit("every section", [&] { clickInMenu(MenuItem::mnuVRestore); });
    }
    const int made = steps();

    QAction *undo = menus.action(MenuItem::mnuEUndo);
    QAction *redo = menus.action(MenuItem::mnuERedo);
    for (int left = made; left > 0; --left) {
        bringForward(main);
        clickMenuBarItem(main, undo);
        settle();
        ASSERT_EQ(steps(), left - 1);
    }
    for (int step = 0; step < made; ++step) {
        // Every other redo is chosen in the project window; the others by the
        // shortcut in the window in front, or its own Edit menu.
        const bool byMenu = step % 2 == 0;
        if (byMenu)
            bringForward(main);
        QWidget *chosenIn = QApplication::activeWindow();
        ASSERT_NE(chosenIn, nullptr);
        SCOPED_TRACE(std::to_string(step) + " " + redo->text().toStdString()
                     + (byMenu || everyRedoByMenu ? " from the menu" : " by its shortcut"));
        // A full view the visited stack shows last already shows the object.
        const Shows &expected = shows[std::size_t(step)];
        const std::vector<VisitedItem> visited = VisitedHistory::items(document->currentStory(), document->thisStory());
        bool shown = expected.kind.has_value();
        if (expected.kind && !visited.empty() && visited.back().objectType == int(*expected.kind)
            && visited.back().objectUUID == expected.uuid)
            shown = false;
        if (expected.kind == FullViewKind::SceneCard) {
            // A scene comes back from further down the stack only.
            const auto found = std::find_if(visited.begin(), visited.end(), [&](const VisitedItem &item) {
                return item.objectType == int(FullViewKind::SceneCard) && item.objectUUID == expected.uuid;
            });
            shown = found != visited.end() && found + 1 != visited.end();
        }
        // Every full-view window with what it shows, to tell the ones the
        // redo brought up.
        const auto fullViewWindows = [views] {
            std::vector<std::pair<QWidget *, QString>> shown;
            for (int kind = int(FullViewKind::Beat); kind <= int(FullViewKind::Payoff); ++kind) {
                if (FullViewWindow *window = views->window(FullViewKind(kind)))
                    shown.emplace_back(window, window->isVisible()
                                                   ? window->objectView()->shownUUID()
                                                   : QString());
            }
            for (SceneFullViewWindow *window : {views->sceneWindow(), views->sequenceWindow()}) {
                if (window)
                    shown.emplace_back(window, window->isVisible() && window->sceneView()
                                                   ? window->sceneView()->boundUUID()
                                                   : QString());
            }
            return shown;
        };
        const std::vector<std::pair<QWidget *, QString>> before = fullViewWindows();
        if (byMenu || everyRedoByMenu)
            clickMenuBarItem(chosenIn, redo);
        else
            QTest::keySequence(chosenIn, QKeySequence::Redo);
        settle();
        ASSERT_EQ(steps(), step + 1);
        QWidget *active = QApplication::activeWindow();
        // A window the redo opened or turned to another object is the one in front.
        for (const auto &[window, uuid] : fullViewWindows()) {
            const auto was = std::find_if(before.begin(), before.end(),
                                          [window](const auto &entry) { return entry.first == window; });
            if (window->isVisible() && !uuid.isEmpty() && (was == before.end() || was->second != uuid)) {
                EXPECT_EQ(active, window) << "brought up: " << window->windowTitle().toStdString()
                                          << "; active: "
                                          << (active ? active->windowTitle().toStdString() : "none");
            }
        }
        if (!shown) {
            EXPECT_EQ(active, chosenIn) << (active ? active->windowTitle().toStdString() : "none");
            continue;
        }
        QWidget *window = expected.kind == FullViewKind::SceneCard
                              ? static_cast<QWidget *>(views->sceneWindow())
                              : views->window(*expected.kind);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(active, window) << (active ? active->windowTitle().toStdString() : "none");
        EXPECT_TRUE(window->isActiveWindow());
        EXPECT_FALSE(main->isActiveWindow());
    }
}

// Some forty edits of every kind through the window (characters added and
// named, locations, things and set-ups added, scenes added from the board
// toolbar and their headings typed, cards moved, the title typed, the beats
// shown full size and back), all undone through Edit > Undo, then all redone,
// each through Edit > Redo in the project window or the shortcut in the
// window in front. A redo that shows an object in its full view (an object
// that came back, a descriptive field, a scene further down the visited
// stack) leaves that window in front and active, whatever the steps before
// and after it; a redo that shows none leaves the window it was chosen in
// active.
TEST_P(RedosInFront, EveryRedoneFullViewComesToTheFront)
{
    editUndoAndRedo(4, false);
}

// The same edits, sixty-six of them, each redone through Edit > Redo in the
// menu bar of the project window or of the full view in front: each scene
// and character window a redo opens or turns to another object ends in front
// and active.
TEST_P(RedosInFront, ALongRedoThroughTheEditMenuLeavesEachFullViewInFront)
{
    editUndoAndRedo(6, true);
}

INSTANTIATE_TEST_SUITE_P(Delivery, RedosInFront, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? "NewestSubscriberFirst" : "OldestSubscriberFirst";
                         });
