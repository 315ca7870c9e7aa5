#pragma once

#include "controls/AlertViewController.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class AccountMenu;
class FolderChooser;
class OnlineExtras;
class ServiceClient;
class MasterData;
class MasterFileLocation;
class MasterFileSetup;
class MasterSetupPrompts;
class MenuRegistry;
class ProjectWindowOpener;
class RecentProjectLists;
class StartPageWindow;
class UserDefaults;

// The application's one delegate: it registers the user defaults, finds or sets
// up the master data file, builds the shared menus, keeps the favourite and
// recent project lists of the File menu and opens the start page. Every other
// part reaches application-wide state through AppDelegate::shared().
class AppDelegate final : public QObject, public AlertViewControllerDelegate
{
    Q_OBJECT

public:
    static constexpr int kStartPageDelayMilliseconds = 1000;

    // defaults: the user defaults to use (the running user's when null).
    explicit AppDelegate(std::unique_ptr<UserDefaults> defaults,
                         QObject *parent = nullptr);
    ~AppDelegate() override;
    static AppDelegate *shared();

    // Replacements for tests and benchmarks: the folder chooser and prompts of
    // the first run, the default master folder, what quitting does (while no
    // project window opener takes the quit over), the delays.
    void setFolderChooser(std::unique_ptr<FolderChooser> chooser);
    void setSetupPrompts(std::unique_ptr<MasterSetupPrompts> prompts);
    void setDefaultMasterFolder(const QString &folder);
    void setQuitHandler(std::function<void()> quit) { m_quit = std::move(quit); }
    // A negative delay opens the start page within start-up itself.
    void setStartPageDelay(int milliseconds) { m_startPageDelay = milliseconds; }
    void setCreationDelay(int milliseconds) { m_creationDelay = milliseconds; }

    // The project window's operations; none until a project window installs them.
    void setProjectWindowOpener(ProjectWindowOpener *opener);
    ProjectWindowOpener *projectWindowOpener() const { return m_opener; }

    // The launch sequence: defaults, the master data file (or the first-run
    // set-up), the menus, then the start page.
    void applicationDidFinishLaunching();
    // Opens the start page unless a project is open or being opened.
    void openDocumentForStartup();
    // A project file the system asks to open (named on the command line or
    // opened from the desktop). Asked before the master file is open, it waits
    // for it, and after a first-run set-up opens in a window of its own beside
    // the start page; asked later, it opens at once.
    void openFileFromSystem(const QString &path);

    UserDefaults &userDefaults() { return *m_defaults; }
    MenuRegistry &menus() { return *m_menus; }
    // The open master data file; nullptr until start-up has opened it.
    MasterData *masterData() const { return m_masterData.get(); }
    RecentProjectLists *recentFiles() const { return m_recentFiles.get(); }
    // The account service client (not configured while its address is empty), the account
    // menu and the online extras of the Help menu.
    ServiceClient &service() { return *m_service; }
    AccountMenu &accountMenu() { return *m_accountMenu; }
    OnlineExtras &onlineExtras() { return *m_extras; }
    bool hasInternetConnection() const;
    StartPageWindow *startPageWindow() const;
    bool openingFromURL() const { return m_openingFromURL; }
    void setOpeningFromURL(bool opening) { m_openingFromURL = opening; }
    bool justStartedNewProject() const { return m_justStartedNewProject; }
    void setJustStartedNewProject(bool started) { m_justStartedNewProject = started; }

    // Shows the alert in a modal window; answered receives the clicked button.
    static void showModalAlert(AlertViewController *alert, std::function<void(int button)> answered,
                               QWidget *over = nullptr);
    void alertViewControllerDidClickButton(AlertViewController *alert, int button) override;

    // The highest SortOrder among the live rows of a master table; 0 when the
    // table has none. No value (logged) without master data, when the name is
    // not that of a master table with a SortOrder column, or when the rows
    // cannot be read.
    std::optional<qint64> maxSortOrderForMasterTable(const QString &tableName);

    // Recent and favourite projects of the File menu.
    void mainConfigureFileOpenMenus();
    void openFavoriteProject(int tag);
    void openRecentProject(int tag);
    void clearRecentList();
    // Records that path was opened (a favourite or recent project gets the time,
    // else a new recent project is added); the menus follow when the recent list
    // was capped.
    void addFileToRecentlyOpened(const QString &path);
    void openDownloadedFile(const QString &path);
    void openConvertedFile(const QString &path);

    // The check marks of the global preference items, from the master settings.
    // False (logged), with the marks left as they were, when the settings
    // could not be read or there is no master data yet.
    bool globalPreferences_ConfigureMenus();

signals:
    void startPageShown();
    // The master file is open (at start-up, or after the first-run set-up made it).
    void masterDataReady();

private:
    void awakeFromNib();
    void continueWithApplicationStartup();
    void masterFileReady(std::unique_ptr<MasterData> store, bool chosenByUser);
    void scheduleStartPage();
    void showStartPage();
    void configureAccountMenu();
    void installApplicationCommands();
    void openPath(const QString &path);
    // The files the system asked for before the master file was open.
    void openWaitingFiles(bool besideStartPage);
    void quit();
    bool eventFilter(QObject *watched, QEvent *event) override;

    std::unique_ptr<UserDefaults> m_defaults;
    std::unique_ptr<MenuRegistry> m_menus;
    std::unique_ptr<ServiceClient> m_service;
    std::unique_ptr<AccountMenu> m_accountMenu;
    std::unique_ptr<OnlineExtras> m_extras;
    std::unique_ptr<MasterData> m_masterData;
    std::unique_ptr<RecentProjectLists> m_recentFiles;
    std::unique_ptr<FolderChooser> m_chooser;
    std::unique_ptr<MasterSetupPrompts> m_prompts;
    std::unique_ptr<MasterFileLocation> m_location;
    std::unique_ptr<MasterFileSetup> m_setup;
    QString m_defaultMasterFolder;
    std::function<void()> m_quit;
    ProjectWindowOpener *m_opener = nullptr;
    // Deleted with the delegate, before the store its page reads: closing it
    // only hides it.
    std::unique_ptr<StartPageWindow> m_startPageWindow;
    int m_startPageDelay = kStartPageDelayMilliseconds;
    int m_creationDelay = 100;
    bool m_openingFromURL = false;
    QStringList m_waitingFiles;
    bool m_justStartedNewProject = false;
};
