#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class MasterData;
class MasterFileLocation;

// Asks the user for a folder. chosen runs once, with the folder, or with the
// empty text when the user cancelled. It may run before chooseFolder returns.
class FolderChooser
{
public:
    virtual ~FolderChooser() = default;
    virtual void chooseFolder(const QString &startFolder,
                              std::function<void(const QString &folder)> chosen) = 0;
};

// What the set-up shows the user besides the folder chooser.
class MasterSetupPrompts
{
public:
    virtual ~MasterSetupPrompts() = default;
    // The set-up explanation; done runs once the user has read it.
    virtual void showSetUpAlert(std::function<void()> done) = 0;
    // The file at path could not be opened (reason says why); answered(true)
    // when the user wants to choose another location, false to quit.
    virtual void showOpenFailure(const QString &path, const QString &reason,
                                 std::function<void(bool chooseAnother)> answered) = 0;
    virtual void showProgress() = 0;
    virtual void closeProgress() = 0;
};

// Finds and opens the master data file at launch, running the first-run set-up
// when there is none: the set-up alert, the folder choice (starting in the
// default folder, so that accepting it keeps the file in the per-user data
// folder), then the progress window while the store creates the file. A file that exists but cannot be
// opened is named to the user, who may choose another location or quit; the
// application never runs without its master data. A master file already in a
// chosen folder is opened and upgraded, never removed.
//
// Each step answers through a callback, so no nested event loop runs.
class MasterFileSetup final : public QObject
{
    Q_OBJECT

public:
    using Finished = std::function<void(std::unique_ptr<MasterData> store, bool chosenByUser)>;
    using Quit = std::function<void()>;

    MasterFileSetup(MasterFileLocation &location, FolderChooser &chooser,
                    MasterSetupPrompts &prompts, QObject *parent = nullptr);
    ~MasterFileSetup() override;

    // The wait between showing the progress window and creating the file, so
    // that the window is drawn first.
    void setCreationDelay(int milliseconds) { m_creationDelay = milliseconds; }
    // The folder the chooser starts in: the location's default folder (the
    // per-user data folder) unless set.
    void setStartFolder(const QString &folder) { m_startFolder = folder; }

    // Runs the search; exactly one of finished and quit runs in the end.
    void start(Finished finished, Quit quit);

private:
    void chooseFolder();
    // Opens the file; chosen when the user picked its folder (the progress
    // window is then shown).
    void openAt(const QString &path, bool chosen);
    void failed(const QString &path, const QString &reason);

    MasterFileLocation &m_location;
    FolderChooser &m_chooser;
    MasterSetupPrompts &m_prompts;
    Finished m_finished;
    Quit m_quit;
    QString m_startFolder;
    int m_creationDelay = 100;
};
