/*
 * Turns the toolbar's publish and download clicks into questions and, after a yes, into sync runs.
 * Two syncs are kept apart: one for a publish or download, one for the quiet checks that only
 * refresh the badges. Both are wired alike by makeSync(), so either can change the two waiting
 * flags, which colour the toolbar items and decide what a Download click asks. A click on Download
 * with neither flag set starts a check first, and its end leads back into the same command.
 */
#include "SyncCommands.h"

#include "app/AppDelegate.h"
#include "controls/BaseView.h"
#include "controls/Geometry.h"
#include "controls/ProgressViewController.h"
#include "core/Story.h"
#include "online/OnlineSettings.h"
#include "online/SignIn.h"
#include "platform/StringTable.h"
#include "platform/UserDefaults.h"
#include "projectfile/ProjectFile.h"
#include "records/project/Writer.h"

#include <QAction>
#include <QLabel>
#include <QMetaObject>
#include <QProgressBar>
#include <QToolBar>
#include <QToolButton>

SyncCommands::SyncCommands(ProjectFile &project, Window window, QObject *parent)
    : QObject(parent), m_project(project), m_window(std::move(window))
{}

SyncCommands::~SyncCommands()
{
    // The sheet is a child of the window's view, not of this object, so it would stay over the
    // window if it were not taken away here.
    takeAwayPleaseWait();
    // The items stay in the toolbar until the window is laid out again (a reopen): without
    // their commands a click would do nothing, so they take none until they are attached anew.
    for (QAction *item : {m_upload.data(), m_download.data()}) {
        if (item)
            item->setEnabled(false);
    }
}

// Built with an empty message and its indicator running, over the whole view; each step's
// text replaces the message.
void SyncCommands::showPleaseWait()
{
    QWidget *parent = m_window.sheetParent ? m_window.sheetParent() : nullptr;
    // A sheet already up is kept, and without a view to cover the run simply goes on without one.
    if (m_pleaseWait || !parent)
        return;
    m_pleaseWait = new PleaseWaitViewController(parent);
    m_pleaseWait->setObjectName(QStringLiteral("syncPleaseWait"));
    BaseView::setFrame(m_pleaseWait, QRectF(0, 0, parent->width(), parent->height()));
    BaseView::setAutoresizingMask(m_pleaseWait, Geometry::WidthSizable | Geometry::HeightSizable);
    m_pleaseWait->progressIndicator()->setRange(0, 0); // a bar without range runs as busy
    m_pleaseWait->raise();
    m_pleaseWait->show();
}

// Hides the sheet at once, because deleteLater() waits for the event loop. Clearing the pointer
// lets the next run build a new sheet.
void SyncCommands::takeAwayPleaseWait()
{
    if (!m_pleaseWait)
        return;
    m_pleaseWait->hide();
    m_pleaseWait->deleteLater();
    m_pleaseWait = nullptr;
}

