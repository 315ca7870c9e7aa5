/*
 * Carries out the file commands of one window, with the long steps split across callbacks. A new
 * project goes from the save panel to createNewProjectAt, waits for the please-wait panel to call
 * createNewProjectFile, is built in the background and ends in newProjectFinished, which opens it.
 * The kind and path travel between those steps in m_settingUpKind and m_newFilePath. Since the
 * window can close while a panel or the background work is pending, callbacks hold a QPointer to
 * this object and do nothing once it is gone. Opening itself is left to the controller, which
 * keeps a file from being shown twice.
 */
#include "document/DocumentFiles.h"

#include "app/AppDelegate.h"
#include "controls/ProgressViewController.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "document/ProjectCopy.h"
#include "document/ViewController.h"
#include "master/MasterData.h"
#include "platform/StringTable.h"
#include "platform/UserDefaults.h"
#include "projectfile/NewProjectCompletion.h"
#include "projectfile/ProjectFile.h"
#include "projectfile/ProjectFileCreator.h"
#include "projectfile/ProjectSeeding.h"
#include "views/common/ProjectDialogs.h"
#include "views/common/ProjectPaths.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>

namespace {

AppDelegate &app()
{
    // Dereferenced without a test, so the shell must exist whenever these methods run.
    return *AppDelegate::shared();
}

// The File menu's lists of recent files follow once control is back in the event loop.
void fileOpenMenusChanged(const QString &path)
{
    app().addFileToRecentlyOpened(path);
    QMetaObject::invokeMethod(qApp, [] {
        // Asked for again and tested, unlike app(), because this runs later, when the shell may
        // already be gone.
        if (AppDelegate *delegate = AppDelegate::shared())
            delegate->mainConfigureFileOpenMenus();
    }, Qt::QueuedConnection);
}

} // namespace

// The project file is asked for through a function at each use rather than kept as a pointer,
// because the window may gain or lose its project during this object's life.
DocumentFiles::DocumentFiles(Document &document, std::function<ProjectFile *()> file)
    : m_document(document), m_file(std::move(file))
{
}

QString DocumentFiles::lastSaveFolder()
{
    // Written by newProjectFinished after a successful creation. Opening a project or saving a
    // copy does not change it.
    const QString stored = app().userDefaults().stringForKey(UserDefaults::QMKLastFileSavePath);
    if (!stored.isEmpty())
        return stored;
    // Before the first project is made: the folder the writer chose for the
    // master data file, where the projects are meant to be kept.
    if (const MasterData *master = app().masterData(); master && !master->path().isEmpty())
        return QFileInfo(master->path()).absolutePath();
    return ProjectPaths::documentsFolder();
}

void DocumentFiles::tell(const QString &titleKey, const QString &message) const
{
    m_document.controller().showMessage(localizedString(titleKey), message,
                                        m_document.mainWindowController());
}

void DocumentFiles::newProject(ProjectKind kind)
{
    // Kept in a member because the creation starts from another call, after the save panel and the
    // please-wait panel have had their turns.
    m_settingUpKind = kind;
    const QString name = ProjectFileCreator::defaultFileName(kind.fileType, kind.projectType);
    const QPointer<DocumentFiles> guard(this);
    m_document.controller().dialogs().chooseSavePath(
        m_document.mainWindowController(), localizedString(QStringLiteral("STARTNEWFILETITLE")),
        lastSaveFolder(), name, QLatin1String(ProjectPaths::kProjectExtension),
        [guard](const QString &path) {
            // An empty path means that no file was chosen, and nothing further happens. The
            // extension is settled here, so the check for an open file sees the name that will
            // really be written.
            if (guard && !path.isEmpty())
                guard->createNewProjectAt(ProjectPaths::withProjectExtension(path));
        });
}

void DocumentFiles::createNewProjectAt(const QString &path)
{
    // Replacing a file that a window has open would pull it from under its
    // connection.
    if (m_document.controller().documentForPath(path)) {
        tell(QStringLiteral("FILE_IS_OPEN_TITLE"), localizedString(QStringLiteral("NEW_PROJECT_TARGET_OPEN")));
        return;
    }
    m_newFilePath = ProjectPaths::canonical(path);
    // Only the request is made here. The path must be stored first, since createNewProjectFile
    // reads it when the panel reaches its work.
    m_document.pleaseWait().lowerThenPerform(PleaseWaitPanel::Work::NewProject);
}

