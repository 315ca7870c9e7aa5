/*
 * Exercises how the master file is found, created, adopted or given up, with a temporary home and
 * scripted answers in place of a user. The location test calls locate directly; the set-up tests
 * go through runSetup, which drives a whole MasterFileSetup and returns the outcome. Home carries
 * the state between steps: the path stored in its defaults decides where the next locate or run
 * begins, so a test can play one launch after another on the same home.
 */
#include "AppFixture.h"

#include "app/MasterFileLocation.h"
#include "master/MasterData.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// A user's home with its defaults file and default master folder.
struct Home {
    // Members are built in the order declared: defaults and defaultFolder take their paths from
    // folder, and location takes both, so this order must stay.
    TempFolder folder;
    UserDefaults defaults{folder.path(QStringLiteral("config/Quillmark.ini"))};
    QString defaultFolder = folder.path(QStringLiteral("data"));
    MasterFileLocation location{defaults, defaultFolder};

    Home() { defaults.registerDefaults(UserDefaults::applicationDefaults()); }
    QString stored() const { return defaults.stringForKey(UserDefaults::QMK4MasterFilePath); }
    QString chosenFolder(const QString &name) const
    {
        QDir().mkpath(folder.path(name));
        return folder.path(name);
    }
};

// The outcome of one set-up: finished and quit tell which of the two callbacks came, and store
// stays null unless the first one delivered it.
struct SetupRun {
    std::unique_ptr<MasterData> store;
    bool chosenByUser = false;
    bool finished = false;
    bool quit = false;
};

SetupRun runSetup(Home &home, ScriptedFolderChooser &chooser, ScriptedPrompts &prompts)
{
    SetupRun run;
    // Declared after run, so it is destroyed first; its callbacks write to run by reference.
    MasterFileSetup setup(home.location, chooser, prompts);
    setup.setCreationDelay(0);
    setup.start(
        [&run](std::unique_ptr<MasterData> store, bool chosen) {
            run.store = std::move(store);
            run.chosenByUser = chosen;
            run.finished = true;
        },
        [&run] { run.quit = true; });
    spinUntil([&run] { return run.finished || run.quit; });
    return run;
}

// MissingFile stores a path whose folder exists but holds no master file.
enum class Stored { NoLocation, ExistingFile, MissingFile };

struct LocateCase {
    const char *name;
    Stored stored;
    bool defaultFileExists;
    bool found;                 // else the first-run set-up runs
    // When false, the path stored beforehand must survive unchanged.
    bool storesDefaultPath;
};

// In the fourth row the stored path leads to no file but the default one does, so locate must
// return the default path and store it. In the fifth neither file exists: locate returns nothing
// and the stored path stays.
const LocateCase kLocateCases[] = {
    {"first launch", Stored::NoLocation, false, false, true},
    {"defaults reset, file at the default place", Stored::NoLocation, true, true, true},
    {"stored file exists", Stored::ExistingFile, true, true, false},
    {"stored file moved, default file exists", Stored::MissingFile, true, true, true},
    {"stored and default files missing", Stored::MissingFile, false, false, false},
};

} // namespace

TEST(MasterFileLocation, SettlesTheStoredPath)
{
    for (const LocateCase &c : kLocateCases) {
        SCOPED_TRACE(c.name);
        Home home;
        const QString elsewhere = home.chosenFolder(QStringLiteral("elsewhere"));
        const QString storedPath = MasterFileLocation::pathInFolder(elsewhere);
        if (c.stored == Stored::ExistingFile) {
            ASSERT_TRUE(makeMasterFile(storedPath));
        }
        if (c.stored != Stored::NoLocation)
            home.defaults.setObject(storedPath, UserDefaults::QMK4MasterFilePath);
        if (c.defaultFileExists) {
            QDir().mkpath(home.defaultFolder);
            ASSERT_TRUE(makeMasterFile(home.location.defaultPath()));
        }

        const QString found = home.location.locate();
        EXPECT_EQ(!found.isEmpty(), c.found);
        // In the rows without a default file the test does not make this folder, so the code under
        // test must have.
        EXPECT_TRUE(QFileInfo(home.defaultFolder).isDir());
        const QString expected = c.storesDefaultPath ? home.location.defaultPath() : storedPath;
        EXPECT_EQ(home.stored(), expected);
        if (c.found) {
            EXPECT_EQ(found, expected);
        }
    }
}

