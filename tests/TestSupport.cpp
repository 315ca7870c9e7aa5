#include "TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <sqlite3.h>

#include <chrono>
#include <vector>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

LogCapture::LogCapture()
{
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
    sqlite3_close(connection);

    QByteArray bytes = fileBytes(path);
    const int storedSize = qFromBigEndian<quint16>(bytes.constData() + 16);
    const qint64 pageSize = storedSize == 1 ? 65536 : storedSize;
    for (const qint64 root : roots) {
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
    bytes.chop(count);
    bumpChangeCounter(bytes);
    writeFile(path, bytes);
}

} // namespace FileDamage

HeldLock::HeldLock(const QString &path, Kind kind)
{
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_connection, SQLITE_OPEN_READWRITE, nullptr)
        != SQLITE_OK)
        return;
    const char *begin = kind == Exclusive ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE";
    m_held = sqlite3_exec(m_connection, begin, nullptr, nullptr, nullptr) == SQLITE_OK;
}

HeldLock::~HeldLock()
{
    if (m_releaser.joinable())
        m_releaser.join();
    release();
    sqlite3_close(m_connection);
}

void HeldLock::release()
{
    if (m_held)
        sqlite3_exec(m_connection, "COMMIT", nullptr, nullptr, nullptr);
    m_held = false;
}

void HeldLock::releaseAfter(int milliseconds)
{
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
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    if (overriding)
        data[0].effective |= kOverridingRights & data[0].permitted;
    else
        data[0].effective &= ~kOverridingRights;
    return syscall(SYS_capset, &header, data) == 0;
}

} // namespace

FilePermissionsApply::FilePermissionsApply()
{
    m_dropped = geteuid() == 0 && setEffectiveRights(false);
}

FilePermissionsApply::~FilePermissionsApply()
{
    if (m_dropped)
        setEffectiveRights(true);
}