void DocumentFiles::createNewProjectFile()
{
    MasterData *master = app().masterData();
    if (!master) {
        // Ends through the same method as a failed creation, so the please-wait panel is put away
        // before the alert.
        newProjectFinished(false, QString(), localizedString(QStringLiteral("PROJECT_FILE_NOT_CREATED")));
        return;
    }
    ProjectFileCreator::Request request;
    request.path = m_newFilePath;
    request.masterDataPath = master->path();
    request.storyFileType = m_settingUpKind.fileType;
    request.projectType = m_settingUpKind.projectType;
    // The owner row, first logline and first story group or beat sheet are
    // written by the creation itself, inside its one transaction.
    UserDefaults &defaults = app().userDefaults();
    // The user's values are read here, before the background work starts, so that work needs no
    // access to the defaults.
    request.completeProject = NewProjectCompletion::step(
        {defaults.stringForKey(UserDefaults::QMK4MemberUUID),
         defaults.stringForKey(UserDefaults::QMK4UserFirstName),
         defaults.stringForKey(UserDefaults::QMK4UserLastName)});
    const QPointer<DocumentFiles> guard(this);
    ProjectFileCreator::createInBackground(
        request, this,
        [guard](const ProjectFileCreator::Progress &step) {
            // The panel is fetched anew at each step, as the window or its panel may have gone
            // since the last one. The creation continues regardless; only its display is skipped.
            PleaseWaitViewController *panel = guard ? guard->m_document.pleaseWait().view() : nullptr;
            if (!panel)
                return;
            panel->lblMessage()->setText(localizedString(step.labelKey));
            // repaint() draws at once, where update() would wait for the event loop and could
            // merge quick steps into one.
            panel->lblMessage()->repaint();
            // Steps with a copyStep of 0 change only the text and leave the bar where it is.
            if (step.copyStep > 0) {
                // The bar grows across the window's content and the mascot
                // rides on its end.
                const double width = guard->m_document.documentViewController()->width();
                QLabel *bar = panel->lblProgressBar();
                QRectF barFrame = BaseView::frame(bar);
                // Only the width changes; the bar keeps its left edge, top and height. The width
                // follows the content's present width, so a resized window is right from the next
                // step on.
                barFrame.setWidth(ProjectSeeding::progressBarWidth(0, float(width), step.copyStep));
                BaseView::setFrame(bar, barFrame);
                bar->repaint();
                QLabel *quill = panel->picQuill();
                // Placed from the new barFrame, so this has to come after the bar's width is set.
                BaseView::setFrame(quill, QRectF(ProjectSeeding::quillOrigin(barFrame, quill->size()),
                                                 quill->size()));
                quill->repaint();
            }
        },
        [guard](const ProjectFileCreator::Result &result) {
            if (guard)
                guard->newProjectFinished(result.ok, result.path, result.message);
        });
}

// Both outcomes of a creation end here. The order matters: the settings come first, then the
// please-wait panel is put away, and only then does the alert or the new project appear.
void DocumentFiles::newProjectFinished(bool ok, const QString &path, const QString &message)
{
    if (ok) {
        // Only a success moves the remembered folder: a project made at Stories/Draft leaves
        // Stories as the place where the next panel starts. A failure keeps the old one.
        app().userDefaults().setObject(QFileInfo(path).absolutePath(),
                                       UserDefaults::QMKLastFileSavePath);
        app().userDefaults().synchronize();
        app().addFileToRecentlyOpened(path);
        app().mainConfigureFileOpenMenus();
        // Set before openProject below, so that it already holds when a window takes the file.
        app().setJustStartedNewProject(true);
    }
    m_document.pleaseWait().finished();
    if (!ok) {
        tell(QStringLiteral("NEW_PROJECT_FAILED_TITLE"), message);
        return;
    }
    // Goes through the usual opening, so a window that got a project in the meantime keeps it and
    // the new file gets a window of its own.
    openProject(path);
}

