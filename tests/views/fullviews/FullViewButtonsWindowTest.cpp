/*
 * Opens the project's full-view windows by menu, works them with synthetic mouse clicks, and
 * judges the result from outside: by the pixels of a grabbed picture, by rows counted in the
 * project file, and by the editors on screen. The fixture class supplies the application and the
 * theme colours, while the free helpers measure pixels and find a window's tab strip or its first
 * visible add button. The scene view has a window class of its own, so the tests and helpers
 * branch on it wherever they reach for a control. After an action that changes what is shown, the
 * tests mostly settle the fixture before they look.
 */
#include "DocumentFixture.h"
#include "ShownEditors.h"
#include "StoryWorldObjects.h"

#include "TestSupport.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "app/preferences/PreferenceMenus.h"
#include "app/preferences/Preferences.h"
#include "core/ChangeContext.h"
#include "controls/CustomView.h"
#include "controls/QtColor.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "master/MasterData.h"
#include "master/MasterThemeSetting.h"
#include "viewmodels/cardlists/CardListModel.h"
#include "views/cardlists/CardListView.h"
#include "views/cardlists/DividerRowWidget.h"
#include "views/common/BeatSectionTabViewController.h"
#include "views/common/NextPrevViewController.h"
#include "views/fullviews/BeatFullView.h"
#include "views/fullviews/FullViewFrame.h"
#include "views/fullviews/SceneFullView.h"
#include "views/fullviews/SceneFullViewWindow.h"
#include "views/fullviews/SetupPayoffView.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/FullViewWindows.h"

#include "MenuClicks.h"
#include "TabStripClicks.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr ProjectKind kMovie{1, 1};

// Three characters of one type, so that one stands between the ends.
const char *kCharacters =
    "DELETE FROM tblCharacterType;"
    "INSERT INTO tblCharacterType (CharacterTypeUUID, Title, SortOrder, DeletedFlag) VALUES "
    "('hero', 'Hero', 1, 0);"
    "INSERT INTO tblCharacter (CharacterUUID, StoryUUID, CharacterName, CharacterTypeUUID, "
    "SortOrder, DeletedFlag) SELECT v.*, 0 FROM (SELECT 'ann', (SELECT StoryUUID FROM tblStory "
    "LIMIT 1), 'ANN', 'hero', 1 UNION SELECT 'bob', (SELECT StoryUUID FROM tblStory LIMIT 1), "
    "'BOB', 'hero', 2 UNION SELECT 'cal', (SELECT StoryUUID FROM tblStory LIMIT 1), 'CAL', "
    "'hero', 3) v;";

// GoogleTest builds this class anew for each test, so every test starts with its own application
// and project files and leaves no theme or window behind for the next.
class FullViewButtons_ : public ::testing::Test
{
protected:
    // Looks the key up in the theme that is current at the time of the call. A theme without that
    // setting gives an invalid QColor, which callers must check, because its components read as
    // black and would still take part in a pixel comparison.
    QColor themeColour(const QString &key) const
    {
        MasterData &master = *fixture.app().masterData();
        const auto setting = master.getMasterThemeSetting(master.currentThemeUUID(), key);
        return setting ? QtColor::fromColorString(setting->settingValue()) : QColor();
    }

    DocumentFixture fixture;
};

// How many pixels of the picture inside the rectangle are nearer the
// colour than the other: the glyph's pixels on its fill, say.
int pixelsNearer(const QImage &picture, const QRect &inside, const QColor &colour,
                 const QColor &other)
{
    // The distance is the sum of the three channel differences. A blended edge pixel of 190, 190,
    // 190 is 195 from white and 186 from the grey 128, 128, 128, so it counts as grey.
    const auto distance = [](const QColor &a, const QColor &b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green())
               + std::abs(a.blue() - b.blue());
    };
    int count = 0;
    // QRect's bottom and right are the last row and column inside it, hence <=: a rectangle with
    // top 5 and height 20 has bottom 24.
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            // The comparison is strict, so a pixel equally far from both colours counts for
            // neither, whichever way round the two are passed.
            if (distance(pixel, colour) < distance(pixel, other))
                ++count;
        }
    }
    return count;
}

} // namespace

