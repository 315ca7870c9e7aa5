#include "BenchHome.h"

#include "document/Document.h"
#include "document/DocumentController.h"
#include "master/MasterData.h"
#include "platform/UserDefaults.h"
#include "projectfile/ProjectFileCreator.h"

#include <QApplication>
#include <QElapsedTimer>

BenchHome::BenchHome(const QString &projectName) : m_projectName(projectName)
{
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

void settleDocuments(DocumentController &controller, int limitMilliseconds)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        QApplication::processEvents();
        bool idle = true;
        for (Document *document : controller.documents())
            idle = idle && document->pleaseWaitQueue().isIdle();
        if (idle || timer.elapsed() > limitMilliseconds)
            return;
    }
}
