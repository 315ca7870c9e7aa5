#pragma once

#include "core/RecordAccessor.h"
#include "core/RecordOwner.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <vector>

// The one query helper of both files, over a record owner (the project's Story
// or the MasterData store): custom query texts written with the tables' typed
// column names, the row reader every custom query runs through, and the query
// forms that several tables ask alike (live rows matching columns, title tests,
// in-use tests, the highest sort order, the first or last record in sort
// order).
//
// Statements are the owner's, prepared once per query text and kept; values
// are always bound, never written into the SQL. A query that cannot be
// prepared or whose step fails logs "Error: %s" with SQLite's message and is
// reported to the caller: as false, no value, or *ok set to false.
namespace RecordQueries {

// The SQL spelling of a typed column name.
template <class Table>
QString sqlName(ColumnName<Table> column)
{
    return toQString(column.name);
}

// A query text of record class T's table: "%t" becomes the table's name and
// %1, %2, ... the names of the given columns, which must be T's own.
//     queryText<Beat>("SELECT %1 FROM %t WHERE %2 = ? ORDER BY %3",
//                     Beat::Col::BeatUUID, Beat::Col::BeatSheetUUID, Beat::Col::SortOrder)
template <class T, class... Columns>
QString queryText(const char *pattern, Columns... columns)
{
    static_assert((std::is_same_v<Columns, ColumnOf<T>> && ...),
                  "every column must be one of the record class's table");
    QString text = QString::fromLatin1(pattern);
    text.replace(QLatin1String("%t"), T::staticTableInfo().name());
    ((text = text.arg(sqlName(columns))), ...);
    return text;
}

// Runs sql and hands every row to read. False (logged) when the query cannot
// be prepared or a step fails; the rows read until then were handed out.
bool forEachRow(RecordOwner &owner, const QString &sql, const SqlValues &values,
                const std::function<void(const Statement &)> &read);

// The first column of the last row: 0 or the empty text without rows, no value
// when the query failed.
std::optional<qint64> integerValue(RecordOwner &owner, const QString &sql,
                                   const SqlValues &values = {});
std::optional<QString> textValue(RecordOwner &owner, const QString &sql,
                                 const SqlValues &values = {});

// "c1 = ? AND c2 = ? AND DeletedFlag = 0" for the given column names.
QString liveCondition(const QStringList &matched);

// select (its "SELECT ... FROM table") and " WHERE c1 = ? AND ... AND
// DeletedFlag = 0", ordered by orderBy and then the key when given.
template <class T>
QString liveWhere(QString select, std::initializer_list<ColumnOf<T>> matched,
                  std::optional<ColumnOf<T>> orderBy)
{
    QStringList names;
    for (ColumnOf<T> column : matched)
        names << sqlName(column);
    QString sql = std::move(select) + QStringLiteral(" WHERE ") + liveCondition(names);
    if (orderBy)
        sql += QStringLiteral(" ORDER BY %1, %2")
                   .arg(sqlName(*orderBy), T::staticTableInfo().keyColumn());
    return sql;
}

// "SELECT key FROM table WHERE c1 = ? AND ... AND DeletedFlag = 0", ordered
// by orderBy and then the key when given.
template <class T>
QString liveKeysWhere(std::initializer_list<ColumnOf<T>> matched,
                      std::optional<ColumnOf<T>> orderBy = std::nullopt)
{
    const TableInfo &table = T::staticTableInfo();
    return liveWhere<T>(QStringLiteral("SELECT %1 FROM %2").arg(table.keyColumn(), table.name()),
                        matched, orderBy);
}

// Hands read every live row of T's table, in no defined order, as the key
// and then the given columns, in their order: a read of a few columns of many
// rows that makes no records. False (logged) as forEachRow.
template <class T>
bool forEachLiveRow(RecordOwner &owner, const std::vector<ColumnOf<T>> &columns,
                    const std::function<void(const Statement &)> &read)
{
    const TableInfo &table = T::staticTableInfo();
    QStringList names{table.keyColumn()};
    for (ColumnOf<T> column : columns)
        names << sqlName(column);
    return forEachRow(owner,
                      liveWhere<T>(QStringLiteral("SELECT %1 FROM %2")
                                       .arg(names.join(u','), table.name()),
                                   {}, std::nullopt),
                      {}, read);
}

// Retains into items the live records whose columns hold the values, bound in
// order. Returns whether the query ran to its end. The rows are read whole in
// one query, unless the class loads its records in its own way.
template <class T>
bool retainLiveWhere(RecordOwner &owner, RecordList<T> &items,
                     std::initializer_list<ColumnOf<T>> matched, const SqlValues &values,
                     std::optional<ColumnOf<T>> orderBy = std::nullopt)
{
    if constexpr (requires(const QString &key) { T::loadForRetain(owner, key); }) {
        return records<T>(owner).retainFromQuery(items, liveKeysWhere<T>(matched, orderBy), values);
    } else {
        return records<T>(owner).retainFromRows(
            items, liveWhere<T>(T::staticTableInfo().selectAllSql(), matched, orderBy), values);
    }
}

template <class T>
bool retainWhere(RecordOwner &owner, RecordList<T> &items, ColumnOf<T> column,
                 const SqlValue &value, std::optional<ColumnOf<T>> orderBy = std::nullopt)
{
    return retainLiveWhere<T>(owner, items, {column}, {value}, orderBy);
}

// The first such record, handed back at once: the caller holds no count, and
// the record is no longer cached unless another list holds it. nullptr when
// there is none or the rows could not be read (*ok then false).
template <class T>
std::shared_ptr<T> firstLiveWhere(RecordOwner &owner, std::initializer_list<ColumnOf<T>> matched,
                                  const SqlValues &values, bool *ok = nullptr)
{
    RecordList<T> items;
    const bool complete = retainLiveWhere<T>(owner, items, matched, values);
    if (ok)
        *ok = complete;
    return complete && !items.empty() ? items.front() : nullptr;
}

// Whether a live row of the table has the values in the named columns; no
// value when the rows cannot be counted.
std::optional<bool> liveRowExists(RecordOwner &owner, const QString &table,
                                  const QStringList &columns, const SqlValues &values);

// The same for T's table and columns.
template <class T>
std::optional<bool> liveRowExists(RecordOwner &owner, std::initializer_list<ColumnOf<T>> matched,
                                  const SqlValues &values)
{
    QStringList names;
    for (ColumnOf<T> column : matched)
        names << sqlName(column);
    return liveRowExists(owner, T::staticTableInfo().name(), names, values);
}

// The keys, in order, of the table's live rows whose column holds the value; no
// value when the rows cannot be read.
std::optional<QStringList> liveRowKeys(RecordOwner &owner, const TableInfo &table,
                                       const QString &column, const QString &value);

// Whether one of the titles read by sql has the given title, compared exactly
// or without regard to case (one case folding for both sides, so "é" matches
// "É", which SQLite's UPPER does not). No when the titles cannot be read.
bool titleAmong(RecordOwner &owner, const QString &sql, const SqlValues &values,
                const QString &title, Qt::CaseSensitivity sensitivity, bool *ok);

// Whether a live row of T's table has the title; within one entity type for
// the tables that have one. A row keyed exceptKey (when given) is left out, so
// that an item renamed to its own title in another case is not taken for
// another one.
template <class T>
bool titleExists(RecordOwner &owner, const QString &title, Qt::CaseSensitivity sensitivity,
                 bool *ok = nullptr, const QString &exceptKey = {})
{
    using C = typename T::Col;
    QString sql = queryText<T>("SELECT %1 FROM %t WHERE %2 = 0", C::Title, C::DeletedFlag);
    SqlValues values;
    if (!exceptKey.isEmpty()) {
        sql += queryText<T>(" AND %1 <> ?", C::Key);
        values.push_back(exceptKey);
    }
    return titleAmong(owner, sql, values, title, sensitivity, ok);
}

template <class T>
bool titleExistsForEntityType(RecordOwner &owner, const QString &title,
                              Qt::CaseSensitivity sensitivity, qint64 entityType,
                              bool *ok = nullptr, const QString &exceptKey = {})
{
    using C = typename T::Col;
    QString sql = queryText<T>("SELECT %1 FROM %t WHERE %2 = 0 AND %3 = ?", C::Title,
                               C::DeletedFlag, C::EntityType);
    SqlValues values{entityType};
    if (!exceptKey.isEmpty()) {
        sql += queryText<T>(" AND %1 <> ?", C::Key);
        values.push_back(exceptKey);
    }
    return titleAmong(owner, sql, values, title, sensitivity, ok);
}

// Whether a live row of the referring table names uuid in one of the columns
// (numbers of its column list). Yes when the rows cannot be counted: an entry
// that may be in use must not be deleted.
bool isReferenced(RecordOwner &owner, const TableInfo &referring,
                  std::initializer_list<int> columns, const QString &uuid, bool *ok = nullptr);

// The highest SortOrder among the live rows of T's table; 0 when there is none
// or the query fails.
template <class T>
qint64 maxSortOrder(RecordOwner &owner, bool *ok = nullptr)
{
    using C = typename T::Col;
    const std::optional<qint64> highest = integerValue(
        owner, queryText<T>("SELECT MAX(%1) FROM %t WHERE %2 = 0", C::SortOrder, C::DeletedFlag));
    if (ok)
        *ok = highest.has_value();
    return highest.value_or(0);     // MAX over no rows is NULL, which reads as 0
}

enum class End { First, Last };

// The live record with the lowest (First) or highest (Last) SortOrder, of one
// entity type in the second form; ties go to the lower (First) or higher
// (Last) key. Handed back at once, so the caller holds no count: the record is
// for reading at once. nullptr when there is none or the query fails.
// The live records of T's table that also meet condition (" AND ..." with its
// values), ordered by SortOrder and key either way: the first one.
template <class T>
std::shared_ptr<T> firstInSortOrder(RecordOwner &owner, End end, const QString &condition,
                                    const SqlValues &values)
{
    using C = typename T::Col;
    const QString direction = end == End::First ? QString() : QStringLiteral(" DESC");
    RecordList<T> items;
    records<T>(owner).retainFromQuery(
        items,
        queryText<T>("SELECT %1 FROM %t WHERE %2 = 0", C::Key, C::DeletedFlag) + condition
            + QStringLiteral(" ORDER BY %1%3, %2%3 LIMIT 1")
                  .arg(sqlName(C::SortOrder), sqlName(C::Key), direction),
        values);
    return items.empty() ? nullptr : items.front();
}

template <class T>
std::shared_ptr<T> recordAtSortOrderEnd(RecordOwner &owner, End end)
{
    return firstInSortOrder<T>(owner, end, QString(), {});
}

template <class T>
std::shared_ptr<T> recordAtSortOrderEndForEntityType(RecordOwner &owner, End end, qint64 entityType)
{
    return firstInSortOrder<T>(owner, end, queryText<T>(" AND %1 = ?", T::Col::EntityType),
                               {entityType});
}

template <class T>
QString uuidAtSortOrderEnd(RecordOwner &owner, End end)
{
    const std::shared_ptr<T> found = recordAtSortOrderEnd<T>(owner, end);
    return found ? found->uuid() : QString();
}

} // namespace RecordQueries