void DocumentFiles::chooseProjectToOpen()
{
    const QPointer<DocumentFiles> guard(this);
    m_document.controller().dialogs().chooseOpenPath(
        m_document.mainWindowController(), localizedString(QStringLiteral("OPENPROJECTFILETITLE")),
        lastSaveFolder(), QLatin1String(ProjectPaths::kProjectExtension),
        [guard](const QString &path) {
            if (guard && !path.isEmpty())
                guard->openChosenPath(path);
        });
}

void DocumentFiles::openChosenPath(const QString &path)
{
    // Null means that the file was refused, and the controller has already told the user. Such a
    // path is not listed as recent, while one that another window already shows is.
    if (!m_document.controller().openFile(path, m_document.hasProject() ? nullptr : &m_document))
        return;
    fileOpenMenusChanged(path);
}

void DocumentFiles::openProject(const QString &path)
{
    // A window that shows a project keeps it; the file opens in one of its own.
    m_document.controller().openFile(path, m_document.hasProject() ? nullptr : &m_document);
}

const DocumentFiles *DocumentFiles::projectFiles() const
{
    if (!m_document.isEpisode())
        return this;
    const Document *parent = m_document.episodeParent();
    // Null for an episode whose parent is gone; both callers must test for it.
    return parent ? &parent->files() : nullptr;
}

void DocumentFiles::saveDocumentAs()
{
    // An episode's window shows a story of its parent's file: that file is copied.
    const DocumentFiles *project = projectFiles();
    // No panel is shown when there is nothing to copy: no project in this window, a parent that is
    // gone, or a project without a file name.
    if (!m_document.hasProject() || !project || project->m_document.thisFileName().isEmpty())
        return;
    const QString proposal = ProjectPaths::copyProposal(project->m_document.thisFileName());
    const QPointer<DocumentFiles> guard(this);
    m_document.controller().dialogs().chooseSavePath(
        m_document.mainWindowController(), localizedString(QStringLiteral("SAVEASTITLE")),
        QFileInfo(proposal).absolutePath(), QFileInfo(proposal).fileName(),
        QLatin1String(ProjectPaths::kProjectExtension), [guard](const QString &path) {
            if (guard && !path.isEmpty())
                guard->saveCopyTo(ProjectPaths::withProjectExtension(path));
        });
}

bool DocumentFiles::saveCopyTo(const QString &path)
{
    // Looked up again rather than passed on from saveDocumentAs, because the parent may have
    // closed while the save panel was up. The alert below then reports it.
    const DocumentFiles *project = projectFiles();
    ProjectFile *file = project ? project->m_file() : nullptr;
    if (!file) {
        tell(QStringLiteral("PROJECT_COPY_FAILED_TITLE"),
             localizedString(QStringLiteral("PROJECT_COPY_FAILED")));
        return false;
    }
    // Tested before the search of the open windows, which would find the project's own window too
    // and give the more general message. For an episode the comparison is with the parent's file.
    if (ProjectPaths::sameFile(path, project->m_document.thisFileName())) {
        tell(QStringLiteral("Overwriting Original File"),
             localizedString(QStringLiteral("You are attempting to overwrite your original file. "
                                            "Please select another location or file name.")));
        return false;
    }
    if (m_document.controller().documentForPath(path)) {
        tell(QStringLiteral("FILE_IS_OPEN_TITLE"), localizedString(QStringLiteral("SAVE_AS_TARGET_OPEN")));
        return false;
    }
    // Copies through the open connection's database, so the project stays open and this window
    // goes on working with the original.
    const ProjectCopy::Result copied = ProjectCopy::copyOpenDatabase(file->database(), path);
    if (!copied.ok) {
        tell(QStringLiteral("PROJECT_COPY_FAILED_TITLE"), copied.message);
        return false;
    }
    app().addFileToRecentlyOpened(path);
    // The copy opens after this method has returned, so true speaks of the copy alone and not of
    // its window. If this object is destroyed first, the queued call is dropped: the copy exists
    // and is listed as recent, but no window opens for it.
    QMetaObject::invokeMethod(this, [this, path] {
        app().mainConfigureFileOpenMenus();
        m_document.controller().openInNewWindow(path);
    }, Qt::QueuedConnection);
    return true;
}
