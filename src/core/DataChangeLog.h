#pragma once

#include <QString>
#include <QStringList>

class Database;

// The change log tblDataChangeLog of a published project, merged per record:
// one "U" row per column carrying the time of its latest change, no "U" row
// once the record has an "I" row, no row at all for a record inserted and
// deleted before the log is cleared, and of a record's deletes and restores
// only the latest. The rows a batch sent but not yet confirmed carried are
// sealed (their type in lower case): a later change never merges into them,
// so it goes with the next batch.
namespace DataChangeLog {

// The table and its three indices; the third index is named by the caller
// (the project and master files spell it differently).
QStringList createStatements(const QString &tableRecordTypeIndexName);

// What recording a change did to the log.
enum class LogResult {
    Failed,         // a statement failed (logged as "Error: %s")
    Unchanged,      // nothing to record: the record's insert row sends it whole
    Refreshed,      // the record's row of that column moved to the time of this change
    Changed,        // a row was written, or the rows of a record never sent were removed
};

// Records one change, merged with the rows already there. Watchers of the log
// are told (kLoggedNotification) of a Changed log only.
LogResult logChange(Database &database, const QString &changeType, const QString &tableName,
                    const QString &recordID, const QString &columnName,
                    const QString &deleteGroupUUID);

bool clear(Database &database);

// Seals the rows up to and including lastRowId, the rows of a batch on its way, or with
// sealed false opens them again (a batch the service was never told of); a sealed row whose
// change was logged again since goes instead.
bool seal(Database &database, qint64 lastRowId, bool sealed = true);

// From the moment a batch is written until it is sealed or given up, the rows up to and
// including lastRowId that it carried stand as it read them: a later change of one of them
// takes a new row (a higher id, so neither the seal nor the removal of the sent rows takes
// it), and an insert row among them no longer stands for later changes of its record. Held
// per connection, in memory; 0 ends the hold (the connection is not read, so it may be gone).
void holdWrittenRows(const Database *database, qint64 lastRowId);

// The SQL condition of rows not sealed.
inline const QString kUnsealed = QStringLiteral("ChangeType IN ('I','U','B','D','R')");

inline const QString kLoggedNotification = QStringLiteral("QMKDataChangeLoggedNotification");

} // namespace DataChangeLog
