/*
 * Settles which path the master data file is opened from and remembers it in the user defaults.
 * locate() weighs the stored path against the default one, while useFolder() replaces it with the
 * user's choice; both save through store().
 */
#include "MasterFileLocation.h"

#include "master/MasterData.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

MasterFileLocation::MasterFileLocation(UserDefaults &defaults, const QString &defaultFolder)
    : m_defaults(defaults), m_defaultFolder(defaultFolder)
{
}

QString MasterFileLocation::standardDefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString MasterFileLocation::defaultPath() const
{
    return pathInFolder(m_defaultFolder);
}

QString MasterFileLocation::pathInFolder(const QString &folder)
{
    return QDir(folder).filePath(kFileName);
}

QString MasterFileLocation::locate()
{
    QDir().mkpath(m_defaultFolder);
    const QString stored = m_defaults.stringForKey(UserDefaults::QMK4MasterFilePath);
    if (stored == kNoLocation || stored.isEmpty()) {
        store(defaultPath());
        return QFileInfo::exists(defaultPath()) ? defaultPath() : QString();
    }
    // A folder that happens to have this name does not count as the file.
    if (QFileInfo(stored).isFile()) {
        store(stored);
        return stored;
    }
    // The stored path is left as it is here, so a file on a drive that is absent today can be
    // found at a later launch.
    if (!QFileInfo(defaultPath()).isFile())
        return QString();
    store(defaultPath());
    return defaultPath();
}

QString MasterFileLocation::useFolder(const QString &folder)
{
    const QString path = pathInFolder(folder);
    store(path);
    return path;
}

// A key that is not held yet is written even when its value already reads the same as path.
void MasterFileLocation::store(const QString &path)
{
    // Writing the file again for the value it holds would only cost a disk flush.
    if (m_defaults.holdsKey(UserDefaults::QMK4MasterFilePath)
        && m_defaults.stringForKey(UserDefaults::QMK4MasterFilePath) == path)
        return;
    m_defaults.setObject(path, UserDefaults::QMK4MasterFilePath);
    m_defaults.synchronize();
}

std::unique_ptr<MasterData> MasterFileLocation::open(const QString &path, QString *errorMessage)
{
    return MasterData::open(path, errorMessage);
}
