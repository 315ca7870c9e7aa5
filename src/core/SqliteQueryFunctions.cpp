/*
 * Runs a query to its end and converts column 0 of each row, a later value replacing the earlier,
 * so the three public functions differ only in the type they read.
 */
#include "SqliteQueryFunctions.h"

#include "platform/LogSink.h"

namespace {

// Hands every row to read; false (logged) when the query cannot be prepared or
// a step fails.
template <class Read>
bool forEachRow(const QString &query, const SqlValues &values, Database &database, Read read)
{
    Statement statement(database, query);
    if (!statement.isValid()) {
        logLine("Error: %s", qPrintable(statement.prepareError()));
        return false;
    }
    statement.bindAll(values);
    // The loop ends alike after the last row and on an error; only the stepFailed test below tells
    // them apart.
    while (statement.stepRow())
        read(statement);
    if (statement.stepFailed()) {
        logLine("Error: %s", qPrintable(statement.errorMessage()));
        return false;
    }
    return true;
}

template <class Value, class Read>
Value lastRowValue(const QString &query, const SqlValues &values, Database &database, bool *ok,
                   Read read)
{
    Value result{};
    const bool complete = forEachRow(query, values, database,
                                  [&result, &read](const Statement &row) { result = read(row); });
    if (ok)
        *ok = complete;
    // Values read before a failing step are dropped: after rows 5 and 7 and a failed third step
    // the caller gets 0, not 7.
    return complete ? result : Value{};
}

} // namespace

bool SqliteQueryFunctions::boolFromQuery(const QString &query, const SqlValues &values,
                                         Database &database, bool *ok)
{
    // Only a number above zero is true: 3 gives true, 0 and -1 give false.
    return lastRowValue<bool>(query, values, database, ok,
                              [](const Statement &row) { return row.columnInteger(0) > 0; });
}

qint64 SqliteQueryFunctions::integerScalarFromQuery(const QString &query, const SqlValues &values,
                                                    Database &database, bool *ok)
{
    // A stored 0 and no row look the same here, with *ok true for both.
    return lastRowValue<qint64>(query, values, database, ok,
                                [](const Statement &row) { return row.columnInteger(0); });
}

QString SqliteQueryFunctions::stringScalarFromQuery(const QString &query, const SqlValues &values,
                                                    Database &database, bool *ok)
{
    return lastRowValue<QString>(query, values, database, ok,
                                 [](const Statement &row) { return row.columnText(0); });
}