TEST(MasterFileSetup, FirstRunCreatesTheFileInTheChosenFolder)
{
    Home home;
    const QString folder = home.chosenFolder(QStringLiteral("Writing"));
    ScriptedFolderChooser chooser({folder});
    ScriptedPrompts prompts;
    const SetupRun run = runSetup(home, chooser, prompts);

    ASSERT_TRUE(run.finished);
    ASSERT_NE(run.store, nullptr);
    EXPECT_TRUE(run.chosenByUser);
    EXPECT_EQ(prompts.setUpAlerts, 1);
    EXPECT_EQ(chooser.startFolder, home.defaultFolder);    // the per-user data folder
    EXPECT_EQ(prompts.progressShown, 1);
    EXPECT_EQ(prompts.progressClosed, 1);
    // Spelled out instead of taken from pathInFolder, so that a changed file name fails here.
    const QString path = folder + QStringLiteral("/Quillmark4MasterData.qmkma");
    EXPECT_TRUE(QFileInfo(path).isFile());
    EXPECT_EQ(home.stored(), path);
    EXPECT_EQ(run.store->path(), path);
    // A value in a file nobody has edited shows that the default content was written.
    EXPECT_FALSE(run.store->masterSettingValueForKey(QStringLiteral("QMKShowToolTips")).isEmpty());
}

TEST(MasterFileSetup, AFileInTheChosenFolderIsAdoptedAsItIs)
{
    Home home;
    const QString folder = home.chosenFolder(QStringLiteral("Writing"));
    const QString path = MasterFileLocation::pathInFolder(folder);
    {
        // The saved N marks this file as one already in use. The block ends the earlier store's
        // life before the bytes are read for comparison.
        auto earlier = MasterData::open(path);
        ASSERT_NE(earlier, nullptr);
        ASSERT_TRUE(earlier->saveMasterSettingValue(QStringLiteral("N"), QStringLiteral("QMKShowToolTips")));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    ScriptedFolderChooser chooser({folder});
    ScriptedPrompts prompts;
    SetupRun run = runSetup(home, chooser, prompts);
    ASSERT_NE(run.store, nullptr);
    EXPECT_EQ(run.store->masterSettingValueForKey(QStringLiteral("QMKShowToolTips")),
              QStringLiteral("N"));
    // Release the store first, so that anything written on closing would show up in the
    // comparison.
    run.store.reset();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST(MasterFileSetup, CancelQuitsAndAsksAgainNextLaunch)
{
    Home home;
    ScriptedFolderChooser chooser({QString()});
    ScriptedPrompts prompts;
    const SetupRun run = runSetup(home, chooser, prompts);
    EXPECT_TRUE(run.quit);
    EXPECT_FALSE(run.finished);
    EXPECT_EQ(prompts.progressShown, 0);
    // Cancelling leaves the default path stored although no file is there, so the next locate
    // comes back empty and the set-up asks again.
    EXPECT_EQ(home.stored(), home.location.defaultPath());
    EXPECT_TRUE(home.location.locate().isEmpty());
}

TEST(MasterFileSetup, AFileThatCannotBeOpenedIsNamedAndAnotherPlaceChosen)
{
    Home home;
    const QString broken = MasterFileLocation::pathInFolder(home.chosenFolder(QStringLiteral("broken")));
    QFile garbage(broken);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    // The file exists, so locate accepts it and the fault appears only on opening. That is why the
    // failure prompt is expected and the first-run alert is not.
    garbage.write("this is no database at all, just some text in place of one");
    garbage.close();
    home.defaults.setObject(broken, UserDefaults::QMK4MasterFilePath);

    const QString other = home.chosenFolder(QStringLiteral("other"));
    ScriptedFolderChooser chooser({other});
    ScriptedPrompts prompts;
    const SetupRun run = runSetup(home, chooser, prompts);
    EXPECT_EQ(prompts.failedPaths, QStringList({broken}));
    EXPECT_EQ(prompts.setUpAlerts, 0);
    ASSERT_NE(run.store, nullptr);
    EXPECT_EQ(home.stored(), MasterFileLocation::pathInFolder(other));
    EXPECT_TRUE(QFileInfo(broken).isFile());    // the unreadable file is left alone

    // Quitting from the same alert ends the set-up without master data.
    home.defaults.setObject(broken, UserDefaults::QMK4MasterFilePath);
    prompts.chooseAnotherAfterFailure = false;
    const SetupRun quitting = runSetup(home, chooser, prompts);
    EXPECT_TRUE(quitting.quit);
    EXPECT_EQ(quitting.store, nullptr);
}