// Builds a sync from the settings and account as stored at this moment, so a sign-in or a changed
// address takes effect with the next run or check. The caller keeps the result, and dropping it
// ends its connections.
std::unique_ptr<ProjectSync> SyncCommands::makeSync()
{
    AppDelegate *app = AppDelegate::shared();
    UserDefaults &defaults = app->userDefaults();
    const OnlineSettings settings = OnlineSettings::fromDefaults(defaults);
    SyncAccount account{defaults.stringForKey(UserDefaults::QMK4MemberUUID),
                        SignIn::rememberedUsername(defaults),
                        defaults.stringForKey(UserDefaults::QMK4UserFirstName),
                        defaults.stringForKey(UserDefaults::QMK4UserLastName)};
    auto sync = std::make_unique<ProjectSync>(m_project, app->service(), std::move(account),
                                              SyncSettings{settings.blobStoreAddress,
                                                           settings.supportAddress,
                                                           QStringLiteral(QM_APP_VERSION)});
    connect(sync.get(), &ProjectSync::progressChanged, this, [this](const QString &text) {
        m_window.progress(text);
        if (m_pleaseWait) {
            m_pleaseWait->lblMessage()->setText(text);
            // Paints before returning, so the step's text is seen even if the run goes on without
            // reaching the event loop.
            m_pleaseWait->repaint();
        }
    });
    connect(sync.get(), &ProjectSync::uploadBadgeChanged, this, [this](bool waiting) {
        m_uploadWaiting = waiting;
        setBadges();
    });
    connect(sync.get(), &ProjectSync::downloadBadgeChanged, this, [this](bool waiting) {
        m_downloadWaiting = waiting;
        setBadges();
    });
    // The question may still be open when this sync has been replaced by a newer one. The guarded
    // pointer is then null and a late yes does nothing.
    connect(sync.get(), &ProjectSync::unpublishAsked, this,
            [this, asking = QPointer<ProjectSync>(sync.get())] {
                m_window.askNoOrYes(
                    localizedString(QStringLiteral("Publish Project")),
                    localizedString(QStringLiteral(
                        "The service no longer shares this project. Unpublish your copy? "
                        "Changes not yet sent stay only in this file.")),
                    [asking] {
                        if (asking)
                            asking->confirmUnpublish();
                    });
            });
    connect(sync.get(), &ProjectSync::checked, this, &SyncCommands::checkEnded);
    connect(sync.get(), &ProjectSync::changesApplied, this, [this](const RecordChanges &changes) {
        if (m_window.applied)
            m_window.applied(changes);
    });
    connect(sync.get(), &ProjectSync::finished, this, [this](const SyncOutcome &outcome) {
        // Every run, whatever its end, takes the sheet away before its alert.
        takeAwayPleaseWait();
        m_window.progress(QString());
        if (!outcome.message.isEmpty())
            m_window.tell(outcome.title, outcome.message);
        // Queued, so that the sync has returned from its signal before the project is reopened,
        // which may take this object and the sync with it. With this object as context, the call
        // is dropped if it is deleted first.
        if (outcome.reopen)
            QMetaObject::invokeMethod(
                this, [this] { m_window.reopen(); }, Qt::QueuedConnection);
    });
    return sync;
}

// Finds the items by object name and forgets the earlier ones first, so a toolbar without them, or
// none at all, leaves nothing attached. Call it once for each newly made toolbar: connecting the
// same items again would run a command twice for one click.
void SyncCommands::attachToolbar(QToolBar *toolbar)
{
    m_upload = nullptr;
    m_download = nullptr;
    if (!toolbar)
        return;
    for (QAction *action : toolbar->actions()) {
        if (action->objectName() == QLatin1String("tbUploadChanges"))
            m_upload = action;
        else if (action->objectName() == QLatin1String("tbDownloadChanges"))
            m_download = action;
    }
    if (m_upload) {
        m_upload->setEnabled(true);
        connect(m_upload, &QAction::triggered, this, &SyncCommands::publishCommand);
    }
    if (m_download) {
        m_download->setEnabled(true);
        connect(m_download, &QAction::triggered, this, &SyncCommands::downloadCommand);
    }
    // New items know nothing of earlier checks, so the remembered flags are shown on them at once.
    setBadges();
}

namespace {

// A badge on a toolbar item of text: the image name it stands for, and its caption red with a
// tip saying what waits while it is red.
void showBadge(QAction *item, const QString &image, bool waiting, const QString &tip)
{
    // While changes wait, "tbUploadChanges" becomes "tbUploadChangesRed".
    item->setProperty("qmImage", waiting ? image + QStringLiteral("Red") : image);
    item->setToolTip(waiting ? localizedString(tip) : QString());
    // An action's associated objects can include the toolbar itself; only the buttons made for the
    // action take the colour.
    for (QObject *shown : item->associatedObjects()) {
        auto *button = qobject_cast<QToolButton *>(shown);
        if (!button)
            continue;
        // Starts from the parent's palette rather than the button's own, which may still hold the
        // red of an earlier call. That is how the caption loses its colour once nothing waits.
        QPalette palette = button->parentWidget() ? button->parentWidget()->palette()
                                                  : button->palette();
        if (waiting)
            palette.setColor(QPalette::ButtonText, QColor(Qt::red));
        button->setPalette(palette);
    }
}

} // namespace

void SyncCommands::setBadges()
{
    if (m_upload)
        showBadge(m_upload, QStringLiteral("tbUploadChanges"), m_uploadWaiting,
                  QStringLiteral("SYNCUPLOADWAITING"));
    if (m_download)
        showBadge(m_download, QStringLiteral("tbDownloadChanges"), m_downloadWaiting,
                  QStringLiteral("SYNCDOWNLOADWAITING"));
}

