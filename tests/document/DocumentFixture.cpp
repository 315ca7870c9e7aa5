/*
 * Sets up an application with its document controller in a temporary folder and supplies it with
 * project files to open. Master data and projects are created once per program and kind in
 * SharedFiles, and each fixture works on its own copies, so tests can't change each other's data.
 * Dialogs, messages and quit requests are recorded instead of shown. The free functions at the end
 * use SQLite connections of their own to read or change a project file beside the running session.
 */
#include "DocumentFixture.h"

#include "app/AppDelegate.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "document/MainWindowController.h"
#include "master/MasterData.h"
#include "platform/UserDefaults.h"
#include "projectfile/NewProjectCompletion.h"
#include "projectfile/ProjectFileCreator.h"
#include "session/ProjectSession.h"
#include "undo/CachedRecords.h"

#include <QCoreApplication>
#include <QFile>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <tuple>

namespace {

// The files every test copies: one master data file and one project per kind.
struct SharedFiles {
    // Must stay the first member: master is initialized from it, and members are initialized in
    // the order of declaration.
    TempFolder folder;
    QString master = folder.path(QStringLiteral("master.qmkma"));
    std::map<std::tuple<int, int, bool>, QString> projects;

    SharedFiles() { MasterData::open(master); }

    QString project(ProjectKind kind, bool completed = false)
    {
        // Looking up a new key inserts an empty string, which marks a project that hasn't been
        // made yet. Later requests for the same kind get the stored path without creating
        // anything.
        QString &file = projects[{kind.fileType, kind.projectType, completed}];
        if (file.isEmpty()) {
            // Kind 3, 3 without completion gives kind-3-3-0.qmkiv, so the plain and the completed
            // project of a kind never share a file.
            file = folder.path(QStringLiteral("kind-%1-%2-%3.qmkiv")
                                   .arg(kind.fileType)
                                   .arg(kind.projectType)
                                   .arg(int(completed)));
            ProjectFileCreator::Request request;
            request.path = file;
            request.masterDataPath = master;
            request.storyFileType = kind.fileType;
            request.projectType = kind.projectType;
            if (completed)
                request.completeProject = NewProjectCompletion::step({});
            const ProjectFileCreator::Result made = ProjectFileCreator::create(request);
            EXPECT_TRUE(made.ok) << made.message.toStdString();
        }
        return file;
    }
};

SharedFiles &shared()
{
    // Created at the first call, so the master data is opened only once a fixture needs it, not
    // while the program is still starting.
    static SharedFiles files;   // removed with its folder when the program ends
    return files;
}

} // namespace

// Answers at once, before returning, with the next scripted path, or with an empty one when none
// is left. Save and open dialogs draw from the same list, so a test must queue its answers in the
// order the dialogs appear.
void ScriptedDialogs::chooseSavePath(QWidget *, const QString &title, const QString &folder,
                                     const QString &proposedName, const QString &extension,
                                     Chosen chosen)
{
    titles << title;
    extensions << extension;
    folders << folder;
    proposedNames << proposedName;
    chosen(answers.isEmpty() ? QString() : answers.takeFirst());
}

// Adds nothing to proposedNames, so after an open dialog the entries of that list no longer line
// up with those of titles.
void ScriptedDialogs::chooseOpenPath(QWidget *, const QString &title, const QString &folder,
                                     const QString &extension, Chosen chosen)
{
    titles << title;
    extensions << extension;
    folders << folder;
    chosen(answers.isEmpty() ? QString() : answers.takeFirst());
}

DocumentFixture::DocumentFixture() : DocumentFixture(std::function<void(UserDefaults &)>()) {}

