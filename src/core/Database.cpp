#include "Database.h"

#include "platform/LogSink.h"

#include <QStringEncoder>

#include <sqlite3.h>

Statement::Statement(Database &database, const QString &sql)
{
    const QByteArray utf8 = sql.toUtf8();
    if (!database.handle()) {
        m_prepareError = QStringLiteral("database is not open");
        return;
    }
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

Statement::Statement(Statement &&other) noexcept
    : m_statement(other.m_statement),
      m_prepareError(std::move(other.m_prepareError)),
      m_lastStepResult(other.m_lastStepResult),
      m_bindsBorrowedBytes(other.m_bindsBorrowedBytes)
{
    other.m_statement = nullptr;
}

Statement &Statement::operator=(Statement &&other) noexcept
{
    if (this != &other) {
        finalize();
        m_statement = other.m_statement;
        m_prepareError = std::move(other.m_prepareError);
        m_lastStepResult = other.m_lastStepResult;
        m_bindsBorrowedBytes = other.m_bindsBorrowedBytes;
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
    // Keys and most values are short: encoded on the stack, they cost no
    // allocation of their own (SQLite copies them into the statement).
    char encoded[384];
    QStringEncoder encoder(QStringEncoder::Utf8);
    if (encoder.requiredSpace(value.size()) <= qsizetype(sizeof encoded)) {
        const char *end = encoder.appendToBuffer(encoded, value);
        sqlite3_bind_text(m_statement, index, encoded, int(end - encoded), SQLITE_TRANSIENT);
        return;
    }
    const QByteArray utf8 = value.toUtf8();
    sqlite3_bind_text(m_statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void Statement::bind(int index, const QByteArray &blob)
{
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
    m_bindsBorrowedBytes = true;
}

void Statement::bindNull(int index)
{
    sqlite3_bind_null(m_statement, index);
}

void Statement::bind(int index, const SqlValue &value)
{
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
    for (std::size_t i = 0; i < values.size(); ++i)
        bind(int(i) + 1, values[i]);
}

int Statement::step()
{
    m_lastStepResult = m_statement ? sqlite3_step(m_statement) : SQLITE_MISUSE;
    return m_lastStepResult;
}

bool Statement::stepRow()
{
    return step() == SQLITE_ROW;
}

bool Statement::stepFailed() const
{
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
    sqlite3_reset(m_statement);
    // Every use binds all its parameters again, and SQLite keeps the room of
    // the values bound, so they are left in place; only borrowed bytes must go.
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
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    if (!text)
        return QString();
    return QString::fromUtf8(text, sqlite3_column_bytes(m_statement, column));
}

QByteArray Statement::columnBlob(int column) const
{
    const void *data = sqlite3_column_blob(m_statement, column);
    if (!data)
        return QByteArray();
    return QByteArray(static_cast<const char *>(data), sqlite3_column_bytes(m_statement, column));
}

int Statement::columnCount() const
{
    return m_statement ? sqlite3_column_count(m_statement) : 0;
}

Database::~Database()
{
    if (m_handle)
        sqlite3_close_v2(m_handle);     // last resort; owners finalise and close first
}

bool Database::open(const QString &path, Mode mode)
{
    if (m_handle)
        close();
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
    m_path = path;
    const QByteArray utf8 = path.toUtf8();
    if (sqlite3_open_v2(utf8.constData(), &m_handle, flags, nullptr) != SQLITE_OK) {
        m_openError = m_handle ? QString::fromUtf8(sqlite3_errmsg(m_handle))
                               : QStringLiteral("out of memory");
        sqlite3_close_v2(m_handle);
        m_handle = nullptr;
        return false;
    }
    m_openError.clear();
    sqlite3_extended_result_codes(m_handle, 0);
    return true;
}

bool Database::close()
{
    if (!m_handle)
        return true;
    if (sqlite3_close(m_handle) != SQLITE_OK)
        return false;
    m_handle = nullptr;
    return true;
}

bool Database::exec(const QString &sql)
{
    if (!m_handle)
        return false;
    char *error = nullptr;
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
    while (rc == SQLITE_ROW)
        rc = statement.step();
    if (rc != SQLITE_DONE) {
        logLine("Error: %s", qPrintable(errorMessage()));
        return false;
    }
    return true;
}

bool Database::tableExists(const QString &table)
{
    Statement statement(*this,
                        QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?"));
    statement.bind(1, table);
    return statement.stepRow();
}

std::vector<QString> Database::columnNames(const QString &table)
{
    std::vector<QString> names;
    Statement statement(*this, QStringLiteral("SELECT name FROM pragma_table_info(?)"));
    statement.bind(1, table);
    while (statement.stepRow())
        names.push_back(statement.columnText(0));
    return names;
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

int Database::changes() const
{
    return m_handle ? sqlite3_changes(m_handle) : 0;
}

bool Database::isReadOnly() const
{
    return m_handle && sqlite3_db_readonly(m_handle, "main") == 1;
}

bool Database::inTransaction() const
{
    return m_handle && sqlite3_get_autocommit(m_handle) == 0;
}

SavePoint::SavePoint(Database &database, const char *name) : m_database(database), m_name(name)
{
    m_active = m_database.exec(QStringLiteral("SAVEPOINT %1").arg(QString::fromLatin1(m_name)));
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
    if (m_database.exec(QStringLiteral("RELEASE %1").arg(QString::fromLatin1(m_name)))) {
        m_active = false;
        return true;
    }
    rollback();
    return false;
}

void SavePoint::rollback()
{
    if (!m_active)
        return;
    const QString name = QString::fromLatin1(m_name);
    m_database.exec(QStringLiteral("ROLLBACK TO %1").arg(name));
    m_database.exec(QStringLiteral("RELEASE %1").arg(name));
    m_active = false;
}
