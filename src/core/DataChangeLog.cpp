#include "DataChangeLog.h"

#include "core/ChangeTexts.h"
#include "core/Database.h"
#include "platform/LogSink.h"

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

qint64 rowIdOf(Database &database, const QString &changeType, const QString &tableName,
               const QString &recordID, const QString &columnName, bool matchColumn)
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
    return statement.stepRow() ? statement.columnInteger(0) : 0;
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

bool logChange(Database &database, const QString &changeType, const QString &tableName,
               const QString &recordID, const QString &columnName, const QString &deleteGroupUUID)
{
    const bool inserted = rowIdOf(database, QStringLiteral("I"), tableName, recordID, QString(), false) > 0;

    if (changeType == QLatin1String("D") && inserted) {
        // Inserted and deleted before partners heard of it: nothing to send.
        return database.run(QStringLiteral("DELETE FROM tblDataChangeLog WHERE TableName=? AND RecordUUID=?"),
                            {tableName, recordID});
    }
    if (changeType == QLatin1String("U") || changeType == QLatin1String("R")) {
        if (inserted)
            return true;            // the insert row sends the whole record
    }
    if (changeType == QLatin1String("D") || changeType == QLatin1String("R")) {
        // Only the latest delete or restore of a record is kept, with its group.
        if (!database.run(QStringLiteral("DELETE FROM tblDataChangeLog WHERE TableName=? AND RecordUUID=? "
                                         "AND ChangeType IN ('D','R')"),
                          {tableName, recordID}))
            return false;
        return insertRow(database, changeType, tableName, recordID, columnName, deleteGroupUUID);
    }
    // "U", "B" and "I": one row per record, column and type, its time refreshed.
    const qint64 existing = rowIdOf(database, changeType, tableName, recordID, columnName, true);
    if (existing > 0)
        return touch(database, existing);
    return insertRow(database, changeType, tableName, recordID, columnName, deleteGroupUUID);
}

bool clear(Database &database)
{
    return database.run(QStringLiteral("DELETE FROM tblDataChangeLog"));
}

} // namespace DataChangeLog
