/*
 * Prepares files on disk for a window benchmark, then launches the application on them. BenchHome
 * writes the master data path into the defaults file, and BenchWindow reads that file through
 * defaultsPath, so the home must exist first and outlive the window. Changes by executeOnProject
 * belong between the two.
 */
#include "BenchHome.h"

#include "app/AppDelegate.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "master/MasterData.h"
#include "platform/UserDefaults.h"
#include "projectfile/ProjectFileCreator.h"

#include <QApplication>
#include <QElapsedTimer>

#include <sqlite3.h>

BenchHome::BenchHome(const QString &projectName) : m_projectName(projectName)
{
    // The master file comes first because both the defaults and the creation request name its
    // path.
    const QString master = m_dir.filePath(QStringLiteral("master.qmkma"));
    MasterData::open(master);
    UserDefaults defaults(defaultsPath());
    defaults.setObject(master, UserDefaults::QMK4MasterFilePath);
    defaults.synchronize();
    ProjectFileCreator::Request request;
    request.path = project();
    request.masterDataPath = master;
    ProjectFileCreator::create(request);
}

void BenchHome::executeOnProject(const QString &sql) const
{
    sqlite3 *db = nullptr;
    sqlite3_open(project().toUtf8().constData(), &db);
    sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void settleDocuments(DocumentController &controller, int limitMilliseconds)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        // Events run before the check, so work queued just before the call gets a chance to start.
        // With no documents, one pass is enough.
        QApplication::processEvents();
        bool idle = true;
        for (Document *document : controller.documents())
            idle = idle && document->pleaseWait().queue().isIdle();
        if (idle || timer.elapsed() > limitMilliseconds)
            return;
    }
}

BenchWindow::BenchWindow(const QString &defaultsPath, const QString &dataFolder,
                         const QString &projectPath, bool printMessages)
{
    app = std::make_unique<AppDelegate>(std::make_unique<UserDefaults>(defaultsPath));
    app->setDefaultMasterFolder(dataFolder);
    app->setStartPageDelay(-1);
    controller = std::make_unique<DocumentController>(*app);
    controller->setMessagePresenter(
        [printMessages](const QString &title, const QString &message, QWidget *) {
            if (printMessages)
                fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(message));
        });
    controller->install();
    app->applicationDidFinishLaunching();
    // Launch work settles before the project opens, and opening settles before the document is
    // looked up.
    settleDocuments(*controller, 20000);
    controller->openProject(projectPath);
    settleDocuments(*controller, 20000);
    document = controller->documentForPath(projectPath);
}

BenchWindow::~BenchWindow()
{
    // Deferred deletions left by the controller are delivered here, while app still exists.
    controller.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
