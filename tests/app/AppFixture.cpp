#include "AppFixture.h"

#include "core/ChangeContext.h"
#include "core/DateHelpers.h"
#include "master/MasterData.h"
#include "master/MasterRecentlyOpenedFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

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

void addRecentFile(MasterData &store, const QString &path, int hour, bool pinned)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    MasterRecentlyOpenedFile entry;
    entry.setFilePath(path);
    entry.setTitle(QFileInfo(path).completeBaseName());
    entry.setLastOpenedUTCDateTime(DateHelpers::stringForTransportingFromUTCDate(
        QDateTime(QDate(2024, 1, 2), QTime(hour, 0), QTimeZone::utc())));
    entry.setPinnedFlag(pinned ? 1 : 0);
    ChangeContext none;
    entry.insertIntoDatabase(store, true, none);
}
