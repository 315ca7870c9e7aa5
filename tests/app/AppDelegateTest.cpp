/*
 * Launches AppDelegate in temporary folders and checks the master file, start page and menus that
 * result. Most tests use Launch, which fills a master file, stores its path in the user defaults,
 * and gives the app scripted choosers and prompts before applicationDidFinishLaunching() runs. The
 * tests then read the menus as text or trigger their actions, and look at what reached the Opener
 * or the master settings. The last test sets the app up by hand, with no stored path, to follow a
 * first run.
 */
#include "AppFixture.h"

#include "app/AppDelegate.h"
#include "app/MasterFileLocation.h"
#include "app/MenuRegistry.h"
#include "app/OpenProjectOptionsViewController.h"
#include "app/ProjectWindowOpener.h"
#include "app/StartPageWindow.h"
#include "master/MasterData.h"
#include "master/RecentProjectLists.h"
#include "platform/UserDefaults.h"

#include <QAction>
#include <QFile>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

// Records what the menus ask for instead of opening windows. The app is given a plain pointer to
// it, so a test must take it back with setProjectWindowOpener(nullptr) before the opener is
// destroyed.
struct Opener : ProjectWindowOpener {
    void newProject(ProjectKind kind) override { kinds.push_back(kind); }
    void chooseProjectToOpen() override {}
    void openProject(const QString &path) override { paths << path; }
    bool hasOpenProject() const override { return false; }
    std::vector<ProjectKind> kinds;
    QStringList paths;
};

// A launch with a master file already at its stored place.
struct Launch {
    // The order of the members matters: masterPath is built from home, and home, destroyed last,
    // outlives the app whose files lie in it.
    TempFolder home;
    QString masterPath = home.path(QStringLiteral("Quillmark4MasterData.qmkma"));
    std::unique_ptr<AppDelegate> app;
    bool quit = false;

    // An empty content function leaves the master file as MasterData::open() made it. The quit
    // handler captures this, so a Launch must stay where it was built.
    explicit Launch(const std::function<void(MasterData &)> &content = {},
                    bool openingFromURL = false)
    {
        {
            // The inner block closes this store before the app opens the same file, so the launch
            // reads finished content.
            auto store = MasterData::open(masterPath);
            if (content)
                content(*store);
        }
        auto defaults = std::make_unique<UserDefaults>(home.path(QStringLiteral("d.ini")));
        // Must be stored before the defaults are moved into the app; this path is what makes the
        // launch use the prepared file instead of asking for a folder.
        defaults->setObject(masterPath, UserDefaults::QMK4MasterFilePath);
        app = std::make_unique<AppDelegate>(std::move(defaults));
        app->setDefaultMasterFolder(home.path(QStringLiteral("data")));
        app->setFolderChooser(std::make_unique<ScriptedFolderChooser>(QStringList()));
        app->setSetupPrompts(std::make_unique<ScriptedPrompts>());
        app->setQuitHandler([this] { quit = true; });
        // With -1 the start page is already there when the launch call returns, so the tests read
        // startPageWindow() without spinning the event loop.
        app->setStartPageDelay(-1);
        app->setOpeningFromURL(openingFromURL);
        // Comes last, because the launch uses the settings made above.
        app->applicationDidFinishLaunching();
    }
    QString file(const QString &title) const { return home.path(title + QStringLiteral(".qmkiv")); }
    // Writes each item as its state, tag and text: "0 Eleven" is enabled with tag 0, "(disabled) -
    // No Favorites" is disabled and has no tag. One comparison of lists thus covers order, tags,
    // titles and state.
    QStringList items(MenuItem submenu) const
    {
        QStringList titles;
        for (QAction *item : app->menus().submenu(submenu)->actions())
            titles << QStringLiteral("%1%2 %3")
                          .arg(item->isEnabled() ? "" : "(disabled) ")
                          .arg(item->data().isValid() ? item->data().toString() : "-")
                          .arg(item->text());
        return titles;
    }
};

} // namespace

