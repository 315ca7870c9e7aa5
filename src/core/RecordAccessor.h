#pragma once

#include "core/BaseDatabaseObject.h"
#include "core/Database.h"
#include "core/RecordOwner.h"
#include "platform/LogSink.h"

#include <QSet>

#include <algorithm>
#include <atomic>
#include <memory>
#include <utility>
#include <vector>

template <class T>
class RecordAccessor;

// A holder's list of retained records. It holds one count of each record on
// the owner whose accessor filled it, and gives every count back when it goes
// away, is moved over or released: no holder counts retains by hand, so a
// forgotten release cannot pin a record in its cache and an early one cannot
// split one row into two live objects. Move-only; the records are read
// through it, and it can be sorted and thinned.
template <class T>
class RecordList
{
public:
    using value_type = std::shared_ptr<T>;
    using const_iterator = typename std::vector<std::shared_ptr<T>>::const_iterator;

    RecordList() = default;
    ~RecordList() { release(); }
    RecordList(RecordList &&other) noexcept
        : m_owner(std::move(other.m_owner)), m_items(std::exchange(other.m_items, {}))
    {
    }
    RecordList &operator=(RecordList &&other) noexcept
    {
        if (this != &other) {
            release();
            m_owner = std::move(other.m_owner);
            m_items = std::exchange(other.m_items, {});
        }
        return *this;
    }
    RecordList(const RecordList &) = delete;
    RecordList &operator=(const RecordList &) = delete;

    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }
    std::size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    const std::shared_ptr<T> &front() const { return m_items.front(); }
    const std::shared_ptr<T> &back() const { return m_items.back(); }
    const std::shared_ptr<T> &operator[](std::size_t index) const { return m_items[index]; }
    // The records as plain shared references, which hold no count.
    const std::vector<std::shared_ptr<T>> &records() const { return m_items; }

    bool containsUUID(const QString &uuid) const
    {
        return std::any_of(m_items.begin(), m_items.end(),
                           [&uuid](const std::shared_ptr<T> &r) { return r->uuid() == uuid; });
    }

    // Sorts with a strict weak ordering of two records.
    template <class Less>
    void sort(Less less)
    {
        std::sort(m_items.begin(), m_items.end(), less);
    }

    // Moves the record at position from to position to; those between shift
    // by one. Counts do not change.
    void move(std::size_t from, std::size_t to)
    {
        if (from < to)
            std::rotate(m_items.begin() + from, m_items.begin() + from + 1, m_items.begin() + to + 1);
        else if (to < from)
            std::rotate(m_items.begin() + to, m_items.begin() + from, m_items.begin() + from + 1);
    }

    // Gives back and leaves out the records for which remove answers true.
    template <class Remove>
    void releaseIf(Remove remove, bool alsoDeleting = false)
    {
        RecordCache *cache = this->cache();
        std::erase_if(m_items, [&](const std::shared_ptr<T> &record) {
            if (!remove(record))
                return false;
            if (cache)
                cache->release(record.get(), alsoDeleting);
            return true;
        });
    }

    // Gives every count back and empties the list. With alsoDeleting (the
    // caller deleted the records) they are not handed out again while their
    // rows stay deleted. The emptied list names no owner: the next retain
    // into it may come from another project.
    void release(bool alsoDeleting = false)
    {
        if (RecordCache *cache = this->cache()) {
            for (const std::shared_ptr<T> &record : m_items)
                cache->release(record.get(), alsoDeleting);
        }
        m_items.clear();
        m_owner = OwnerLink();
    }
    void clear() { release(); }

private:
    friend class RecordAccessor<T>;

    RecordCache *cache() const
    {
        RecordOwner *owner = m_owner ? *m_owner : nullptr;     // gone: nothing to give back
        return owner ? &owner->cache(T::staticTableInfo()) : nullptr;
    }

    OwnerLink m_owner;
    std::vector<std::shared_ptr<T>> m_items;
};

