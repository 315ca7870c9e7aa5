/*
 * Gives tests control over the conditions around the code they run: waiting on the event loop,
 * captured log lines, damaged SQLite files, held locks, file permissions under root and disks that
 * fill up. The damage functions read the whole file, change its bytes and write it back, taking
 * page numbers from SQLite where they need them. The classes work by lifetime: the constructor
 * sets the condition and the destructor takes it back. The simulated disk keeps its state in
 * globals, because SQLite calls it through plain functions, so its settings reach every connection
 * that writes through it.
 */
#include "TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QtEndian>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <vector>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

bool spinUntil(const std::function<bool()> &done, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    // The loop sleeps until an event comes instead of spinning: a worker's reply
    // posts one, and the tick wakes it for what turns done without an event.
    QTimer tick;
    tick.start(5);
    // done() is asked before the clock, so a condition that already holds gives true even with a
    // limit of 0.
    while (!done()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // processEvents() alone can leave deleteLater() requests waiting for an outer loop, so
        // they are sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

LogCapture::LogCapture()
{
    // The observer holds this object's address and takes the place of the previous one, which gets
    // no lines from it meanwhile. Nested captures have to end in reverse order, or the wrong
    // observer is put back.
    m_previous = LogSink::setObserver([this](const QString &line) { m_lines.append(line); });
}

LogCapture::~LogCapture()
{
    LogSink::setObserver(m_previous);
}

bool LogCapture::contains(const QString &fragment) const
{
    for (const QString &line : m_lines) {
        if (line.contains(fragment))
            return true;
    }
    return false;
}

QByteArray fileBytes(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return QByteArray();            // reading a named pipe would block
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // WriteOnly empties an existing file first, so nothing of a longer old content remains behind
    // the new bytes.
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

namespace FileDamage {

namespace {

quint32 bigEndian32(const QByteArray &bytes, int offset)
{
    return qFromBigEndian<quint32>(bytes.constData() + offset);
}

// Raises the change counter (and the version-valid-for number beside it).
void bumpChangeCounter(QByteArray &bytes)
{
    // Both numbers rise together, 7 and 7 to 8 and 8: SQLite relies on the page count in the
    // header only while the two are equal.
    for (const int offset : {24, 92})
        qToBigEndian<quint32>(bigEndian32(bytes, offset) + 1, bytes.data() + offset);
}

// Overwrites the root pages of the table and, with indices, of its indices.
void breakPages(const QString &path, const QString &table, bool indices)
{
    std::vector<qint64> roots;
    sqlite3 *connection = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &connection, SQLITE_OPEN_READONLY, nullptr)
        == SQLITE_OK) {
        sqlite3_stmt *pages = nullptr;
        // An index's row in sqlite_master carries its table in tbl_name. With ?2 at 1 the indices
        // pass too; with 0 only the row named like the table does.
        sqlite3_prepare_v2(connection,
                           "SELECT rootpage FROM sqlite_master WHERE tbl_name = ?1 "
                           "AND (?2 OR name = ?1)",
                           -1, &pages, nullptr);
        const QByteArray name = table.toUtf8();
        sqlite3_bind_text(pages, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(pages, 2, indices ? 1 : 0);
        while (sqlite3_step(pages) == SQLITE_ROW)
            roots.push_back(sqlite3_column_int64(pages, 0));
        sqlite3_finalize(pages);
    }
    // The connection is closed before the file is rewritten underneath it.
    sqlite3_close(connection);

    QByteArray bytes = fileBytes(path);
    const int storedSize = qFromBigEndian<quint16>(bytes.constData() + 16);
    // The two header bytes cannot hold 65536, so SQLite stores that page size as 1.
    const qint64 pageSize = storedSize == 1 ? 65536 : storedSize;
    for (const qint64 root : roots) {
        // Pages count from 1: with 4096-byte pages, root 3 starts at byte 8192. Page 1 is spared,
        // as it holds the file header and the schema, and so is a page that does not lie wholly
        // within the file.
        const qint64 start = (root - 1) * pageSize;
        if (root > 1 && start + pageSize <= bytes.size())
            std::fill(bytes.begin() + start, bytes.begin() + start + pageSize, char(0x5a));
    }
    bumpChangeCounter(bytes);
    writeFile(path, bytes);
}

} // namespace

void breakTable(const QString &path, const QString &table)
{
    breakPages(path, table, true);
}

void breakRows(const QString &path, const QString &table)
{
    breakPages(path, table, false);
}

void cutShort(const QString &path, qint64 count)
{
    QByteArray bytes = fileBytes(path);
    // The counters at offsets 24 and 92 are raised after the cut, so at least 96 bytes have to
    // remain.
    bytes.chop(count);
    bumpChangeCounter(bytes);
    writeFile(path, bytes);
}

void cutInFreePages(const QString &path)
{
    sqlite3 *connection = nullptr;
    // The large blob fills new pages, and deleting its row puts them on the free list. Without
    // auto-vacuum the file keeps its length, so those pages stay in it.
    if (sqlite3_open_v2(path.toUtf8().constData(), &connection, SQLITE_OPEN_READWRITE, nullptr)
        == SQLITE_OK)
        sqlite3_exec(connection,
                     "CREATE TABLE qm_spare (bytes blob);"
                     "INSERT INTO qm_spare VALUES (zeroblob(65536));"
                     "DELETE FROM qm_spare",
                     nullptr, nullptr, nullptr);
    sqlite3_close(connection);
    QFile file(path);
    // SQLite's smallest page is 512 bytes, so a cut of 100 stays within the last page.
    file.resize(file.size() - 100);
}

void makeFormatUnsupported(const QString &path)
{
    QByteArray bytes = fileBytes(path);
    qToBigEndian<quint32>(99, bytes.data() + 44);     // the schema format number
    bumpChangeCounter(bytes);
    writeFile(path, bytes);
}

} // namespace FileDamage

HeldLock::HeldLock(const QString &path, Kind kind)
{
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_connection, SQLITE_OPEN_READWRITE, nullptr)
        != SQLITE_OK)
        return;
    // Both forms take their lock at once; a plain BEGIN would wait for the first read or write.
    const char *begin = kind == Exclusive ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE";
    m_held = sqlite3_exec(m_connection, begin, nullptr, nullptr, nullptr) == SQLITE_OK;
}

