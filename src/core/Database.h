#pragma once

#include <QByteArray>
#include <QString>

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
    void bind(int index, const QByteArray &blob);
    void bindNull(int index);
    void bind(int index, const SqlValue &value);
    void bindAll(const SqlValues &values);   // to parameters 1, 2, ...

    // One step: the SQLite result code (SQLITE_ROW, SQLITE_DONE or an error).
    int step();
    bool stepRow();                  // true while a row comes back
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
};

// One SQLite connection. Used by one thread at a time.
class Database
{
public:
    Database() = default;
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    enum class Mode { ReadWrite, ReadWriteCreate, ReadOnly };

    // Opens the file; false with errorMessage() set when it cannot be opened.
    bool open(const QString &path, Mode mode = Mode::ReadWriteCreate);
    // Closes the connection. Fails (and stays open) while statements are unfinalised.
    bool close();
    bool isOpen() const { return m_handle != nullptr; }
    QString path() const { return m_path; }

    // Runs one or more statements without results; logs "Error: %s" and returns
    // false on the first failure.
    bool exec(const QString &sql);
    // Runs one statement with bound values; false (logged) when it does not finish.
    bool run(const QString &sql, const SqlValues &values = {});

    bool tableExists(const QString &table);
    std::vector<QString> columnNames(const QString &table);

    QString errorMessage() const;
    int lastErrorCode() const;
    int changes() const;
    bool isReadOnly() const;
    bool inTransaction() const;
    sqlite3 *handle() const { return m_handle; }

private:
    sqlite3 *m_handle = nullptr;
    QString m_path;
    QString m_openError;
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
};