// One retained record: a list of at most one, read like a pointer.
template <class T>
class Retained
{
public:
    Retained() = default;
    explicit Retained(RecordList<T> &&list) : m_list(std::move(list)) {}

    T *get() const { return m_list.empty() ? nullptr : m_list.front().get(); }
    T *operator->() const { return get(); }
    T &operator*() const { return *get(); }
    explicit operator bool() const { return !m_list.empty(); }
    friend bool operator==(const Retained &retained, std::nullptr_t) { return !retained; }
    // A shared reference that holds no count.
    std::shared_ptr<T> shared() const { return m_list.empty() ? nullptr : m_list.front(); }
    void release(bool alsoDeleting = false) { m_list.release(alsoDeleting); }
    void reset() { release(); }

private:
    RecordList<T> m_list;
};

// The accessor family of one table on its owner (Story or MasterData).
//
// Records are loaded once and shared; the retained lists own the counts. A
// record leaves the cache when the last list holding it gives it back. T is
// the table's record class; a class that loads its records in a way of its own
// (member stories own themselves) provides
//   static std::pair<std::shared_ptr<T>, LoadResult> loadForRetain(RecordOwner &, const QString &).
template <class T>
class RecordAccessor
{
public:
    explicit RecordAccessor(RecordOwner &owner) : m_owner(owner) {}

    // The cached record with this UUID, or nullptr; loads nothing.
    std::shared_ptr<T> forUUID(const QString &uuid) const
    {
        return std::static_pointer_cast<T>(cache().find(uuid));
    }

    static bool containsUUID(const RecordList<T> &list, const QString &uuid)
    {
        return list.containsUUID(uuid);
    }

    // Runs a query whose first column is the key and appends the live records
    // it names to items, in the query's order, each counted once for that list.
    // Values are bound to the query's "?" placeholders in order; the statement
    // is the owner's, prepared once per query text. Returns whether the query
    // ran to its end: false (logged) when it cannot be prepared, a step fails
    // or a record cannot be loaded; what was appended until then stays in items.
    bool retainFromQuery(RecordList<T> &items, const QString &query, const SqlValues &values = {})
    {
        const bool complete = runQuery(items, query, values);
        flushUnretained();
        return complete;
    }

    // The record for a UUID, to look at only: the cached one whatever its
    // DeletedFlag, else a newly loaded one that is not cached (defaults and
    // that UUID when the row is missing); nullptr for an empty UUID and when
    // the row cannot be read.
    std::shared_ptr<T> getForUUID(const QString &uuid)
    {
        if (uuid.isEmpty())
            return nullptr;
        if (auto cached = forUUID(uuid))
            return cached;
        auto [record, result] = load(uuid);
        return result == LoadResult::Failed ? nullptr : record;
    }

    // The live record for a UUID, held by the returned handle; empty when the
    // row is missing, deleted or cannot be read.
    Retained<T> retainForUUID(const QString &uuid)
    {
        RecordList<T> items;
        retainUUID(items, uuid);
        return Retained<T>(std::move(items));
    }

    // Adds the live record for a UUID to items; false when the read fails.
    // One query: the row is read whole, unless the class loads its records
    // in its own way.
    bool retainUUID(RecordList<T> &items, const QString &uuid)
    {
        if constexpr (requires { T::loadForRetain(m_owner, uuid); })
            return retainFromQuery(items, uuidQuery(), {uuid});
        else
            return retainFromRows(items, table().selectByKeySql(), {uuid});
    }

    // Every live row of the table, in no defined order.
    bool retainAll(RecordList<T> &items)
    {
        return retainFromQuery(items, QStringLiteral("SELECT %1 FROM %2")
                                          .arg(table().keyColumn(), table().name()));
    }

