/*
 * Owns the open documents and routes every way of opening, closing and quitting through that one
 * list. Requests to open a file converge on openFile, which looks for a window already showing the
 * path, then opens the file, and only then picks or makes a window. A closed document moves to a
 * second list and is destroyed from the event loop, so code that walks the windows has to tell a
 * listed document from one that is merely still alive. Alerts, questions, file opening and the
 * final quit each pass through a replaceable function. install() has to run before the shell's
 * requests and the menu command reach this object.
 */
#include "DocumentController.h"

#include "controls/AlertViewController.h"
#include "app/AccountMenu.h"
#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "app/preferences/Preferences.h"
#include "app/preferences/ThemeApplier.h"
#include "app/preferences/UserProjectCards.h"
#include "document/Document.h"
#include "document/DocumentZoom.h"
#include "document/MainWindowController.h"
#include "views/common/ProjectDialogs.h"
#include "views/common/ProjectPaths.h"
#include "master/MasterData.h"
#include "platform/StringTable.h"
#include "projectfile/ProjectFile.h"
#include "viewmodels/common/CardAppearance.h"
#include "viewmodels/common/ZoomSetting.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

DocumentController::DocumentController(AppDelegate &app, QObject *parent)
    : QObject(parent), m_app(app), m_dialogs(std::make_unique<FileProjectDialogs>()),
      m_quit([] { QCoreApplication::quit(); })
{
    // The window is looked up when a message is shown, so it appears over whichever document is
    // key at that time, or over none while the list is empty.
    m_preferences = std::make_unique<Preferences>(app, [this](const QString &title,
                                                              const QString &message) {
        Document *key = keyDocument();
        showMessage(title, message, key ? key->mainWindowController() : nullptr);
    });
}

DocumentController::~DocumentController()
{
    // The shell's opener is taken back only if it is still this object. The colour reader goes
    // with it because it holds a reference into m_preferences, which is destroyed below.
    if (m_app.projectWindowOpener() == this) {
        m_app.setProjectWindowOpener(nullptr);
        CardAppearance::setThemeColorReader({});
    }
    m_app.menus().setResponder(nullptr);
    // Documents go before the preferences, since they can reach preferences() through this
    // controller. Left to the compiler, members die in reverse order of declaration and
    // m_preferences, declared last, would go first.
    m_documents.clear();
    m_closedDocuments.clear();
    m_preferences.reset();
}

void DocumentController::install()
{
    m_app.setProjectWindowOpener(this);
    // The colour texts of the current theme that no theme applier hands the
    // cards (a beat's page colours, the set-up and pay-off dots).
    // They come from the theme settings the appliers keep, read once per theme.
    CardAppearance::setThemeColorReader([&themes = m_preferences->themes()](const QString &key) {
        return themes.settingText(key);
    });
    m_preferences->install();
    m_app.accountMenu().setProjectCards(std::make_shared<UserProjectCards>());
    m_app.menus().setCommand(MenuItem::mnuQMKGPSDefaultZoomPercentage, [this](QAction *) {
        if (Document *document = keyDocument())
            document->zoom().selectDefaultZoomPercentage();
    });
    // Sets the title at once for a master file that is already there; the connection below covers
    // one that arrives later. Qt::UniqueConnection keeps a repeated install() from connecting
    // twice.
    showDefaultZoomTitle();
    // A first run makes the master file after the launch: the title follows it.
    connect(&m_app, &AppDelegate::masterDataReady, this, &DocumentController::showDefaultZoomTitle,
            Qt::UniqueConnection);
}

void DocumentController::showDefaultZoomTitle()
{
    MasterData *master = m_app.masterData();
    QAction *item = m_app.menus().action(MenuItem::mnuQMKGPSDefaultZoomPercentage);
    // Without master data or the menu item the title stays as it is; masterDataReady brings
    // another chance.
    if (master && item)
        item->setText(DocumentZoom::defaultZoomMenuTitle(float(ZoomSetting::defaultZoom(*master))));
}

