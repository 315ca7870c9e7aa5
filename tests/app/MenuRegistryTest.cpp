/*
 * Tests the registry of menu items from two sides. The first tests compare its static table with
 * the actions built from it: names, titles, shortcuts, list tags and settings. The later ones
 * exercise a live registry, where a command looks for an answer in the responder's chain of tables
 * and then among the commands set on the registry itself, where menu bars share actions, and where
 * a run-time submenu can be swapped. Each test builds its own MenuRegistry, so no command or
 * responder carries over.
 */
#include "AppFixture.h"

#include "app/MenuRegistry.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

namespace {

// Whether item lies inside the submenu that head heads, at any depth.
bool isInside(MenuItem item, MenuItem head)
{
    // The walk starts at the parent, so an item is not inside itself, and it ends at an item that
    // has no parent.
    for (auto parent = MenuRegistry::info(item).parent; parent;
         parent = MenuRegistry::info(*parent).parent) {
        if (*parent == head)
            return true;
    }
    return false;
}

} // namespace

TEST(MenuRegistry, HoldsEveryOutletOnce)
{
    const QStringList names = MenuRegistry::outletNames();
    EXPECT_EQ(names.size(), 253);
    // The set drops repeats, so equal sizes mean that no name occurs twice.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
    for (const char *name : {"mnuFile", "mnuQMKGPSOCSetup", "mnuSBSDeleteCurrentBeatSheet",
                             "mnuSTPPSWritingStyle", "mnuFFNoFavorites", "mnuHCheckForUpdates"})
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name;

    // Each action carries its outlet name and the string table's title for it.
    MenuRegistry menus;
    for (const MenuRegistry::ItemInfo &item : MenuRegistry::items()) {
        const QAction *action = menus.action(item.item);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->objectName(), QLatin1String(MenuItems::outletName(item.item)));
        // Separators are left out of the title check only; they still need an action and an object
        // name.
        if (item.kind != MenuRegistry::Kind::Separator) {
            EXPECT_EQ(action->text(),
                      localizedString(QLatin1String(MenuItems::titleKey(item.item))));
        }
    }
    // A literal title, because the comparison above would also hold if both sides gave back the
    // bare key.
    EXPECT_EQ(menus.action(MenuItem::mnuQMKGlobalPreferences)->text(), "Global Preferences");
    EXPECT_EQ(menus.submenu(MenuItem::mnuFile)->objectName(), "mnuFile");
    EXPECT_EQ(menus.action(MenuItem::mnuFOpen)->shortcut(), QKeySequence(QKeySequence::Open));
    EXPECT_EQ(menus.action(MenuItem::mnuEUndo)->shortcut(), QKeySequence(QKeySequence::Undo));
    EXPECT_TRUE(menus.action(MenuItem::mnuFNewMovie)->shortcut().isEmpty());
}