// The previous and next buttons show their arrow on every object, at the
// ends and between them, in the character, beat and scene views: an enabled
// one white on its kind's theme colour, a disabled one grey on its own.
TEST_F(FullViewButtons_, SideButtonsShowTheirArrowsOnEveryObject)
{
    const QString path = fixture.completedProjectFile(kMovie, QStringLiteral("Arrows"));
    // The rows go into the file before the project is opened, so that the character view finds
    // ANN, BOB and CAL and has a middle object with both buttons enabled.
    ASSERT_TRUE(executeOnFile(path, kCharacters));
    Document *project = fixture.open(path);
    ASSERT_NE(project, nullptr);
    struct Case {
        const char *name;
        MenuItem open;
        FullViewKind kind;
        // The middle part of the theme keys: "Character" makes
        // QMKCharacterDetailEnabledButtonColor and QMKCharacterDetailDisabledButtonColor.
        const char *themeName;
    };
    const Case cases[] = {
        {"characters", MenuItem::mnuVDCharacters, FullViewKind::Character, "Character"},
        {"beats", MenuItem::mnuVDBeats, FullViewKind::Beat, "Beat"},
        {"scenes", MenuItem::mnuVDScenes, FullViewKind::SceneCard, "Scene"},
    };
    const QColor enabledText(Qt::white);
    const QColor disabledText(128, 128, 128);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The windows of earlier rounds are still open here, so the project is told again that it
        // is the key one before the menu command is given.
        project->windowBecameKey();
        fixture.app().menus().perform(c.open);
        fixture.settle();
        // The scene window comes from its own accessor and has its own type; the cast gives both
        // branches the common type QWidget.
        QWidget *window = c.kind == FullViewKind::SceneCard
                              ? static_cast<QWidget *>(project->sections().fullViews->sceneWindow())
                              : project->sections().fullViews->window(c.kind);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // Fetches the control afresh at each call: true gives the next button, false the previous
        // one. The static_cast holds because a window that is not the scene's came from
        // window(kind), which returns a FullViewWindow.
        const auto control = [&](bool next) {
            if (auto *scene = qobject_cast<SceneFullViewWindow *>(window))
                return scene->stepControl(next);
            FullObjectViewController *view = static_cast<FullViewWindow *>(window)->objectView();
            return next ? view->nextControl() : view->previousControl();
        };
        const QColor enabledFill =
            themeColour(QStringLiteral("QMK%1DetailEnabledButtonColor").arg(QLatin1String(c.themeName)));
        const QColor disabledFill =
            themeColour(QStringLiteral("QMK%1DetailDisabledButtonColor").arg(QLatin1String(c.themeName)));
        // Without this check a missing theme setting would be compared as black, and the pixel
        // counts would say nothing about the button.
        ASSERT_TRUE(enabledFill.isValid() && disabledFill.isValid());
        // From the first object: the first, the next and the last.
        while (control(false)->enabled())
            QTest::mouseClick(control(false)->button(), Qt::LeftButton);
        // The order of the places matters: each round looks at the picture first and then clicks
        // on to the next place. With the three characters the pictures show ANN, then BOB, then
        // CAL.
        for (const char *place : {"first", "second", "last"}) {
            SCOPED_TRACE(place);
            const QImage picture = window->grab().toImage();
            for (const bool next : {false, true}) {
                NextPrevViewController *shown = control(next);
                SCOPED_TRACE(shown->button()->text().toStdString());
                // Mapped to the window's coordinates, because the picture is of the whole window
                // and both buttons are cut out of the same one.
                const QRect at(shown->view()->mapTo(window, QPoint(0, 0)), shown->view()->size());
                // For a button of 30 by 20 the area is 600, so more than 450 pixels must be nearer
                // the fill than the glyph's colour.
                const int area = at.width() * at.height();
                const QColor fill = shown->enabled() ? enabledFill : disabledFill;
                const QColor text = shown->enabled() ? enabledText : disabledText;
                // Mostly the fill, with the glyph on it.
                EXPECT_GT(pixelsNearer(picture, at, fill, text), area * 3 / 4);
                // At least seven pixels nearer the text colour show that a glyph is drawn; a plain
                // filled button would pass the check above but not this one.
                EXPECT_GT(pixelsNearer(picture, at, text, fill), 6);
            }
            // Wrapped in QByteArray so that the text is compared; == on two char pointers would
            // compare addresses.
            if (QByteArray(place) == "first") {
                EXPECT_FALSE(control(false)->enabled());
                ASSERT_TRUE(control(true)->enabled());
                QTest::mouseClick(control(true)->button(), Qt::LeftButton);
            } else if (QByteArray(place) == "second") {
                // Kinds other than the characters may have many objects, so this clicks on until
                // the end. The limit of 200 makes a button that never becomes disabled fail the
                // check below instead of looping for ever.
                for (int i = 0; i < 200 && control(true)->enabled(); ++i)
                    QTest::mouseClick(control(true)->button(), Qt::LeftButton);
                EXPECT_FALSE(control(true)->enabled());
                EXPECT_TRUE(control(false)->enabled());
            }
        }
    }
}