TEST(AppDelegate, LaunchOpensTheStoredFileAndTheStartPage)
{
    Launch launch;
    ASSERT_NE(launch.app->masterData(), nullptr);
    EXPECT_EQ(launch.app->masterData()->path(), launch.masterPath);
    ASSERT_NE(launch.app->startPageWindow(), nullptr);
    EXPECT_TRUE(launch.app->startPageWindow()->isVisible());
    EXPECT_FALSE(launch.quit);
    // The defaults held just the master path before the launch, so the identifier must have been
    // stored by the launch.
    EXPECT_FALSE(launch.app->userDefaults().stringForKey(UserDefaults::QMKAppUsageUUID).isEmpty());
    // Without a project window the project items stay disabled.
    EXPECT_FALSE(launch.app->menus().action(MenuItem::mnuFNewMovie)->isEnabled());
    EXPECT_FALSE(launch.app->menus().action(MenuItem::mnuFOpen)->isEnabled());
    EXPECT_TRUE(launch.app->menus().action(MenuItem::mnuFFavorites)->isEnabled());
    EXPECT_TRUE(launch.app->menus().action(MenuItem::mnuQuit)->isEnabled());
    EXPECT_EQ(launch.app->menus().action(MenuItem::menuLogInLogOut)->text(),
              QStringLiteral("Log In"));
    EXPECT_FALSE(launch.app->menus().action(MenuItem::menuProjects)->isVisible());
}

TEST(AppDelegate, AProjectOpenedAtLaunchTakesThePlaceOfTheStartPage)
{
    // The master file is opened as usual; the flag just keeps the start page from appearing.
    Launch launch({}, true);
    ASSERT_NE(launch.app->masterData(), nullptr);
    EXPECT_EQ(launch.app->startPageWindow(), nullptr);
}

TEST(AppDelegate, EmptyRecentMenusHoldOnlyTheirStandIns)
{
    Launch launch;
    EXPECT_EQ(launch.items(MenuItem::mnuFFavorites), QStringList({"(disabled) - No Favorites"}));
    EXPECT_EQ(launch.items(MenuItem::mnuFOpenRecent), QStringList({"- Clear List"}));
    EXPECT_EQ(launch.app->menus().action(MenuItem::mnuFFNoFavorites), nullptr);
}

TEST(AppDelegate, RecentMenusListNewestFirstAndOpenByTag)
{
    TempFolder files;
    // The files are added out of order, so the order of insertion cannot pass for newest first.
    // The numbers 9, 10 and 11 also tell numeric order from text order, in which "9" would come
    // before "11". Draft is no favourite and so goes to the other menu, where tags start at 0
    // again.
    Launch launch([&files](MasterData &store) {
        addRecentFile(store, files.path(QStringLiteral("Nine.qmkiv")), 9, true);
        addRecentFile(store, files.path(QStringLiteral("Eleven.qmkiv")), 11, true);
        addRecentFile(store, files.path(QStringLiteral("Ten.qmkiv")), 10, true);
        addRecentFile(store, files.path(QStringLiteral("Draft.qmkiv")), 8, false);
    });
    EXPECT_EQ(launch.items(MenuItem::mnuFFavorites), QStringList({"0 Eleven", "1 Ten", "2 Nine"}));
    EXPECT_EQ(launch.items(MenuItem::mnuFOpenRecent), QStringList({"0 Draft", "- Clear List"}));

    Opener opener;
    // Setting an opener is enough to enable the new-project items, even though hasOpenProject()
    // answers false.
    launch.app->setProjectWindowOpener(&opener);
    EXPECT_TRUE(launch.app->menus().action(MenuItem::mnuFNewNovelByChapter)->isEnabled());
    launch.app->menus().action(MenuItem::mnuFNewNovelByChapter)->trigger();
    ASSERT_EQ(opener.kinds.size(), 1u);
    EXPECT_EQ(opener.kinds.front(), (ProjectKind{4, 3}));

    // The first item is Eleven, the newest, so its tag 0 must lead to that path.
    launch.app->menus().submenu(MenuItem::mnuFFavorites)->actions().at(0)->trigger();
    launch.app->openRecentProject(7);      // a stale tag opens nothing
    EXPECT_EQ(opener.paths, QStringList({files.path(QStringLiteral("Eleven.qmkiv"))}));
    // The opener is declared after launch and so destroyed before it; without this the app would
    // be left with a dangling pointer.
    launch.app->setProjectWindowOpener(nullptr);
}

