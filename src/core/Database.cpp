/*
 * Wraps one SQLite connection, its prepared statements and its transactions. Opening probes the
 * path, configures the connection and then reads the schema, so a file that cannot be used is
 * reported at once, and SQLite's result codes become the failure reasons shown to the user.
 * Statements borrow the connection and have to be finalised before it can close. While the
 * connection is open, error texts and codes come from its latest call, so they must be read before
 * another call replaces them; once it is closed, the reason recorded by the last open answers
 * instead. Savepoints and transactions undo their work when they go out of scope without a release
 * or commit.
 */
#include "Database.h"

#include "core/DatabaseFiles.h"
#include "core/SearchCondition.h"
#include "platform/LogSink.h"
#include "platform/StringTable.h"

#include <QFile>
#include <QStringEncoder>
#include <QtEndian>

#include <sqlite3.h>

#include <thread>

Statement::Statement(Database &database, const QString &sql)
{
    const QByteArray utf8 = sql.toUtf8();
    if (!database.handle()) {
        m_prepareError = QStringLiteral("database is not open");
        return;
    }
    // A failed prepare leaves the object invalid but harmless to step: step() then answers
    // SQLITE_MISUSE, and errorMessage() returns the text stored here, even after the connection
    // has gone on to other calls.
    if (sqlite3_prepare_v2(database.handle(), utf8.constData(), int(utf8.size()), &m_statement,
                           nullptr) != SQLITE_OK) {
        m_prepareError = database.errorMessage();
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
    }
}

Statement::~Statement()
{
    finalize();
}

// The text buffers move along with the statement. Moving the vector hands over its storage, so the
// addresses SQLite was given for bound texts still hold.
Statement::Statement(Statement &&other) noexcept
    : m_statement(other.m_statement),
      m_prepareError(std::move(other.m_prepareError)),
      m_lastStepResult(other.m_lastStepResult),
      m_bindsBorrowedBytes(other.m_bindsBorrowedBytes),
      m_texts(std::move(other.m_texts))
{
    // Only one object may finalise the statement, so the source gives up its pointer.
    other.m_statement = nullptr;
}

Statement &Statement::operator=(Statement &&other) noexcept
{
    if (this != &other) {
        // The old statement goes before its text buffers are replaced, since SQLite may still
        // point into them.
        finalize();
        m_statement = other.m_statement;
        m_prepareError = std::move(other.m_prepareError);
        m_lastStepResult = other.m_lastStepResult;
        m_bindsBorrowedBytes = other.m_bindsBorrowedBytes;
        m_texts = std::move(other.m_texts);
        other.m_statement = nullptr;
    }
    return *this;
}

void Statement::bind(int index, qint64 value)
{
    sqlite3_bind_int64(m_statement, index, value);
}

void Statement::bind(int index, double value)
{
    sqlite3_bind_double(m_statement, index, value);
}

