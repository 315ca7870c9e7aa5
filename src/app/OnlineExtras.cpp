/*
 * Fills menu items from an online service and opens what they lead to: sample projects, advice,
 * videos, a message banner, an update notice, help links and About. start() first settles whether
 * there is a connection, from probe pages or from the service's own first replies; setConnection()
 * then starts the banner timers and, when connected, the tour video and a silent update check. A
 * list reply is stored in a member and turned into a submenu whose actions hold indexes into that
 * member, so list and submenu must be replaced together. Windows are made on first use and reused
 * while they stay open.
 */
#include "OnlineExtras.h"

#include "app/AccountAlerts.h"
#include "controls/AlertViewController.h"
#include "app/AppDelegate.h"
#include "app/MarqueeViewController.h"
#include "app/MenuRegistry.h"
#include "app/ProjectWindowOpener.h"
#include "app/QtvViewController.h"
#include "app/WebWindowController.h"
#include "online/FileDownload.h"
#include "online/ServiceEndpoint.h"
#include "online/ServiceClient.h"
#include "platform/LogSink.h"
#include "platform/StringTable.h"
#include "platform/UserDefaults.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFont>
#include <QMenu>

#include <memory>
#include <QNetworkReply>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QUrlQuery>

namespace {

// Both banner delays start together in setConnection(), so the checks fall 1 minute, 60 minutes,
// 120 minutes and so on after the connection is known. setBannerDelays() can replace both.
constexpr int kFirstBannerCheckMilliseconds = 60000;
constexpr int kBannerCheckMilliseconds = 3600000;
constexpr int kNewVideoCheckMilliseconds = 2000;
// The limit holds per probe page, and the pages are tried one after the other: two silent pages
// can hold the start-up calls back for 30 seconds.
constexpr int kProbeTimeoutMilliseconds = 15000;
// The service calls of start-up: samples, advice and how-to videos.
constexpr int kStartupServiceCalls = 3;

const QString kProduct = QStringLiteral("QUILLMARK4");
const QString kPlatform = QStringLiteral("2");

// The items that exist only while the account service is configured.
constexpr MenuItem kOnlineItems[] = {
    MenuItem::mnuHDownloadSamples, MenuItem::mnuHHowToVideos, MenuItem::mnuHAdviceFromTheQuill,
    MenuItem::mnuHCheckForUpdates, MenuItem::mnuHMessageBanner, MenuItem::mnuHVideoChannel,
};

// A list the service could not give: the log tells why.
void logFailure(const char *list, const ServiceReply &reply)
{
    // A transport error brings no answer from the service to quote, so it gets words of its own.
    // Otherwise the reply's fields are joined: "1" and "busy" are logged as "1|busy".
    const QString why = reply.status() == ServiceReply::Status::TransportError
                            ? QStringLiteral("no connection")
                            : reply.fields().join(QLatin1Char('|'));
    // The finished text goes in as the argument of "%s", not as the format, so a percent sign in
    // the service's words is printed as it stands.
    logLine("Error: %s", qPrintable(QStringLiteral("the %1 could not be read: %2")
                                        .arg(QLatin1String(list), why)));
}

} // namespace

