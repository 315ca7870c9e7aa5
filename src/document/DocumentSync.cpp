/*
 * Connects one open project to the sync commands. The constructor fills a SyncCommands::Window
 * with callbacks for questions, progress, applied changes and reopening, and SyncCommands calls
 * back through them while it works. Progress text turns into the session's refusal of edits, and
 * followRefusedEdits turns that refusal into disabled windows. The session and the main window are
 * looked up again at each call, because either can be absent at that moment.
 */
#include "document/DocumentSync.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "app/SyncCommands.h"
#include "app/preferences/WritingPartnersWindow.h"
#include "core/Story.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "document/MainWindowController.h"
#include "document/ViewController.h"
#include "platform/StringTable.h"
#include "platform/UserDefaults.h"
#include "projectfile/ProjectFile.h"
#include "records/project/Writer.h"
#include "session/ProjectSession.h"
#include "views/fullviews/FullViewWindows.h"

#include <QStatusBar>

namespace {
// 3600 seconds times 1000 gives 3,600,000 milliseconds, the unit QTimer takes.
constexpr int kDataSharingCheckMilliseconds = 3600 * 1000;
const QString kRefusedDuringRun = QStringLiteral(
    "Changes are being exchanged with your writing partners. You can edit the project again "
    "as soon as they are done.");
}

DocumentSync::DocumentSync(Document &document, ProjectFile &file)
    : m_document(document), m_file(file)
{
    // Needs only m_file and the static memberUUID, so it can run before m_commands exists.
    ensureOwnerWriter();
    // The partners callback below captures this reference. It names the application's own object
    // and not a local one, so it still holds after the constructor has returned.
    AppDelegate &app = *AppDelegate::shared();
    SyncCommands::Window window;
    // The question's buttons are No (1) and Yes (2).
    window.askNoOrYes = [this](const QString &title, const QString &message,
                               std::function<void()> yes) {
        m_document.controller().askNoOrYes(title, message, m_document.mainWindowController(),
                                           [yes = std::move(yes)](int button) {
                                               if (button == 2)
                                                   yes();
                                           });
    };
    window.tell = [this](const QString &title, const QString &message) {
        m_document.controller().showMessage(title, message, m_document.mainWindowController());
    };
    // While a sync run goes on, no window of the project takes an edit (the session refuses
    // them, and every window follows, followRefusedEdits); the run's progress shows in the
    // project window's status line.
    window.progress = [this](const QString &text) {
        // An empty text marks the end of a run: it passes an empty reason, which
        // followRefusedEdits reads as "edits are allowed again". Any other text, whatever it says,
        // gives the same fixed reason, while the text itself goes to the status line.
        if (ProjectSession *session = m_document.session())
            session->refuseEdits(text.isEmpty() ? QString() : localizedString(kRefusedDuringRun));
        if (MainWindowController *main = m_document.mainWindowController())
            main->statusBar()->showMessage(text);
    };
    window.sheetParent = [this]() -> QWidget * { return m_document.documentViewController(); };
    // A partner's applied batch reaches the views as an edit's changes do.
    window.applied = [this](const RecordChanges &changes) {
        // With no session there is nothing to publish to, and the changes are passed over.
        if (ProjectSession *session = m_document.session())
            session->publishChanges(changes);
    };
    // The reopen tears down the sync commands that call it, so it runs on its own turn.
    window.reopen = [this] {
        // The document is the context object, so Qt drops the queued call if the document is
        // destroyed first. The inner function captures the document and not this, because this
        // object may be gone by the time it runs.
        QMetaObject::invokeMethod(
            &m_document,
            [document = &m_document] {
                // The path is kept in a local before the clean-up, as it is needed afterwards to
                // set the same file again.
                const QString path = document->thisFileName();
                document->cleanHouseForThisProject();
                document->setThisFileName(path);
            },
            Qt::QueuedConnection);
    };
    window.partners = [this, &app](const QString &member, const QString &supportAddress,
                                   bool managing, QWidget *parent) {
        auto *partners = new WritingPartnersWindow(m_file.story(), app.service(), member,
                                                   supportAddress, managing, parent);
        // No pointer to the window is kept here; it deletes itself when it is closed.
        partners->setAttribute(Qt::WA_DeleteOnClose);
        partners->setWindowModality(Qt::WindowModal);
        partners->show();
    };
    m_commands = std::make_unique<SyncCommands>(m_file, std::move(window));
    // Only the interval is set here. The timer stands still until startChecksWithPartners starts
    // it.
    m_checkTimer.setInterval(kDataSharingCheckMilliseconds);
    connect(&m_checkTimer, &QTimer::timeout, this, &DocumentSync::checkForUpdates);
}