void Statement::bind(int index, const QString &value)
{
    // Keys and most values are short: encoded into the parameter's own buffer
    // and bound from there, they cost no allocation and no copy by SQLite. A
    // statement that was stepped and not reset refuses binds and may still
    // read the texts bound: its buffers are left alone.
    constexpr qsizetype kMostBuffered = 1024;
    QStringEncoder encoder(QStringEncoder::Utf8);
    // This is an upper bound, not the length: a text of five ASCII letters reserves room for the
    // worst case and is cut to 5 bytes once encoded. The limit above is therefore compared with
    // the worst case.
    const qsizetype space = encoder.requiredSpace(value.size());
    if (m_statement && index >= 1 && m_lastStepResult == 0 && space <= kMostBuffered) {
        // Growing the vector moves the byte arrays but not the bytes they own on the heap, so
        // parameters bound earlier keep valid addresses. Parameter 3 uses slot 2.
        if (m_texts.size() < std::size_t(index))
            m_texts.resize(std::size_t(index));
        QByteArray &text = m_texts[std::size_t(index) - 1];
        text.resize(space);
        const char *end = encoder.appendToBuffer(text.data(), value);
        text.resize(end - text.constData());
        // SQLITE_STATIC makes SQLite keep the pointer and not copy, which holds because the buffer
        // is a member that lives as long as the statement.
        sqlite3_bind_text(m_statement, index, text.constData(), int(text.size()), SQLITE_STATIC);
        return;
    }
    // The encoded bytes are local here, so SQLite has to take its own copy before they are
    // destroyed. A null QString binds empty text, not NULL.
    const QByteArray utf8 = value.toUtf8();
    sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void Statement::bind(int index, const QByteArray &blob)
{
    // Null and empty differ: a null array becomes SQL NULL, an empty one a blob of length zero.
    if (blob.isNull()) {
        sqlite3_bind_null(m_statement, index);
        return;
    }
    sqlite3_bind_blob(m_statement, index, blob.constData(), int(blob.size()), SQLITE_TRANSIENT);
}

void Statement::bindBlobWithoutCopy(int index, const QByteArray &blob)
{
    if (blob.isNull()) {
        sqlite3_bind_null(m_statement, index);
        return;
    }
    sqlite3_bind_blob(m_statement, index, blob.constData(), int(blob.size()), SQLITE_STATIC);
    // Tells reset() to drop the bindings, as the caller may free or change the bytes after that.
    m_bindsBorrowedBytes = true;
}

void Statement::bindNull(int index)
{
    sqlite3_bind_null(m_statement, index);
}

void Statement::bind(int index, const SqlValue &value)
{
    // The overload is chosen at compile time from the type the variant holds. The null alternative
    // has its own branch because no bind() overload takes a nullptr_t.
    std::visit(
        [this, index](const auto &v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::nullptr_t>)
                bindNull(index);
            else
                bind(index, v);
        },
        value);
}

void Statement::bindAll(const SqlValues &values)
{
    // SQLite counts parameters from 1, so values[0] goes to parameter 1.
    for (std::size_t i = 0; i < values.size(); ++i)
        bind(int(i) + 1, values[i]);
}

int Statement::step()
{
    // Without a statement the result is an error code, not 0, so stepFailed() is true and a failed
    // prepare is not mistaken for an empty result.
    m_lastStepResult = m_statement ? sqlite3_step(m_statement) : SQLITE_MISUSE;
    return m_lastStepResult;
}

bool Statement::stepRow()
{
    return step() == SQLITE_ROW;
}

bool Statement::stepFailed() const
{
    // 0 means that no step has run since the last reset, which is no failure.
    return m_lastStepResult != 0 && m_lastStepResult != SQLITE_ROW
           && m_lastStepResult != SQLITE_DONE;
}

QString Statement::errorMessage() const
{
    if (!m_statement)
        return m_prepareError.isEmpty() ? QStringLiteral("statement is not prepared") : m_prepareError;
    return QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_statement)));
}

void Statement::reset()
{
    m_lastStepResult = 0;
    if (!m_statement)
        return;
    // The return value is ignored because sqlite3_reset repeats the error of the last step, which
    // step() has already handed to the caller.
    sqlite3_reset(m_statement);
    // Every use binds all its parameters again, so the values are left in
    // place; only borrowed bytes must go.
    if (m_bindsBorrowedBytes)
        sqlite3_clear_bindings(m_statement);
    m_bindsBorrowedBytes = false;
}

void Statement::finalize()
{
    if (m_statement)
        sqlite3_finalize(m_statement);
    m_statement = nullptr;
}

bool Statement::columnIsNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