// The registry, the defaults and the service are used for the whole life of this object and are
// not owned by it, so they must outlive it.
OnlineExtras::OnlineExtras(MenuRegistry &menus, UserDefaults &defaults, ServiceClient &service,
                           const OnlineSettings &settings, QObject *parent)
    : QObject(parent), m_menus(menus), m_defaults(defaults), m_service(service),
      m_settings(settings),
      m_openLink([](const QUrl &url) { return QDesktopServices::openUrl(url); }),
      m_chooseSaveLocation([](const QString &name, std::function<void(const QString &)> chosen) {
          // The dialog opens in the Documents folder with the proposed name filled in. It blocks,
          // so chosen runs before this function returns; a cancelled dialog hands on an empty
          // path, which downloadSampleFile() takes as "do nothing".
          const QString folder =
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
          chosen(QFileDialog::getSaveFileName(
              nullptr, localizedString(QStringLiteral("DOWNLOADSAMPLEFILE")),
              QDir(folder).filePath(name), localizedString(QStringLiteral("PROJECTFILEFILTER"))));
      }),
      m_isShownInWindow([](const QString &path) {
          // With no delegate or no window opener, no window can be showing the file, and the
          // answer is false.
          AppDelegate *app = AppDelegate::shared();
          return app && app->projectWindowOpener() && app->projectWindowOpener()->showsFile(path);
      })
{
    // Only the first timer is single shot. The hourly one keeps repeating, and both lead to the
    // same check.
    m_initialMarqueeTimer.setSingleShot(true);
    m_initialMarqueeTimer.setInterval(kFirstBannerCheckMilliseconds);
    m_marqueeTimer.setInterval(kBannerCheckMilliseconds);
    connect(&m_initialMarqueeTimer, &QTimer::timeout, this,
            &OnlineExtras::checkForNewMarqueeMessages);
    connect(&m_marqueeTimer, &QTimer::timeout, this, &OnlineExtras::checkForNewMarqueeMessages);

    // Asked once for the menu: the items' visibility and the commands set below keep this answer.
    // start() asks again for itself.
    const bool online = m_service.isConfigured();
    for (MenuItem item : kOnlineItems) {
        // The registry answers nullptr for an item that has been released, so the action is tested
        // before use.
        if (QAction *action = m_menus.action(item))
            action->setVisible(online);
    }
    // About and the help links need no account service and are set in either case. The registry
    // keeps these lambdas, which hold this, so the object must live as long as the items can be
    // chosen.
    m_menus.setCommand(MenuItem::mnuAbout, [this](QAction *) { openAbout(); });
    // Without an address the help links say that they cannot connect.
    m_menus.setCommand(MenuItem::mnuHUserGuide, [this](QAction *) { userGuide(); });
    m_menus.setCommand(MenuItem::mnuHDownloadChapter3, [this](QAction *) { downloadChapter3(); });
    m_menus.setCommand(MenuItem::mnuHGoToWebsite, [this](QAction *) { goToWebsite(); });
    // The commands below would only lead to calls of the service. Left unset, their items have no
    // application command, besides being hidden above. The three list items get no command at all:
    // their submenus arrive with replaceSubmenu().
    if (!online)
        return;
    m_menus.setCommand(MenuItem::mnuHCheckForUpdates, [this](QAction *) { checkForUpdate(true); });
    m_menus.setCommand(MenuItem::mnuHMessageBanner, [this](QAction *) { openMarquee(); });
    m_menus.setCommand(MenuItem::mnuHVideoChannel, [this](QAction *) { openVideoChannel(); });
}

OnlineExtras::~OnlineExtras()
{
    // The windows are created without this object as parent, so nothing else removes them when it
    // goes. They also delete themselves on closing, so these members have to turn null by
    // themselves for the tests to hold. deleteLater() lets a window finish an event it is still
    // handling.
    if (m_marquee)
        m_marquee->deleteLater();
    if (m_channel)
        m_channel->deleteLater();
    if (m_webWindow)
        m_webWindow->deleteLater();
    if (m_progress)
        m_progress->deleteLater();
}

void OnlineExtras::setBannerDelays(int firstMilliseconds, int everyMilliseconds)
{
    // Qt restarts a running timer when its interval is set, so a call after the connection is
    // known counts the new delays from that call.
    m_initialMarqueeTimer.setInterval(firstMilliseconds);
    m_marqueeTimer.setInterval(everyMilliseconds);
}

