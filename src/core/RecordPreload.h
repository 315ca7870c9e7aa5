#pragma once

#include "core/RecordQueries.h"

#include <QStringList>

#include <initializer_list>
#include <memory>

// Reading many rows into the cache with one query, ahead of a retain of the
// same rows, which then finds each record cached instead of loading its row
// by key, one statement step, read and reset per row.
namespace RecordPreload {

// Reads the live rows of T's table whose columns hold the values, bound in
// order, with one query of every value column, and caches a record for each
// row that the cache holds no object of, unretained. A row the cache holds
// (a record retained elsewhere, edited in memory, or withdrawn) is left to
// its object, so that a row is never two live objects.
//
// Assumes T loads as BaseDatabaseObject::loadForUUID does (no loadForRetain
// of its own) and that a retain of these rows follows at once: until then no
// list holds the new records, and the retain's flush lets go of those it did
// not take. Returns false (logged) when the query fails; the records it had
// cached are let go again.
template <class T>
bool cacheLiveRowsWhere(RecordOwner &owner, std::initializer_list<ColumnOf<T>> matched,
                        const SqlValues &values)
{
    static_assert(!requires(RecordOwner &o, const QString &key) { T::loadForRetain(o, key); },
                  "a class that loads its records in its own way is not read from rows");
    const TableInfo &table = T::staticTableInfo();
    QStringList names;
    for (ColumnOf<T> column : matched)
        names << RecordQueries::sqlName(column);
    const QString sql =
        table.selectAllSql() + QStringLiteral(" WHERE ") + RecordQueries::liveCondition(names);
    RecordCache &cache = owner.cache(table);
    const bool read = RecordQueries::forEachRow(owner, sql, values, [&](const Statement &row) {
        if (row.columnIsNull(0))
            return;
        const QString uuid = row.columnText(0);
        const std::size_t hash = RecordCache::hashOf(uuid);
        if (cache.find(uuid, hash))
            return;
        auto record = std::make_shared<T>();
        record->setOwner(&owner);
        record->readRow(row);           // as a load by key reads it, the key included
        record->clearAllDirtyFlags();
        cache.appendMissing(record, hash);
    });
    if (!read)
        records<T>(owner).flushUnretained();
    return read;
}

} // namespace RecordPreload