TEST(MenuRegistry, ListItemsCarryTheirListTypes)
{
    using enum MenuItem;
    // The global and the project item of a pair share one tag, so a row such as 9 checks the
    // payoffs list on both sides.
    const struct {
        MenuItem global;
        MenuItem project;
        int tag;
    } cases[] = {
        {mnuQMKGCharacterTypes, mnuQMKPCharacterTypes, 1},
        {mnuQMKGRelationshipTypes, mnuQMKPRelationshipTypes, 2},
        {mnuQMKGEFTCharacters, mnuQMKPEFTCharacters, 4},
        {mnuQMKGEFTPayoffs, mnuQMKPEFTPayoffs, 9},
        {mnuQMKGTTCharacters, mnuQMKPTTCharacters, 10},
        {mnuQMKGTTPayoffs, mnuQMKPTTPayoffs, 15},
        {mnuQMKGENTBeats, mnuQMKPENTBeats, 16},
        {mnuQMKGENTThings, mnuQMKPENTThings, 20},
        {mnuQMKGENTRelationships, mnuQMKPENTRelationships, 21},
        {mnuQMKGENTPayoffs, mnuQMKPENTPayoffs, 23},
        {mnuQMKGEATBeats, mnuQMKPEATBeats, 24},
        {mnuQMKGEATThings, mnuQMKPEATThings, 28},
        {mnuQMKGEATRelationships, mnuQMKPEATRelationships, 29},
        {mnuQMKGEATPayoffs, mnuQMKPEATPayoffs, 31},
        {mnuQMKGActs, mnuQMKPActs, 32},
        {mnuQMKGSceneCardColorCodes, mnuQMKPSceneCardColorCodes, 33},
        {mnuQMKGSequenceTypes, mnuQMKPSequenceTypes, 34},
        {mnuQMKGLabelTypes, mnuQMKPLabelTypes, 35},
        {mnuQMKGNoteTypes, mnuQMKPNoteTypes, 36},
        {mnuQMKGAttachmentTypes, mnuQMKPAttachmentTypes, 37},
        {mnuQMKGRMTCharacters, mnuQMKPRMTCharacters, 38},
        {mnuQMKGRMTLocations, mnuQMKPRMTLocations, 39},
        {mnuQMKGRMTThings, mnuQMKPRMTThings, 40},
    };
    MenuRegistry menus;
    for (const auto &c : cases) {
        for (MenuItem item : {c.global, c.project}) {
            SCOPED_TRACE(MenuItems::outletName(item));
            EXPECT_EQ(MenuRegistry::info(item).kind, MenuRegistry::Kind::List);
            // The action carries the tag as its data, so a handler can tell from the action alone
            // which list was asked for.
            EXPECT_EQ(menus.action(item)->data().toInt(), c.tag);
        }
    }
    // Each side has one item per list type 1, 2 and 4 to 40; type 3 names no list.
    QList<int> global;
    QList<int> project;
    for (const MenuRegistry::ItemInfo &item : MenuRegistry::items()) {
        if (item.kind != MenuRegistry::Kind::List)
            continue;
        // The side is found by walking up the parents, so a list item counts even when it sits in
        // a nested group. One under neither heading fails the test.
        if (isInside(item.item, mnuQMKGlobalPreferences))
            global << item.tag;
        else if (isInside(item.item, mnuQMKProjectPreferences))
            project << item.tag;
        else
            ADD_FAILURE() << MenuItems::outletName(item.item) << " outside the preferences";
    }
    // Sorting takes menu order out of the comparison. Both sides must then equal the 39 expected
    // tags, two plus the 37 from 4 to 40, so a gap or a repeat fails.
    std::sort(global.begin(), global.end());
    std::sort(project.begin(), project.end());
    QList<int> expected = {1, 2};
    for (int tag = 4; tag <= 40; ++tag)
        expected << tag;
    EXPECT_EQ(global, expected);
    EXPECT_EQ(project, expected);
    // The groups carry no list.
    EXPECT_EQ(MenuRegistry::info(mnuQMKGEntityFactTypes).kind, MenuRegistry::Kind::Group);
}

TEST(MenuRegistry, CheckItemsNameTheirMasterSettings)
{
    const struct {
        MenuItem item;
        const char *key;
        // Some settings count as checked at 1 and others at Y, so the registry keeps the value for
        // each item.
        const char *value;
    } cases[] = {
        {MenuItem::mnuQMKGPSSyncBeatCards, "QMKSyncBeatSceneCardsFlag", "1"},
        {MenuItem::mnuQMKGPSOCFinale, "QMKOptionalSceneCardsFivePointFinale", "1"},
        {MenuItem::mnuQMKGPShowToolTips, "QMKShowToolTips", "Y"},
        {MenuItem::mnuPSABusinessIncludeRelationships, "QMKSCBusinessIncludeRelationshipShips",
         "Y"},
        {MenuItem::mnuPBABSIncludeNotes, "QMKBeatSheetsIncludeNotes", "Y"},
        {MenuItem::mnuQMKPPSSyncBeatCards, "", ""},     // the project's setting, not the master's
    };
    MenuRegistry menus;
    for (const auto &c : cases) {
        SCOPED_TRACE(MenuItems::outletName(c.item));
        const MenuRegistry::ItemInfo &info = MenuRegistry::info(c.item);
        EXPECT_EQ(info.kind, MenuRegistry::Kind::Check);
        EXPECT_TRUE(menus.action(c.item)->isCheckable());
        EXPECT_STREQ(info.settingKey, c.key);
        EXPECT_STREQ(info.checkedValue, c.value);
    }
}