TEST(AppDelegate, ClearListKeepsFavouritesAndReloadsTheStartPage)
{
    TempFolder files;
    // The favourite is the older of the two, so it must survive by its flag and not by its age.
    Launch launch([&files](MasterData &store) {
        addRecentFile(store, files.path(QStringLiteral("Favourite.qmkiv")), 9, true);
        addRecentFile(store, files.path(QStringLiteral("Draft.qmkiv")), 10, false);
    });
    // Kept across the clearing on purpose: the open page itself must drop from two rows to one,
    // not be replaced by another page.
    OpenProjectOptionsViewController *page = launch.app->startPageWindow()->startPage();
    ASSERT_EQ(page->rows().size(), 2u);
    launch.app->clearRecentList();
    EXPECT_EQ(launch.items(MenuItem::mnuFOpenRecent), QStringList({"- Clear List"}));
    EXPECT_EQ(launch.items(MenuItem::mnuFFavorites), QStringList({"0 Favourite"}));
    EXPECT_EQ(page->rows().size(), 1u);
}

TEST(AppDelegate, RecordingAnEleventhRecentFileRebuildsTheMenus)
{
    TempFolder files;
    // File0 is the oldest and File9 the newest, so the full menu runs from "0 File9" to "9 File0",
    // and Clear List makes it 11 items.
    Launch launch([&files](MasterData &store) {
        for (int i = 0; i < 10; ++i)
            addRecentFile(store, files.path(QStringLiteral("File%1.qmkiv").arg(i)), i, false);
    });
    ASSERT_EQ(launch.items(MenuItem::mnuFOpenRecent).size(), 11);
    // Unlike the ten recorded above, which are mere paths, this file is created on disk before it
    // is reported as opened.
    QFile extra(files.path(QStringLiteral("New.qmkiv")));
    extra.open(QIODevice::WriteOnly);
    launch.app->addFileToRecentlyOpened(extra.fileName());
    const QStringList items = launch.items(MenuItem::mnuFOpenRecent);
    // Still ten files and Clear List: New takes tag 0, the others move down one, File1 ends at tag
    // 9 and File0 drops out.
    ASSERT_EQ(items.size(), 11);
    EXPECT_EQ(items.front(), QStringLiteral("0 New"));
    EXPECT_FALSE(items.contains(QStringLiteral("9 File0")));
}

TEST(AppDelegate, CheckItemsFollowTheMasterSettings)
{
    // The value comes first and the key second. Both "Y" and "1" count as on.
    Launch launch([](MasterData &store) {
        store.saveMasterSettingValue(QStringLiteral("Y"), QStringLiteral("QMKSCBusinessIncludeRelationshipShips"));
        store.saveMasterSettingValue(QStringLiteral("1"), QStringLiteral("QMKOptionalSceneCardsDebate"));
        store.saveMasterSettingValue(QStringLiteral("N"), QStringLiteral("QMKShowToolTips"));
    });
    MenuRegistry &menus = launch.app->menus();
    EXPECT_TRUE(menus.action(MenuItem::mnuPSABusinessIncludeRelationships)->isChecked());
    EXPECT_TRUE(menus.action(MenuItem::mnuQMKGPSOCDebate)->isChecked());
    QAction *toolTips = menus.action(MenuItem::mnuQMKGPShowToolTips);
    EXPECT_FALSE(toolTips->isChecked());
    ASSERT_TRUE(toolTips->isEnabled());
    // Triggering turns the mark on and writes it through to the master file, where "N" becomes
    // "Y".
    toolTips->trigger();
    EXPECT_EQ(launch.app->masterData()->masterSettingValueForKey(QStringLiteral("QMKShowToolTips")),
              QStringLiteral("Y"));
    // Project settings wait for a project window.
    EXPECT_FALSE(menus.action(MenuItem::mnuQMKPPSSyncBeatCards)->isEnabled());
}