void OnlineExtras::start()
{
    // Runs once. The flag is set only past this test, so a call made while the service is not
    // configured leaves a later call free to start.
    if (m_started || !m_service.isConfigured())
        return;
    m_started = true;
    QStringList probes;
    for (const QString &address : {m_settings.firstProbeAddress, m_settings.secondProbeAddress}) {
        if (!address.trimmed().isEmpty())
            probes << address.trimmed();
    }
    // Without probe pages the service's own calls tell whether it can be reached: the first
    // reply that comes from the service itself decides.
    if (probes.isEmpty()) {
        // The count must stand before the calls go out, because their replies count it down. On
        // the probing path it is not set, and startupReplyArrived() then leaves the connection
        // alone.
        m_awaitingServiceReplies = kStartupServiceCalls;
        startupChecks();
        return;
    }
    probe(probes);
}

void OnlineExtras::probe(const QStringList &addresses)
{
    // Tries the first address and calls itself with the rest, so the list must not be empty and
    // shrinks by one with every step. The first page that answers ends the search; only when the
    // last one fails is the connection reported as missing.
    QNetworkReply *reply = m_service.get(QUrl(addresses.first()), kProbeTimeoutMilliseconds);
    if (!reply) {
        if (addresses.size() > 1)
            probe(addresses.mid(1));
        else
            connectionKnown(false);
        return;
    }
    // As a child of this object, a reply still under way is destroyed with it.
    reply->setParent(this);
    connect(reply, &QNetworkReply::finished, this, [this, reply, addresses] {
        // The deletion waits for the event loop, so the reply can still be read below.
        reply->deleteLater();
        // An empty page counts as a failure even when the request itself reported no error.
        const bool answered = reply->error() == QNetworkReply::NoError && !reply->readAll().isEmpty();
        if (answered)
            connectionKnown(true);
        else if (addresses.size() > 1)
            probe(addresses.mid(1));
        else
            connectionKnown(false);
    });
}

void OnlineExtras::connectionKnown(bool connected)
{
    // The start-up calls go out even after a failed probe: the probe pages may be down while the
    // service answers. What the result does decide is the tour video, the update check and the
    // banner checks.
    setConnection(connected);
    startupChecks();
}

void OnlineExtras::setConnection(bool connected)
{
    // Stored before the signal, so that a receiver sees the new state.
    m_connected = connected;
    emit connectionChecked(connected);
    // The banner's checks count from the moment the connection is known.
    m_initialMarqueeTimer.start();
    // Both timers run without a connection too; checkForNewMarqueeMessages() then returns at once.
    m_marqueeTimer.start();
    if (connected) {
        openTourVideoOnFirstLaunch();
        checkForUpdate(false);
    }
}

void OnlineExtras::startupChecks()
{
    checkForSampleFiles();
    // This call is not one of the three counted in kStartupServiceCalls, and its handler does not
    // report to startupReplyArrived(). Adding a counted call means raising that constant. The
    // timer is tied to this object and does not fire once it is gone.
    QTimer::singleShot(kNewVideoCheckMilliseconds, this, &OnlineExtras::checkForNewHowToVideos);
    checkForAdvice();
    checkForHowToVideos();
}

void OnlineExtras::startupReplyArrived(const ServiceReply &reply)
{
    // Zero means that the connection is already decided or was settled by a probe.
    if (m_awaitingServiceReplies == 0)
        return;
    // An error that the service itself sends still proves that it can be reached. Two transport
    // errors and then such a reply take the count from 3 to 2 to 1 and then straight to 0 with
    // "connected"; a third transport error gives "not connected".
    if (reply.status() != ServiceReply::Status::TransportError) {
        // Cleared first, so that the replies still to come are ignored and setConnection() runs
        // once.
        m_awaitingServiceReplies = 0;
        setConnection(true);
    } else if (--m_awaitingServiceReplies == 0) {
        setConnection(false);
    }
}