    // Runs a query of every value column (TableInfo::selectAllSql() and a
    // condition) and retains the live records of its rows, in its order: a
    // row the cache holds keeps its object, and the others are made from
    // their rows instead of each being loaded by its key. For a class that
    // loads as BaseDatabaseObject::loadForUUID does.
    bool retainFromRows(RecordList<T> &items, const QString &query, const SqlValues &values = {})
    {
        static_assert(!requires(RecordOwner &o, const QString &key) { T::loadForRetain(o, key); },
                      "a class that loads its records in its own way is not read from rows");
        const bool complete = runQuery(items, query, values, RowsRead::Whole);
        flushUnretained();
        return complete;
    }

    // Every live row of the table, in no defined order, read whole with one query.
    bool retainAllLive(RecordList<T> &items)
    {
        return retainFromRows(items,
                              table().selectAllSql() + QStringLiteral(" WHERE DeletedFlag = 0"));
    }

    // The release names of the family, as forwards: the list gives its counts
    // back and is emptied. With alsoDeleting the records are not handed out
    // again while their rows stay deleted.
    void release(RecordList<T> &items, bool alsoDeleting) { items.release(alsoDeleting); }
    void release(Retained<T> &record, bool alsoDeleting) { record.release(alsoDeleting); }
    // A record that the caller holds without a count (from getForUUID() or a
    // copy of a list's reference) has none to give back: with alsoDeleting it
    // leaves the hand-outs as a list's record does, and the cache when no list
    // holds it; without, nothing changes.
    void release(const std::shared_ptr<T> &record, bool alsoDeleting)
    {
        if (!record || !alsoDeleting || !cache().contains(record.get()))
            return;
        if (record->userCount() <= 0)
            cache().remove(record.get());
        else
            record->m_withdrawn = true;
    }

    void flushUnretained() { cache().removeUnretained(); }

    // Shares a record that the caller has made or inserted: it joins the
    // cache, when not there yet, and items holds one count of it (once). An
    // edit's inserted record is in the cache already, from its insert on.
    // False (logged, a fault) when the cache holds another object of its UUID.
    bool addToCache(const std::shared_ptr<T> &record, RecordList<T> &items)
    {
        if (!adopt(items))
            return false;
        if (cache().contains(record.get())) {
            if (std::find(items.m_items.begin(), items.m_items.end(), record)
                == items.m_items.end()) {
                cache().retain(record.get());
                items.m_items.push_back(record);
            }
            return true;
        }
        if (!cache().append(record))
            return false;
        cache().retain(record.get());
        items.m_items.push_back(record);
        return true;
    }

    // The cached records in cache order, as plain shared references.
    std::vector<std::shared_ptr<T>> cachedRecords() const
    {
        std::vector<std::shared_ptr<T>> records;
        for (const RecordPointer &record : cache().records())
            records.push_back(std::static_pointer_cast<T>(record));
        return records;
    }

    bool columnValueFor(QString &text, const QString &columnName, const QString &uuid)
    {
        return m_owner.columnValueForTable(table().name(), text, columnName, uuid);
    }

    bool dataSharingInsertFor(QString &text, const QString &divider, const QString &uuid)
    {
        return m_owner.dataSharingInsertForTable(table().name(), text, divider, uuid);
    }

    bool initialDataSharingRecords(QStringList &records, const QString &divider,
                                   QStringList &attachmentFiles)
    {
        return m_owner.initialDataSharingRecordsForTable(table().name(), records, divider,
                                                         attachmentFiles);
    }

    static const TableInfo &table() { return T::staticTableInfo(); }

    static QString uuidQuery()
    {
        return QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?")
            .arg(table().keyColumn(), table().name());
    }

private:
    RecordCache &cache() const { return m_owner.cache(table()); }

    std::pair<std::shared_ptr<T>, LoadResult> load(const QString &uuid)
    {
        if constexpr (requires { T::loadForRetain(m_owner, uuid); }) {
            return T::loadForRetain(m_owner, uuid);
        } else {
            auto record = std::make_shared<T>();
            const LoadResult result = record->loadForUUID(m_owner, uuid);
            return {std::move(record), result};
        }
    }