// A theme chosen in Preferences while the scene view is open: its < and >
// take the new theme's enabled and disabled colours at once, each in the
// state it was in.
TEST_F(FullViewButtons_, SceneStepButtonsTakeANewThemesColoursAtOnce)
{
    const QString path = fixture.completedProjectFile(kMovie, QStringLiteral("Themed"));
    Document *project = fixture.open(path);
    ASSERT_NE(project, nullptr);
    project->windowBecameKey();
    QWidget *main = project->mainWindowController();
    clickMenuBarSubmenuItem(main, fixture.app().menus().action(MenuItem::mnuVDScenes));
    fixture.settle();
    SceneFullViewWindow *window = project->sections().fullViews->sceneWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    while (window->stepControl(false)->enabled())
        QTest::mouseClick(window->stepControl(false)->button(), Qt::LeftButton);
    // At the first scene the previous button is disabled and the next one enabled, so a single
    // picture shows both states. This needs a project with at least two scenes.
    ASSERT_TRUE(window->stepControl(true)->enabled());

    // A copy of the current theme with scene button colours of its own.
    MasterData &master = *fixture.app().masterData();
    const QString theme = master.addThemeCopiedFromMasterThemeUUID(master.currentThemeUUID());
    ASSERT_FALSE(theme.isEmpty());
    // These two must stay equal to the first three fields of the setting strings below, such as
    // "200|30|40|255", since the pixels are compared with these and the window is painted from
    // those.
    const QColor enabledFill(200, 30, 40);
    const QColor disabledFill(20, 160, 60);
    for (const auto &[key, colour] : {std::pair{"QMKSceneDetailEnabledButtonColor", "200|30|40|255"},
                                      std::pair{"QMKSceneDetailDisabledButtonColor", "20|160|60|255"}}) {
        const auto setting = master.getMasterThemeSetting(theme, QLatin1String(key));
        ASSERT_TRUE(setting) << key;
        setting->setSettingValue(QLatin1String(colour));
        ChangeContext none;
        ASSERT_TRUE(setting->save(none));
    }
    PreferenceMenus &preferences = fixture.controller().preferences().menus();
    // The copy was added straight to the master data, so the menu is refreshed before its items
    // are searched for it.
    preferences.refreshThemesMenu();
    QAction *item = nullptr;
    for (QAction *themeItem : preferences.themeItems()) {
        const int tag = themeItem->data().toInt();
        // An item's data is its index in themesForMenu(). The range is tested before the index is
        // used, so items with a negative or too large number are passed over.
        if (tag >= 0 && std::size_t(tag) < preferences.themesForMenu().size()
            && preferences.themesForMenu()[std::size_t(tag)]->masterThemeUUID() == theme)
            item = themeItem;
    }
    ASSERT_NE(item, nullptr);
    clickMenuBarSubmenuItem(main, item);
    fixture.settle();
    // Settles that the click did choose the copy, so that a wrong colour below is the open
    // window's doing and not the menu's.
    ASSERT_EQ(master.currentThemeUUID(), theme);

    const QImage picture = window->grab().toImage();
    for (const bool next : {false, true}) {
        NextPrevViewController *shown = window->stepControl(next);
        SCOPED_TRACE(shown->button()->text().toStdString());
        const QRect at(shown->view()->mapTo(window, QPoint(0, 0)), shown->view()->size());
        // Chosen by position and not by asking enabled(): the window still stands at the first
        // scene, so next must look enabled and previous disabled. A button that changed its state
        // with the theme would not match.
        const QColor fill = next ? enabledFill : disabledFill;
        const QColor text = next ? QColor(Qt::white) : QColor(128, 128, 128);
        EXPECT_GT(pixelsNearer(picture, at, fill, text), at.width() * at.height() * 3 / 4);
        EXPECT_GT(pixelsNearer(picture, at, text, fill), 6);
    }
}

