#pragma once

#include "controls/AlertViewController.h"
#include "app/MarqueeViewController.h"
#include "app/QtvViewController.h"
#include "app/WebWindowController.h"
#include <QProgressDialog>
#include "online/OnlineLists.h"
#include "online/OnlineSettings.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include "online/FileDownload.h"

#include <functional>
#include <memory>
#include <vector>

class MenuRegistry;
class QMenu;
class ServiceReply;
class ServiceClient;
class UserDefaults;

// The online extras of the shell: the connection probe, the Help menu's samples, how-to
// videos and advice, the update check, the message banner, the video channel, the help
// links and the About window. Everything runs on Qt's asynchronous network calls once
// start() is called after the start page is shown; nothing at start-up waits on them. With
// no account service address the online items stay hidden and nothing is sent.
class OnlineExtras final : public QObject
{
    Q_OBJECT

public:
    // Opens a link in the user's browser; false when it could not.
    using LinkOpener = std::function<bool(const QUrl &url)>;
    // Asks where to save a download (suggested file name); answers the path, or "" to cancel.
    using SaveLocationChooser =
        std::function<void(const QString &suggestedName, std::function<void(const QString &)>)>;
    // Opens a downloaded project file.
    using ProjectOpener = std::function<void(const QString &path)>;

    OnlineExtras(MenuRegistry &menus, UserDefaults &defaults, ServiceClient &service,
                 const OnlineSettings &settings, QObject *parent = nullptr);
    ~OnlineExtras() override;

    void setLinkOpener(LinkOpener opener) { m_openLink = std::move(opener); }
    void setSaveLocationChooser(SaveLocationChooser chooser) { m_chooseSaveLocation = std::move(chooser); }
    void setProjectOpener(ProjectOpener opener) { m_openProject = std::move(opener); }
    // Whether a project window shows the file at a path: a download never replaces it.
    void setShownInWindow(std::function<bool(const QString &path)> shown)
    {
        m_isShownInWindow = std::move(shown);
    }
    // The banner's first check after start(), then every hour.
    void setBannerDelays(int firstMilliseconds, int everyMilliseconds);

    // The probe, then the checks of start-up.
    void start();
    bool hasInternetConnection() const { return m_connected; }
    // Opens the tour video from the media store and stores QMKShowedHowToVideo; false, with
    // nothing stored, when there is no media store address.
    bool openTourVideo();

    void checkForSampleFiles();
    void checkForAdvice();
    void checkForHowToVideos();
    // A newer version shows its update page in the web window. The check of Help > Check for
    // Updates (fromMenu) also says when there is none or the service cannot be asked; the
    // check of start-up is silent then.
    void checkForUpdate(bool fromMenu = true);
    // The web window with the update page; false when the page cannot be asked for.
    bool showUpdateAvailable(const QUrl &page);
    void checkForNewMarqueeMessages();
    void checkForNewHowToVideos();
    // The usage log of opening a project: sent only when the user default QMKSendUsageLog
    // turns it on (it is off by default); the reply is not read. False when nothing was sent.
    bool logAppUsage(int storyFileType, int projectType);

    const std::vector<OnlineLists::SampleFile> &sampleFiles() const { return m_samples; }
    const std::vector<OnlineLists::AdviceEntry> &advice() const { return m_advice; }
    const std::vector<OnlineLists::HowToVideo> &howToVideos() const { return m_videos; }

    // The menu actions; tags are bounds-checked.
    void downloadSampleFile(int tag);
    void openAdvice(int index);
    void openHowToVideo(int tag);
    void openMarquee();
    void openVideoChannel();
    void openAbout();
    void userGuide();
    void goToWebsite();
    void downloadChapter3();

    FileDownload *currentDownload() const { return m_download; }
    MarqueeViewController *marqueeWindow() const { return m_marquee; }
    QtvViewController *videoChannelWindow() const { return m_channel; }
    WebWindowController *webWindow() const { return m_webWindow; }
    AlertViewController *lastAlert() const { return m_alert; }

signals:
    void connectionChecked(bool connected);
    void sampleFilesChanged();
    void adviceChanged();
    void howToVideosChanged();
    // The service offers a newer version; its page (or, without one, the notice) is up.
    void updateAvailable(const QString &version);
    void downloadFinished(bool succeeded, const QString &path);

private:
    void probe(const QStringList &addresses);
    void connectionKnown(bool connected);
    void setConnection(bool connected);
    void startupChecks();
    // Without probe pages: the first startup reply from the service itself (not a transport
    // error) makes the connection known; all three failing makes it known as absent.
    void startupReplyArrived(const ServiceReply &reply);
    // The tour video in the browser, once per installation (QMKShowedHowToVideo), on a
    // launch that reached the service.
    void openTourVideoOnFirstLaunch();
    void rebuildSamplesMenu();
    void rebuildAdviceMenu();
    void rebuildHowToMenu();
    void showAlert(const QString &titleKey, const QString &messageKey);
    void openHelpLink(const std::optional<QUrl> &url, const QString &titleKey,
                      const QString &messageKey);
    void openWebLink(const QUrl &url);
    void startDownload(const QUrl &url, const QString &path);

    MenuRegistry &m_menus;
    UserDefaults &m_defaults;
    ServiceClient &m_service;
    OnlineSettings m_settings;
    LinkOpener m_openLink;
    SaveLocationChooser m_chooseSaveLocation;
    std::function<bool(const QString &path)> m_isShownInWindow;
    ProjectOpener m_openProject;
    bool m_started = false;
    bool m_connected = false;
    int m_awaitingServiceReplies = 0;
    std::vector<OnlineLists::SampleFile> m_samples;
    std::vector<OnlineLists::AdviceEntry> m_advice;
    std::vector<OnlineLists::HowToVideo> m_videos;
    QTimer m_initialMarqueeTimer;
    QTimer m_marqueeTimer;
    QPointer<FileDownload> m_download;
    QPointer<QProgressDialog> m_progress;
    QPointer<MarqueeViewController> m_marquee;
    QPointer<QtvViewController> m_channel;
    QPointer<WebWindowController> m_webWindow;
    QPointer<AlertViewController> m_alert;
};