// A window to work in: the key window, else a start page made for it.
static Document *workingDocument(DocumentController &controller)
{
    if (Document *document = controller.keyDocument())
        return document;
    // Reached only when the document list is empty, because keyDocument() falls back to the first
    // document.
    Document *document = controller.openUntitledDocument();
    document->setThisFileName(QString());
    return document;
}

void DocumentController::newProject(ProjectKind kind)
{
    workingDocument(*this)->files().newProject(kind);
}

void DocumentController::chooseProjectToOpen()
{
    workingDocument(*this)->files().chooseProjectToOpen();
}

void DocumentController::openProject(const QString &path)
{
    // The empty window of the start page takes the file, else a window of its own.
    const auto empty = std::find_if(m_documents.begin(), m_documents.end(),
                                    [](const std::unique_ptr<Document> &d) {
                                        return !d->hasProject();
                                    });
    // With several empty windows the first in the list is used. A null target makes openFile
    // create a window, but only after the file has opened.
    openFile(path, empty != m_documents.end() ? empty->get() : nullptr);
}

bool DocumentController::hasOpenProject() const
{
    return std::any_of(m_documents.begin(), m_documents.end(),
                       [](const std::unique_ptr<Document> &d) { return d->hasProject(); });
}

bool DocumentController::showStartPage()
{
    // Without master data no window is made and the answer is false. With it the answer is true
    // even if windows exist already, and those are neither raised nor changed.
    if (!m_app.masterData())
        return false;
    if (m_documents.empty())
        openUntitledDocument()->setThisFileName(QString());
    return true;
}

Document *DocumentController::openUntitledDocument()
{
    m_documents.push_back(std::make_unique<Document>(*this));
    return m_documents.back().get();
}

Document *DocumentController::openFile(const QString &path, Document *target)
{
    const QString canonical = ProjectPaths::canonical(path);
    // This check comes before the file is opened, so no second connection is made for a file on
    // show. If window A shows the file and the target is window B, A comes to the front and is
    // returned, while B stays untouched. When the target itself shows the file, nothing is raised.
    if (Document *showing = documentForCanonicalPath(canonical)) {
        if (showing != target)
            bringToFront(showing);
        return showing;
    }
    QString message;
    std::unique_ptr<ProjectFile> file = ProjectFile::open(canonical, &message);
    if (!file) {
        // The alert lies over the window that was to take the file, else over the key window. The
        // message names the file as it was asked for, not its canonical form.
        Document *over = target ? target : keyDocument();
        showMessage(localizedString(QStringLiteral("PROJECT_NOT_OPENED_TITLE")),
                    QStringLiteral("%1\n\n%2").arg(QFileInfo(path).fileName(), message),
                    over ? over->mainWindowController() : nullptr);
        // After a refusal a given target falls back to its start page. Without a target, a start
        // page is made only if no window exists at all; otherwise the open windows stay as they
        // are.
        if (target)
            target->showStartPageUnlessItHasProject();
        else if (m_documents.empty())
            showStartPage();
        return nullptr;
    }
    // Opened before a window is made for it: a refused file leaves no empty
    // window behind.
    Document *document = target ? target : openUntitledDocument();
    // Ownership of the open file passes to the document here; file is empty afterwards.
    document->adoptProjectFile(std::move(file));
    return document;
}

std::vector<Document *> DocumentController::documents() const
{
    std::vector<Document *> list;
    for (const std::unique_ptr<Document> &document : m_documents)
        list.push_back(document.get());
    return list;
}

Document *DocumentController::documentForPath(const QString &path) const
{
    return documentForCanonicalPath(ProjectPaths::canonical(path));
}

Document *DocumentController::documentForCanonicalPath(const QString &canonical) const
{
    for (const std::unique_ptr<Document> &document : m_documents) {
        // The empty test matters because start-page documents are given an empty file name: an
        // empty path would otherwise match the first of them. The comparison is plain text, so
        // callers must pass the canonical form.
        if (!canonical.isEmpty() && document->thisFileName() == canonical)
            return document.get();
    }
    return nullptr;
}

