#pragma once

#include "core/ChangeTransaction.h"
#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "master/MasterOrdering.h"
#include "core/RecordQueries.h"
#include "platform/LogSink.h"
#include "records/SearchResultObject.h"

#include <algorithm>
#include <functional>
#include <optional>

// The query forms that the story-world and scene-card records share: reading
// rows, field searches, name tests that ignore case, the typed order of
// characters and relationships and the sort order of a new one. Every value
// is bound; table and column names come from the record classes, and a column
// name handed in by a caller is checked against the table's column list first.
namespace WorldQueries {

// Whether column is a text column of the table's column list: the test for a
// column name that a caller passes and that becomes part of a query. Logs
// "Error: %s" when it is not.
bool isSearchableColumn(const TableInfo &table, const QString &column);

// Runs a search: query (a select of one key column, ending in "WHERE " or in
// conditions followed by " AND ") gets the text condition of the criteria on
// field and then suffix. The leading values are bound first, then each search
// term, trimmed. Hands each row's key to found, in row
// order. False (logged "Error: %s") when the query cannot run; the rows read
// until then were handed out.
bool searchKeys(Story &story, QString query, const SqlValues &leading, const QString &criteria,
                const QString &field, const QString &suffix,
                const std::function<void(const QString &)> &found);
// The same search handing out whole rows, for a query that selects more than the key.
bool searchRows(Story &story, QString query, const SqlValues &leading, const QString &criteria,
                const QString &field, const QString &suffix,
                const std::function<void(const Statement &)> &found);

// The key of the first live row, other than exceptUUID, whose column equals
// text when both are compared without regard to case (one Unicode case
// folding for both sides, so "é" matches "É"). std::nullopt when there is none
// or the rows cannot be read.
std::optional<QString> firstLiveKeyWithTextIgnoringCase(Story &story, const TableInfo &table,
                                                        const QString &column, const QString &text,
                                                        const QString &exceptUUID = QString());

// Whether the table has a live row; no when the count cannot be read.
bool anyLiveRows(Story &story, const TableInfo &table);

// The highest SortOrder of the live rows whose column holds value; 0 for none.
qint64 maxLiveSortOrderWhere(Story &story, const TableInfo &table, const QString &column,
                             const QString &value);

// The field search of a story-world table: the live rows whose column (a text
// column of T, checked) matches the criteria, each as a hit with that field
// code and the record as main object, in row order. Empty when the column is
// not one of T's. *ok is false (logged) when the query fails or a found row
// cannot be read; the hits read until then are answered.
template <class T>
SearchResults searchField(Story &story, qint32 searchField, const QString &fieldName,
                          const QString &criteria, Story *resultStory, bool *ok = nullptr)
{
    SearchResults results;
    const TableInfo &table = T::staticTableInfo();
    if (ok)
        *ok = true;
    if (!isSearchableColumn(table, fieldName))
        return results;
    auto accessor = records<T>(story);
    bool complete = true;
    const bool read = searchKeys(
        story, QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(table.keyColumn(), table.name()), {},
        criteria, fieldName, QStringLiteral(" AND DeletedFlag = 0"), [&](const QString &uuid) {
            if (auto record = accessor.getForUUID(uuid))
                results.push_back({resultStory, searchField, record, nullptr});
            else
                complete = false;       // the row could not be read: logged by the load
        });
    if (ok)
        *ok = read && complete;
    return results;
}

// Sorts a list by a record's three-way comparator (-1, 0, 1), ties by key, so
// that equal records always come out in one order.
template <class T, class Compare>
void sortByComparator(RecordList<T> &list, Compare compare)
{
    list.sort([&compare](const std::shared_ptr<T> &a, const std::shared_ptr<T> &b) {
        const int order = compare(*a, *b);
        return order != 0 ? order < 0 : a->uuid() < b->uuid();
    });
}

// The records an edit saved inside its transaction. When the transaction rolls
// back, their rows are as before the edit but the shared records still hold
// the new values: reload() reads each one back from the file.
class SavedRecords
{
public:
    void add(std::shared_ptr<BaseDatabaseObject> record) { m_records.push_back(std::move(record)); }
    void reload(Story &story);

private:
    std::vector<std::shared_ptr<BaseDatabaseObject>> m_records;
};

// Gives each live record of T whose column holds value the change (in the
// order of orderBy when given) and saves it with the context, noting it
// in saved; the records stay cached for their other holders. False when the
// rows could not be read or at the first save that failed.
template <class T, class Change>
bool changeAndSaveWhere(Story &story, ColumnOf<T> column, const QString &value, Change change,
                        ChangeContext &context, SavedRecords &saved,
                        std::optional<ColumnOf<T>> orderBy = std::nullopt)
{
    RecordList<T> items;
    if (!RecordQueries::retainWhere<T>(story, items, column, value, orderBy))
        return false;
    for (const std::shared_ptr<T> &record : items) {
        change(*record);
        saved.add(record);
        if (!record->save(context))
            return false;
    }
    return true;
}

// The frame of every deletion cascade: in one transaction, soft-deletes the
// live record of T with the key, runs dependants, and lets the record leave
// the cache. An empty key, or one that names no live record, is refused
// (logged "Error: %s") before any dependant runs: the dependants match by key
// alone, and "" names every row whose owner is not chosen yet. False, with the
// file, the context's texts and the records that dependants saved as they
// were, when the key is refused, a read failed or a step failed.
template <class T>
bool deleteWithDependants(Story &story, const QString &uuid, const QString &deleteGroupUUID,
                          ChangeContext &context,
                          const std::function<bool(SavedRecords &)> &dependants)
{
    if (uuid.isEmpty()) {
        logLine("Error: %s", "no key of the record to delete");
        return false;
    }
    if (!story.connection())
        return false;
    SavedRecords saved;
    bool committed = false;
    {
        ChangeTransaction transaction(*story.connection(), context);
        if (!transaction.isActive())
            return false;
        auto accessor = records<T>(story);
        RecordList<T> found;
        const bool read = accessor.retainFromQuery(found, accessor.uuidQuery(), {uuid});
        if (read && found.empty())
            logLine("Error: %s", qPrintable(QStringLiteral("no live row %1 of %2 to delete")
                                                .arg(uuid, T::staticTableInfo().name())));
        const bool deleted =
            read && !found.empty()
            && found.front()->deleteFromDatabaseWithGroupUUID(deleteGroupUUID, context)
            && dependants(saved);
        found.release(true);
        committed = deleted && transaction.commit();
    }
    if (!committed)
        saved.reload(story);
    return committed;
}

// The SortOrder of a record's type (Type read through the record's owner); 0
// for no type, a type that is not in the file, or a record without owner.
template <class Type>
qint64 typeSortOrder(const BaseDatabaseObject &record, const QString &typeUUID)
{
    if (!record.owner() || typeUUID.isEmpty())
        return 0;
    const std::shared_ptr<Type> type = records<Type>(*record.owner()).getForUUID(typeUUID);
    return type ? type->sortOrder() : 0;
}

// -1, 0 or 1: the type's SortOrder first, then the record's own.
template <class Type, class T>
int compareByTypeThenSortOrder(const T &a, const QString &aType, const T &b, const QString &bType)
{
    const qint64 first = typeSortOrder<Type>(a, aType);
    const qint64 second = typeSortOrder<Type>(b, bType);
    if (first != second)
        return first < second ? -1 : 1;
    return MasterOrdering::compareSortOrder(a, b);
}

// The sort order for a new record of T of one type, renumbering the records
// of every later type (types by their SortOrder) to follow it; each changed
// record is saved with the context. The types are read from Type, a record's
// type from typeColumn. Runs in one transaction: std::nullopt, with nothing
// written, when a save failed. 1 when the type is no live type (nothing is
// renumbered then). std::nullopt too when the types or records cannot be read.
template <class T, class Type>
std::optional<qint64> sortOrderForNewOfType(Story &story, const QString &typeUUID,
                                            ColumnOf<T> typeColumn, ChangeContext &context)
{
    if (!story.connection())
        return std::nullopt;
    RecordList<Type> allTypes;
    if (!records<Type>(story).retainAll(allTypes))
        return std::nullopt;
    MasterOrdering::sortBySortOrder(allTypes);

    SavedRecords saved;
    qint64 running = 0;
    qint64 result = 0;
    bool committed = false;
    {
        ChangeTransaction transaction(*story.connection(), context);
        bool reached = false;
        bool allSaved = transaction.isActive();
        for (const std::shared_ptr<Type> &type : allTypes) {
            if (!allSaved)
                break;
            if (reached) {
                allSaved = changeAndSaveWhere<T>(
                    story, typeColumn, type->uuid(),
                    [&running](T &record) { record.setSortOrder(++running); }, context, saved,
                    T::Col::SortOrder);
                continue;
            }
            // A type with records sets the running number to its last one; an
            // empty type leaves the number of the type before it.
            RecordList<T> ofType;
            if (!RecordQueries::retainWhere<T>(story, ofType, typeColumn, type->uuid(),
                                               T::Col::SortOrder)) {
                allSaved = false;
                break;
            }
            if (!ofType.empty())
                running = ofType.back()->sortOrder();
            if (type->uuid() == typeUUID) {
                result = ++running;
                reached = true;
            }
        }
        committed = allSaved && transaction.commit();
    }
    if (!committed) {
        saved.reload(story);
        return std::nullopt;
    }
    return result == 0 ? 1 : result;
}

// Retains into items the live records of T that no live row of the scene
// link table Link names in linkColumn for the scene card. False when the
// rows could not be read.
template <class T, class Link>
bool retainNotLinkedToSceneCard(Story &story, const QString &sceneCardUUID,
                                ColumnOf<Link> linkColumn, RecordList<T> &items)
{
    using L = typename Link::Col;
    return records<T>(story).retainFromQuery(
        items,
        QStringLiteral("SELECT %1 FROM %2 WHERE DeletedFlag = 0 AND %1 NOT IN (%3)")
            .arg(T::staticTableInfo().keyColumn(), T::staticTableInfo().name(),
                 RecordQueries::queryText<Link>("SELECT %1 FROM %t WHERE %2 = ? AND %3 = 0",
                                                linkColumn, L::SceneCardUUID, L::DeletedFlag)),
        {sceneCardUUID});
}

} // namespace WorldQueries
