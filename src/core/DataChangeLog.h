#pragma once

#include <QString>
#include <QStringList>

class Database;

// The change log tblDataChangeLog of a published project, merged per record:
// one "U" row per column carrying the time of its latest change, no "U" row
// once the record has an "I" row, no row at all for a record inserted and
// deleted before the log is cleared, and of a record's deletes and restores
// only the latest.
namespace DataChangeLog {

// The table and its three indices; the third index is named by the caller
// (the project and master files spell it differently).
QStringList createStatements(const QString &tableRecordTypeIndexName);

// Records one change, merged with the rows already there. Returns false
// (logged as "Error: %s") when a statement fails.
bool logChange(Database &database, const QString &changeType, const QString &tableName,
               const QString &recordID, const QString &columnName,
               const QString &deleteGroupUUID);

bool clear(Database &database);

inline const QString kLoggedNotification = QStringLiteral("QMKDataChangeLoggedNotification");

} // namespace DataChangeLog