HeldLock::~HeldLock()
{
    // The thread uses this object and its connection, so it has to finish before either goes. With
    // releaseAfter(200), destruction after 50 ms waits about 150 ms more.
    if (m_releaser.joinable())
        m_releaser.join();
    release();
    sqlite3_close(m_connection);
}

void HeldLock::release()
{
    // The flag makes a second release do nothing, as when the destructor follows an earlier one.
    if (m_held)
        sqlite3_exec(m_connection, "COMMIT", nullptr, nullptr, nullptr);
    m_held = false;
}

void HeldLock::releaseAfter(int milliseconds)
{
    // One call per object: assigning to a std::thread that is still joinable ends the program.
    m_releaser = std::thread([this, milliseconds] {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        release();
    });
}

namespace {

// The rights by which root passes over file permissions.
constexpr quint32 kOverridingRights = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH)
                                      | (1u << CAP_FOWNER);

bool setEffectiveRights(bool overriding)
{
    // Process id 0 means the calling thread. Version 3 passes the rights in two 32-bit blocks, and
    // the three used here lie in the first.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    // The kernel refuses an effective right that is not permitted, hence the mask. Dropping leaves
    // the permitted set alone, which is what lets the rights be raised again.
    if (overriding)
        data[0].effective |= kOverridingRights & data[0].permitted;
    else
        data[0].effective &= ~kOverridingRights;
    return syscall(SYS_capset, &header, data) == 0;
}

} // namespace

