#pragma once

#include "core/Database.h"

// One-value queries for counts, existence tests and single look-ups. The last
// row decides; no row or a query that cannot be prepared gives NO, 0 or "".
class SqliteQueryFunctions
{
public:
    static bool boolFromQuery(const QString &query, const SqlValues &values, Database &database);
    static qint64 integerScalarFromQuery(const QString &query, const SqlValues &values,
                                         Database &database);
    static QString stringScalarFromQuery(const QString &query, const SqlValues &values,
                                         Database &database);
};