bool OnlineExtras::openTourVideo()
{
    const auto url = OnlineLists::mediaUrl(m_settings.mediaStoreAddress, QStringLiteral("downloads"),
                                           QStringLiteral("Quillmark!4macTour.mp4"));
    // Leaves the flag unset, so the first-launch tour stays due. The result tells whether an
    // address could be formed, not whether a player opened it.
    if (!url)
        return false;
    openWebLink(*url);
    m_defaults.setBool(true, UserDefaults::QMKShowedHowToVideo);
    m_defaults.synchronize();
    return true;
}

void OnlineExtras::openTourVideoOnFirstLaunch()
{
    // Without a media store a later launch with one shows the tour.
    if (!m_defaults.boolForKey(UserDefaults::QMKShowedHowToVideo))
        openTourVideo();
}

void OnlineExtras::showAlert(const QString &titleKey, const QString &messageKey)
{
    // Title and message are looked up here, so callers pass string-table keys and not translated
    // text.
    m_alert = AccountAlerts::showModal(localizedString(titleKey), localizedString(messageKey), {});
}

void OnlineExtras::openWebLink(const QUrl &url)
{
    // Links that arrive from the service, such as advice addresses and those clicked in the banner
    // or the web window, pass this test before they reach the desktop. A refused link is dropped
    // without a word; openHelpLink() is the variant that tells the user.
    if (OnlineLists::isOpenableLink(url))
        m_openLink(url);
}

// Samples ---------------------------------------------------------------------------------

void OnlineExtras::checkForSampleFiles()
{
    m_service.call(ServiceOperation::sampleFiles, {}, this, [this](const ServiceReply &reply) {
        startupReplyArrived(reply);
        // After a failure the earlier list and its submenu both stay, so the indexes in the menu
        // still fit.
        if (!reply.isSuccess()) {
            logFailure("sample files", reply);
            return;
        }
        // The list is stored first because the rebuild reads it; the signal comes last, when list
        // and menu agree.
        m_samples = OnlineLists::sampleFiles(reply);
        rebuildSamplesMenu();
        emit sampleFilesChanged();
    });
}

void OnlineExtras::rebuildSamplesMenu()
{
    auto owned = std::make_unique<QMenu>();
    QMenu *menu = owned.get();
    for (const OnlineLists::SampleMenuRow &row : OnlineLists::sampleMenuRows(m_samples)) {
        // Headings are disabled actions: they divide the list and cannot be chosen.
        if (row.isHeading) {
            QAction *heading = menu->addAction(localizedString(row.text));
            QFont bold = heading->font();
            bold.setBold(true);
            bold.setPointSize(14);
            heading->setFont(bold);
            heading->setEnabled(false);
            continue;
        }
        QAction *item = menu->addAction(QStringLiteral("  ") + row.text);
        item->setData(row.tag);
        // Copied out because the lambda outlives the row. The number is an index into m_samples,
        // not the position in the menu, which also counts headings.
        const int tag = row.tag;
        connect(item, &QAction::triggered, this, [this, tag] { downloadSampleFile(tag); });
    }
    m_menus.replaceSubmenu(MenuItem::mnuHDownloadSamples, std::move(owned));
}

void OnlineExtras::downloadSampleFile(int tag)
{
    // Only one download runs at a time; a choice made meanwhile is ignored. The range test guards
    // the index against a list that has become shorter.
    if (tag < 0 || tag >= int(m_samples.size()) || m_download)
        return;
    const OnlineLists::SampleFile sample = m_samples[std::size_t(tag)];
    const std::optional<QUrl> url =
        OnlineLists::mediaUrl(m_settings.mediaStoreAddress, QStringLiteral("downloads"),
                              sample.fileName);
    if (!url)
        return;
    // The chooser is free to call back later, when this object may be gone, hence the guarded
    // pointer. The address is captured by value, so a new sample list cannot change which file is
    // fetched.
    QPointer<OnlineExtras> self(this);
    m_chooseSaveLocation(sample.title + QStringLiteral(".qmkiv"),
                         [self, url](const QString &path) {
                             if (self && !path.isEmpty())
                                 self->startDownload(*url, path);
                         });
}

