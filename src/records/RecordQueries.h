#pragma once

#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "master/MasterOrdering.h"

#include <functional>
#include <initializer_list>
#include <optional>

// The queries that several record tables ask in the same form: title tests,
// in-use tests, the highest sort order, the live rows matching one column, and
// the first or last live record in sort order. Values are bound, never written
// into the SQL; table and column names come from the record classes. A query
// that cannot run logs "Error: %s" with SQLite's message.
namespace RecordQueries {

// Runs a query and hands each row to read. False, logged as "Error: %s", when
// the query cannot be prepared or a step fails; the rows read until then were
// handed out.
bool readRows(Story &story, const QString &sql, const SqlValues &values,
              const std::function<void(const Statement &)> &read);

// Whether a live row of the table has the title, compared exactly or without
// regard to case (one case folding for both sides, so "é" matches "É"). With an
// entity type, only the rows of that type count. No when the titles cannot be read.
bool titleExists(Story &story, const TableInfo &table, const QString &title,
                 Qt::CaseSensitivity sensitivity, std::optional<qint64> entityType = std::nullopt);

// Whether a live row of the referring table names uuid in one of the columns
// (numbers of its column list). Yes when the rows cannot be counted: an entry
// that may be in use must not be deleted.
bool isReferenced(Story &story, const TableInfo &referring, std::initializer_list<int> columns,
                  const QString &uuid);

// The highest SortOrder among the live rows of the table; 0 when there is none
// or the query fails.
qint64 maxSortOrder(Story &story, const TableInfo &table);

// "SELECT key FROM table WHERE column = ? AND DeletedFlag = 0", ordered by
// SortOrder and key when bySortOrder is set.
QString liveKeysWhere(const TableInfo &table, const QString &column, bool bySortOrder);

// Retains into items the live records whose column holds value (bound).
template <class T>
void retainWhere(Story &story, RecordList<T> &items, const QString &column, const SqlValue &value,
                 bool bySortOrder = false)
{
    records<T>(story).retainFromQuery(
        items, liveKeysWhere(T::staticTableInfo(), column, bySortOrder), {value});
}

enum class End { First, Last };

// The live record with the lowest (First) or highest (Last) SortOrder, of one
// entity type when given; ties go to the lower (First) or higher (Last) key.
// The records are given back before this returns, so the caller holds no count:
// the record is for reading at once. nullptr for an empty list.
template <class T>
std::shared_ptr<T> recordAtSortOrderEnd(Story &story, End end,
                                        std::optional<qint64> entityType = std::nullopt)
{
    auto accessor = records<T>(story);
    RecordList<T> items;
    if (entityType)
        retainWhere(story, items, QStringLiteral("EntityType"), *entityType);
    else
        accessor.retainAll(items);
    MasterOrdering::sortBySortOrder(items);
    std::shared_ptr<T> found;
    if (!items.empty())
        found = end == End::First ? items.front() : items.back();
    accessor.release(items, false);
    return found;
}

template <class T>
QString uuidAtSortOrderEnd(Story &story, End end)
{
    const std::shared_ptr<T> found = recordAtSortOrderEnd<T>(story, end);
    return found ? found->uuid() : QString();
}

} // namespace RecordQueries
