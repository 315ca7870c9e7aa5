/*
 * Makes real master data files for tests, reads and changes them on separate connections, compares
 * query results with text listings, and makes chosen statements fail. The store creates the file,
 * while exec and fileContent open it directly, so a test can prepare or inspect it apart from the
 * store's work. Refusals act through variables in this file and a hook SQLite runs for each new
 * connection, so they must be set up before the connection they are meant for is opened.
 */
#include "NewMasterFile.h"

#include "core/SqliteQueryFunctions.h"
#include "platform/StringTable.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>

#include <sqlite3.h>

NewMasterFile::NewMasterFile()
{
    // The returned store is a temporary, destroyed at the end of this statement, so only the file
    // stays behind.
    m_created = MasterData::open(path()) != nullptr;
}

bool NewMasterFile::exec(const QString &sql) const
{
    Database database;
    return database.open(path(), Database::Mode::ReadWrite) && database.exec(sql)
           && database.close();
}

QByteArray NewMasterFile::fileHash() const
{
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    // Even an empty file has a digest of 32 bytes, so the empty array above can only mean that the
    // file could not be opened.
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

QStringList NewMasterFile::fileContent() const
{
    Database database;
    if (!database.open(path(), Database::Mode::ReadOnly))
        return {};
    QStringList content;
    for (const QStringList &table :
         queryRows(database, QStringLiteral("SELECT name FROM sqlite_master "
                                            "WHERE type = 'table' ORDER BY name"))) {
        // The table name goes into the text itself because SQLite binds values, not identifiers.
        for (const QStringList &row :
             queryRows(database, QStringLiteral("SELECT * FROM %1").arg(table[0])))
            content << table[0] + QLatin1Char(':') + row.join(QLatin1Char('|'));
    }
    return content;
}

std::vector<QStringList> queryRows(Database &database, const QString &sql, const SqlValues &values)
{
    std::vector<QStringList> rows;
    Statement statement(database, sql);
    statement.bindAll(values);
    while (statement.stepRow()) {
        QStringList row;
        for (int column = 0; column < statement.columnCount(); ++column)
            row << statement.columnText(column);
        rows.push_back(row);
    }
    return rows;
}

QString queryText(Database &database, const QString &sql, const SqlValues &values)
{
    const std::vector<QStringList> rows = queryRows(database, sql, values);
    return rows.empty() ? QString() : rows.front().value(0);
}

qint64 queryCount(Database &database, const QString &sql, const SqlValues &values)
{
    return SqliteQueryFunctions::integerScalarFromQuery(sql, values, database);
}

std::vector<QStringList> parseListing(const char *listing)
{
    std::vector<QStringList> rows;
    for (const QString &line : QString::fromLatin1(listing).split(QLatin1Char('\n'))) {
        // A run of blanks counts as one separator, so listings may be aligned freely. An empty
        // field would vanish here, which is why it is written "-".
        QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.isEmpty())
            continue;
        for (QString &field : fields) {
            if (field == QLatin1String("-"))
                field.clear();
        }
        rows.push_back(fields);
    }
    return rows;
}

void expectRows(Database &database, const QString &sql, const SqlValues &values,
                const std::vector<QStringList> &expected, int titleField)
{
    const std::vector<QStringList> rows = queryRows(database, sql, values);
    // Guards the indexing of expected below, but leaves only this function: the calling test goes
    // on after a mismatch.
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        QStringList wanted = expected[i];
        if (titleField >= 0)
            wanted[titleField] = localizedString(wanted[titleField]);
        EXPECT_EQ(rows[i].join(QStringLiteral(" / ")), wanted.join(QStringLiteral(" / ")))
            << "row " << i + 1;
    }
}

namespace {

// The authorizer is installed without user data and reads its target from these two variables, so
// only one RefusedStatement can be in force at a time.
int g_refusedAction = 0;
QByteArray g_refusedTable;

int refuse(void *, int action, const char *table, const char *, const char *, const char *)
{
    // SQLite passes a null table for some actions, hence the test before the comparison.
    // SQLITE_DENY makes the preparation of the whole statement fail with an error.
    return action == g_refusedAction && table && g_refusedTable == table ? SQLITE_DENY : SQLITE_OK;
}

int installRefusal(sqlite3 *handle, const char **, const sqlite3_api_routines *)
{
    sqlite3_set_authorizer(handle, refuse, nullptr);
    return SQLITE_OK;
}

using AutoExtension = void (*)();

} // namespace

RefusedStatement::RefusedStatement(Kind kind, const char *table)
{
    g_refusedAction = kind == Insert ? SQLITE_INSERT : SQLITE_UPDATE;
    g_refusedTable = table;
    // From here on SQLite calls installRefusal for each connection it opens. The variables are set
    // first so that the authorizer finds its target from the start.
    sqlite3_auto_extension(reinterpret_cast<AutoExtension>(&installRefusal));
}

RefusedStatement::~RefusedStatement()
{
    // Stops the hook for new connections only; one opened during this object's life keeps its
    // authorizer.
    sqlite3_cancel_auto_extension(reinterpret_cast<AutoExtension>(&installRefusal));
}
