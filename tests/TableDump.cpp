/*
 * Turns the rows of an SQLite file into comparable text and lists the lines by which two such
 * texts differ. The dump opens the file read-only, takes the table names from the schema, then
 * reads table after table; the names and the rows go through the same query helper. An error in
 * any of these steps replaces the whole dump, so a half-read file is not returned as a short one.
 * The comparison works on finished text and needs no database.
 */
#include "TableDump.h"

#include <QCryptographicHash>

#include <sqlite3.h>

#include <algorithm>

namespace {

QString valueText(sqlite3_stmt *statement, int column)
{
    // The type is asked before a value is fetched: SQLite's text and blob calls may convert the
    // column, which leaves its type undefined.
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        return QStringLiteral("<null>");
    case SQLITE_BLOB: {
        const QByteArray bytes(static_cast<const char *>(sqlite3_column_blob(statement, column)),
                               sqlite3_column_bytes(statement, column));
        // Size and SHA-1 keep binary content on one line: three bytes give "<blob:3:", 40 hex
        // digits and ">".
        return QStringLiteral("<blob:%1:%2>")
            .arg(bytes.size())
            .arg(QString::fromLatin1(
                QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex()));
    }
    default:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
                                 sqlite3_column_bytes(statement, column));
    }
}

// Runs a query and gives each row as one text line; false on any error.
bool readRows(sqlite3 *db, const QString &sql, QStringList &rows, QString &error)
{
    sqlite3_stmt *statement = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), -1, &statement, nullptr) != SQLITE_OK) {
        error = QString::fromUtf8(sqlite3_errmsg(db));
        return false;
    }
    int result;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        QStringList values;
        for (int column = 0; column < sqlite3_column_count(statement); ++column)
            values << valueText(statement, column);
        rows << values.join(QLatin1Char('|'));
    }
    // Rows read before an error stay in the list. The message is taken before the statement is
    // finalized.
    if (result != SQLITE_DONE)
        error = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_finalize(statement);
    return result == SQLITE_DONE;
}

} // namespace

QString tableDump(const QString &path, const QStringList &leftOut)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const QString error = QString::fromUtf8(sqlite3_errmsg(db));
        // SQLite hands out a connection even when opening fails; it carries the message and still
        // has to be closed.
        sqlite3_close(db);
        return QStringLiteral("<unreadable: %1>").arg(error);
    }
    QString error;
    QStringList tables;
    QString dump;
    if (readRows(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                    "AND name NOT LIKE 'sqlite_%' ORDER BY name"),
                 tables, error)) {
        for (const QString &table : std::as_const(tables)) {
            if (leftOut.contains(table))
                continue;
            QStringList rows;
            QString quoted = table;
            // A quote inside a quoted name is doubled: a"b is queried as "a""b".
            quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            if (!readRows(db, QStringLiteral("SELECT * FROM \"%1\"").arg(quoted), rows, error))
                break;
            // A SELECT without ORDER BY promises no order.
            std::sort(rows.begin(), rows.end());
            dump += QStringLiteral("== %1 (%2 rows)\n").arg(table).arg(rows.size());
            for (const QString &row : std::as_const(rows))
                dump += row + QLatin1Char('\n');
        }
    }
    sqlite3_close(db);
    if (!error.isEmpty())
        return QStringLiteral("<unreadable: %1>").arg(error);
    return dump;
}

QString dumpDifference(const QString &before, const QString &after)
{
    // Lines are compared by presence, not by place or count, so a changed row shows as one "-" and
    // one "+" line. A lost duplicate row shows through its table's heading, as "(2 rows)" becomes
    // "(1 rows)".
    const QStringList beforeLines = before.split(QLatin1Char('\n'));
    const QStringList afterLines = after.split(QLatin1Char('\n'));
    QString difference;
    for (const QString &line : beforeLines) {
        if (!afterLines.contains(line))
            difference += QStringLiteral("- %1\n").arg(line);
    }
    for (const QString &line : afterLines) {
        if (!beforeLines.contains(line))
            difference += QStringLiteral("+ %1\n").arg(line);
    }
    return difference;
}
