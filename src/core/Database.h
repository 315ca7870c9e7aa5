#pragma once

#include <QByteArray>
#include <QString>

#include <chrono>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// A value bound to a statement parameter.
using SqlValue = std::variant<std::nullptr_t, qint64, double, QString, QByteArray>;
using SqlValues = std::vector<SqlValue>;

class Database;

// One prepared statement; finalised when it is destroyed or finalize() is called.
class Statement
{
public:
    Statement() = default;
    Statement(Database &database, const QString &sql);
    ~Statement();
    Statement(Statement &&other) noexcept;
    Statement &operator=(Statement &&other) noexcept;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    bool isValid() const { return m_statement != nullptr; }
    QString prepareError() const { return m_prepareError; }

    void bind(int index, qint64 value);
    void bind(int index, int value) { bind(index, qint64(value)); }
    void bind(int index, double value);
    void bind(int index, const QString &value);
    void bind(int index, const QByteArray &blob);   // a null array binds NULL
    // Binds the bytes without copying them: they must stay unchanged until the
    // statement is reset, which unbinds them. A null array binds NULL.
    void bindBlobWithoutCopy(int index, const QByteArray &blob);
    void bindNull(int index);
    void bind(int index, const SqlValue &value);
    void bindAll(const SqlValues &values);   // to parameters 1, 2, ...

    // One step: the SQLite result code (SQLITE_ROW, SQLITE_DONE or an error).
    int step();
    // True while a row comes back. False both at the end of the rows and on an
    // error: stepFailed() tells the two apart, so that a read that broke off is
    // never taken for "no more rows".
    bool stepRow();
    // The result of the last step; 0 before the first step after a reset.
    int lastStepResult() const { return m_lastStepResult; }
    // Whether the last step ended in an error (corrupt, busy, I/O, constraint...).
    bool stepFailed() const;
    // SQLite's message for the last failure on this statement's connection.
    QString errorMessage() const;
    // Makes the statement ready to run again; its next run binds its parameters anew.
    void reset();
    void finalize();

    bool columnIsNull(int column) const;
    qint64 columnInteger(int column) const;
    double columnReal(int column) const;
    QString columnText(int column) const;   // NULL reads as empty text
    QByteArray columnBlob(int column) const;
    int columnCount() const;

private:
    sqlite3_stmt *m_statement = nullptr;
    QString m_prepareError;
    int m_lastStepResult = 0;
    bool m_bindsBorrowedBytes = false;
    // The UTF-8 of the short texts bound, by parameter: SQLite reads them in
    // place until the parameter is bound again, and each keeps its room for
    // the next run, so that a bind neither allocates nor copies.
    std::vector<QByteArray> m_texts;
};

// Why a file could not be opened, read or written, in the terms the user is
// told (messageKey()); SQLite's own texts go to the log only.
enum class DatabaseFailure {
    None,
    NotFound,       // nothing at the path
    NotAFile,       // a folder, a named pipe or a device
    NoAccess,       // the file or its folder may not be read
    Locked,         // another connection held the file longer than the busy timeout
    Damaged,        // corrupt or failing its check
    CutShort,       // shorter than its pages: a copy or download cut off
    NotADatabase,   // not an SQLite file at all
    UnsupportedFormat,  // an SQLite file of a format this SQLite cannot use
    ReadOnly,       // the file or its folder cannot be written
    ReadError,      // the disk failed to read or write
    DiskFull,
    Other,
};

// One SQLite connection. Used by one thread at a time.
//
// Every connection waits up to kBusyTimeoutMs for a lock another connection
// holds, trying again every millisecond, and runs in SQLite's defensive mode
// with untrusted schemas, so that a file from elsewhere cannot reach
// functions or the schema through its views and triggers.
class Database
{
public:
    Database() = default;
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    enum class Mode { ReadWrite, ReadWriteCreate, ReadOnly };
    static constexpr int kBusyTimeoutMs = 5000;

