#pragma once

#include "core/Database.h"

// One-value queries for counts, existence tests and single look-ups. The last
// row decides; no row gives NO, 0 or "". A query that cannot be prepared or
// whose step fails also gives that answer, logs "Error: %s" with SQLite's
// message and sets *ok to false (when given), so that a caller which must tell
// a failed read from "no row" can.
class SqliteQueryFunctions
{
public:
    static bool boolFromQuery(const QString &query, const SqlValues &values, Database &database,
                              bool *ok = nullptr);
    static qint64 integerScalarFromQuery(const QString &query, const SqlValues &values,
                                         Database &database, bool *ok = nullptr);
    static QString stringScalarFromQuery(const QString &query, const SqlValues &values,
                                         Database &database, bool *ok = nullptr);
};