void OnlineExtras::startDownload(const QUrl &url, const QString &path)
{
    // A file a window shows stays: the window's later edits would go to an unlinked file.
    if (m_isShownInWindow && m_isShownInWindow(path)) {
        showAlert(QStringLiteral("Sample Projects"),
                  QStringLiteral("The project cannot be saved over a file that is open in a "
                                 "window. Choose another name."));
        return;
    }
    auto *download = new FileDownload(m_service, url, path, this);
    // finished is connected only further down, so a failed start is reported once, here.
    // m_download is still unset at this point and does not block the next attempt.
    if (!download->start()) {
        download->deleteLater();
        showAlert(QStringLiteral("Sample Projects"), QStringLiteral("Unable to connect to download."));
        return;
    }
    m_download = download;
    // The range 0 to 0 makes Qt show a busy bar until a total is known.
    m_progress = new QProgressDialog(localizedString(QStringLiteral("Downloading...")),
                                     localizedString(QStringLiteral("Cancel")), 0, 0);
    m_progress->setAttribute(Qt::WA_DeleteOnClose);
    // A download that ends within half a second shows no dialog.
    m_progress->setMinimumDuration(500);
    connect(m_progress, &QProgressDialog::canceled, download, &FileDownload::cancel);
    // The dialog is the receiver, so Qt drops the connection when the dialog is deleted, and the
    // captured pointer is not used after that.
    connect(download, &FileDownload::progress, m_progress, [progress = m_progress](qint64 got, qint64 total) {
        // The dialog counts in int while the sizes are 64 bits wide: a total of 3000000000 is cut
        // to 2147483647. An unknown total, zero or less, keeps the busy bar.
        progress->setMaximum(total > 0 ? int(std::min<qint64>(total, INT_MAX)) : 0);
        progress->setValue(int(std::min<qint64>(got, INT_MAX)));
    });
    connect(download, &FileDownload::finished, this, [this, download, path](bool ok) {
        download->deleteLater();
        // The user may have closed the dialog already, which deletes it. QProgressDialog emits
        // canceled from its close event, so close() also reaches download->cancel(); the download
        // still exists then, because its deletion is deferred, and cancel() has to bear a call
        // after finished.
        if (m_progress)
            m_progress->close();
        // Sent for failure as well as success, before any alert or project window.
        emit downloadFinished(ok, path);
        if (!ok) {
            showAlert(QStringLiteral("Sample Projects"),
                      QStringLiteral("Unable to connect to download."));
            return;
        }
        if (m_openProject)
            m_openProject(path);
    });
}

// Advice ----------------------------------------------------------------------------------

void OnlineExtras::checkForAdvice()
{
    m_service.call(ServiceOperation::adviceFromTheQuill, {}, this, [this](const ServiceReply &reply) {
        startupReplyArrived(reply);
        if (!reply.isSuccess()) {
            logFailure("advice", reply);
            return;
        }
        m_advice = OnlineLists::adviceEntries(reply);
        rebuildAdviceMenu();
        emit adviceChanged();
    });
}

void OnlineExtras::rebuildAdviceMenu()
{
    auto owned = std::make_unique<QMenu>();
    QMenu *menu = owned.get();
    for (const OnlineLists::AdviceMenuItem &item : OnlineLists::adviceMenu(m_advice)) {
        QMenu *target = menu;
        // Entries without a group title go straight into the main menu. A group with entries 2 and
        // 5 becomes a submenu whose two actions open m_advice[2] and m_advice[5].
        if (!item.groupTitle.isEmpty()) {
            target = menu->addMenu(item.groupTitle);
            // A submenu's title is drawn from its menu action, so the font is set there and not on
            // the menu, whose entries would change instead.
            QFont bold = target->menuAction()->font();
            bold.setBold(true);
            target->menuAction()->setFont(bold);
        }
        for (int index : item.entries) {
            QAction *entry = target->addAction(m_advice[std::size_t(index)].title);
            entry->setData(index);
            connect(entry, &QAction::triggered, this, [this, index] { openAdvice(index); });
        }
    }
    m_menus.replaceSubmenu(MenuItem::mnuHAdviceFromTheQuill, std::move(owned));
}

