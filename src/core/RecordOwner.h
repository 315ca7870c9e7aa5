#pragma once

#include "core/Database.h"
#include "core/TableInfo.h"

#include <QHash>

#include <list>
#include <map>
#include <memory>
#include <vector>

class BaseDatabaseObject;

using RecordPointer = std::shared_ptr<BaseDatabaseObject>;

// One table's record cache: records in the order they joined it, with an index
// by UUID that answers the first record of a UUID, as a scan from the front
// would, and removal by identity in constant time.
class RecordCache
{
public:
    // The records in cache order (a copy).
    std::vector<RecordPointer> records() const { return {m_records.begin(), m_records.end()}; }
    std::size_t size() const { return m_records.size(); }
    bool empty() const { return m_records.empty(); }

    RecordPointer find(const QString &uuid) const { return m_firstByUUID.value(uuid); }
    void append(const RecordPointer &record);
    // Removes the given object, by identity.
    void remove(const BaseDatabaseObject *record);
    // Removes every record whose user count is 0 or below.
    void removeUnretained();
    void clear();

private:
    using Position = std::list<RecordPointer>::iterator;
    void erase(Position position);

    std::list<RecordPointer> m_records;
    QHash<const BaseDatabaseObject *, Position> m_positions;
    QHash<QString, RecordPointer> m_firstByUUID;
    // Records whose UUID's first record is another object: only after a forced
    // release, while an earlier holder still has the old object cached again.
    int m_shadowedCount = 0;
};

// What a record needs of the object that holds it: the connection, the
// prepared statements of each table (prepared at first use, reused after a
// reset, finalised when the file closes), one record cache per table, and the
// change-log writer. Story owns the project file's records, MasterData the
// master file's.
class RecordOwner
{
public:
    explicit RecordOwner(const TableSet &tables);
    virtual ~RecordOwner();
    RecordOwner(const RecordOwner &) = delete;
    RecordOwner &operator=(const RecordOwner &) = delete;

    Database *connection() const { return m_connection; }
    void setConnection(Database *connection) { m_connection = connection; }
    const TableSet &tables() const { return m_tables; }

    // Cached statements; nullptr (logged as "Error: %s") when preparing fails.
    Statement *initStatement(const TableInfo &table);
    Statement *insertStatement(const TableInfo &table);
    Statement *deleteStatement(const TableInfo &table);
    Statement *restoreStatement(const TableInfo &table);
    Statement *updateStatement(const TableInfo &table, quint64 columnMask);
    // Finalises the table's cached insert statement.
    void finalizeInsertStatement(const TableInfo &table) { statementsFor(table).insert.reset(); }
    // Finalises every cached statement; a second call finds nothing to do.
    void finalizeAllStatements();

    // Whether changes of this owner's records go to the change log now.
    virtual bool changesAreLogged() const = 0;
    // Records one change in the change log; false when the row could not be written.
    virtual bool logTableChange(const QString &changeType, const QString &tableName,
                                const QString &recordID, const QString &columnName,
                                const QString &deleteGroupUUID) = 0;

    // The cache of a table: records in the order they joined it.
    RecordCache &cache(const TableInfo &table);
    const RecordCache &cache(const TableInfo &table) const;
    // Removes the given object from its table's cache, by identity.
    void removeFromCache(const BaseDatabaseObject *record);
    // Empties every cache but the one of the given table number (-1: all).
    // Records keep their user counts.
    void removeAllCachedObjects(int keptTableNumber = -1);

    // Readers for publishing, found by table name. Both fill text in place and
    // return false (text unchanged) for an unknown table, a column outside the
    // record class's column list, or a missing row.
    bool columnValueForTable(const QString &tableName, QString &text,
                             const QString &columnName, const QString &uuid);
    bool dataSharingInsertForTable(const QString &tableName, QString &text,
                                   const QString &divider, const QString &uuid);

private:
    struct TableStatements {
        std::unique_ptr<Statement> init;
        std::unique_ptr<Statement> insert;
        std::unique_ptr<Statement> remove;
        std::unique_ptr<Statement> restore;
    };
    Statement *cachedStatement(std::unique_ptr<Statement> &slot, const QString &sql);
    TableStatements &statementsFor(const TableInfo &table);

    const TableSet &m_tables;
    Database *m_connection = nullptr;
    std::vector<TableStatements> m_statements;
    std::map<std::pair<int, quint64>, std::unique_ptr<Statement>> m_updateStatements;
    std::vector<RecordCache> m_caches;
};