// Defined here and not in the header, where SyncCommands is only declared: unique_ptr needs the
// complete type to delete it.
DocumentSync::~DocumentSync() = default;

QString DocumentSync::memberUUID()
{
    return AppDelegate::shared()->userDefaults().stringForKey(UserDefaults::QMK4MemberUUID);
}

// A signed-in user becomes the owner of a project that has no writer at all.
void DocumentSync::ensureOwnerWriter()
{
    const QString member = memberUUID();
    // Without a member there is no owner to name, and a read-only file cannot take the row.
    if (member.isEmpty() || m_file.isReadOnly())
        return;
    Story &story = m_file.story();
    // There are three answers: no value when the count failed, true when a writer exists, false
    // when there is none. Only false leads to a new row.
    const std::optional<bool> writers = Writer::anyLiveWriter(story);
    if (!writers || *writers)
        return;                         // a count that could not be read adds nothing
    UserDefaults &defaults = AppDelegate::shared()->userDefaults();
    ChangeContext none;
    Writer::insertOwnerRow(story, member, defaults.stringForKey(UserDefaults::QMK4UserFirstName),
                           defaults.stringForKey(UserDefaults::QMK4UserLastName), none);
}

void DocumentSync::startChecksWithPartners(Story &story)
{
    // Calling start() on a running QTimer begins its interval anew. Without the isActive test,
    // layouts that come more often than once an hour would put the check off again and again.
    if (!memberUUID().isEmpty() && Writer::anyNonOwnerWritingPartners(story)
        && !m_checkTimer.isActive())
        m_checkTimer.start();
}

void DocumentSync::checkForUpdates()
{
    // Asked again at each tick, since the user may have signed out after the timer was started.
    if (!memberUUID().isEmpty())
        m_commands->checkForUpdates();
}

bool DocumentSync::isRunning() const
{
    return m_commands->isRunning();
}

void DocumentSync::attachToolbar(QToolBar *toolbar, bool checkNow)
{
    // The items are attached before the check begins, so that they are in place when the run
    // starts.
    m_commands->attachToolbar(toolbar);
    if (checkNow)
        m_commands->checkForUpdates();
}

void DocumentSync::followRefusedEdits(Document &document, ProjectSession &session)
{
    // The document is the connection's context, so the connection ends with the document that the
    // function refers to.
    QObject::connect(&session, &ProjectSession::editsRefusedChanged, &document,
                     [&document](const QString &reason) {
                         const bool refused = !reason.isEmpty();
                         MainWindowController *main = document.mainWindowController();
                         if (FullViewWindows *fullViews = document.sections().fullViews) {
                             // Pending typing is stored while the full views are still enabled;
                             // only then is their input cut off.
                             if (refused)
                                 fullViews->storePendingEdits();
                             fullViews->setEnabled(!refused);
                         }
                         // Goes on only when the window's state has to change. Refused with an
                         // enabled window (true, true) passes, and so does allowed with a disabled
                         // one (false, false); a repeated signal finds the two values different
                         // and returns. The full views above are handled before this test, so they
                         // follow even when there is no main window.
                         if (!main || main->isEnabled() != refused)
                             return;
                         main->setEnabled(!refused);
                         // When edits are allowed again the reason is empty, which clears the
                         // status line.
                         main->statusBar()->showMessage(reason);
                         AppDelegate::shared()->menus().validateAll(); // the menus refuse too
                     });
}

void DocumentSync::writingPartnersCommand(QWidget *window)
{
    m_commands->writingPartnersCommand(window);
}