namespace {

// One row of the table for the add test. The menu item opens the view and the kind finds its
// window afterwards, so the two must name the same view.
struct ViewCase {
    const char *name;
    MenuItem open;
    FullViewKind kind;
    // The least number of tabs whose lists head their groups with an add
    // button (notes and attachments at least); the beat view's one list of
    // notes has no tab strip.
    int tabsWithAdds;
};

// Tries the scene window, then the two sorts of pane that have a strip. A null pane falls through
// both casts, and null is a valid answer: it means that the view has no tabs, and the caller then
// treats its content as a single one.
BeatSectionTabViewController *tabStripOf(QWidget *window)
{
    if (auto *scene = qobject_cast<SceneFullViewWindow *>(window))
        return scene->sceneView()->tabStrip();
    auto *full = qobject_cast<FullViewWindow *>(window);
    FullObjectPane *pane = full ? full->objectView()->pane() : nullptr;
    if (auto *frame = dynamic_cast<FullViewFrame *>(pane))
        return frame->tabStrip();
    if (auto *setupPayoff = dynamic_cast<SetupPayoffView *>(pane))
        return setupPayoff->tabStrip();
    return nullptr;
}

// The add button of the first divider shown with one in the window's lists.
QPushButton *firstRowAdd(QWidget *window)
{
    // The first is the first in findChildren's order, which need not be the topmost on screen.
    // Hidden lists are skipped, so a button that the writer could not click is not returned.
    for (CardListView *list : window->findChildren<CardListView *>()) {
        if (!list->isVisible())
            continue;
        for (DividerRowWidget *divider : list->findChildren<DividerRowWidget *>()) {
            auto *add = divider->findChild<QPushButton *>(QStringLiteral("cmdAdd"));
            // The divider may have no button of that name, so add is tested before it is asked
            // whether it is visible.
            if (divider->isVisible() && add && add->isVisible())
                return add;
        }
    }
    return nullptr;
}

} // namespace

