/*
 * Looks at database paths with POSIX calls and builds new database files under a temporary name
 * that a rename puts at the final path. A TemporaryFile clears the leftovers of stopped builds and
 * registers its own path in a process-wide set; its user fills the file at path() and calls
 * moveIntoPlace(), and the destructor deletes what was not moved and then unregisters the path.
 * One mutex guards the set, which tells the cleanup which temporary files are still being written.
 */
#include "DatabaseFiles.h"

#include "platform/LogSink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DatabaseFiles {

namespace {

// The files SQLite keeps beside a database while it writes to it.
const char *const kSidecarSuffixes[] = {"-journal", "-wal", "-shm"};

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The temporary files that builds of this process are writing now.
QMutex g_buildsMutex;
// Each access needs g_buildsMutex; removeLeftovers() does not lock it and relies on its caller
// holding it.
QSet<QString> g_buildsInProgress;

// Temporary files of builds of finalPath: "<name>.<8 hex>.partial" and their
// journals. Matched by hand, since the name may hold wildcard characters.
void removeLeftovers(const QString &finalPath)
{
    static const QRegularExpression kLeftover(
        QStringLiteral("^[0-9a-f]{8}\\.partial(-journal|-wal|-shm)?$"));
    const QFileInfo target(finalPath);
    const QString prefix = target.fileName() + QLatin1Char('.');
    const QDir folder = target.absoluteDir();
    const QStringList entries =
        folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (!entry.startsWith(prefix))
            continue;
        const QRegularExpressionMatch match = kLeftover.match(entry.mid(prefix.size()));
        if (!match.hasMatch())
            continue;
        const QString file = folder.filePath(entry);
        // Cuts the journal suffix, so that a journal is judged by its database:
        // "a.db.0123abcd.partial-wal" loses 4 characters. Without a suffix the group has length 0
        // and nothing is cut.
        const QString database = file.chopped(match.capturedLength(1));
        if (g_buildsInProgress.contains(database))
            continue;
        if (QFile::remove(file))
            logLine("Removed %s, left by a build that was stopped", qPrintable(file));
    }
}

void syncFolderOf(const QString &path)
{
    const QByteArray folder = encoded(QFileInfo(path).absolutePath());
    // The new name is an entry of the folder, so the folder is what has to be synced. A failure is
    // only logged, since the file is already in place by then.
    const int descriptor = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0 || ::fsync(descriptor) != 0)
        logLine("Error: %s", qPrintable(QStringLiteral("the folder of %1 could not be synced: %2")
                                            .arg(path, systemError(errno))));
    if (descriptor >= 0)
        ::close(descriptor);
}

// Renames from to to unless a file is at to; atomically where the file system
// allows it.
bool renameWithoutReplacing(const QByteArray &from, const QByteArray &to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // These two errors mean that the kernel or the file system lacks the no-replace rename, and
    // only they lead to the fallback. Any other, such as EEXIST, is final and stays in errno for
    // the caller's message.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    struct stat existing;
    // lstat() does not follow links, so a link whose target is gone also counts as a file at to.
    if (::lstat(to.constData(), &existing) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.constData(), to.constData()) == 0;
}

} // namespace

Probe probe(const QString &path)
{
    struct stat status;
    if (::stat(encoded(path).constData(), &status) != 0) {
        const int error = errno;
        if (error == ENOENT)
            return {DatabaseFailure::NotFound, systemError(error)};
        return {DatabaseFailure::NoAccess, systemError(error)};
    }
    if (!S_ISREG(status.st_mode))
        return {DatabaseFailure::NotAFile, QStringLiteral("not a regular file")};
    return {};
}

bool isWritable(const QString &path)
{
    const QByteArray folder = encoded(QFileInfo(path).absolutePath());
    // Creating a journal needs both write and search rights on the folder, not just write access
    // to the file.
    return ::faccessat(AT_FDCWD, encoded(path).constData(), W_OK, AT_EACCESS) == 0
           && ::faccessat(AT_FDCWD, folder.constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

void removeWithSidecars(const QString &path)
{
    QFile::remove(path);
    for (const char *suffix : kSidecarSuffixes)
        QFile::remove(path + QLatin1String(suffix));
}

TemporaryFile::TemporaryFile(const QString &finalPath) : m_finalPath(finalPath)
{
    // Held from the cleanup until the name is registered, so that two builds in this process
    // cannot choose the same name.
    const QMutexLocker lock(&g_buildsMutex);
    removeLeftovers(finalPath);
    do {
        // Id128 gives 32 hex digits without braces or dashes; the first 8 fit kLeftover, which is
        // how a later build recognises the file.
        m_path = QStringLiteral("%1.%2.partial")
                     .arg(finalPath, QUuid::createUuid().toString(QUuid::Id128).left(8));
    } while (g_buildsInProgress.contains(m_path) || QFileInfo::exists(m_path));
    g_buildsInProgress.insert(m_path);
}

TemporaryFile::~TemporaryFile()
{
    if (!m_moved)
        removeWithSidecars(m_path);
    const QMutexLocker lock(&g_buildsMutex);
    g_buildsInProgress.remove(m_path);
}

bool TemporaryFile::moveIntoPlace(Replace replace, QString *error)
{
    const QByteArray from = encoded(m_path);
    const QByteArray to = encoded(m_finalPath);
    // Comes before the journals are removed, so that a file found here keeps its journals as well.
    if (replace == Replace::Never && QFileInfo::exists(m_finalPath)) {
        *error = QStringLiteral("%1 exists").arg(m_finalPath);
        return false;
    }
    // A journal beside the final path belongs to the file being replaced, or
    // to none; SQLite would apply it to the new file.
    for (const char *suffix : kSidecarSuffixes)
        QFile::remove(m_finalPath + QLatin1String(suffix));
    const bool renamed = replace == Replace::Existing
                             ? ::rename(from.constData(), to.constData()) == 0
                             : renameWithoutReplacing(from, to);
    if (!renamed) {
        *error = systemError(errno);
        return false;
    }
    // From here on the destructor leaves the files alone.
    m_moved = true;
    syncFolderOf(m_finalPath);
    return true;
}

} // namespace DatabaseFiles