FilePermissionsApply::FilePermissionsApply()
{
    // Set only when root's rights were really lowered, so the destructor raises nothing otherwise.
    // Rights belong to a thread: destroy the object on the thread that made it.
    m_dropped = geteuid() == 0 && setEffectiveRights(false);
}

FilePermissionsApply::~FilePermissionsApply()
{
    if (m_dropped)
        setEffectiveRights(true);
}

namespace {

// An SQLite file system over the default one that refuses writes on demand.
std::atomic<int> g_writeFailure{0}; // the result code of every write, 0 for none
std::atomic<int> g_journalOpenFailures{0}; // 1 while the next journal open fails
std::atomic<qint64> g_roomLeft{-1};         // bytes the files may still grow by, -1 for no end
sqlite3_vfs *g_systemFiles = nullptr;
sqlite3_vfs g_fullDiskFiles;

// SQLite allocates one block for both files and passes its address as an sqlite3_file, so base has
// to stay the first member.
struct FullDiskFile {
    sqlite3_file base;
    sqlite3_file *system;   // the default file system's file, just after this one
};

sqlite3_file *systemFile(sqlite3_file *file)
{
    return reinterpret_cast<FullDiskFile *>(file)->system;
}

// Entries follow the order of sqlite3_io_methods. The leading 3 is the table's version: 2 adds the
// shared-memory calls that WAL needs, 3 the fetch calls.
const sqlite3_io_methods kFullDiskMethods = {
    3,
    [](sqlite3_file *f) { return systemFile(f)->pMethods->xClose(systemFile(f)); },
    [](sqlite3_file *f, void *data, int amount, sqlite3_int64 offset) {
        return systemFile(f)->pMethods->xRead(systemFile(f), data, amount, offset);
    },
    [](sqlite3_file *f, const void *data, int amount, sqlite3_int64 offset) {
        if (const int failure = g_writeFailure)
            return failure;
        if (g_roomLeft >= 0) {
            sqlite3_int64 size = 0;
            if (const int read = systemFile(f)->pMethods->xFileSize(systemFile(f), &size))
                return read;
            // Only bytes past the present end use up room. In a file of 4096 bytes, writing 4096
            // at offset 0 costs nothing, at offset 4096 it costs 4096. A refused write leaves the
            // room as it was.
            const qint64 growth = std::max<qint64>(0, offset + amount - size);
            if (growth > g_roomLeft)
                return SQLITE_FULL;
            g_roomLeft -= growth;
        }
        return systemFile(f)->pMethods->xWrite(systemFile(f), data, amount, offset);
    },
    [](sqlite3_file *f, sqlite3_int64 size) {
        // Shrinking a file gives no room back.
        return systemFile(f)->pMethods->xTruncate(systemFile(f), size);
    },
    [](sqlite3_file *f, int flags) { return systemFile(f)->pMethods->xSync(systemFile(f), flags); },
    [](sqlite3_file *f, sqlite3_int64 *size) {
        return systemFile(f)->pMethods->xFileSize(systemFile(f), size);
    },
    [](sqlite3_file *f, int lock) { return systemFile(f)->pMethods->xLock(systemFile(f), lock); },
    [](sqlite3_file *f, int lock) { return systemFile(f)->pMethods->xUnlock(systemFile(f), lock); },
    [](sqlite3_file *f, int *held) {
        return systemFile(f)->pMethods->xCheckReservedLock(systemFile(f), held);
    },
    [](sqlite3_file *f, int op, void *argument) {
        return systemFile(f)->pMethods->xFileControl(systemFile(f), op, argument);
    },
    [](sqlite3_file *f) { return systemFile(f)->pMethods->xSectorSize(systemFile(f)); },
    [](sqlite3_file *f) { return systemFile(f)->pMethods->xDeviceCharacteristics(systemFile(f)); },
    [](sqlite3_file *f, int region, int size, int extend, void volatile **memory) {
        return systemFile(f)->pMethods->xShmMap(systemFile(f), region, size, extend, memory);
    },
    [](sqlite3_file *f, int offset, int count, int flags) {
        return systemFile(f)->pMethods->xShmLock(systemFile(f), offset, count, flags);
    },
    [](sqlite3_file *f) { systemFile(f)->pMethods->xShmBarrier(systemFile(f)); },
    [](sqlite3_file *f, int remove) { return systemFile(f)->pMethods->xShmUnmap(systemFile(f), remove); },
    [](sqlite3_file *f, sqlite3_int64 offset, int amount, void **pages) {
        return systemFile(f)->pMethods->xFetch(systemFile(f), offset, amount, pages);
    },
    [](sqlite3_file *f, sqlite3_int64 offset, void *pages) {
        return systemFile(f)->pMethods->xUnfetch(systemFile(f), offset, pages);
    },
};

int openThroughFullDisk(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags,
                        int *outFlags)
{
    auto *wrapper = reinterpret_cast<FullDiskFile *>(file);
    wrapper->system = reinterpret_cast<sqlite3_file *>(wrapper + 1);
    int failing = 1;
    // The exchange turns 1 into 0 in one step, so exactly one open uses up the request. Null
    // methods tell SQLite that there is nothing to close.
    if ((flags & SQLITE_OPEN_MAIN_JOURNAL) && g_journalOpenFailures.compare_exchange_strong(failing, 0)) {
        wrapper->base.pMethods = nullptr;
        return SQLITE_CANTOPEN;
    }
    const int opened = g_systemFiles->xOpen(g_systemFiles, name, wrapper->system, flags, outFlags);
    // SQLite closes a file whose methods are set, even when opening it failed.
    wrapper->base.pMethods = wrapper->system->pMethods ? &kFullDiskMethods : nullptr;
    return opened;
}

} // namespace