// Tries the active window first, then the document last set as key, then the first in the list.
// The middle step keeps the choice stable while no document window is active, for example with
// another application in front. Null means that no document is listed.
Document *DocumentController::keyDocument() const
{
    for (const std::unique_ptr<Document> &document : m_documents) {
        if (document->mainWindowController() && document->mainWindowController()->isActiveWindow())
            return document.get();
    }
    for (const std::unique_ptr<Document> &document : m_documents) {
        // Searching the list, instead of casting the stored QObject pointer, also rules out a
        // document that has left the list but is not yet destroyed.
        if (document.get() == m_keyDocument.data())
            return document.get();
    }
    return m_documents.empty() ? nullptr : m_documents.front().get();
}

void DocumentController::setKeyDocument(Document *document)
{
    // The remembered document and the menu responder are set together, and documentClosed clears
    // both together. Changing one alone would let the menus act on a different document than
    // keyDocument() names.
    m_keyDocument = document;
    m_app.menus().setResponder(document);
}

void DocumentController::documentClosed(Document *document)
{
    const auto found = std::find_if(m_documents.begin(), m_documents.end(),
                                    [document](const std::unique_ptr<Document> &d) {
                                        return d.get() == document;
                                    });
    // A second report for the same document ends here, since the first one took it off the list.
    if (found == m_documents.end())
        return;
    // The menus must let go of the document now, as it is about to be destroyed and no other
    // window may become key in its place.
    if (m_keyDocument.data() == document) {
        m_keyDocument = nullptr;
        m_app.menus().setResponder(nullptr);
    }
    // The window that told us is still in its close handler: the document goes
    // once control is back in the event loop (or with the controller).
    m_closedDocuments.push_back(std::move(*found));
    // The move above left a null pointer in this slot. It has to go before anything walks
    // m_documents, because those loops dereference each entry.
    m_documents.erase(found);
    // Several windows closed in one turn are all released by the first of these calls; the later
    // ones find an empty list. With this as the context, a pending call is dropped if the
    // controller is destroyed first.
    QMetaObject::invokeMethod(this, [this] { m_closedDocuments.clear(); }, Qt::QueuedConnection);
}

void DocumentController::bringToFront(Document *document)
{
    MainWindowController *window = document->mainWindowController();
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
    // Set directly rather than left to window activation, which the window system may deliver late
    // or refuse.
    setKeyDocument(document);
}

void DocumentController::setDialogs(std::unique_ptr<ProjectDialogs> dialogs)
{
    m_dialogs = std::move(dialogs);
}

void DocumentController::showMessage(const QString &title, const QString &message,
                                     QWidget *window) const
{
    // A presenter takes the place of the alert entirely, so the code below does not run when one
    // is set.
    if (m_presenter) {
        m_presenter(title, message, window);
        return;
    }
    auto *alert = new AlertViewController(QStringLiteral("messageOnly"), title, message,
                                          localizedString(QStringLiteral("Ok")), QString(),
                                          QString(), 1, 1);
    // The alert closes and deletes itself once answered.
    AppDelegate::showModalAlert(alert, {}, window);
}

// Answers true whatever quit() decides, also when a window refuses to close or the user is still
// being asked.
bool DocumentController::quitApplication()
{
    quit();
    return true;
}

void DocumentController::quit()
{
    // The flag turns away a second quit while the question is up, so that only one is ever shown.
    // Windows are checked before asking, so the user isn't asked about a quit that cannot happen
    // yet.
    if (m_askingToQuit || !everyWindowMayClose())
        return;
    if (!hasOpenProject()) {
        closeEveryWindowAndQuit();
        return;
    }
    // Set before the question is put, because a question presenter may answer within the call; set
    // afterwards, the flag would stay on and block later quits.
    m_askingToQuit = true;
    Document *key = keyDocument();
    askNoOrYes(localizedString(QStringLiteral("QUIT_TITLE")),
               localizedString(QStringLiteral("QUIT_CLOSES_PROJECTS")),
               key ? key->mainWindowController() : nullptr, [this](int button) {
                   m_askingToQuit = false;
                   // Button 2 is Yes. The windows are checked again because their state may have
                   // changed while the question was up. Button 1 only clears the flag, and a later
                   // quit asks anew.
                   if (button == 2 && everyWindowMayClose())
                       closeEveryWindowAndQuit();
               });
}

