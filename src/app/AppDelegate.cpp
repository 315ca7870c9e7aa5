#include "AppDelegate.h"

#include "app/AccountMenu.h"
#include "app/DialogFolderChooser.h"
#include "app/MasterFileLocation.h"
#include "app/MasterFileSetup.h"
#include "app/MenuRegistry.h"
#include "app/OnlineExtras.h"
#include "app/OpenProjectOptionsViewController.h"
#include "app/ProjectWindowOpener.h"
#include "app/SetupAlerts.h"
#include "app/StartPageLayout.h"
#include "app/StartPageWindow.h"
#include "master/MasterData.h"
#include "master/RecentProjectLists.h"
#include "master/SwitchSettings.h"
#include "online/OnlineSettings.h"
#include "online/ServiceClient.h"
#include "platform/LogSink.h"
#include "platform/NotificationCenter.h"
#include "platform/StringTable.h"
#include "platform/UserDefaults.h"

#include <QAction>
#include <QApplication>
#include <QFileOpenEvent>
#include <QMenu>
#include <QTimer>
#include <QUuid>

#include <utility>

namespace {

AppDelegate *g_shared = nullptr;

const QString kClearedRecentList = QStringLiteral("ClearedRecentList");

// The File menu items that stay disabled until start-up has configured the menus.
constexpr MenuItem kItemsDisabledAtLaunch[] = {
    MenuItem::mnuFNewMovie, MenuItem::mnuFNewMovieSeries, MenuItem::mnuFNewTVEpisode,
    MenuItem::mnuFNewTVSeries, MenuItem::mnuFNewHalfHourTVEpisode,
    MenuItem::mnuFNewHalfHourTVSeries, MenuItem::mnuFNewNovel, MenuItem::mnuFNewNovelSeries,
    MenuItem::mnuFNewNovelByChapter, MenuItem::mnuFClose, MenuItem::mnuFFavorites,
    MenuItem::mnuFOpenRecent, MenuItem::mnuFOpen, MenuItem::mnuFSaveAs,
    MenuItem::mnuFAddToFavorites, MenuItem::mnuFRemoveFromFavorites, MenuItem::mnuFConvertV3File,
};

// The value that clears a check item bound to a master setting.
QString uncheckedValue(const QString &checkedValue)
{
    return checkedValue == QLatin1String("Y") ? QStringLiteral("N") : QStringLiteral("0");
}

// One item per record of a recent-file list, its tag the record's index.
void addFileItems(QMenu *menu, const RecordList<MasterRecentlyOpenedFile> &files,
                  const std::function<void(int)> &open)
{
    for (std::size_t i = 0; i < files.size(); ++i) {
        QAction *item = menu->addAction(files[i]->title());
        const int tag = int(i);
        item->setData(tag);
        item->setToolTip(files[i]->filePath());
        QObject::connect(item, &QAction::triggered, menu, [open, tag] { open(tag); });
    }
}

} // namespace

AppDelegate::AppDelegate(std::unique_ptr<UserDefaults> defaults, QObject *parent)
    : QObject(parent), m_defaults(defaults ? std::move(defaults) : std::make_unique<UserDefaults>()),
      m_chooser(std::make_unique<DialogFolderChooser>()),
      m_prompts(std::make_unique<SetupAlerts>()),
      m_defaultMasterFolder(MasterFileLocation::standardDefaultFolder()),
      m_quit([] { QCoreApplication::quit(); })
{
    g_shared = this;
    // Registration comes before any other code reads a key.
    m_defaults->registerDefaults(UserDefaults::applicationDefaults());
    m_defaults->synchronize();
    m_menus = std::make_unique<MenuRegistry>();
    const OnlineSettings online = OnlineSettings::fromDefaults(*m_defaults);
    m_service = ServiceClient::fromDefaults(*m_defaults);
    m_accountMenu = std::make_unique<AccountMenu>(*m_menus, *m_defaults, *m_service,
                                                  online.supportAddress);
    m_extras = std::make_unique<OnlineExtras>(*m_menus, *m_defaults, *m_service, online);
    connect(m_extras.get(), &OnlineExtras::connectionChecked, m_accountMenu.get(),
            &AccountMenu::setHasInternetConnection);
    m_extras->setProjectOpener([this](const QString &path) { openDownloadedFile(path); });
    awakeFromNib();
    installApplicationCommands();
    if (QCoreApplication *application = QCoreApplication::instance())
        application->installEventFilter(this);
}