    // A list holds the counts of one owner; the first retain into it names it.
    bool adopt(RecordList<T> &items) const
    {
        if (!items.m_owner)
            items.m_owner = m_owner.link();
        if (items.m_owner == m_owner.link())
            return true;
        logLine(
            "Error: %s",
            qPrintable(
                QStringLiteral("a list of %1 holds records of another owner").arg(table().name())));
        return false;
    }

    // Whether a cached record that a forced release withdrew is live again
    // (its row restored): then it is handed out once more, the same object.
    bool isLiveAgain(T &record)
    {
        bool live = false;
        m_owner.readRowByKey(QStringLiteral("SELECT DeletedFlag FROM %1 WHERE %2=?")
                                 .arg(table().name(), table().keyColumn()),
                             record.uuid(),
                             [&live](const Statement &row) { live = row.columnInteger(0) == 0; });
        if (live)
            record.m_withdrawn = false;
        return live;
    }

    // Whether a query's rows are keys only, to load each missing record by,
    // or whole rows of every value column, to read it from.
    enum class RowsRead { Keys, Whole };

    bool runQuery(RecordList<T> &items, const QString &query, const SqlValues &values,
                  RowsRead rows = RowsRead::Keys)
    {
        if (!adopt(items))
            return false;
        QueryStatement statement(m_owner, query);
        if (!statement.isValid()) {
            logLine("Error retain%ss:'%s'", qPrintable(table().recordClass()),
                    qPrintable(statement.errorMessage()));
            return false;
        }
        statement->bindAll(values);
        RecordCache &cached = cache();
        // The records already in items carry this run's mark, so that a row
        // named twice or already held is counted once without a set of keys.
        static std::atomic<quint64> lastMark = 0;
        const quint64 mark = ++lastMark;
        QSet<QString> heldElsewhere;        // held objects that left the cache (rare)
        for (const std::shared_ptr<T> &item : items) {
            item->m_listMark = mark;
            if (!cached.contains(item.get()))
                heldElsewhere.insert(item->uuid());
        }
        items.m_items.reserve(items.size() + 16);
        while (statement->stepRow()) {
            if (statement->columnIsNull(0))
                continue;
            const QString uuid = statement->columnText(0);
            if (!heldElsewhere.isEmpty() && heldElsewhere.contains(uuid))
                continue;
            const std::size_t hash = RecordCache::hashOf(uuid);
            std::shared_ptr<T> record;
            if (const RecordPointer *found = cached.find(uuid, hash)) {
                record = std::static_pointer_cast<T>(*found);
                if (record->m_withdrawn && !isLiveAgain(*record))
                    continue;
            } else if (rows == RowsRead::Whole) {
                record = std::make_shared<T>();
                record->setOwner(&m_owner);
                record->readRow(*statement);    // as a load by key reads it, the key included
                record->clearAllDirtyFlags();
                if (record->deletedFlag() != 0)
                    continue;
                cached.appendMissing(record, hash);
            } else {
                LoadResult result;
                std::tie(record, result) = load(uuid);
                if (result == LoadResult::Failed)
                    return false;
                if (result == LoadResult::Missing || record->deletedFlag() != 0)
                    continue;           // a deleted or missing row is neither cached nor handed out
                cached.appendMissing(record, hash);
            }
            if (record->deletedFlag() != 0 || record->m_listMark == mark)
                continue;               // deleted in memory, or already in this list
            record->m_listMark = mark;
            cached.retain(record.get());
            items.m_items.push_back(std::move(record));
        }
        if (statement->stepFailed()) {
            logLine("Error: %s", qPrintable(statement->errorMessage()));
            return false;
        }
        return true;
    }

    RecordOwner &m_owner;
};

template <class T>
RecordAccessor<T> records(RecordOwner &owner)
{
    return RecordAccessor<T>(owner);
}