// Every row + of every full view adds: in each tab whose list heads its
// groups with a +, the writer's click on the first one adds a note, fact,
// tracking entry or attachment (from the file the open panel gives) of that
// group to the object shown, as one step, and opens its editor over the
// window; Done ends it, and the second click adds again.
TEST_F(FullViewButtons_, EveryRowPlusAddsToTheObjectShown)
{
    const QString path = fixture.completedProjectFile(kMovie, QStringLiteral("RowAdds"));
    ASSERT_TRUE(executeOnFile(path, StoryWorldObjects::kOnePerKind));
    Document *project = fixture.open(path);
    ASSERT_NE(project, nullptr);
    const QString attached = fixture.path(QStringLiteral("research.txt"));
    {
        // The inner block ends the QFile's life, which closes it and writes its text out before a
        // click has the application attach it.
        QFile text(attached);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("notes for the scene");
    }
    QAction *undo = fixture.app().menus().action(MenuItem::mnuEUndo);
    const ViewCase cases[] = {
        {"scene", MenuItem::mnuVDScenes, FullViewKind::SceneCard, 2},
        {"beat", MenuItem::mnuVDBeats, FullViewKind::Beat, 1},
        {"set-up", MenuItem::mnuVDSetups, FullViewKind::Setup, 2},
        {"pay-off", MenuItem::mnuVDPayoffs, FullViewKind::Payoff, 2},
        {"character", MenuItem::mnuVDCharacters, FullViewKind::Character, 2},
        {"location", MenuItem::mnuVDLocations, FullViewKind::SceneLocation, 2},
        {"thing", MenuItem::mnuVDThings, FullViewKind::Thing, 2},
        {"relationship", MenuItem::mnuVDRelationships, FullViewKind::Relationship, 2},
    };
    for (const ViewCase &c : cases) {
        SCOPED_TRACE(c.name);
        project->windowBecameKey();
        fixture.app().menus().perform(c.open);
        fixture.settle();
        QWidget *window = c.kind == FullViewKind::SceneCard
                              ? static_cast<QWidget *>(project->sections().fullViews->sceneWindow())
                              : project->sections().fullViews->window(c.kind);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // The object whose notes, facts, tracking entries and attachments the
        // lists show; a scene's, its card's.
        const QString entity =
            c.kind == FullViewKind::SceneCard
                ? project->sections().fullViews->sceneWindow()->sceneView()->presenter().sceneCardUUID()
                : project->sections().fullViews->window(c.kind)->objectView()->shownUUID();
        ASSERT_FALSE(entity.isEmpty());
        // One sum over the four tables serves whichever tab is shown: an object with two notes and
        // one fact gives 3, and a click on any of the tabs must make it 4. Rows marked deleted do
        // not count.
        const QString count = QStringLiteral(
            "SELECT (SELECT COUNT(*) FROM tblEntityNote WHERE EntityUUID = '%1' AND DeletedFlag = 0)"
            " + (SELECT COUNT(*) FROM tblEntityFact WHERE EntityUUID = '%1' AND DeletedFlag = 0)"
            " + (SELECT COUNT(*) FROM tblEntityTracking WHERE EntityUUID = '%1' AND DeletedFlag = 0)"
            " + (SELECT COUNT(*) FROM tblEntityAttachment WHERE EntityUUID = '%1' AND "
            "DeletedFlag = 0)").arg(entity);
        BeatSectionTabViewController *strip = tabStripOf(window);
        // The -1 stands for a view without a strip: it gives the loop below one round, in which no
        // tab is clicked.
        std::vector<qint64> tabs{-1};
        if (strip) {
            tabs.clear();
            // Tab ids are not positions and a kind may lack some of them, so a range of ids is
            // tried. An id without a button, or with a hidden one, is left out.
            for (qint64 id = 0; id < 16; ++id) {
                if (strip->buttonForTab(id) && !strip->buttonForTab(id)->isHidden())
                    tabs.push_back(id);
            }
        }
        int tabsAdding = 0;
        for (const qint64 tab : tabs) {
            SCOPED_TRACE(tab);
            if (strip)
                ASSERT_TRUE(clickTab(strip, tab));
            fixture.settle();
            // A tab without a + is passed over and not failed; the count checked after the loop
            // keeps the test from passing when too few tabs had one.
            if (!firstRowAdd(window))
                continue;
            ++tabsAdding;
            for (int click = 1; click <= 2; ++click) {
                SCOPED_TRACE(click);
                // Looked up again for each click, because the list may have rebuilt its rows after
                // the last add, and the old pointer could then be dangling.
                QPushButton *add = firstRowAdd(window);
                ASSERT_NE(add, nullptr);
                // Read from the project file and not from the view's model, so the check after the
                // click proves that the new row was stored.
                const int before = fileValue(path, count).toInt();
                // Set before every click, on whichever tab, so that a file panel opened by the
                // click finds its answer waiting.
                fixture.dialogs().answers = QStringList{attached};
                QTest::mouseClick(add, Qt::LeftButton);
                fixture.settle();
                EXPECT_EQ(fileValue(path, count).toInt(), before + 1);
                EXPECT_TRUE(undo->isEnabled());
                const std::vector<PopoverEditor *> editors = shownEditors();
                ASSERT_EQ(editors.size(), 1u);
                // The editor's top-level window is the full view itself, so it lies inside that
                // window and is not a separate one or one over the project's main window.
                EXPECT_EQ(editors.front()->window(), window);
                auto *done = editors.front()->findChild<QPushButton *>(QStringLiteral("cmdDone"));
                ASSERT_NE(done, nullptr);
                // The editor has to be ended before the next round, which expects to find exactly
                // one editor again.
                QTest::mouseClick(done, Qt::LeftButton);
                fixture.settle();
                EXPECT_TRUE(shownEditors().empty());
            }
        }
        EXPECT_GE(tabsAdding, c.tabsWithAdds);
    }
}