AppDelegate::~AppDelegate()
{
    // The lists, the start page's among them, give their records back to the
    // store before it closes: the window goes now, not later.
    m_startPageWindow.reset();
    m_recentFiles.reset();
    if (g_shared == this)
        g_shared = nullptr;
}

AppDelegate *AppDelegate::shared()
{
    return g_shared;
}

void AppDelegate::setFolderChooser(std::unique_ptr<FolderChooser> chooser)
{
    m_chooser = std::move(chooser);
}

void AppDelegate::setSetupPrompts(std::unique_ptr<MasterSetupPrompts> prompts)
{
    m_prompts = std::move(prompts);
}

void AppDelegate::setDefaultMasterFolder(const QString &folder)
{
    m_defaultMasterFolder = folder;
}

void AppDelegate::awakeFromNib()
{
    for (MenuItem disabled : kItemsDisabledAtLaunch) {
        if (QAction *item = m_menus->action(disabled))
            item->setEnabled(false);
    }
    configureAccountMenu();
}

void AppDelegate::installApplicationCommands()
{
    m_menus->setCommand(MenuItem::mnuQuit, [this](QAction *) { quit(); });
    for (const MenuRegistry::ItemInfo &info : MenuRegistry::items()) {
        if (info.kind != MenuRegistry::Kind::Check || info.settingKey[0] == '\0')
            continue;
        const QString key = QString::fromLatin1(info.settingKey);
        const QString checked = QString::fromLatin1(info.checkedValue);
        m_menus->setCommand(info.item, [this, key, checked](QAction *item) {
            // The item has toggled its mark already: it shows what was stored,
            // and the mark from before when nothing could be.
            const bool chosen = item->isChecked();
            const std::optional<bool> stored =
                m_masterData ? SwitchSettings::store(*m_masterData, key, checked,
                                                     uncheckedValue(checked), chosen)
                             : std::nullopt;
            item->setChecked(stored.value_or(!chosen));
        });
    }
}

void AppDelegate::setProjectWindowOpener(ProjectWindowOpener *opener)
{
    m_opener = opener;
    for (const StartPageLayout::NewProjectControl &control : StartPageLayout::newProjectControls()) {
        const ProjectKind kind = control.kind;
        if (opener)
            m_menus->setCommand(control.menuItem,
                                [this, kind](QAction *) { m_opener->newProject(kind); });
    }
    if (opener)
        m_menus->setCommand(MenuItem::mnuFOpen,
                            [this](QAction *) { m_opener->chooseProjectToOpen(); });
    if (m_startPageWindow)
        m_startPageWindow->startPage()->setDelegate(opener);
    m_menus->validateAll();
}

void AppDelegate::applicationDidFinishLaunching()
{
    // No window is open while the master file is looked for; the application
    // must not end when the set-up's alert or progress window closes.
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        application->setQuitOnLastWindowClosed(false);
    continueWithApplicationStartup();
}

void AppDelegate::continueWithApplicationStartup()
{
    if (m_defaults->stringForKey(UserDefaults::QMKAppUsageUUID).isEmpty()) {
        m_defaults->setObject(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(),
                              UserDefaults::QMKAppUsageUUID);
        m_defaults->synchronize();
    }
    m_location = std::make_unique<MasterFileLocation>(*m_defaults, m_defaultMasterFolder);
    m_setup = std::make_unique<MasterFileSetup>(*m_location, *m_chooser, *m_prompts);
    m_setup->setCreationDelay(m_creationDelay);
    m_setup->start(
        [this](std::unique_ptr<MasterData> store, bool chosenByUser) {
            masterFileReady(std::move(store), chosenByUser);
        },
        [this] { quit(); });
}