qint64 Statement::columnInteger(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

double Statement::columnReal(int column) const
{
    return sqlite3_column_double(m_statement, column);
}

QString Statement::columnText(int column) const
{
    // The order matters: sqlite3_column_text may convert the value to UTF-8, and only after that
    // does sqlite3_column_bytes give the length of the converted text.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    if (!text)
        return QString();
    return QString::fromUtf8(text, sqlite3_column_bytes(m_statement, column));
}

QByteArray Statement::columnBlob(int column) const
{
    // SQLite returns no pointer for NULL and for a blob of length zero, so both read as a null
    // array; columnIsNull() tells them apart.
    const void *data = sqlite3_column_blob(m_statement, column);
    if (!data)
        return QByteArray();
    // The bytes are copied because SQLite's pointer ends with the next step, reset or finalise.
    return QByteArray(static_cast<const char *>(data), sqlite3_column_bytes(m_statement, column));
}

int Statement::columnCount() const
{
    return m_statement ? sqlite3_column_count(m_statement) : 0;
}

Database::~Database()
{
    // Kept statements go first: sqlite3_close_v2 puts off the real close for as long as a
    // statement is left.
    finalizeKept();
    if (m_handle)
        sqlite3_close_v2(m_handle);     // last resort; owners finalise and close first
}

void Database::finalizeKept()
{
    for (const auto &[sql, statement] : m_kept)
        sqlite3_finalize(statement);
    m_kept.clear();
}

bool Database::fail(DatabaseFailure failure, const QString &message)
{
    // Kept in members because a failed open leaves no handle to ask; failure() and errorMessage()
    // answer from these. The constant false lets open() return this call directly.
    m_openFailure = failure;
    m_openError = message;
    logLine("Error: %s", qPrintable(QStringLiteral("%1: %2").arg(m_path, message)));
    return false;
}

namespace {

// Whether the file is shorter than the page count its header gives. The
// header's count holds only while the change counter at byte 24 matches the
// one at byte 92 (written together by every writer since SQLite 3.7.0).
bool endsBeforeItsPages(const QString &path)
{
    // Answers false whenever the header cannot be read or relied on, so the caller then keeps its
    // more general diagnosis.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(100);
    if (header.size() < 100 || !header.startsWith("SQLite format 3"))
        return false;
    const auto *bytes = reinterpret_cast<const uchar *>(header.constData());
    if (qFromBigEndian<quint32>(bytes + 24) != qFromBigEndian<quint32>(bytes + 92))
        return false;
    const quint16 storedSize = qFromBigEndian<quint16>(bytes + 16);
    // The header field has 16 bits and cannot hold 65536, so the file format writes that page size
    // as 1.
    const qint64 pageSize = storedSize == 1 ? 65536 : storedSize;
    // With pages of 4096 bytes and a count of 10 the file needs 40960 bytes; one of 36864 is a
    // page short. The product is taken in 64 bits, as large files exceed 32.
    return file.size() < pageSize * qint64(qFromBigEndian<quint32>(bytes + 28));
}

} // namespace

// SQLite calls this while another connection holds a lock this one needs;
// count is the number of calls before for the same wait. It tries again every
// millisecond until kBusyTimeoutMs have passed, so that a lock another
// connection takes and gives back again and again (a program writing back to
// back) is caught in one of its short gaps. SQLite's own timeout tries ever
// more rarely, up to a tenth of a second apart, and may miss every gap.
int Database::waitWhileBusy(void *database, int count)
{
    // The pointer is the one given to sqlite3_busy_handler, so the wait is timed per connection.
    auto *self = static_cast<Database *>(database);
    const auto now = std::chrono::steady_clock::now();
    // A count of 0 starts a new wait, so time spent on an earlier lock is not charged to this one.
    // Returning 0 gives up, and the blocked call ends with SQLITE_BUSY, which failureForCode()
    // maps to Locked.
    if (count == 0)
        self->m_busySince = now;
    else if (now - self->m_busySince >= std::chrono::milliseconds(kBusyTimeoutMs))
        return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 1;
}

void Database::configureConnection()
{
    sqlite3_extended_result_codes(m_handle, 0);
    sqlite3_busy_handler(m_handle, &Database::waitWhileBusy, this);
    sqlite3_db_config(m_handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(m_handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // Every search condition calls it; without it a search fails to prepare and says so.
    if (!SearchCondition::registerComparison(m_handle))
        logLine("Error: %s", sqlite3_errmsg(m_handle));
}

bool Database::open(const QString &path, Mode mode)
{
    if (m_handle)
        close();
    m_path = path;
    // Clears the reason of an earlier open, which would otherwise be reported for this one.
    m_openFailure = DatabaseFailure::None;
    m_openError.clear();

    const DatabaseFiles::Probe onDisk = DatabaseFiles::probe(path);
    // A missing file passes only in the mode that creates it; other findings of the probe end the
    // open before SQLite touches the path.
    if (onDisk.failure != DatabaseFailure::None
        && !(onDisk.failure == DatabaseFailure::NotFound && mode == Mode::ReadWriteCreate))
        return fail(onDisk.failure, onDisk.message);

    int flags = SQLITE_OPEN_NOMUTEX;    // one thread at a time uses a connection
    switch (mode) {
    case Mode::ReadWrite:
        flags |= SQLITE_OPEN_READWRITE;
        break;
    case Mode::ReadWriteCreate:
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    case Mode::ReadOnly:
        flags |= SQLITE_OPEN_READONLY;
        break;
    }
    const QByteArray utf8 = path.toUtf8();
    const int opened = sqlite3_open_v2(utf8.constData(), &m_handle, flags, nullptr);
    if (opened != SQLITE_OK) {
        // SQLite usually hands out a handle even when the open fails. It carries the message, so
        // the text is copied first and the handle closed after.
        const QString message = m_handle ? QString::fromUtf8(sqlite3_errmsg(m_handle))
                                         : QStringLiteral("out of memory");
        sqlite3_close_v2(m_handle);
        m_handle = nullptr;
        return fail(failureForCode(opened), message);
    }
    // Comes before the schema is read, so that a lock met by that first read is waited for and
    // does not fail at once.
    configureConnection();

    // SQLite reads nothing until the first statement.
    char *error = nullptr;
    const int read = sqlite3_exec(m_handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr,
                                  &error);
    if (read != SQLITE_OK) {
        // The message is copied before the free and the close, which destroy both of its possible
        // sources.
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(m_handle));
        sqlite3_free(error);
        sqlite3_close_v2(m_handle);
        m_handle = nullptr;
        // SQLite tells a schema format newer than its own by this text alone,
        // under its general error code.
        DatabaseFailure why = failureForCode(read);
        // The cause is narrowed only from the code that fits: the general error to
        // UnsupportedFormat by its text, Damaged to CutShort by the file's length.
        if ((read & 0xff) == SQLITE_ERROR && message == QLatin1String("unsupported file format"))
            why = DatabaseFailure::UnsupportedFormat;
        else if (why == DatabaseFailure::Damaged && endsBeforeItsPages(path))
            why = DatabaseFailure::CutShort;
        return fail(why, message);
    }
    return true;
}

bool Database::close()
{
    if (!m_handle)
        return true;
    // sqlite3_close refuses while any statement is left, the kept ones included. If it still
    // refuses because of a caller's statement, the connection stays usable and execKept() prepares
    // its texts anew.
    finalizeKept();
    if (sqlite3_close(m_handle) != SQLITE_OK)
        return false;
    m_handle = nullptr;
    return true;
}

bool Database::execKept(const QByteArray &sql)
{
    if (!m_handle)
        return false;
    sqlite3_stmt *statement = nullptr;
    // The key is the exact text, so each savepoint name adds its own entries. A linear search will
    // do for a handful of them.
    for (const auto &[text, kept] : m_kept) {
        if (text == sql) {
            statement = kept;
            break;
        }
    }
    if (!statement) {
        if (sqlite3_prepare_v3(m_handle, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT,
                               &statement, nullptr)
            != SQLITE_OK) {
            logLine("Error: %s", sqlite3_errmsg(m_handle));
            sqlite3_finalize(statement);
            return false;
        }
        // Stored only once prepared, so a text that failed is tried afresh at the next call.
        m_kept.emplace_back(sql, statement);
    }
    int rc = sqlite3_step(statement);
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE)
        logLine("Error: %s", sqlite3_errmsg(m_handle));
    // Runs after a failure too: a statement left unfinished could keep its locks and stand in the
    // way of a later commit. The message is logged before this and the result kept in rc, so
    // neither is lost.
    sqlite3_reset(statement);
    return rc == SQLITE_DONE;
}

bool Database::exec(const QString &sql)
{
    if (!m_handle)
        return false;
    char *error = nullptr;
    // The temporary UTF-8 array lives until the whole condition is evaluated, so the pointer holds
    // during the call. Statements before the failing one keep their effect unless a surrounding
    // transaction is rolled back.
    if (sqlite3_exec(m_handle, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        logLine("Error: %s", error ? error : "unknown error");
        sqlite3_free(error);
        return false;
    }
    return true;
}

bool Database::run(const QString &sql, const SqlValues &values)
{
    Statement statement(*this, sql);
    if (!statement.isValid()) {
        logLine("Error: %s", qPrintable(statement.prepareError()));
        return false;
    }
    statement.bindAll(values);
    int rc = statement.step();
    // Rows are stepped over, not treated as an error, so a statement that returns some still runs
    // to its end.
    while (rc == SQLITE_ROW)
        rc = statement.step();
    if (rc != SQLITE_DONE) {
        logLine("Error: %s", qPrintable(errorMessage()));
        return false;
    }
    return true;
}

bool Database::tableExists(const QString &table, bool *exists)
{
    // Views do not count, and the name is compared with its case.
    Statement statement(*this,
                        QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?"));
    statement.bind(1, table);
    const int rc = statement.step();
    // A failed prepare ends here as well, through the SQLITE_MISUSE of step(), and *exists is left
    // untouched.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        logLine("Error: %s", qPrintable(statement.errorMessage()));
        return false;
    }
    *exists = rc == SQLITE_ROW;
    return true;
}

bool Database::tableExists(const QString &table)
{
    bool exists = false;
    return tableExists(table, &exists) && exists;
}

bool Database::columnNames(const QString &table, std::vector<QString> &names)
{
    names.clear();
    Statement statement(*this, QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    statement.bind(1, table);
    while (statement.stepRow())
        names.push_back(statement.columnText(0));
    if (statement.lastStepResult() == SQLITE_DONE)
        return true;
    logLine("Error: %s", qPrintable(statement.errorMessage()));
    // Names read before the error are dropped, so a caller never sees part of a table's columns.
    names.clear();
    return false;
}

std::vector<QString> Database::columnNames(const QString &table)
{
    std::vector<QString> names;
    columnNames(table, names);
    return names;
}

// SQLite reads pages past the end of the file as zeros, so a file cut short
// inside its free pages passes the quick check: its length is compared with
// its pages. In write-ahead mode the newest pages may live in the log alone.
DatabaseFailure Database::checkLength()
{
    Statement mode(*this, QStringLiteral("PRAGMA journal_mode"));
    Statement pageSize(*this, QStringLiteral("PRAGMA page_size"));
    Statement pageCount(*this, QStringLiteral("PRAGMA page_count"));
    for (Statement *read : {&mode, &pageSize, &pageCount}) {
        if (!read->stepRow()) {
            logLine("Error: %s", qPrintable(read->errorMessage()));
            // Asked right after the failed step, while the connection still holds its code. A
            // failure without a recorded cause counts as Damaged, as None would tell the caller
            // that the file passed.
            const DatabaseFailure why = failure();
            return why == DatabaseFailure::None ? DatabaseFailure::Damaged : why;
        }
    }
    if (mode.columnText(0) == QLatin1String("wal"))
        return DatabaseFailure::None;
    // Takes the length through the file the connection already has open, not through a second
    // handle.
    sqlite3_file *file = nullptr;
    sqlite3_int64 length = 0;
    if (sqlite3_file_control(m_handle, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK
        || !file || !file->pMethods || file->pMethods->xFileSize(file, &length) != SQLITE_OK)
        return DatabaseFailure::None;   // no file of its own (in memory)
    // An empty file is a database without pages yet (SQLite counts the first
    // one that it would write).
    const qint64 expected = pageSize.columnInteger(0) * pageCount.columnInteger(0);
    // A longer file passes; only missing bytes count. At 4096 bytes a page and 10 pages, 40960
    // bytes pass and 40959 do not.
    if (length == 0 || length >= expected)
        return DatabaseFailure::None;
    logLine("Error: %s", qPrintable(QStringLiteral("%1 is cut short: %2 of its %3 bytes")
                                        .arg(m_path).arg(length).arg(expected)));
    return DatabaseFailure::CutShort;
}

DatabaseFailure Database::quickCheck()
{
    const DatabaseFailure length = checkLength();
    if (length != DatabaseFailure::None)
        return length;
    // The argument stops the check at the first fault, so a single row holds the verdict: "ok" or
    // the description of that fault.
    Statement check(*this, QStringLiteral("PRAGMA quick_check(1)"));
    if (!check.stepRow()) {
        logLine("Error: %s", qPrintable(check.errorMessage()));
        const DatabaseFailure why = failure();
        return why == DatabaseFailure::None ? DatabaseFailure::Damaged : why;
    }
    const QString verdict = check.columnText(0);
    if (verdict == QLatin1String("ok"))
        return DatabaseFailure::None;
    logLine("Error: %s", qPrintable(QStringLiteral("%1 fails its check: %2").arg(m_path, verdict)));
    return DatabaseFailure::Damaged;
}

QString Database::errorMessage() const
{
    if (!m_handle)
        return m_openError;
    return QString::fromUtf8(sqlite3_errmsg(m_handle));
}

int Database::lastErrorCode() const
{
    return m_handle ? sqlite3_errcode(m_handle) : SQLITE_CANTOPEN;
}

DatabaseFailure Database::failure() const
{
    // A connection that was never opened, or was closed after a good open, has no recorded reason
    // and reports NoAccess, not success.
    if (!m_handle)
        return m_openFailure == DatabaseFailure::None ? DatabaseFailure::NoAccess : m_openFailure;
    return failureForCode(sqlite3_errcode(m_handle));
}

bool Database::copyInto(Database &target, QString *error)
{
    // The destination comes first in this call, and SQLite records backup errors on the
    // destination, which is why the messages are read from target.
    sqlite3_backup *backup = sqlite3_backup_init(target.handle(), "main", m_handle, "main");
    if (!backup) {
        *error = QString::fromUtf8(sqlite3_errmsg(target.handle()));
        return false;
    }
    // -1 copies all remaining pages in one step, so anything but SQLITE_DONE means an incomplete
    // copy.
    const int stepped = sqlite3_backup_step(backup, -1);
    // Called even after a failed step, because it releases the backup object; both results are
    // judged afterwards.
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE || finished != SQLITE_OK) {
        *error = QString::fromUtf8(sqlite3_errmsg(target.handle()));
        return false;
    }
    return true;
}

QString Database::failureText() const
{
    const DatabaseFailure why = failure();
    // messageKey() gives an empty key for None, so a failure without a cause uses the general
    // text.
    return localizedString(messageKey(why == DatabaseFailure::None ? DatabaseFailure::Other : why));
}

DatabaseFailure Database::failureForCode(int sqliteCode)
{
    // The low byte is the primary code; extended codes add detail above it. SQLITE_IOERR_READ is
    // 266, and 266 & 0xff is 10, SQLITE_IOERR, hence ReadError. CutShort and UnsupportedFormat
    // have no code here: open() and checkLength() find them by other means.
    switch (sqliteCode & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return DatabaseFailure::None;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DatabaseFailure::Locked;
    case SQLITE_CORRUPT:
        return DatabaseFailure::Damaged;
    case SQLITE_NOTADB:
        return DatabaseFailure::NotADatabase;
    case SQLITE_READONLY:
        return DatabaseFailure::ReadOnly;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return DatabaseFailure::NoAccess;
    case SQLITE_IOERR:
        return DatabaseFailure::ReadError;
    case SQLITE_FULL:
        return DatabaseFailure::DiskFull;
    default:
        return DatabaseFailure::Other;
    }
}

QString Database::messageKey(DatabaseFailure failure)
{
    switch (failure) {
    case DatabaseFailure::None:
        return QString();
    case DatabaseFailure::NotFound:
        return QStringLiteral("FILE_NOT_FOUND");
    case DatabaseFailure::NotAFile:
        return QStringLiteral("FILE_IS_NOT_A_FILE");
    case DatabaseFailure::NoAccess:
        return QStringLiteral("FILE_NOT_ACCESSIBLE");
    case DatabaseFailure::Locked:
        return QStringLiteral("FILE_IS_LOCKED");
    case DatabaseFailure::Damaged:
        return QStringLiteral("FILE_IS_DAMAGED");
    case DatabaseFailure::CutShort:
        return QStringLiteral("FILE_IS_CUT_SHORT");
    case DatabaseFailure::NotADatabase:
        return QStringLiteral("FILE_IS_FOREIGN");
    case DatabaseFailure::UnsupportedFormat:
        return QStringLiteral("FILE_FORMAT_UNSUPPORTED");
    case DatabaseFailure::ReadOnly:
        return QStringLiteral("FILE_IS_READ_ONLY");
    case DatabaseFailure::ReadError:
        return QStringLiteral("FILE_NOT_READABLE");
    case DatabaseFailure::DiskFull:
        return QStringLiteral("DISK_IS_FULL");
    case DatabaseFailure::Other:
        // Leaves the switch for the general key below. With no default label, a compiler can warn
        // when a new failure has no case.
        break;
    }
    return QStringLiteral("FILE_NOT_USABLE");
}

int Database::changes() const
{
    // SQLite counts the rows of the latest INSERT, UPDATE or DELETE; other statements leave the
    // number as it was.
    return m_handle ? sqlite3_changes(m_handle) : 0;
}

bool Database::isReadOnly() const
{
    // This may be true after an open for writing too, as SQLite falls back to reading when the
    // file is write-protected. The comparison with 1 also excludes -1, the answer for an unknown
    // database name.
    return m_handle && sqlite3_db_readonly(m_handle, "main") == 1;
}

bool Database::inTransaction() const
{
    // Autocommit is off from BEGIN, or from a savepoint taken outside a transaction, until that
    // transaction ends.
    return m_handle && sqlite3_get_autocommit(m_handle) == 0;
}

SavePoint::SavePoint(Database &database, const char *name) : m_database(database), m_name(name)
{
    // Has to be asked before the savepoint is taken: SAVEPOINT itself opens a transaction, after
    // which the answer would be the same for nested and outermost ones.
    m_outermost = !m_database.inTransaction();
    m_active = m_database.execKept("SAVEPOINT " + m_name);
}

SavePoint::~SavePoint()
{
    if (m_active)
        rollback();
}

bool SavePoint::release()
{
    if (!m_active)
        return false;
    if (m_database.execKept("RELEASE " + m_name)) {
        m_active = false;
        return true;
    }
    // A refused release leaves the savepoint open, so the work is undone here and false means that
    // nothing was kept.
    rollback();
    return false;
}

void SavePoint::rollback()
{
    if (!m_active)
        return;
    // Cleared first, so that a second call or the destructor does not roll back again, whatever
    // the statements below return.
    m_active = false;
    // The outermost one ends its transaction by a rollback: a release would commit again, and
    // when the commit failed on a lock another connection holds it would fail again and keep
    // this connection's lock, which leaves the file unreadable to every other connection.
    if (m_outermost) {
        // SQLite may have ended the transaction itself after an error; a ROLLBACK would then only
        // fail and log.
        if (m_database.inTransaction())
            m_database.execKept("ROLLBACK");
        return;
    }
    // ROLLBACK TO undoes the changes but leaves the savepoint on the stack, so RELEASE has to
    // remove it. The surrounding transaction goes on. Both act on the newest savepoint of that
    // name, so nested ones sharing the default name must end in reverse order.
    m_database.execKept("ROLLBACK TO " + m_name);
    m_database.execKept("RELEASE " + m_name);
}

Transaction::Transaction(Database &database, Kind kind) : m_database(database)
{
    // BEGIN fails inside an open transaction and when the lock is not obtained in time. The object
    // is then inactive and commit() returns false, but statements run meanwhile would commit on
    // their own, so callers check isActive() first.
    m_active = m_database.exec(kind == Kind::Immediate ? QStringLiteral("BEGIN IMMEDIATE")
                                                       : QStringLiteral("BEGIN"));
}

Transaction::~Transaction()
{
    rollback();
}

bool Transaction::commit()
{
    if (!m_active)
        return false;
    if (!m_database.inTransaction()) {
        // SQLite rolls a transaction back itself after some errors; what ran
        // after that committed on its own, and the caller must not count on it.
        logLine("Error: %s", "the transaction was rolled back by an earlier error");
        m_active = false;
        return false;
    }
    if (m_database.exec(QStringLiteral("COMMIT"))) {
        m_active = false;
        return true;
    }
    // A COMMIT refused because of a lock leaves the transaction open, so it is ended here to give
    // up its own locks.
    rollback();
    return false;
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    if (m_database.inTransaction())
        m_database.exec(QStringLiteral("ROLLBACK"));
    m_active = false;
}