    // Opens the file and reads its schema once, so that a file that is no
    // database, is damaged or is locked is told at once rather than at its
    // first statement. Refuses, without touching it, a path that names a
    // folder, a named pipe or a device (SQLite would block on a pipe), and in
    // the modes that do not create, a missing file. False with failure() and
    // errorMessage() set when the file cannot be used.
    bool open(const QString &path, Mode mode = Mode::ReadWriteCreate);
    // Closes the connection. Fails (and stays open) while statements are unfinalised.
    bool close();
    bool isOpen() const { return m_handle != nullptr; }
    QString path() const { return m_path; }

    // Runs one or more statements without results; logs "Error: %s" and returns
    // false on the first failure.
    bool exec(const QString &sql);
    // Runs one statement without results and parameters as exec() does, from a
    // statement the connection prepares at its first use and keeps until it
    // closes: for the few texts run again and again (the savepoints).
    bool execKept(const QByteArray &sql);
    // Runs one statement with bound values; false (logged) when it does not finish.
    bool run(const QString &sql, const SqlValues &values = {});

    // Both answer false (logged) when the schema cannot be read; the answer is
    // then in the out-parameter only when it is true.
    bool tableExists(const QString &table, bool *exists);
    bool columnNames(const QString &table, std::vector<QString> &names);
    // Shorthands for callers to whom a failed read may look like "no".
    bool tableExists(const QString &table);
    std::vector<QString> columnNames(const QString &table);

    // SQLite's quick check of the file's structure: None when it is sound,
    // CutShort when the file ends before its last page, Damaged when the
    // check finds a fault (both logged), else why the check could not run.
    DatabaseFailure quickCheck();

    // Copies this connection's whole database into target's, through SQLite's
    // backup interface, so that the copy is consistent whatever this connection
    // has in its journal. False with *error set when the copy did not complete.
    bool copyInto(Database &target, QString *error);

    QString errorMessage() const;
    int lastErrorCode() const;
    // Why the last open or the last failed call failed; None after a success.
    DatabaseFailure failure() const;
    int changes() const;
    bool isReadOnly() const;
    bool inTransaction() const;
    sqlite3 *handle() const { return m_handle; }

    // The text that tells the user why the last call failed: failure()'s, or
    // a general one when SQLite recorded no cause.
    QString failureText() const;

    static DatabaseFailure failureForCode(int sqliteCode);
    // The string-table key of the text that tells the user about a failure.
    static QString messageKey(DatabaseFailure failure);

private:
    bool fail(DatabaseFailure failure, const QString &message);
    DatabaseFailure checkLength();
    void configureConnection();
    static int waitWhileBusy(void *database, int count);

    void finalizeKept();

    sqlite3 *m_handle = nullptr;
    std::vector<std::pair<QByteArray, sqlite3_stmt *>> m_kept;     // by execKept()
    QString m_path;
    QString m_openError;
    DatabaseFailure m_openFailure = DatabaseFailure::None;
    std::chrono::steady_clock::time_point m_busySince;     // of the wait for a lock
};

// A savepoint that rolls back unless released. Nests inside an open transaction.
class SavePoint
{
public:
    explicit SavePoint(Database &database, const char *name = "qm_change");
    ~SavePoint();
    SavePoint(const SavePoint &) = delete;
    SavePoint &operator=(const SavePoint &) = delete;

    bool isActive() const { return m_active; }
    bool release();     // commits what was done since it began
    void rollback();

private:
    Database &m_database;
    QByteArray m_name;
    bool m_active = false;
    // Taken outside any transaction: the savepoint is the transaction, and its release the
    // commit.
    bool m_outermost = false;
};

// A transaction that rolls back unless committed. Immediate by default: it
// takes the write lock at its start, waiting for it as any lock, so that a
// read followed by a write never fails on a lock another writer took between.
class Transaction
{
public:
    enum class Kind { Deferred, Immediate };
    explicit Transaction(Database &database, Kind kind = Kind::Immediate);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    bool isActive() const { return m_active; }
    // Commits; false (rolled back) when SQLite refused the commit or had
    // already dropped the transaction after an error.
    bool commit();
    void rollback();

private:
    Database &m_database;
    bool m_active = false;
};