FullDisk::FullDisk()
{
    // Done once: a later lookup could find the wrapper itself as the default, and it would then
    // call itself. The copy keeps the default's other calls, such as deleting files; the larger
    // szOsFile makes room for both file structures.
    if (!g_systemFiles) {
        g_systemFiles = sqlite3_vfs_find(nullptr);
        g_fullDiskFiles = *g_systemFiles;
        g_fullDiskFiles.pNext = nullptr;
        g_fullDiskFiles.zName = "qm-full-disk";
        g_fullDiskFiles.szOsFile = int(sizeof(FullDiskFile)) + g_systemFiles->szOsFile;
        g_fullDiskFiles.xOpen = openThroughFullDisk;
    }
    g_writeFailure = 0;
    g_journalOpenFailures = 0;
    g_roomLeft = -1;
    sqlite3_vfs_register(&g_fullDiskFiles, 1);
}

FullDisk::~FullDisk()
{
    g_writeFailure = 0;
    g_journalOpenFailures = 0;
    g_roomLeft = -1;
    // The default file system takes over for new connections. The wrapper stays registered, as
    // connections opened through it still use it.
    sqlite3_vfs_register(g_systemFiles, 1);
}

void FullDisk::setFull(bool full)
{
    // Shares its variable with setWriteFailure(): the later call wins, and false also clears a
    // code set there.
    g_writeFailure = full ? SQLITE_FULL : 0;
}

void FullDisk::setRoomLeft(qint64 bytes)
{
    // 0 is a real limit: growth fails while overwriting existing bytes still works.
    g_roomLeft = bytes < 0 ? -1 : bytes;
}

qint64 FullDisk::roomLeft() const
{
    return g_roomLeft;
}

void FullDisk::setWriteFailure(int code)
{
    g_writeFailure = code;
}

void FullDisk::failNextJournalOpen()
{
    // A flag, not a count: two calls before the next journal open still fail only one.
    g_journalOpenFailures = 1;
}
