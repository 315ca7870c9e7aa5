#pragma once

#include "core/BaseDatabaseObject.h"
#include "core/Database.h"
#include "core/RecordOwner.h"
#include "platform/LogSink.h"

#include <QSet>

#include <algorithm>
#include <memory>
#include <vector>

// A holder's list of shared records.
template <class T>
using RecordList = std::vector<std::shared_ptr<T>>;

// The accessor family of one table on its owner (Story or MasterData).
//
// Records are loaded once and shared; userCount counts the holders' lists. A
// record leaves the cache when it is given back at a count of 1 or less, or
// with alsoDeleting, and records at a count of 0 or below are dropped by the
// flush that ends every query run. T is the table's record class.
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
        return std::any_of(list.begin(), list.end(),
                           [&uuid](const std::shared_ptr<T> &r) { return r->uuid() == uuid; });
    }

    // Runs a query whose first column is the key and appends the live records
    // it names to items, each counted once for that list. Values are bound to
    // the query's "?" placeholders in order. Returns false (logged) when the
    // query could not run to its end or a row it names could not be read:
    // items then holds only what was read before, and is no complete answer.
    bool retainFromQuery(RecordList<T> &items, const QString &query, const SqlValues &values = {})
    {
        const bool complete = runQuery(items, query, values);
        flushUnretained();
        return complete;
    }

    // The record for a UUID, to look at only: the cached one whatever its
    // DeletedFlag, else a newly loaded one that is not cached (defaults and
    // that UUID when the row is missing); nullptr for an empty UUID and when
    // the row could not be read.
    std::shared_ptr<T> getForUUID(const QString &uuid)
    {
        if (uuid.isEmpty())
            return nullptr;
        if (auto cached = forUUID(uuid))
            return cached;
        auto record = std::make_shared<T>();
        bool failed = false;
        record->loadForUUID(m_owner, uuid, &failed);
        return failed ? nullptr : record;
    }

    // The live record for a UUID with one count for the caller, or nullptr.
    std::shared_ptr<T> retainForUUID(const QString &uuid)
    {
        RecordList<T> items;
        retainFromQuery(items, uuidQuery(), {uuid});
        return items.empty() ? nullptr : items.front();
    }

    // Every live row of the table, in no defined order; false as retainFromQuery().
    bool retainAll(RecordList<T> &items)
    {
        return retainFromQuery(items, QStringLiteral("SELECT %1 FROM %2")
                                          .arg(table().keyColumn(), table().name()));
    }

    void release(const RecordList<T> &items, bool alsoDeleting)
    {
        for (const std::shared_ptr<T> &record : items)
            release(record, alsoDeleting);
    }

    void release(const std::shared_ptr<T> &record, bool alsoDeleting)
    {
        if (!record || !cache().find(record->uuid()))
            return;
        if (alsoDeleting || record->userCount() <= 1) {
            m_owner.removeFromCache(record.get());
            return;
        }
        record->setUserCount(record->userCount() - 1);
    }

    void flushUnretained() { cache().removeUnretained(); }

    // Shares a record that the caller has just inserted: one count for the caller.
    void addToCache(const std::shared_ptr<T> &record)
    {
        record->setUserCount(record->userCount() + 1);
        cache().append(record);
    }

    RecordList<T> cachedRecords() const
    {
        RecordList<T> records;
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

    static const TableInfo &table() { return T::staticTableInfo(); }

    QString uuidQuery() const
    {
        return QStringLiteral("SELECT %1 FROM %2 WHERE %1 = ?").arg(table().keyColumn(), table().name());
    }

private:
    RecordCache &cache() const { return m_owner.cache(table()); }

    bool runQuery(RecordList<T> &items, const QString &query, const SqlValues &values)
    {
        if (!m_owner.connection())
            return false;
        Statement statement(*m_owner.connection(), query);
        if (!statement.isValid()) {
            logLine("Error retain%ss:'%s'", qPrintable(table().recordClass()),
                    qPrintable(statement.prepareError()));
            return false;
        }
        statement.bindAll(values);
        RecordCache &cached = cache();
        QSet<QString> held;
        for (const std::shared_ptr<T> &item : items)
            held.insert(item->uuid());
        while (statement.stepRow()) {
            if (statement.columnIsNull(0))
                continue;
            const QString uuid = statement.columnText(0);
            std::shared_ptr<T> record = forUUID(uuid);
            if (!record) {
                record = std::make_shared<T>();
                bool failed = false;
                const bool found = record->loadForUUID(m_owner, uuid, &failed);
                if (failed)
                    return false;
                if (!found)
                    continue;           // a key that names no row is no record
                if (record->deletedFlag() == 0)
                    cached.append(record);
            }
            if (record->deletedFlag() != 0)
                continue;
            const qsizetype heldBefore = held.size();
            held.insert(uuid);
            if (held.size() == heldBefore)
                continue;               // already in this list: counted once
            record->setUserCount(record->userCount() + 1);
            items.push_back(record);
        }
        if (!statement.stepFailed())
            return true;
        logLine("Error: %s", qPrintable(m_owner.connection()->errorMessage()));
        return false;
    }

    RecordOwner &m_owner;
};

template <class T>
RecordAccessor<T> records(RecordOwner &owner)
{
    return RecordAccessor<T>(owner);
}