// A new note's editor open in the scene window with the writer's text: the
// window's next button and its Close end the editor first, as its Done does,
// so that the text is stored before the window shows another scene or goes.
TEST_F(FullViewButtons_, SceneWindowButtonsEndTheOpenEditorFirst)
{
    const QString path = fixture.completedProjectFile(kMovie, QStringLiteral("SceneEditor"));
    Document *project = fixture.open(path);
    ASSERT_NE(project, nullptr);
    // The typed texts differ so that each round's note can be counted by its words alone, whatever
    // the round before stored. The closes flag picks which end state is checked.
    struct Case {
        const char *name;
        const char *typed;
        std::function<void(SceneFullViewWindow &)> press;
        bool closes;
    };
    const Case cases[] = {
        {"next", "the bell rings twice",
         [](SceneFullViewWindow &window) {
             QTest::mouseClick(window.stepControl(true)->button(), Qt::LeftButton);
         },
         false},
        {"Close", "the clock stops",
         [](SceneFullViewWindow &window) {
             QTest::mouseClick(window.closeButton(), Qt::LeftButton);
         },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        project->windowBecameKey();
        fixture.app().menus().perform(MenuItem::mnuVDScenes);
        fixture.settle();
        SceneFullViewWindow *window = project->sections().fullViews->sceneWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // Kept from before the press, to tell afterwards whether the window went on to another
        // scene.
        const QString shown = window->sceneView()->boundUUID();
        ASSERT_TRUE(clickTab(window->sceneView()->tabStrip(), 0));
        fixture.settle();
        QPushButton *add = firstRowAdd(window);
        ASSERT_NE(add, nullptr);
        QTest::mouseClick(add, Qt::LeftButton);
        fixture.settle();
        const std::vector<PopoverEditor *> editors = shownEditors();
        ASSERT_EQ(editors.size(), 1u);
        // Takes whatever has the focus, as the writer's keys would. The check that follows fails
        // if the new editor did not take it, since the text would then go elsewhere.
        QWidget *typing = QApplication::focusWidget();
        ASSERT_NE(typing, nullptr);
        ASSERT_TRUE(editors.front()->isAncestorOf(typing));
        QTest::keyClicks(typing, QString::fromLatin1(c.typed));
        // Done is not clicked between the typing and this press, so the press alone has to end the
        // editor and store the text.
        c.press(*window);
        fixture.settle();
        // Exactly one: 0 would mean that the typed text was lost, 2 that it was stored twice.
        EXPECT_EQ(fileValue(path, QStringLiteral("SELECT COUNT(*) FROM tblEntityNote WHERE Note = "
                                                 "'%1' AND DeletedFlag = 0")
                                      .arg(QLatin1String(c.typed))),
                  QStringLiteral("1"));
        EXPECT_TRUE(shownEditors().empty());
        if (c.closes) {
            EXPECT_EQ(project->sections().fullViews->sceneWindow(), nullptr);
        } else {
            // Stepping keeps the same window and changes the scene bound in it. The assertion
            // comes first because the next line uses the pointer.
            ASSERT_EQ(project->sections().fullViews->sceneWindow(), window);
            EXPECT_NE(window->sceneView()->boundUUID(), shown);
        }
    }
}