namespace {

// A key window with a focused section and a document, each with its own table.
struct Window : MenuResponder {
    std::vector<const MenuAnswers *> menuAnswerChain() const override
    {
        // The order is the priority: the section is asked first. The pointers lead to members, so
        // the window must outlive its time as responder.
        return {&section, &document};
    }
    MenuAnswers section;
    MenuAnswers document;
};

} // namespace

TEST(MenuRegistry, TheFocusedSectionAnswersBeforeTheDocumentAndTheDocumentBeforeTheApplication)
{
    MenuRegistry menus;
    QStringList performed;
    // Builds a command that logs its owner and the item's object name, so the log shows which
    // table answered as well as what was asked.
    const auto recording = [&performed](const char *who) {
        return [&performed, who](QAction *item) {
            performed << QStringLiteral("%1 %2").arg(QLatin1String(who), item->objectName());
        };
    };
    bool zoomInSection = false;
    Window window;
    window.section.add(MenuItem::mnuFClose, {}, recording("section"));
    // The condition reads zoomInSection by reference, so flipping the variable later changes the
    // answer without a new entry.
    window.section.add(MenuItem::mnuVZoom, [&zoomInSection] { return zoomInSection; },
                       recording("section"));
    window.document.add(MenuItem::mnuFClose, {}, recording("document"));
    window.document.add(MenuItem::mnuFSaveAs, {}, recording("document"));
    // This entry has no condition and would enable Zoom if the search went on past the section.
    // Zoom staying disabled shows that a refusal by the section is final.
    window.document.add(MenuItem::mnuVZoom, {}, recording("document"));
    menus.setCommand(MenuItem::mnuFSaveAs, recording("application"));
    menus.setCommand(MenuItem::mnuQuit, recording("application"));

    QAction *close = menus.action(MenuItem::mnuFClose);
    QAction *open = menus.action(MenuItem::mnuFOpen);
    QAction *zoom = menus.action(MenuItem::mnuVZoom);
    QAction *quit = menus.action(MenuItem::mnuQuit);
    EXPECT_FALSE(close->isEnabled());                   // no window answers yet
    EXPECT_TRUE(quit->isEnabled());

    menus.setResponder(&window);
    EXPECT_TRUE(close->isEnabled());
    EXPECT_FALSE(open->isEnabled());                    // nobody answers it
    EXPECT_FALSE(zoom->isEnabled());                    // the first table to answer decides
    close->trigger();
    menus.perform(MenuItem::mnuFSaveAs);
    quit->trigger();
    // Neither call may add to the log: nobody answers Open, and the section refuses Zoom, so
    // perform must respect both.
    menus.perform(MenuItem::mnuFOpen);
    menus.perform(MenuItem::mnuVZoom);
    EXPECT_EQ(performed, QStringList({"section mnuFClose", "document mnuFSaveAs",
                                      "application mnuQuit"}));

    zoomInSection = true;
    // The action holds its enabled state from the last validation, so the new flag value counts
    // only after another one. Emitting the signal does what opening the View menu would.
    emit menus.submenu(MenuItem::mnuView)->aboutToShow();   // validation before showing
    EXPECT_TRUE(zoom->isEnabled());
    performed.clear();
    zoom->trigger();
    EXPECT_EQ(performed, QStringList({"section mnuVZoom"}));

    // Without a key window the application's commands still answer.
    menus.setResponder(nullptr);
    EXPECT_FALSE(close->isEnabled());
    // With the document out of reach, the application's own Save As command, hidden behind it
    // until now, takes over.
    EXPECT_TRUE(menus.validateItem(MenuItem::mnuFSaveAs));
    performed.clear();
    menus.perform(MenuItem::mnuFSaveAs);
    EXPECT_EQ(performed, QStringList({"application mnuFSaveAs"}));
}

