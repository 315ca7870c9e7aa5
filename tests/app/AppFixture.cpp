/*
 * Answers the questions of a launch without a user and prepares the files the application tests
 * start from. The scripted chooser and prompts record each question before they invoke its
 * callback, and they invoke it before returning, so nothing waits for input.
 */
#include "AppFixture.h"

#include "app/AppDelegate.h"
#include "core/ChangeContext.h"
#include "core/DateHelpers.h"
#include "master/MasterData.h"
#include "master/MasterRecentlyOpenedFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

void ScriptedFolderChooser::chooseFolder(const QString &start,
                                         std::function<void(const QString &)> chosen)
{
    ++calls;
    startFolder = start;
    // Answers are used up in order: with one folder in the script, the first call gets it and the
    // second gets the empty text, so an extra question counts as cancelled.
    chosen(m_answers.isEmpty() ? QString() : m_answers.takeFirst());
}

void ScriptedPrompts::showSetUpAlert(std::function<void()> done)
{
    ++setUpAlerts;
    done();
}

void ScriptedPrompts::showOpenFailure(const QString &path, const QString &,
                                      std::function<void(bool)> answered)
{
    failedPaths << path;
    answered(chooseAnotherAfterFailure);
}

bool makeMasterFile(const QString &path)
{
    return MasterData::open(path) != nullptr;
}

void addRecentFile(MasterData &store, const QString &path, int hour, bool pinned)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    MasterRecentlyOpenedFile entry;
    entry.setFilePath(path);
    entry.setTitle(QFileInfo(path).completeBaseName());
    // hour must be 0 to 23; QTime is invalid outside that range.
    entry.setLastOpenedUTCDateTime(DateHelpers::stringForTransportingFromUTCDate(
        QDateTime(QDate(2024, 1, 2), QTime(hour, 0), QTimeZone::utc())));
    entry.setPinnedFlag(pinned ? 1 : 0);
    ChangeContext none;
    entry.insertIntoDatabase(store, true, none);
}

void launchWithoutDelays(AppDelegate &app, const QString &home)
{
    app.setDefaultMasterFolder(QDir(home).filePath(QStringLiteral("data")));
    // An empty script cancels any folder question the launch might still ask.
    app.setFolderChooser(std::make_unique<ScriptedFolderChooser>(QStringList()));
    app.setSetupPrompts(std::make_unique<ScriptedPrompts>());
    app.setQuitHandler([] {});
    app.setStartPageDelay(-1);
    app.applicationDidFinishLaunching();
}