void AppDelegate::masterFileReady(std::unique_ptr<MasterData> store, bool chosenByUser)
{
    m_masterData = std::move(store);
    m_recentFiles = std::make_unique<RecentProjectLists>(*m_masterData);
    if (chosenByUser) {
        // Later readers start from the stored rows of the new file.
        m_masterData->removeAllObjects();
        m_masterData->finalizeAllMasterStatements();
    }
    mainConfigureFileOpenMenus();
    globalPreferences_ConfigureMenus();
    configureAccountMenu();
    emit masterDataReady();
    m_menus->validateAll();
    // Nothing waits on the network: the log-in window is shown without a nested loop, and the
    // extras' probe and checks start once the start page is up.
    connect(this, &AppDelegate::startPageShown, m_extras.get(), &OnlineExtras::start,
            Qt::SingleShotConnection);
    // After a set-up the start page opens at once, whatever else was asked for. A first run
    // shows the tour video, whatever the connection, and keeps the signed-out menu without a
    // log-in window; once the tour has been shown the log-in window comes in front.
    if (chosenByUser) {
        showStartPage();
        openWaitingFiles(true);
        if (m_defaults->boolForKey(UserDefaults::QMKShowedHowToVideo))
            m_accountMenu->haveUserLoginToScheduleSystemAccount();
        else
            m_extras->openTourVideo();
        return;
    }
    openWaitingFiles(false);
    // Otherwise the start page is scheduled once the log-in loop has ended, so that it never
    // opens behind a log-in window still up.
    if (m_accountMenu->haveUserLoginToScheduleSystemAccount())
        connect(m_accountMenu.get(), &AccountMenu::loginLoopEnded, this,
                &AppDelegate::scheduleStartPage, Qt::SingleShotConnection);
    else
        scheduleStartPage();
}

void AppDelegate::scheduleStartPage()
{
    if (m_startPageDelay < 0) {
        openDocumentForStartup();
        return;
    }
    QTimer::singleShot(m_startPageDelay, this, [this] { openDocumentForStartup(); });
}

void AppDelegate::openDocumentForStartup()
{
    if (m_openingFromURL || (m_opener && m_opener->hasOpenProject())) {
        // Started with a project: the extras start with its window, as with the start page.
        if (m_extras)
            m_extras->start();
        return;
    }
    showStartPage();
}

void AppDelegate::showStartPage()
{
    if (!m_masterData || m_startPageWindow)
        return;
    if (m_opener && m_opener->showStartPage()) {
        if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            application->setQuitOnLastWindowClosed(true);
        emit startPageShown();
        return;
    }
    m_startPageWindow = std::make_unique<StartPageWindow>(*m_masterData, *m_menus);
    OpenProjectOptionsViewController *page = m_startPageWindow->startPage();
    page->setDelegate(m_opener);
    page->setFilesChanged([this] { mainConfigureFileOpenMenus(); });
    m_startPageWindow->show();
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        application->setQuitOnLastWindowClosed(true);
    emit startPageShown();
}

void AppDelegate::configureAccountMenu()
{
    m_accountMenu->configureMenus();
}

bool AppDelegate::hasInternetConnection() const
{
    return m_accountMenu->hasInternetConnection();
}

void AppDelegate::showModalAlert(AlertViewController *alert, std::function<void(int)> answered,
                                 QWidget *over)
{
    alert->setIsModal(true);
    alert->presentModally(std::move(answered), over);
}

void AppDelegate::alertViewControllerDidClickButton(AlertViewController *alert, int)
{
    alert->dismiss();
}

std::optional<qint64> AppDelegate::maxSortOrderForMasterTable(const QString &tableName)
{
    if (!m_masterData)
        return std::nullopt;
    return m_masterData->highestSortOrderOfTable(tableName);
}