void OnlineExtras::openAdvice(int index)
{
    if (index < 0 || index >= int(m_advice.size()))
        return;
    // Strict parsing turns a malformed address into an invalid URL instead of letting Qt repair
    // it.
    openWebLink(QUrl(m_advice[std::size_t(index)].url, QUrl::StrictMode));
}

// How-to videos ---------------------------------------------------------------------------

void OnlineExtras::checkForHowToVideos()
{
    m_service.call(ServiceOperation::howToVideos, {}, this, [this](const ServiceReply &reply) {
        startupReplyArrived(reply);
        if (!reply.isSuccess()) {
            logFailure("how-to videos", reply);
            return;
        }
        m_videos = OnlineLists::howToVideos(reply);
        // Compared before the stored ids are overwritten just below; the other way round the list
        // would be compared with itself and nothing would count as new.
        const bool anyNew = OnlineLists::hasNewHowToVideo(
            m_defaults.stringForKey(UserDefaults::QMKPreviousHowToVideos), m_videos);
        m_defaults.setObject(OnlineLists::howToIdsText(m_videos),
                             UserDefaults::QMKPreviousHowToVideos);
        m_defaults.synchronize();
        rebuildHowToMenu();
        emit howToVideosChanged();
        // Comes last, so the new videos are already in the menu when the user reads about them.
        if (anyNew)
            showAlert(QStringLiteral("How-To"), QStringLiteral("NEWHOWTOVIDEOS"));
    });
}

void OnlineExtras::rebuildHowToMenu()
{
    auto owned = std::make_unique<QMenu>();
    QMenu *menu = owned.get();
    for (int i = 0; i < int(m_videos.size()); ++i) {
        QAction *item = menu->addAction(QLatin1Char(' ') + m_videos[std::size_t(i)].title);
        item->setData(i);
        connect(item, &QAction::triggered, this, [this, i] { openHowToVideo(i); });
    }
    m_menus.replaceSubmenu(MenuItem::mnuHHowToVideos, std::move(owned));
}

void OnlineExtras::openHowToVideo(int tag)
{
    if (tag < 0 || tag >= int(m_videos.size()))
        return;
    if (const auto url = OnlineLists::mediaUrl(m_settings.mediaStoreAddress, QStringLiteral("qmktv"),
                                               m_videos[std::size_t(tag)].fileName))
        openWebLink(*url);
}

void OnlineExtras::checkForNewHowToVideos()
{
    // Asks another question than checkForHowToVideos(): not what is new since the last check, but
    // whether something is still unwatched. The channel therefore opens at every start whose reply
    // lists an unwatched video; an empty list opens nothing. m_videos and the menu are left alone.
    m_service.call(ServiceOperation::howToVideos, {}, this, [this](const ServiceReply &reply) {
        if (!reply.isSuccess()) {
            logFailure("how-to videos", reply);
            return;
        }
        const auto videos = OnlineLists::howToVideos(reply);
        const QString watched = m_defaults.stringForKey(UserDefaults::QMKWatchedEpisodes);
        const bool unwatched = std::any_of(videos.begin(), videos.end(), [&watched](const auto &v) {
            return !OnlineLists::isWatched(watched, v.videoId);
        });
        if (unwatched)
            openVideoChannel();
    });
}

