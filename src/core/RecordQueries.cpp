/*
 * Runs SQL queries on an owner's connection and turns their rows into plain values, lists or
 * yes/no answers. Each query ends up in forEachRow, which logs a failure and returns false. The
 * functions built on it pass that on as an empty optional or through ok, so that a failed read
 * stays distinct from an empty result.
 */
#include "RecordQueries.h"

#include "platform/LogSink.h"

namespace RecordQueries {

bool forEachRow(RecordOwner &owner, const QString &sql, const SqlValues &values,
                const std::function<void(const Statement &)> &read)
{
    // read may run the same SQL again: the inner call then gets a statement of its own, and this
    // loop keeps its place.
    QueryStatement statement(owner, sql);
    if (!statement.isValid()) {
        logLine("Error: %s", qPrintable(statement.errorMessage()));
        return false;
    }
    statement->bindAll(values);
    while (statement->stepRow())
        read(*statement);
    // The loop ends alike after the last row and on an error. Rows before the error have already
    // reached read, so a caller must discard what it gathered.
    if (statement->stepFailed()) {
        logLine("Error: %s", qPrintable(statement->errorMessage()));
        return false;
    }
    return true;
}

std::optional<qint64> integerValue(RecordOwner &owner, const QString &sql, const SqlValues &values)
{
    // Stays 0 when no row matches; with several rows the last one wins.
    qint64 value = 0;
    if (!forEachRow(owner, sql, values,
                    [&value](const Statement &row) { value = row.columnInteger(0); }))
        return std::nullopt;
    return value;
}

std::optional<QString> textValue(RecordOwner &owner, const QString &sql, const SqlValues &values)
{
    QString value;
    if (!forEachRow(owner, sql, values,
                    [&value](const Statement &row) { value = row.columnText(0); }))
        return std::nullopt;
    return value;
}

QString liveCondition(const QStringList &matched)
{
    // {"A", "B"} gives "A = ? AND B = ? AND DeletedFlag = 0", so values must be bound in the order
    // of matched.
    QStringList terms;
    for (const QString &column : matched)
        terms << column + QStringLiteral(" = ?");
    terms << QStringLiteral("DeletedFlag = 0");
    return terms.join(QStringLiteral(" AND "));
}

std::optional<bool> liveRowExists(RecordOwner &owner, const QString &table,
                                  const QStringList &columns, const SqlValues &values)
{
    const std::optional<qint64> count = integerValue(
        owner, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, liveCondition(columns)),
        values);
    return count ? std::optional<bool>(*count > 0) : std::nullopt;
}

std::optional<QStringList> liveRowKeys(RecordOwner &owner, const TableInfo &table,
                                       const QString &column, const QString &value)
{
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %1")
                            .arg(table.keyColumn(), table.name(), liveCondition({column}));
    QStringList keys;
    if (!forEachRow(owner, sql, {value}, [&keys](const Statement &row) { keys << row.columnText(0); }))
        return std::nullopt;
    return keys;
}

bool titleAmong(RecordOwner &owner, const QString &sql, const SqlValues &values,
                const QString &title, Qt::CaseSensitivity sensitivity, bool *ok)
{
    bool found = false;
    const bool read = forEachRow(owner, sql, values, [&](const Statement &row) {
        // A match doesn't stop the stepping, so a later error still makes the result false.
        if (!found && QString::compare(row.columnText(0), title, sensitivity) == 0)
            found = true;
    });
    if (ok)
        *ok = read;
    return read && found;
}

bool isReferenced(RecordOwner &owner, const TableInfo &referring,
                  std::initializer_list<int> columns, const QString &uuid, bool *ok)
{
    QStringList matches;
    // The numbered ?1 lets the single bound uuid serve each column.
    for (int column : columns)
        matches << referring.columnNameForColumnNumber(column) + QStringLiteral(" = ?1");
    const std::optional<qint64> count = integerValue(
        owner,
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE (%2) AND DeletedFlag = 0")
            .arg(referring.name(), matches.join(QStringLiteral(" OR "))),
        {uuid});
    if (ok)
        *ok = count.has_value();
    // A failed count answers true, as if referenced; only ok tells the two apart.
    return !count || *count > 0;
}

} // namespace RecordQueries