// Order matters here: the defaults are complete before the application takes them over, and
// dialogs and handlers are in place before launching, so nothing that happens at launch escapes
// them.
DocumentFixture::DocumentFixture(const std::function<void(UserDefaults &)> &prepare)
{
    const QString master = home.path(QStringLiteral("master.qmkma"));
    QFile::copy(shared().master, master);
    auto defaults = std::make_unique<UserDefaults>(home.path(QStringLiteral("defaults.ini")));
    defaults->setObject(master, UserDefaults::QMK4MasterFilePath);
    // Runs after the master path is set, so a test can replace that too.
    if (prepare)
        prepare(*defaults);
    m_app = std::make_unique<AppDelegate>(std::move(defaults));
    m_app->setDefaultMasterFolder(home.path(QStringLiteral("data")));
    m_app->setQuitHandler([] {});
    m_app->setStartPageDelay(-1);
    m_controller = std::make_unique<DocumentController>(*m_app);
    auto dialogs = std::make_unique<ScriptedDialogs>();
    // The controller takes ownership, so this plain pointer is good only as long as the controller
    // keeps these dialogs.
    m_dialogs = dialogs.get();
    m_controller->setDialogs(std::move(dialogs));
    m_controller->setMessagePresenter([this](const QString &title, const QString &message, QWidget *) {
        messages << title + QStringLiteral(": ") + message;
    });
    m_controller->setQuitHandler([this] { ++quits; });
    m_controller->install();
    m_app->applicationDidFinishLaunching();
    settle();
}

DocumentFixture::~DocumentFixture()
{
    // The controller was built on a reference to the application and has to go first. Objects it
    // left to deleteLater are deleted next, while the application still exists.
    m_controller.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_app.reset();
}

QString DocumentFixture::projectFile(ProjectKind kind, const QString &name, const QString &sql)
{
    return copyOf(shared().project(kind), name, sql);
}

QString DocumentFixture::completedProjectFile(ProjectKind kind, const QString &name)
{
    return copyOf(shared().project(kind, true), name, {});
}

QString DocumentFixture::copyOf(const QString &source, const QString &name, const QString &sql)
{
    const QString file = home.path(name + QStringLiteral(".qmkiv"));
    // QFile::copy doesn't overwrite, so a file left under the same name would silently be used
    // again.
    QFile::remove(file);
    QFile::copy(source, file);
    // A copy takes over the source's permissions; the owner needs to write for the SQL below and
    // for the session.
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    if (!sql.isEmpty()) {
        sqlite3 *db = nullptr;
        sqlite3_open(file.toUtf8().constData(), &db);
        EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    return file;
}

// Returns false if the windows haven't come to rest within kWaitMilliseconds. The condition is
// tried again from the start each time, over all documents open at that moment.
bool DocumentFixture::settle()
{
    return spinUntil([this] {
        for (Document *document : m_controller->documents()) {
            if (!document->pleaseWait().queue().isIdle())
                return false;
            // A window maximized since it was shown gets its size from the
            // platform later: the writer meets it at that size. (A test may
            // size a maximized window itself, larger than the screen.)
            const QWidget *window = document->mainWindowController();
            if (window && window->isVisible() && window->isMaximized() && window->screen()) {
                const QSize frame = window->frameGeometry().size();
                const QSize screen = window->screen()->availableGeometry().size();
                // Waits only while both sides are smaller than the screen. A frame of 800 by 600
                // on a screen of 1920 by 1040 waits, while one that reaches either side is
                // accepted.
                if (frame.width() < screen.width() && frame.height() < screen.height())
                    return false;
            }
        }
        return true;
    }, kWaitMilliseconds);
}

Document *DocumentFixture::open(const QString &path)
{
    m_controller->openProject(path);
    settle();
    return m_controller->documentForPath(path);
}

// Gives the first column of the first row as text. A failed open, faulty SQL, no row and NULL all
// give an empty string, so a caller expecting "0" or "1" fails in each of these cases.
QString fileValue(const QString &path, const QString &sql)
{
    sqlite3 *db = nullptr;
    QString value;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
    }
    // Needed even when opening failed, since SQLite usually hands out a connection then as well.
    sqlite3_close(db);
    return value;
}

bool executeOnFile(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    const bool done = sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK
                      && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    // The message belongs to the connection, so it has to be read before the close.
    if (!done)
        ADD_FAILURE() << sqlite3_errmsg(db);
    sqlite3_close(db);
    return done;
}

// Imitates a change arriving from elsewhere: the file first, then the cached record, then the
// announcement marked as Sync. Whoever reacts to the announcement and reads the record must
// already find the new state, so the publishing comes last.
bool applyPartnersBatch(ProjectSession &session, const QString &path, const char *sql, int table,
                        const QString &key, RecordChange change, std::vector<int> columns)
{
    if (!executeOnFile(path, sql))
        return false;
    CachedRecords::reload(session.project(), table, key, change == RecordChange::Deleted);
    RecordChanges changes;
    changes.setSource(RecordChanges::Source::Sync);
    changes.add(table, key, change, std::move(columns));
    session.publishChanges(changes);
    return true;
}