bool DocumentController::everyWindowMayClose()
{
    for (Document *document : documents()) {
        // Windows without a project are not asked. Ending the edit comes first, and okToClose() is
        // not called if that fails. The first refusal stops the loop, so later windows are not
        // checked.
        if (document->hasProject()
            && (!document->findAndResignFirstResponder() || !document->okToClose())) {
            bringToFront(document);
            return false;
        }
    }
    return true;
}

void DocumentController::closeEveryWindowAndQuit()
{
    // A project window takes the episode windows opened from it along.
    std::vector<QPointer<Document>> open;
    for (Document *document : documents())
        open.emplace_back(document);
    for (const QPointer<Document> &document : open) {
        const std::vector<Document *> listed = documents();
        // Two tests are needed, as closing one window can close others. Say open holds project P
        // and its episode E: closing P also takes E off the list, yet E lives on in
        // m_closedDocuments and its QPointer is not null. Only the fresh list shows that E is
        // done.
        if (document && std::ranges::find(listed, document.data()) != listed.end()
            && document->mainWindowController())
            document->mainWindowController()->closeForQuit();
    }
    // The handler may have been replaced by an empty function, and calling that would throw.
    if (m_quit)
        m_quit();
}

void DocumentController::showPopoverMessage(const QString &title, const QString &message,
                                            const QString &caption, QWidget *anchor) const
{
    // With a presenter or without an anchor this becomes a plain message, and the caption is
    // dropped.
    if (m_presenter || !anchor) {
        showMessage(title, message, anchor ? anchor->window() : nullptr);
        return;
    }
    auto *alert = new AlertViewController(QStringLiteral("messageOnly"), title, message, caption,
                                          QString(), QString(), 1, 0);
    // The shell's delegate closes the popover on the click.
    alert->setDelegate(&m_app);
    // For an anchor 80 wide and 20 high this is its local point (80, 10) in screen coordinates;
    // the popover points at a one-pixel rectangle there.
    const QPoint rightEdge = anchor->mapToGlobal(QPoint(anchor->width(), anchor->height() / 2));
    alert->presentAsPopover(anchor, QRect(rightEdge, QSize(1, 1)));
}

void DocumentController::askNoOrYes(const QString &title, const QString &message, QWidget *window,
                                    Answered answered) const
{
    if (m_questioner) {
        m_questioner(title, message, window, std::move(answered));
        return;
    }
    // The order of the captions fixes the numbers that answered receives: No is 1 and Yes is 2,
    // which quit() relies on.
    auto *alert = new AlertViewController(QStringLiteral("messageOnly"), title, message,
                                          localizedString(QStringLiteral("NO")),
                                          localizedString(QStringLiteral("YES")), QString(), 1, 1);
    AppDelegate::showModalAlert(alert, std::move(answered), window);
}

// Whether the desktop has a launcher for files: without one, Qt's own attempt
// only writes a warning, and the caller's quiet failure is all there is to say.
static bool desktopHasLauncher()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (qEnvironmentVariableIsSet("FLATPAK_ID") || qEnvironmentVariableIsSet("SNAP"))
        return true;                    // the desktop portal opens files
    // One tool found on the search path is enough; which one it is makes no difference to the
    // answer.
    for (const char *tool : {"xdg-open", "gio", "kde-open", "kde-open5", "gnome-open"}) {
        if (!QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return true;
    }
    return false;
#else
    return true;
#endif
}

bool DocumentController::openWithDefaultApplication(const QString &path) const
{
    if (m_opener)
        return m_opener(path);
    // The launcher test comes first so that openUrl is not tried when it is bound to fail.
    return desktopHasLauncher() && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