// Does nothing during a publish or download. Otherwise it starts a new check, replacing the
// previous checker, unless one is still being answered.
void SyncCommands::checkForUpdates()
{
    if (isRunning())
        return;
    // A check being answered is not dropped: the change log alone is read again.
    if (m_checking && m_checker) {
        m_checker->refreshUploadBadge();
        return;
    }
    m_checker = makeSync();
    // Set before the call, so that a check ending inside it leaves the flag false; set afterwards,
    // it would block later checks.
    m_checking = true;
    m_checker->checkForUpdates();
}

void SyncCommands::checkEnded(bool answered)
{
    m_checking = false;
    // Only a check that a Download click waits for says anything; the others end silently. The
    // exchange clears the wish as it reads it, so one click is answered once.
    if (!std::exchange(m_askAfterCheck, false))
        return;
    // At least one flag is set now, so the command asks its question instead of starting another
    // check.
    if (m_uploadWaiting || m_downloadWaiting) {
        downloadCommand();
        return;
    }
    // Nothing waits as far as is known: either the service said so, or it gave no answer and the
    // connection message is shown.
    m_window.tell(localizedString(QStringLiteral("Download Changes")),
                  answered ? localizedString(QStringLiteral("No changes to download."))
                           : SignIn::connectionFailedMessage());
}

void SyncCommands::run(bool publishing)
{
    // Tested here and not only at the click, since the yes may come after another run has begun.
    if (isRunning())
        return;
    m_sync = makeSync();
    // Goes up before the run starts, because the end of the run takes it away: a run that failed
    // at once would otherwise leave a sheet that nothing removes.
    showPleaseWait();
    if (publishing)
        m_sync->publish();
    else
        m_sync->downloadChanges();
}

void SyncCommands::publishCommand()
{
    // An empty publishing time means the project was never published, which changes only the
    // question; both answers lead to the same run.
    const bool published = !m_project.story().publishedUTCDateTime().isEmpty();
    m_window.askNoOrYes(
        localizedString(QStringLiteral("Publish Project")),
        localizedString(published ? QStringLiteral("Are you sure you want to publish your changes "
                                                   "and download all other changes?")
                                  : QStringLiteral("Are you sure you want to publish this "
                                                   "project?")),
        [this] { run(true); });
}

void SyncCommands::downloadCommand()
{
    if (!m_downloadWaiting && !m_uploadWaiting) {
        // Nothing known to wait: the service is asked, and its answer is told.
        m_askAfterCheck = true;
        checkForUpdates();
        return;
    }
    const QString title = localizedString(QStringLiteral("Download Changes"));
    // Waiting uploads are asked about first: with both flags set, the user is told that their own
    // changes go up before the others come down. Either yes starts the same download run.
    if (m_uploadWaiting) {
        m_window.askNoOrYes(title,
                            localizedString(QStringLiteral(
                                "You have pending changes that will have to be uploaded before "
                                "changes are downloaded. Would you like to proceed with "
                                "uploading your changes then downloading all other changes?")),
                            [this] { run(false); });
        return;
    }
    m_window.askNoOrYes(title,
                        localizedString(QStringLiteral("Are you sure you want to download the "
                                                       "changes?")),
                        [this] { run(false); });
}

void SyncCommands::writingPartnersCommand(QWidget *parent)
{
    Story &story = m_project.story();
    // Partners belong to a published project, so an unpublished one is told so and no window
    // opens.
    if (story.publishedUTCDateTime().isEmpty()) {
        m_window.tell(localizedString(QStringLiteral("Writing Partners")),
                      localizedString(QStringLiteral("The project must be published before "
                                                     "managing writing partners.")));
        return;
    }
    AppDelegate *app = AppDelegate::shared();
    UserDefaults &defaults = app->userDefaults();
    const QString member = defaults.stringForKey(UserDefaults::QMK4MemberUUID);
    // The ownership test becomes the managing argument: true for the file's owner, false for any
    // other member.
    if (m_window.partners)
        m_window.partners(member, OnlineSettings::fromDefaults(defaults).supportAddress,
                          Writer::userIsFileOwner(story, member), parent);
}
