#include "SqliteQueryFunctions.h"

namespace {

template <class Read>
void forEachRow(const QString &query, const SqlValues &values, Database &database, Read read)
{
    Statement statement(database, query);
    if (!statement.isValid())
        return;
    statement.bindAll(values);
    while (statement.stepRow())
        read(statement);
}

} // namespace

bool SqliteQueryFunctions::boolFromQuery(const QString &query, const SqlValues &values,
                                         Database &database)
{
    bool result = false;
    forEachRow(query, values, database,
               [&result](const Statement &row) { result = row.columnInteger(0) > 0; });
    return result;
}

qint64 SqliteQueryFunctions::integerScalarFromQuery(const QString &query, const SqlValues &values,
                                                    Database &database)
{
    qint64 result = 0;
    forEachRow(query, values, database,
               [&result](const Statement &row) { result = row.columnInteger(0); });
    return result;
}

QString SqliteQueryFunctions::stringScalarFromQuery(const QString &query, const SqlValues &values,
                                                    Database &database)
{
    QString result;
    forEachRow(query, values, database,
               [&result](const Statement &row) { result = row.columnText(0); });
    return result;
}
