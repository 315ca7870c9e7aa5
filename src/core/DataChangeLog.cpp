#include "DataChangeLog.h"

#include "core/ChangeTexts.h"
#include "core/Database.h"
#include "platform/LogSink.h"

#include <optional>
#include <unordered_map>

namespace DataChangeLog {

QStringList createStatements(const QString &tableRecordTypeIndexName)
{
    return {
        QStringLiteral("CREATE TABLE if not exists tblDataChangeLog ("
                       "DataChangeLogID integer primary key autoincrement, "
                       "ChangeType varchar(1) not null default '', "
                       "TableName varchar(30) not null default '', "
                       "RecordUUID varchar(36) not null default '', "
                       "ColumnName varchar(30) not null default '', "
                       "DeleteGroupUUID varchar(36) not null default '', "
                       "UTFDateTime datetime)"),
        QStringLiteral("CREATE INDEX if not exists idxDataChangeLogID ON tblDataChangeLog "
                       "(DataChangeLogID)"),
        QStringLiteral("CREATE UNIQUE INDEX if not exists idxDeDup ON tblDataChangeLog "
                       "(TableName, RecordUUID, ColumnName, ChangeType)"),
        QStringLiteral("CREATE INDEX if not exists %1 ON tblDataChangeLog "
                       "(TableName, RecordUUID, ChangeType)")
            .arg(tableRecordTypeIndexName),
    };
}

namespace {

// The rows held for a batch on its way, by connection: the highest id it carried. Read and
// written on the thread that owns the connection.
std::unordered_map<const Database *, qint64> &heldRows()
{
    static std::unordered_map<const Database *, qint64> held;
    return held;
}

qint64 heldUpTo(const Database &database)
{
    const auto found = heldRows().find(&database);
    return found == heldRows().end() ? 0 : found->second;
}

// The id of the first matching row above after, 0 for none; no value when it cannot be read.
std::optional<qint64> rowIdOf(Database &database, const QString &changeType,
                              const QString &tableName, const QString &recordID,
                              const QString &columnName, bool matchColumn, qint64 after = 0)
{
    QString sql = QStringLiteral("SELECT DataChangeLogID FROM tblDataChangeLog WHERE ChangeType = ? "
                                 "AND TableName = ? AND RecordUUID = ? AND DataChangeLogID > ?");
    if (matchColumn)
        sql += QStringLiteral(" AND ColumnName = ?");
    Statement statement(database, sql);
    statement.bind(1, changeType);
    statement.bind(2, tableName);
    statement.bind(3, recordID);
    statement.bind(4, after);
    if (matchColumn)
        statement.bind(5, columnName);
    if (statement.stepRow())
        return statement.columnInteger(0);
    if (!statement.stepFailed() && statement.isValid())
        return 0;
    logLine("Error: %s", qPrintable(statement.errorMessage()));
    return std::nullopt;
}

LogResult changedIf(bool written)
{
    return written ? LogResult::Changed : LogResult::Failed;
}

bool touch(Database &database, qint64 rowId)
{
    return database.run(QStringLiteral("UPDATE tblDataChangeLog SET UTFDateTime=? WHERE DataChangeLogID=?"),
                        {ChangeTexts::utcDateTimeForLog(), rowId});
}

bool insertRow(Database &database, const QString &changeType, const QString &tableName,
               const QString &recordID, const QString &columnName, const QString &deleteGroupUUID)
{
    return database.run(QStringLiteral("INSERT INTO tblDataChangeLog (ChangeType,TableName,RecordUUID,"
                                       "ColumnName,DeleteGroupUUID,UTFDateTime) VALUES (?,?,?,?,?,?)"),
                        {changeType, tableName, recordID, columnName, deleteGroupUUID,
                         ChangeTexts::utcDateTimeForLog()});
}

} // namespace

LogResult logChange(Database &database, const QString &changeType, const QString &tableName,
                    const QString &recordID, const QString &columnName,
                    const QString &deleteGroupUUID)
{
    // The rows a batch on its way carried count as sent: an insert row among them no longer
    // stands for later changes of its record.
    const qint64 held = heldUpTo(database);
    const std::optional<qint64> insertRowId =
        rowIdOf(database, QStringLiteral("I"), tableName, recordID, QString(), false, held);
    if (!insertRowId)
        return LogResult::Failed;
    const bool inserted = *insertRowId > 0;

    if (changeType == QLatin1String("R") && inserted) {
        // Inserted, deleted and brought back before partners heard of it: the insert row
        // sends the whole record, live, and the delete goes. Were the insert dropped with the
        // delete, partners would never hear of the record brought back.
        return changedIf(database.run(
            QStringLiteral("DELETE FROM tblDataChangeLog WHERE TableName=? AND RecordUUID=? AND "
                           "ChangeType = 'D' AND DataChangeLogID > ? AND ")
                + kUnsealed,
            {tableName, recordID, held}));
    }
    if (changeType == QLatin1String("U") && inserted)
        return LogResult::Unchanged;        // the insert row sends the whole record
    if (changeType == QLatin1String("D") || changeType == QLatin1String("R")) {
        // Only the latest delete or restore of a record is kept, with its group.
        if (!database.run(QStringLiteral("DELETE FROM tblDataChangeLog WHERE TableName=? AND RecordUUID=? "
                                         "AND ChangeType IN ('D','R')"),
                          {tableName, recordID}))
            return LogResult::Failed;
        return changedIf(insertRow(database, changeType, tableName, recordID, columnName, deleteGroupUUID));
    }
    // "U", "B" and "I": one row per record, column and type, its time refreshed.
    const std::optional<qint64> existing =
        rowIdOf(database, changeType, tableName, recordID, columnName, true);
    if (!existing)
        return LogResult::Failed;
    if (*existing > held)
        return touch(database, *existing) ? LogResult::Refreshed : LogResult::Failed;
    // A row a batch on its way carried stays as the batch read it: the change takes a new row,
    // which the next batch carries.
    if (*existing > 0
        && !database.run(QStringLiteral("DELETE FROM tblDataChangeLog WHERE DataChangeLogID=?"),
                         {*existing}))
        return LogResult::Failed;
    return changedIf(insertRow(database, changeType, tableName, recordID, columnName, deleteGroupUUID));
}

void holdWrittenRows(const Database *database, qint64 lastRowId)
{
    if (lastRowId > 0)
        heldRows()[database] = lastRowId;
    else
        heldRows().erase(database);
}

bool clear(Database &database)
{
    return database.run(QStringLiteral("DELETE FROM tblDataChangeLog"));
}

bool seal(Database &database, qint64 lastRowId, bool sealed)
{
    // A sealed row that a later change logged again goes before it is opened: the later row
    // carries the change whole, and the two would hold one key of the log's unique index.
    if (!sealed
        && !database.run(
            QStringLiteral(
                "DELETE FROM tblDataChangeLog WHERE DataChangeLogID <= ? AND NOT (%1) AND EXISTS "
                "(SELECT 1 FROM tblDataChangeLog AS later WHERE later.TableName = "
                "tblDataChangeLog.TableName AND later.RecordUUID = tblDataChangeLog.RecordUUID "
                "AND later.%1 AND ((later.ChangeType = upper(tblDataChangeLog.ChangeType) AND "
                "later.ColumnName = tblDataChangeLog.ColumnName) OR (later.ChangeType IN "
                "('D','R') AND upper(tblDataChangeLog.ChangeType) IN ('D','R'))))")
                .arg(kUnsealed),
            {lastRowId}))
        return false;
    return database.run(QStringLiteral("UPDATE tblDataChangeLog SET ChangeType=%1(ChangeType) "
                                       "WHERE DataChangeLogID <= ?")
                            .arg(sealed ? QStringLiteral("lower") : QStringLiteral("upper")),
                        {lastRowId});
}

} // namespace DataChangeLog