void OnlineExtras::openVideoChannel()
{
    // A closed window has deleted itself, so a new one is made; an open one is brought forward and
    // reloaded.
    if (!m_channel) {
        m_channel = new QtvViewController(m_service, m_defaults, m_settings.mediaStoreAddress);
        m_channel->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_channel->show();
    m_channel->raise();
    m_channel->reload();
}

// Update check ----------------------------------------------------------------------------

void OnlineExtras::checkForUpdate(bool fromMenu)
{
    const ServiceValues values{{QStringLiteral("QMK4Product"), kProduct},
                               {QStringLiteral("QMKPlatform"), kPlatform}};
    const QString title = QStringLiteral("Check for Updates");
    // The reply arrives after this method has returned, so fromMenu and title are captured by
    // value.
    const bool sent = m_service.call(ServiceOperation::getCurrentAppVersion, values, this,
                                     [this, fromMenu, title](const ServiceReply &reply) {
        const QString running = QStringLiteral(QM_APP_VERSION);
        // The field count is tested first because the version is read from the second field. A
        // short reply and a version that is not newer both end here.
        if (!reply.hasFields(2) || !OnlineLists::isNewerVersion(reply.field(1), running)) {
            // The check of start-up is silent; the menu's tells what it found.
            if (fromMenu)
                showAlert(title, reply.status() == ServiceReply::Status::TransportError
                                     ? QStringLiteral("NOINTERNETCONNECTION")
                                 : reply.isSuccess() ? QStringLiteral("UPDATECHECKLATEST")
                                                     : QStringLiteral("UPDATECHECKFAILED"));
            return;
        }
        const QString version = reply.field(1);
        // The update page lies on the account service's host.
        const QUrl service(m_settings.serviceAddress.trimmed(), QUrl::StrictMode);
        // Only scheme, host and port are taken over, so a path or query in the configured address
        // does not leak into the page's. A port of 8443 is kept; a missing one is -1 in Qt and
        // stays missing.
        QUrl page;
        page.setScheme(service.scheme());
        page.setHost(service.host());
        page.setPort(service.port());
        page.setPath(QStringLiteral("/InAppMacUpdate.aspx"));
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("Product"), kProduct);
        query.addQueryItem(QStringLiteral("Platform"), kPlatform);
        query.addQueryItem(QStringLiteral("UserVersion"), running);
        page.setQuery(query);
        // No installer is fetched or run: the update page shows in the web window, and its
        // links open in the browser. Without a page address the notice tells the version.
        if (service.host().isEmpty() || !ServiceAddresses::isAllowedUrl(page)
            || !showUpdateAvailable(page))
            m_alert = AccountAlerts::showModal(
                localizedString(QStringLiteral("Update Available")),
                localizedString(QStringLiteral("NEWVERSIONAVAILABLE")).arg(version), {});
        // Follows the notice in both forms, window or alert, and for the start-up check as well as
        // the menu's.
        emit updateAvailable(version);
    });
    // Covers a call that could not be sent; the start-up check stays silent here too.
    if (!sent && fromMenu)
        showAlert(title, QStringLiteral("NOINTERNETCONNECTION"));
}

bool OnlineExtras::showUpdateAvailable(const QUrl &page)
{
    if (!m_webWindow) {
        m_webWindow = new WebWindowController(m_service);
        m_webWindow->setAttribute(Qt::WA_DeleteOnClose);
        m_webWindow->setLinkOpener([this](const QUrl &url) { openWebLink(url); });
    }
    // Shown only after the page is accepted, so no empty window appears. After a refusal the
    // hidden window is kept for the next attempt, and the caller falls back to an alert.
    if (!m_webWindow->showURL(page, localizedString(QStringLiteral("Update Available"))))
        return false;
    m_webWindow->show();
    m_webWindow->raise();
    m_webWindow->activateWindow();
    return true;
}

