/*
 * Opens a project file read-only through SQLite and turns its tables into one comparable string.
 * The table names come from the schema, each table's column names decide which rows are left out,
 * and the remaining rows are listed under a "== " heading. Two dumps can then be compared as plain
 * text.
 */
#include "LiveRowsDump.h"

#include <QStringList>

#include <sqlite3.h>

namespace {

QStringList column(sqlite3 *db, const QString &sql, int index)
{
    QStringList values;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        return values;
    while (sqlite3_step(statement) == SQLITE_ROW)
        values << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, index)));
    sqlite3_finalize(statement);
    return values;
}

QStringList rows(sqlite3 *db, const QString &sql)
{
    QStringList lines;
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        return {QStringLiteral("<unreadable>")};
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QStringList values;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, i));
            // A null is spelled out so that it does not read the same as an empty text.
            values << (text ? QString::fromUtf8(text) : QStringLiteral("<null>"));
        }
        lines << values.join(u'|');
    }
    sqlite3_finalize(statement);
    // Without an ORDER BY the row order is not fixed, so sorting keeps two equal tables equal in
    // the dump.
    lines.sort();
    return lines;
}

} // namespace

QString liveRowsDump(const QString &path)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it has to be closed;
        // closing null does nothing.
        sqlite3_close(db);
        return QStringLiteral("<unreadable>");
    }
    QStringList out;
    const QStringList tables = column(
        db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                           "'sqlite_%' ORDER BY name"), 0);
    for (const QString &table : tables) {
        const QStringList columns = column(db, QStringLiteral("PRAGMA table_info(\"%1\")").arg(table), 1);
        // IS NOT also keeps rows whose flag is null, which "<> 1" would drop.
        const QString where = columns.contains(QStringLiteral("DeletedFlag"))
                                  ? QStringLiteral(" WHERE DeletedFlag IS NOT 1")
                                  : QString();
        out << QStringLiteral("== ") + table;
        out << rows(db, QStringLiteral("SELECT * FROM \"%1\"%2").arg(table, where));
    }
    sqlite3_close(db);
    return out.join(u'\n');
}
