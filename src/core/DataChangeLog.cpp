#include "DataChangeLog.h"

#include "core/ChangeTexts.h"
#include "core/Database.h"
#include "platform/LogSink.h"

#include <optional>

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

// The id of the first matching row, 0 for none; no value when it cannot be read.
std::optional<qint64> rowIdOf(Database &database, const QString &changeType,
                              const QString &tableName, const QString &recordID,
                              const QString &columnName, bool matchColumn)
{
    QString sql = QStringLiteral("SELECT DataChangeLogID FROM tblDataChangeLog WHERE ChangeType = ? "
                                 "AND TableName = ? AND RecordUUID = ?");
    if (matchColumn)
        sql += QStringLiteral(" AND ColumnName = ?");
    Statement statement(database, sql);
    statement.bind(1, changeType);
    statement.bind(2, tableName);
    statement.bind(3, recordID);
    if (matchColumn)
        statement.bind(4, columnName);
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
    const std::optional<qint64> insertRowId =
        rowIdOf(database, QStringLiteral("I"), tableName, recordID, QString(), false);
    if (!insertRowId)
        return LogResult::Failed;
    const bool inserted = *insertRowId > 0;

    if (changeType == QLatin1String("D") && inserted) {
        // Inserted and deleted before partners heard of it: nothing to send.
        return changedIf(database.run(
            QStringLiteral("DELETE FROM tblDataChangeLog WHERE TableName=? AND RecordUUID=? AND ")
                + kUnsealed,
            {tableName, recordID}));
    }
    if (changeType == QLatin1String("U") || changeType == QLatin1String("R")) {
        if (inserted)
            return LogResult::Unchanged;    // the insert row sends the whole record
    }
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
    if (*existing > 0)
        return touch(database, *existing) ? LogResult::Refreshed : LogResult::Failed;
    return changedIf(insertRow(database, changeType, tableName, recordID, columnName, deleteGroupUUID));
}

bool clear(Database &database)
{
    return database.run(QStringLiteral("DELETE FROM tblDataChangeLog"));
}

bool seal(Database &database, qint64 lastRowId, bool sealed)
{
    return database.run(QStringLiteral("UPDATE tblDataChangeLog SET ChangeType=%1(ChangeType) "
                                       "WHERE DataChangeLogID <= ?")
                            .arg(sealed ? QStringLiteral("lower") : QStringLiteral("upper")),
                        {lastRowId});
}

} // namespace DataChangeLog