void AppDelegate::mainConfigureFileOpenMenus()
{
    if (!m_recentFiles)
        return;
    m_recentFiles->reload();

    auto favorites = std::make_unique<QMenu>();
    if (m_recentFiles->pinnedFiles().empty()) {
        favorites->addAction(localizedString(QStringLiteral("NOFAVORITES")))->setEnabled(false);
    } else {
        addFileItems(favorites.get(), m_recentFiles->pinnedFiles(),
                     [this](int tag) { openFavoriteProject(tag); });
    }
    m_menus->replaceSubmenu(MenuItem::mnuFFavorites, std::move(favorites));

    auto recent = std::make_unique<QMenu>();
    addFileItems(recent.get(), m_recentFiles->otherFiles(), [this](int tag) { openRecentProject(tag); });
    QAction *clear = recent->addAction(localizedString(QStringLiteral("CLEARLIST")));
    QObject::connect(clear, &QAction::triggered, this, [this] { clearRecentList(); });
    m_menus->replaceSubmenu(MenuItem::mnuFOpenRecent, std::move(recent));

    for (MenuItem list : {MenuItem::mnuFFavorites, MenuItem::mnuFOpenRecent}) {
        if (QAction *item = m_menus->action(list))
            item->setEnabled(true);
    }
}

void AppDelegate::openFavoriteProject(int tag)
{
    if (const auto file = m_recentFiles ? m_recentFiles->pinnedAt(tag) : nullptr)
        openPath(file->filePath());
}

void AppDelegate::openRecentProject(int tag)
{
    if (const auto file = m_recentFiles ? m_recentFiles->otherAt(tag) : nullptr)
        openPath(file->filePath());
}

void AppDelegate::clearRecentList()
{
    if (!m_recentFiles)
        return;
    m_recentFiles->clearOtherFiles();
    mainConfigureFileOpenMenus();
    NotificationCenter::shared().post(kClearedRecentList);
}

void AppDelegate::addFileToRecentlyOpened(const QString &path)
{
    if (!m_recentFiles)
        return;
    // A capped list no longer matches its menu's tags; the menus follow it.
    if (m_recentFiles->recordPath(path) == RecentProjectLists::Recorded::AddedAndCapped)
        mainConfigureFileOpenMenus();
}

void AppDelegate::openDownloadedFile(const QString &path)
{
    if (m_recentFiles)
        m_recentFiles->recordPath(path);
    QTimer::singleShot(0, this, [this] { mainConfigureFileOpenMenus(); });
    openPath(path);
}

void AppDelegate::openConvertedFile(const QString &path)
{
    openPath(path);
}

void AppDelegate::openFileFromSystem(const QString &path)
{
    if (m_masterData) {
        openPath(path);
        return;
    }
    m_waitingFiles << path;
    m_openingFromURL = true;
}

void AppDelegate::openWaitingFiles(bool besideStartPage)
{
    const QStringList files = std::exchange(m_waitingFiles, {});
    for (const QString &path : files) {
        if (besideStartPage && m_opener)
            m_opener->openProjectInWindowOfItsOwn(path);
        else
            openPath(path);
    }
}

bool AppDelegate::eventFilter(QObject *watched, QEvent *event)
{
    // A file opened from the desktop while the application runs or starts.
    if (event->type() == QEvent::FileOpen && watched == QCoreApplication::instance()) {
        const QString path = static_cast<QFileOpenEvent *>(event)->file();
        if (!path.isEmpty()) {
            openFileFromSystem(path);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void AppDelegate::openPath(const QString &path)
{
    if (!m_opener) {
        logLine("%s", qUtf8Printable(QStringLiteral("No project window to open %1").arg(path)));
        return;
    }
    m_opener->openProject(path);
}

bool AppDelegate::globalPreferences_ConfigureMenus()
{
    if (!m_masterData)
        return false;
    const std::optional<QHash<QString, QString>> settings = m_masterData->liveSettingValues();
    if (!settings) {
        // The check marks keep what they showed: unreadable is not "off".
        logLine("Error: %s", "the master settings of the preference menus could not be read");
        return false;
    }
    for (const MenuRegistry::ItemInfo &info : MenuRegistry::items()) {
        if (info.kind != MenuRegistry::Kind::Check || info.settingKey[0] == '\0')
            continue;
        if (QAction *item = m_menus->action(info.item))
            item->setChecked(settings->value(QString::fromLatin1(info.settingKey))
                             == QLatin1String(info.checkedValue));
    }
    return true;
}

void AppDelegate::quit()
{
    // The project windows close first, and their opener quits once they have.
    if (m_opener && m_opener->quitApplication())
        return;
    if (m_quit)
        m_quit();
}

StartPageWindow *AppDelegate::startPageWindow() const
{
    return m_startPageWindow.get();
}
