#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <thread>

#include "platform/LogSink.h"

// Runs the event loop (deferred deletes included) until done() or a time limit;
// false when the time ran out.
bool spinUntil(const std::function<bool()> &done, int milliseconds = 5000);

// Collects the log lines written while it lives.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    const QStringList &lines() const { return m_lines; }
    bool contains(const QString &fragment) const;

private:
    QStringList m_lines;
    LogSink::Observer m_previous;
};

// A temporary folder for one test's files.
class TempFolder
{
public:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString root() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// The bytes of a file; empty when it cannot be read or is no regular file.
QByteArray fileBytes(const QString &path);
void writeFile(const QString &path, const QByteArray &bytes);

// Damage planted in an SQLite file by writing its bytes, for tests of what a
// reader does with a file it cannot read. The file must be closed by every
// connection of the test, or be re-read by them: both bump the file's change
// counter, so that a connection with the pages cached reads them again.
namespace FileDamage {
// Overwrites the root pages of the table and of its indices: a statement that
// reads the table then fails with "database disk image is malformed".
void breakTable(const QString &path, const QString &table);
// Overwrites the table's own root page only: a query of its keys, which reads
// the key index, still runs, and loading a row fails.
void breakRows(const QString &path, const QString &table);
// Cuts bytes off the end of the file.
void cutShort(const QString &path, qint64 bytes);
// Frees the last pages of the file and cuts 100 bytes off them, as an
// interrupted copy would (the header is left as it was): the quick check,
// which reads the missing bytes as zeros, passes such a file.
void cutInFreePages(const QString &path);
// Gives the file a schema format newer than any SQLite reads.
void makeFormatUnsupported(const QString &path);
} // namespace FileDamage

// A second connection on a file that holds a lock while it lives: Exclusive
// keeps every other connection from reading and writing, Reserved from
// writing. release() (or releaseAfter()) lets go.
class HeldLock
{
public:
    enum Kind { Reserved, Exclusive };
    HeldLock(const QString &path, Kind kind);
    ~HeldLock();
    HeldLock(const HeldLock &) = delete;
    HeldLock &operator=(const HeldLock &) = delete;

    bool isHeld() const { return m_held; }
    void release();
    // Releases the lock from another thread after the given time.
    void releaseAfter(int milliseconds);

private:
    struct sqlite3 *m_connection = nullptr;
    bool m_held = false;
    std::thread m_releaser;
};

// While it lives, the calling thread is held to the file permissions even
// when it runs as root (whose rights would override them), so that read-only
// and unreadable files behave as they do for a user.
class FilePermissionsApply
{
public:
    FilePermissionsApply();
    ~FilePermissionsApply();
    FilePermissionsApply(const FilePermissionsApply &) = delete;
    FilePermissionsApply &operator=(const FilePermissionsApply &) = delete;

private:
    bool m_dropped = false;
};

// While it lives, the SQLite connections opened after it was made write
// through it, and while full() is set every write fails as on a disk with no
// room left (SQLite's SQLITE_FULL, as it answers ENOSPC). Connections opened
// meanwhile keep writing through it after it is gone, with the disk never full.
class FullDisk
{
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    void setFull(bool full);
    // From now on the files may grow by that many bytes in all before a write that would grow
    // one further fails as on a full disk; below 0 they grow without end (the default).
    void setRoomLeft(qint64 bytes);
    // What is left of it; below 0 when there is no end.
    qint64 roomLeft() const;
    // Every write fails with that SQLite result code (SQLITE_IOERR_WRITE, say)
    // until it is set to 0.
    void setWriteFailure(int code);
    // The next time a connection opens a rollback journal, the open fails as
    // one that finds no file handle left (SQLITE_CANTOPEN); later opens work.
    void failNextJournalOpen();
};