bool OnlineExtras::logAppUsage(int storyFileType, int projectType)
{
    // Nothing is sent unless the user's setting allows it. False means that no call went out, for
    // this reason or because the service did not take it.
    if (!m_defaults.boolForKey(UserDefaults::QMKSendUsageLog))
        return false;
    const ServiceValues values{
        {QStringLiteral("QMKAppUsageUUID"), m_defaults.stringForKey(UserDefaults::QMKAppUsageUUID)},
        {QStringLiteral("QMKProjectType"), OnlineLists::usageKindCode(storyFileType, projectType)},
        {QStringLiteral("QMKPlatform"), kPlatform},
        {QStringLiteral("QMKAppVersion"), QStringLiteral(QM_APP_VERSION)}};
    // The reply changes nothing, so its handler is empty.
    return m_service.call(ServiceOperation::logAppUsage, values, this, [](const ServiceReply &) {});
}

// Banner ----------------------------------------------------------------------------------

void OnlineExtras::checkForNewMarqueeMessages()
{
    if (!m_connected)
        return;
    // The banner's own check stores what it finds; this one only opens it.
    const qint64 last = m_defaults.integerForKey(UserDefaults::QMKLastMarqueeMessageID);
    // The last seen id goes along, so the service can answer with newer messages only. It is not
    // updated here: otherwise the banner's own check, which openMarquee() starts, would no longer
    // find them.
    m_service.call(ServiceOperation::newMarqueeMessages,
                   {{QStringLiteral("QMKLastMarqueeMessageID"), QString::number(last)}}, this,
                   [this](const ServiceReply &reply) {
        if (!OnlineLists::newBannerIds(reply).isEmpty())
            openMarquee();
    });
}

void OnlineExtras::openMarquee()
{
    if (!m_marquee) {
        m_marquee = new MarqueeViewController(m_service, m_defaults, m_settings.mediaStoreAddress);
        m_marquee->setAttribute(Qt::WA_DeleteOnClose);
        m_marquee->setLinkOpener([this](const QUrl &url) { openWebLink(url); });
    }
    m_marquee->show();
    m_marquee->raise();
    // Runs for a window already open too, so choosing the menu item again refreshes it.
    m_marquee->checkForNewMessages();
}

// Help links and About --------------------------------------------------------------------

void OnlineExtras::openHelpLink(const std::optional<QUrl> &url, const QString &titleKey,
                                const QString &messageKey)
{
    // The order matters: the address must exist before it is tested, and it must pass the test
    // before it is opened. Any of the three failures ends in the same alert.
    if (!url || !OnlineLists::isOpenableLink(*url) || !m_openLink(*url))
        showAlert(titleKey, messageKey);
}

void OnlineExtras::userGuide()
{
    openHelpLink(OnlineLists::mediaUrl(m_settings.mediaStoreAddress, QStringLiteral("downloads"),
                                       QStringLiteral("Quillmark!4UserGuide.pdf")),
                 QStringLiteral("User Guide"), QStringLiteral("Unable to connect to download."));
}

void OnlineExtras::goToWebsite()
{
    // A plain QUrl always fills the optional, so an empty web site address gets as far as
    // isOpenableLink() instead of stopping at the first test.
    openHelpLink(QUrl(m_settings.webSiteAddress.trimmed(), QUrl::StrictMode),
                 QStringLiteral("Website"), QStringLiteral("Unable to connect to the website."));
}

void OnlineExtras::downloadChapter3()
{
    openHelpLink(OnlineLists::mediaUrl(m_settings.mediaStoreAddress, QStringLiteral("downloads"),
                                       QStringLiteral("QuillmarkRevisitedChapter3.pdf")),
                 QStringLiteral("Chapter 3"), QStringLiteral("Unable to connect to download."));
}

void OnlineExtras::openAbout()
{
    auto *about = new AlertViewController(QStringLiteral("messageOnly"),
                                          localizedString(QStringLiteral("About Quillmark!")),
                                          QStringLiteral(QM_APP_VERSION),
                                          localizedString(QStringLiteral("Ok")), QString(),
                                          QString(), 1, 0);
    m_alert = about;
    // The alert has a single labelled button, so there is no choice to act on and the callback
    // does nothing.
    AppDelegate::showModalAlert(about, [](int) {});
}
