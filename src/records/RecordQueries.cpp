/*
 * Builds the SQL of the shared record questions and runs it through readRows, which binds the
 * values and passes each row to a callback. A live row is one with DeletedFlag = 0. When a query
 * fails, each question falls back to its own answer: no for a title, yes for a reference, 0 for
 * the sort order. liveKeysWhere only builds text, whose one parameter is bound by whoever runs it.
 */
#include "RecordQueries.h"

#include "platform/LogSink.h"

#include <QStringList>

#include <sqlite3.h>

bool RecordQueries::readRows(Story &story, const QString &sql, const SqlValues &values,
                             const std::function<void(const Statement &)> &read)
{
    if (!story.connection()) {
        logLine("Error: %s", "story has no open database");
        return false;
    }
    Statement statement(*story.connection(), sql);
    if (!statement.isValid()) {
        logLine("Error: %s", qPrintable(statement.prepareError()));
        return false;
    }
    statement.bindAll(values);
    int result;
    while ((result = statement.step()) == SQLITE_ROW)
        read(statement);
    // The loop ends on an error as well as after the last row; only SQLITE_DONE means that all
    // rows were read.
    if (result != SQLITE_DONE) {
        logLine("Error: %s", qPrintable(story.connection()->errorMessage()));
        return false;
    }
    return true;
}

bool RecordQueries::titleExists(Story &story, const TableInfo &table, const QString &title,
                                Qt::CaseSensitivity sensitivity, std::optional<qint64> entityType)
{
    QString sql = QStringLiteral("SELECT Title FROM %1 WHERE DeletedFlag = 0").arg(table.name());
    SqlValues values;
    if (entityType) {
        sql += QStringLiteral(" AND EntityType = ?");
        values.push_back(*entityType);
    }
    // The titles are compared here rather than by SQLite's UPPER, which folds
    // ASCII letters only.
    bool found = false;
    const bool read = readRows(story, sql, values, [&](const Statement &row) {
        // The callback cannot stop the reading, so later rows still arrive after a match; found is
        // never set back to false.
        if (QString::compare(row.columnText(0), title, sensitivity) == 0)
            found = true;
    });
    return read && found;
}

bool RecordQueries::isReferenced(Story &story, const TableInfo &referring,
                                 std::initializer_list<int> columns, const QString &uuid)
{
    QStringList matches;
    // The numbered ?1 is one parameter however often it appears, so uuid is bound once. Columns A
    // and B give "A = ?1 OR B = ?1", and the brackets in the query make the DeletedFlag test apply
    // to both.
    for (int column : columns)
        matches << referring.columnNameForColumnNumber(column) + QStringLiteral(" = ?1");
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE (%2) AND DeletedFlag = 0")
                            .arg(referring.name(), matches.join(QStringLiteral(" OR ")));
    qint64 count = 0;
    if (!RecordQueries::readRows(story, sql, {uuid},
                  [&count](const Statement &row) { count = row.columnInteger(0); }))
        return true;
    return count > 0;
}

qint64 RecordQueries::maxSortOrder(Story &story, const TableInfo &table)
{
    // MAX over no rows is NULL, which reads as 0.
    qint64 highest = 0;
    // The result can be ignored because highest keeps its 0 when no row is delivered.
    readRows(
        story,
        QStringLiteral("SELECT MAX(SortOrder) FROM %1 WHERE DeletedFlag = 0").arg(table.name()), {},
        [&highest](const Statement &row) { highest = row.columnInteger(0); });
    return highest;
}

QString RecordQueries::liveKeysWhere(const TableInfo &table, const QString &column,
                                     bool bySortOrder)
{
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND DeletedFlag = 0")
                      .arg(table.keyColumn(), table.name(), column);
    // The key as second term gives rows with equal SortOrder a fixed order.
    if (bySortOrder)
        sql += QStringLiteral(" ORDER BY SortOrder, %1").arg(table.keyColumn());
    return sql;
}