TEST(AppDelegate, CheckItemsKeepTheirMarksWhenTheSettingsCannotBeRead)
{
    // Starts from a checked item, since a mark wrongly cleared by the failed read would not show
    // on an unchecked one.
    Launch launch([](MasterData &store) {
        store.saveMasterSettingValue(QStringLiteral("Y"), QStringLiteral("QMKShowToolTips"));
    });
    QAction *toolTips = launch.app->menus().action(MenuItem::mnuQMKGPShowToolTips);
    ASSERT_TRUE(toolTips->isChecked());
    // Renaming the table makes the next read of the settings fail while the database stays open.
    ASSERT_TRUE(launch.app->masterData()->database().run(
        QStringLiteral("ALTER TABLE tblMasterSetting RENAME TO tblMasterSettingElsewhere")));
    // Begins after the launch, so the message looked for comes from the call below.
    LogCapture log;
    EXPECT_FALSE(launch.app->globalPreferences_ConfigureMenus());
    // Unreadable is not "off".
    EXPECT_TRUE(toolTips->isChecked());
    EXPECT_TRUE(log.contains(QStringLiteral("could not be read")));
}

TEST(AppDelegate, MaxSortOrderTakesOnlySortedMasterTableNames)
{
    Launch launch;
    const std::optional<qint64> acts =
        launch.app->maxSortOrderForMasterTable(QStringLiteral("tblMasterAct"));
    ASSERT_TRUE(acts);
    EXPECT_GT(*acts, 0);
    // SQL cannot bind a table name as a value, so the name has to be matched before it goes into a
    // query. The list tries a name with a second statement, an existing table that is not a master
    // table, a master table that is refused, a wrong case and an empty name. SQLite ignores case
    // in table names, so refusing "tblmasteract" shows that the match is exact.
    for (const char *name : {"tblMasterAct; DROP TABLE tblMasterAct", "sqlite_master",
                             "tblMasterSetting", "tblmasteract", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(launch.app->maxSortOrderForMasterTable(QLatin1String(name)));
    }
    // Asked again to show that the refused names changed nothing: had the first one been run, the
    // table would be gone.
    EXPECT_EQ(launch.app->maxSortOrderForMasterTable(QStringLiteral("tblMasterAct")), acts);
    // A table whose rows cannot be read says so rather than 0.
    ASSERT_TRUE(launch.app->masterData()->database().run(
        QStringLiteral("ALTER TABLE tblMasterNoteType RENAME TO tblMasterNoteTypeElsewhere")));
    EXPECT_FALSE(launch.app->maxSortOrderForMasterTable(QStringLiteral("tblMasterNoteType")));
}

// No master path is stored here, so the launch asks the folder chooser, whose one scripted answer
// is the folder created first.
TEST(AppDelegate, FirstRunOpensTheStartPageAtOnce)
{
    TempFolder home;
    QDir().mkpath(home.path(QStringLiteral("chosen")));
    auto defaults = std::make_unique<UserDefaults>(home.path(QStringLiteral("d.ini")));
    AppDelegate app(std::move(defaults));
    app.setDefaultMasterFolder(home.path(QStringLiteral("data")));
    app.setFolderChooser(std::make_unique<ScriptedFolderChooser>(QStringList({home.path(QStringLiteral("chosen"))})));
    app.setSetupPrompts(std::make_unique<ScriptedPrompts>());
    app.setCreationDelay(0);
    app.setOpeningFromURL(true);        // a project asked for at launch does not stop it
    app.applicationDidFinishLaunching();
    // Even with a creation delay of 0 the test has to run events before the start page is there.
    ASSERT_TRUE(spinUntil([&app] { return app.startPageWindow() != nullptr; }));
    // The file lies in the chosen folder, not in the default "data" folder, and has the standard
    // name.
    EXPECT_EQ(app.masterData()->path(),
              home.path(QStringLiteral("chosen/Quillmark4MasterData.qmkma")));
}
