#include "AppFixture.h"

#include "master/MasterData.h"

#include <QCoreApplication>
#include <QElapsedTimer>

void ScriptedFolderChooser::chooseFolder(const QString &start,
                                         std::function<void(const QString &)> chosen)
{
    ++calls;
    startFolder = start;
    chosen(m_answers.isEmpty() ? QString() : m_answers.takeFirst());
}

void ScriptedPrompts::showSetUpAlert(std::function<void()> done)
{
    ++setUpAlerts;
    done();
}

void ScriptedPrompts::showOpenFailure(const QString &path, const QString &,
                                      std::function<void(bool)> answered)
{
    failedPaths << path;
    answered(chooseAnotherAfterFailure);
}

bool spinUntil(const std::function<bool()> &done, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

bool makeMasterFile(const QString &path)
{
    return MasterData::open(path) != nullptr;
}