TEST(MenuRegistry, ACommandMayDropTheTableThatAnsweredIt)
{
    MenuRegistry menus;
    struct Owner : MenuResponder {
        std::vector<const MenuAnswers *> menuAnswerChain() const override
        {
            // Once the table is gone the chain is empty, so the registry never gets a null entry
            // from here.
            return answers ? std::vector<const MenuAnswers *>{answers.get()}
                           : std::vector<const MenuAnswers *>{};
        }
        std::unique_ptr<MenuAnswers> answers = std::make_unique<MenuAnswers>();
    } owner;
    int closes = 0;
    // The handler is stored in the table it destroys, and it still uses its captures afterwards.
    // The registry must therefore keep the handler alive until the call returns, and must not
    // touch the table again.
    owner.answers->add(MenuItem::mnuFClose, {}, [&owner, &closes](QAction *) {
        owner.answers.reset();          // the project goes, and its answers with it
        ++closes;
    });
    menus.setResponder(&owner);
    menus.perform(MenuItem::mnuFClose);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(menus.validateItem(MenuItem::mnuFClose));
    // owner is declared after menus and so is destroyed first; clear the responder while it still
    // exists.
    menus.setResponder(nullptr);
}

TEST(MenuRegistry, EveryMenuBarSharesTheSameItems)
{
    MenuRegistry menus;
    QMenuBar first;
    QMenuBar second;
    menus.installMenuBar(&first);
    menus.installMenuBar(&second);
    ASSERT_EQ(first.actions().size(), 8);
    // The lists hold pointers, so equality means the same action objects, not equal copies. A
    // change of state then shows in both bars.
    EXPECT_EQ(first.actions(), second.actions());
    EXPECT_EQ(first.actions().at(1), menus.action(MenuItem::mnuFile));
    QMenu *file = menus.submenu(MenuItem::mnuFile);
    EXPECT_TRUE(file->actions().contains(menus.action(MenuItem::mnuFNewMovie)));
}

TEST(MenuRegistry, AReplacedSubmenuReleasesItsOldItems)
{
    MenuRegistry menus;
    // A QPointer turns null when its object is deleted, which lets the test watch the old item's
    // end.
    QPointer<QAction> noFavorites = menus.action(MenuItem::mnuFFNoFavorites);
    ASSERT_NE(noFavorites, nullptr);
    auto owned = std::make_unique<QMenu>();
    // Keep a plain pointer for the checks below, since ownership moves into the registry.
    QMenu *rebuilt = owned.get();
    rebuilt->addAction(QStringLiteral("Draft"));
    menus.replaceSubmenu(MenuItem::mnuFFavorites, std::move(owned));
    // The registry must forget the old item at once, even if the object itself lives on until
    // deferred deletions are delivered.
    EXPECT_EQ(menus.action(MenuItem::mnuFFNoFavorites), nullptr);
    EXPECT_EQ(menus.action(MenuItem::mnuFFavorites)->menu(), rebuilt);
    EXPECT_EQ(menus.submenu(MenuItem::mnuFFavorites), rebuilt);
    EXPECT_EQ(rebuilt->objectName(), "mnuFFavorites");
    // No event loop runs here, so deferred deletions have to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(noFavorites.isNull());
    // A released item answers nothing.
    menus.setCommand(MenuItem::mnuFFNoFavorites, [](QAction *) { ADD_FAILURE(); });
    menus.perform(MenuItem::mnuFFNoFavorites);

    // Only run-time submenus are replaced.
    auto refusedMenu = std::make_unique<QMenu>();
    // The registry takes ownership even when it refuses, so the menu must already be deleted when
    // the call returns, and the File menu must remain.
    QPointer<QMenu> refused = refusedMenu.get();
    menus.replaceSubmenu(MenuItem::mnuFile, std::move(refusedMenu));
    EXPECT_TRUE(refused.isNull());
    EXPECT_NE(menus.submenu(MenuItem::mnuFile), nullptr);
}
