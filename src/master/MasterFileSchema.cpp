#include "MasterData.h"

#include "core/DataChangeLog.h"
#include "master/MasterDataDatabaseTables.h"
#include "platform/LogSink.h"

#include <QDateTime>
#include <QUuid>

bool MasterData::createTablesInDatabase()
{
    Database &db = database();
    for (const QString &statement : DataChangeLog::createStatements(QStringLiteral("idxDataChangeLogTRTl"))) {
        if (!db.exec(statement))
            return false;
    }
    for (const TableInfo *table : MasterDataDatabaseTables::tableSet().creationOrder()) {
        if (table->number() == 0) {
            // The header table gets its row only when this create made it.
            if (db.tableExists(table->name()))
                continue;
            if (!db.exec(table->createTableSql(false)))
                return false;
            const QString today = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd"))
                                  + QStringLiteral(" 00:00:00");
            if (!db.run(QStringLiteral("INSERT INTO tblMasterData (MasterDataUUID, PublishedUTCDateTime, "
                                       "LastDataSharingBatchIDDownloaded, LastTableVersion) VALUES (?, ?, 0, 1)"),
                        {QUuid::createUuid().toString(QUuid::WithoutBraces).toLower(), today}))
                return false;
            continue;
        }
        if (!db.exec(table->createTableSql()))
            return false;
        for (const QString &index : table->createIndexSql()) {
            if (!db.exec(index))
                return false;
        }
    }
    return true;
}

bool MasterData::updateMasterDataDatabaseForCurrentVersion(int fallbackVersion)
{
    Statement read(database(), QStringLiteral("SELECT LastTableVersion FROM tblMasterData"));
    qint64 version = fallbackVersion;
    if (read.isValid() && read.stepRow())
        version = read.columnInteger(0);
    read.finalize();
    if (version > MasterDataDatabaseTables::kCurrentVersion) {
        logLine("Error: %s", "the master data file is of a newer version");
        return false;
    }
    return database().run(QStringLiteral("UPDATE tblMasterData SET LastTableVersion = 12"));
}
