#pragma once

#include "controls/ProgressViewController.h"
#include "online/sync/ProjectSync.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class ProjectFile;
class QAction;
class QToolBar;

// The project window's publish and download toolbar commands and their badges, over the
// project's sync runs. The window hands in how it asks, tells, shows progress and reopens the
// project.
class SyncCommands final : public QObject
{
    Q_OBJECT

public:
    struct Window {
        std::function<void(const QString &title, const QString &message,
                           std::function<void()> yes)>
            askNoOrYes;
        std::function<void(const QString &title, const QString &message)> tell;
        std::function<void(const QString &text)> progress; // empty text: the run ended
        std::function<void()> reopen;                      // called queued: the run has ended
        // Partners' changes were applied to the file: the rows they wrote (optional).
        std::function<void(const RecordChanges &changes)> applied;
        // The view the please-wait sheet covers while a publish or download runs.
        std::function<QWidget *()> sheetParent;
        // Opens the writing-partner window: managing for the owner, viewing otherwise.
        std::function<void(const QString &memberUUID, const QString &supportAddress,
                           bool managing, QWidget *parent)>
            partners;
    };

    SyncCommands(ProjectFile &project, Window window, QObject *parent = nullptr);
    ~SyncCommands() override;

    // Connects the toolbar's upload ("tbUploadChanges") and download ("tbDownloadChanges")
    // items, which the toolbar makes anew on each rebuild.
    void attachToolbar(QToolBar *toolbar);
    void publishCommand();
    void downloadCommand();
    // Refreshes the badges (timer, change log, window becoming key).
    void checkForUpdates();
    // Whether a publish or download run goes on (a badge check does not count).
    bool isRunning() const { return m_sync && m_sync->isRunning(); }
    // The writing-partner window: managing for the owner, viewing for any other member.
    void writingPartnersCommand(QWidget *parent);
    // The please-wait sheet over the window while a publish or download runs; none between
    // runs.
    PleaseWaitViewController *pleaseWait() const { return m_pleaseWait; }

private:
    std::unique_ptr<ProjectSync> makeSync();
    void run(bool publishing);
    void setBadges();
    void checkEnded(bool answered);
    void showPleaseWait();
    void takeAwayPleaseWait();

    ProjectFile &m_project;
    Window m_window;
    std::unique_ptr<ProjectSync> m_sync;    // the publish or download run
    std::unique_ptr<ProjectSync> m_checker; // the badge checks, kept while one is answered
    bool m_checking = false;
    bool m_askAfterCheck = false; // Download found nothing known to wait: it asks once told
    QPointer<QAction> m_upload;
    QPointer<QAction> m_download;
    QPointer<PleaseWaitViewController> m_pleaseWait;
    bool m_uploadWaiting = false;
    bool m_downloadWaiting = false;
};
