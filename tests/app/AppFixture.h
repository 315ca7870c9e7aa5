#pragma once

#include "TestSupport.h"

#include "app/MasterFileSetup.h"

#include <QStringList>

#include <functional>
#include <optional>

// A folder chooser that answers from a script: each call takes the next folder
// (the empty text cancels).
class ScriptedFolderChooser final : public FolderChooser
{
public:
    explicit ScriptedFolderChooser(QStringList answers) : m_answers(std::move(answers)) {}
    void chooseFolder(const QString &startFolder,
                      std::function<void(const QString &)> chosen) override;
    int calls = 0;
    QString startFolder;

private:
    QStringList m_answers;
};

// Prompts that record what was shown and answer at once.
class ScriptedPrompts final : public MasterSetupPrompts
{
public:
    void showSetUpAlert(std::function<void()> done) override;
    void showOpenFailure(const QString &path, const QString &reason,
                         std::function<void(bool)> answered) override;
    void showProgress() override { ++progressShown; }
    void closeProgress() override { ++progressClosed; }

    bool chooseAnotherAfterFailure = true;
    int setUpAlerts = 0;
    int progressShown = 0;
    int progressClosed = 0;
    QStringList failedPaths;
};

class AppDelegate;
class MasterData;

// Launches app as start-up does, with no first-run questions asked, the master folder under
// home and the start page shown within the launch itself; quitting does nothing.
void launchWithoutDelays(AppDelegate &app, const QString &home);

// Writes a master data file with its default content at path.
bool makeMasterFile(const QString &path);

// Makes an empty file at path and records it in the store as opened on
// 2 January 2024 at hour (UTC), as a favourite or another recent project.
void addRecentFile(MasterData &store, const QString &path, int hour, bool pinned);
