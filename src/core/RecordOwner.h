#pragma once

#include "core/BaseDatabaseObject.h"
#include "core/Database.h"
#include "core/TableInfo.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

using RecordPointer = std::shared_ptr<BaseDatabaseObject>;

// One table's record cache: records in the order they joined it, at most one
// object per UUID, found by UUID and removed by identity in constant time.
//
// The cache also keeps each record's count of retained lists: a list adds one
// when it takes the record and gives it back when it goes away; the record
// leaves the cache when no list holds it any more. A forced release (the
// caller deleted the record) takes the record out of the hand-outs at once but
// keeps the one object while other lists hold it, so that a row is never split
// into two live objects.
class RecordCache
{
public:
    RecordCache() = default;
    ~RecordCache();
    RecordCache(RecordCache &&other) noexcept;
    RecordCache &operator=(RecordCache &&other) = delete;
    RecordCache(const RecordCache &) = delete;
    RecordCache &operator=(const RecordCache &) = delete;

    // The records in cache order (a copy).
    std::vector<RecordPointer> records() const;
    std::size_t size() const { return std::size_t(m_index.size()); }
    bool empty() const { return m_index.size() == 0; }

    RecordPointer find(const QString &uuid) const;
    bool contains(const BaseDatabaseObject *record) const;
    // Appends a record that is in no cache; refused (false, logged) when the
    // cache already holds an object of its UUID or the record is cached
    // elsewhere. A second object of a cached row is a twin: its log line goes
    // through LogSink::reportFault, which tests make a failure.
    bool append(const RecordPointer &record);

    // The look-up and append of a loop that has just missed a UUID: the hash
    // is computed once, and appendMissing() checks nothing.
    static std::size_t hashOf(const QString &uuid) { return UUIDIndex::hashOf(uuid); }
    const RecordPointer *find(const QString &uuid, std::size_t hash) const
    {
        const BaseDatabaseObject *record = m_index.find(uuid, hash);
        return record ? &m_slots[record->m_cacheSlot] : nullptr;
    }
    void appendMissing(const RecordPointer &record, std::size_t hash);
    // Removes the given object, by identity; its count is left as it is.
    void remove(const BaseDatabaseObject *record);
    // Removes every record whose user count is 0 or below.
    void removeUnretained();
    // Empties the cache; records keep their counts.
    void clear();

    // The counts of retained lists. retain() adds one for a list taking the
    // record; release() gives it back and takes the record out of the cache
    // when no list holds it; with alsoDeleting the record is not handed out
    // again while its row stays deleted. Both leave a record that is not in
    // this cache alone. drop() is the quick delete's: count -1 and out.
    void retain(BaseDatabaseObject *record);
    void release(BaseDatabaseObject *record, bool alsoDeleting);
    void drop(BaseDatabaseObject *record);

private:
    // The cached records by UUID: open addressing with linear probing over
    // the hashes kept in the records, so that a removal computes no hash and
    // moves no key, and emptying keeps the room for the next fill.
    class UUIDIndex
    {
    public:
        BaseDatabaseObject *find(const QString &uuid, std::size_t hash) const;
        void insert(BaseDatabaseObject *record);
        void erase(const BaseDatabaseObject *record);
        void clear();
        qsizetype size() const { return m_count; }
        static std::size_t hashOf(const QString &uuid);

    private:
        struct Slot {
            std::size_t hash = 0;
            BaseDatabaseObject *record = nullptr;
        };
        void grow();
        std::size_t mask() const { return m_slots.size() - 1; }

        std::vector<Slot> m_slots;      // a power of two long, at most half full
        qsizetype m_count = 0;
    };

    void erase(qsizetype slot, bool compacting = true);
    void compact();
    void setCount(BaseDatabaseObject *record, qint64 count);

    std::vector<RecordPointer> m_slots;             // nullptr where a record left
    UUIDIndex m_index;
    qsizetype m_uncounted = 0;                      // cached records at a count of 0 or below
};

// What a record needs of the object that holds it: the connection, the
// prepared statements of each table (prepared at first use, reused after a
// reset, finalised when the file closes), the prepared statements of custom
// queries by their SQL text, one record cache per table, the change-log writer
// and the change notifications waiting for their change to commit. Story owns
// the project file's records, MasterData the master file's.
class RecordOwner
{
public:
    explicit RecordOwner(const TableSet &tables);
    // Clears the link of every record and retained list that outlives the owner.
    virtual ~RecordOwner();
    RecordOwner(const RecordOwner &) = delete;
    RecordOwner &operator=(const RecordOwner &) = delete;

    Database *connection() const { return m_connection; }
    void setConnection(Database *connection) { m_connection = connection; }
    const TableSet &tables() const { return m_tables; }
    const OwnerLink &link() const { return m_link; }

    // Cached statements; nullptr (logged as "Error: %s") when preparing fails.
    Statement *initStatement(const TableInfo &table);
    Statement *insertStatement(const TableInfo &table);
    Statement *deleteStatement(const TableInfo &table);
    Statement *restoreStatement(const TableInfo &table);
    Statement *updateStatement(const TableInfo &table, quint64 columnMask);
    // Finalises the table's cached insert statement.
    void finalizeInsertStatement(const TableInfo &table) { statementsFor(table).insert.reset(); }
    // Finalises every cached statement, custom queries' included; a second call
    // finds nothing to do.
    void finalizeAllStatements();

    // Whether changes of this owner's records go to the change log now.
    virtual bool changesAreLogged() const = 0;
    // Records one change in the change log; false when the row could not be
    // written. A writer that changed the log queues its notification with
    // queueChangeNotification(); the write routine posts it once committed.
    virtual bool logTableChange(const QString &changeType, const QString &tableName,
                                const QString &recordID, const QString &columnName,
                                const QString &deleteGroupUUID) = 0;

    // Change notifications wait here while their change is written. post
    // delivers them when the connection holds no open transaction, else
    // queues them to the main thread's event loop, which runs them after the
    // enclosing work; drop forgets them (the change was rolled back).
    void queueChangeNotification(const QString &name);
    void postQueuedNotifications();
    void dropQueuedNotifications() { m_queuedNotifications.clear(); }
    // Where this owner's change notifications go: the application's
    // notification centre unless a sink is set (a project's session takes
    // its own, so that they reach only its windows). An empty sink restores
    // the centre.
    using NotificationSink = std::function<void(const QString &name)>;
    void setChangeNotificationSink(NotificationSink sink) { m_sink = std::move(sink); }

    // The cache of a table: records in the order they joined it.
    RecordCache &cache(const TableInfo &table);
    const RecordCache &cache(const TableInfo &table) const;
    // Removes the given object from its table's cache, by identity.
    void removeFromCache(const BaseDatabaseObject *record);

    // One row, one record. While a hold is open (an undoable edit, from its
    // start until its views were told), a record inserted through
    // insertIntoDatabase joins its table's cache at once, counted by the
    // owner, so that whoever reads the new row (the views following the
    // commit) shares the object its adder made. Holds nest; when the
    // outermost ends the owner gives its counts back. Only a record shared
    // by a std::shared_ptr can join; a row another object of the cache
    // already holds is a twin and is reported (RecordCache::append).
    void beginHoldingInserted() { ++m_insertHolds; }
    void endHoldingInserted();
    void joinInserted(BaseDatabaseObject &record);
    // Empties every cache but the one of the given table number (-1: all).
    // Records keep their user counts.
    void removeAllCachedObjects(int keptTableNumber = -1);

    // Runs a query of one row by its key (bound to the query's one "?") and
    // hands the row to read. False when no row has the key and when it cannot
    // be read (logged).
    bool readRowByKey(const QString &sql, const QString &uuid,
                      const std::function<void(const Statement &)> &read);

    // Readers for publishing, found by table name. The first two fill text in
    // place and return false (text unchanged) for an unknown table, a column
    // outside the record class's column list, a missing row or a failed read
    // (logged). The third appends to records, for every row of the table,
    // deleted ones included, the table number and key, each followed by the
    // element separator, then the row's column part, scrambled, and the record
    // end, scrambled. Behind a row's record, each of its non-empty binary
    // columns (attachment object, thumbnail) is written to a new file in the
    // temporary folder, named by a new lower-case UUID and readable by the
    // user only; its path goes to attachmentFiles and an update record naming
    // the file (ChangeTexts::attachmentFileRecord) follows, scrambled, with its
    // record end. False (logged), with nothing appended and no file left, when
    // the rows could not be read or a file could not be written.
    bool columnValueForTable(const QString &tableName, QString &text,
                             const QString &columnName, const QString &uuid);
    bool dataSharingInsertForTable(const QString &tableName, QString &text,
                                   const QString &divider, const QString &uuid);
    bool initialDataSharingRecordsForTable(const QString &tableName, QStringList &records,
                                           const QString &divider,
                                           QStringList &attachmentFiles);

private:
    friend class QueryStatement;
    struct TableStatements {
        std::unique_ptr<Statement> init;
        std::unique_ptr<Statement> insert;
        std::unique_ptr<Statement> remove;
        std::unique_ptr<Statement> restore;
    };
    struct CustomQuery {
        std::unique_ptr<Statement> statement;
        bool inUse = false;
    };
    Statement *cachedStatement(std::unique_ptr<Statement> &slot, const QString &sql);
    TableStatements &statementsFor(const TableInfo &table);

    const TableSet &m_tables;
    OwnerLink m_link;
    Database *m_connection = nullptr;
    std::vector<TableStatements> m_statements;
    std::map<std::pair<int, quint64>, std::unique_ptr<Statement>> m_updateStatements;
    std::unordered_map<QString, CustomQuery> m_customQueries;
    std::vector<RecordCache> m_caches;
    QStringList m_queuedNotifications;
    NotificationSink m_sink;
    int m_insertHolds = 0;
    std::vector<RecordPointer> m_inserted;          // counted by the owner while held
};

// A custom query's statement, taken from its owner by SQL text: the owner's
// prepared statement for that text (prepared at first use), or one of its own
// while that one is in use by an enclosing loop. Reset and unbound when it goes
// out of scope, so that no read stays open.
class QueryStatement
{
public:
    QueryStatement(RecordOwner &owner, const QString &sql);
    ~QueryStatement();
    QueryStatement(const QueryStatement &) = delete;
    QueryStatement &operator=(const QueryStatement &) = delete;

    // False when the owner has no connection or the text did not prepare;
    // errorMessage() then tells why.
    bool isValid() const { return m_statement && m_statement->isValid(); }
    QString errorMessage() const;
    Statement &operator*() const { return *m_statement; }
    Statement *operator->() const { return m_statement; }

private:
    Statement *m_statement = nullptr;
    std::unique_ptr<Statement> m_own;
    bool *m_inUse = nullptr;
};
