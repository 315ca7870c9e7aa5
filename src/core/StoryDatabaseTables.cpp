#include "StoryDatabaseTables.h"

#include "core/DataChangeLog.h"
#include "core/Database.h"
#include "core/ProjectSchema.h"
#include "core/SchemaCheck.h"
#include "platform/LogSink.h"
#include "platform/StringTable.h"

#include <QSet>

#include <algorithm>

const TableSet &StoryDatabaseTables::tableSet()
{
    static const TableSet tables(project_schema::kTables);
    return tables;
}

namespace {

bool createTable(Database &database, const TableInfo &table)
{
    if (!database.exec(table.createTableSql()))
        return false;
    for (const QString &index : table.createIndexSql()) {
        if (!database.exec(index))
            return false;
    }
    return true;
}

const TableInfo &projectTable(const char *name)
{
    return *StoryDatabaseTables::tableSet().tableForName(QString::fromLatin1(name));
}

// False when the table's columns cannot be read.
bool addAppendedColumns(Database &database, const TableInfo &table)
{
    std::vector<QString> present;
    if (!database.columnNames(table.name(), present))
        return false;
    for (const auto &[column, alter] : table.appendedColumns()) {
        if (std::find(present.begin(), present.end(), column) == present.end()
            && !database.exec(alter))
            return false;
    }
    return true;
}

// Creates every index of the schema that the file lacks, on the tables it has
// (a missing table is the completeness check's to report). Writes nothing when
// every index is there; false when the schema cannot be read or a statement
// fails.
bool addMissingIndexes(Database &database)
{
    Statement present(database, QStringLiteral("SELECT type, name FROM sqlite_master "
                                               "WHERE type IN ('table', 'index')"));
    if (!present.isValid())
        return false;
    QSet<QString> tables;
    QSet<QString> indexes;
    while (present.stepRow())
        (present.columnText(0) == QLatin1String("table") ? tables : indexes) << present.columnText(1);
    if (present.stepFailed())
        return false;
    present.finalize();
    for (const TableInfo *table : StoryDatabaseTables::tableSet().creationOrder()) {
        if (!tables.contains(table->name()))
            continue;
        const QStringList statements = table->createIndexSql();
        for (qsizetype i = 0; i < statements.size(); ++i) {
            if (!indexes.contains(toQString(table->descriptor().indices[i].name))
                && !database.exec(statements[i]))
                return false;
        }
    }
    return true;
}

// Whether the table's columns are other than the ones the current schema
// declares; false when they cannot be read.
bool readOldShape(Database &database, const TableInfo &table, bool *oldShape)
{
    std::vector<QString> present;
    if (!database.columnNames(table.name(), present))
        return false;
    std::vector<QString> expected;
    for (const ColumnDescriptor &column : table.descriptor().columns)
        expected.push_back(toQString(column.name));
    *oldShape = present != expected;
    return true;
}

struct NoteTypeRepair {
    const char *table;
    const char *sql;
    const char *oldUUID;
    const char *newUUID;
};

// Older files hold some entity note types under 37-character UUIDs; these bring
// the types and their notes to the UUIDs of the master list. A file that holds
// a type under both keys keeps the row of the new key (the rename would break
// the key's uniqueness) and its notes move to that row all the same.
const NoteTypeRepair kNoteTypeRepairs[] = {
    {"tblEntityNoteType", "DELETE FROM tblEntityNoteType WHERE EntityNoteTypeUUID = ?",
     "017c1794-00010-46ad-87fd-b4cd6b0a7a90", nullptr},
    {"tblEntityNote", "UPDATE tblEntityNote SET EntityNoteTypeUUID = ? WHERE EntityNoteTypeUUID = ?",
     "017c1794-00010-46ad-87fd-b4cd6b0a7a90", "017c1794-0010-46ad-87fd-b4cd6b0a7a90"},
#define QM_NOTE_TYPE_REPAIR(n)                                                                   \
    {"tblEntityNoteType",                                                                         \
     "UPDATE tblEntityNoteType SET EntityNoteTypeUUID = ?1 WHERE EntityNoteTypeUUID = ?2 "        \
     "AND NOT EXISTS (SELECT 1 FROM tblEntityNoteType WHERE EntityNoteTypeUUID = ?1)",            \
     "a72bbda3-000" #n "-4089-a66d-47f259543d536", "a72bbda3-000" #n "-4089-a66d-47f259543d53"},  \
    {"tblEntityNote", "UPDATE tblEntityNote SET EntityNoteTypeUUID = ? WHERE EntityNoteTypeUUID = ?", \
     "a72bbda3-000" #n "-4089-a66d-47f259543d536", "a72bbda3-000" #n "-4089-a66d-47f259543d53"},
    QM_NOTE_TYPE_REPAIR(1) QM_NOTE_TYPE_REPAIR(2) QM_NOTE_TYPE_REPAIR(3) QM_NOTE_TYPE_REPAIR(4)
#undef QM_NOTE_TYPE_REPAIR
};

// Runs sql when table exists; false when the statement fails or the schema
// cannot be read.
bool runOnTable(Database &database, const char *table, const QString &sql, const SqlValues &values)
{
    bool exists = false;
    if (!database.tableExists(QString::fromLatin1(table), &exists))
        return false;
    return !exists || database.run(sql, values);
}

// Every step of the upgrade, in order; false at the first that fails.
bool runUpgradeSteps(Database &database)
{
    // Page fixes of rows copied from the master list's five-act style.
    if (!runOnTable(database, "tblBeatBoardSection",
                    QStringLiteral("UPDATE tblBeatBoardSection SET EndingPageNumber = 22 "
                                   "WHERE BeatBoardSectionUUID = ?"),
                    {QStringLiteral("36c1f50a-0002-4594-92fc-f281256579ec")})
        || !runOnTable(database, "tblBeatSheetSection",
                       QStringLiteral("UPDATE tblBeatSheetSection SET EndingPageNumber = 7 "
                                      "WHERE BeatSheetSectionUUID = ?"),
                       {QStringLiteral("bb8f8726-0002-4c86-8ede-bd8a9a6d1ce3")}))
        return false;

    if (!createTable(database, projectTable("tblScriptVersionParagraph"))
        || !addAppendedColumns(database, projectTable("tblBoard"))
        || !createTable(database, projectTable("tblWriter")))
        return false;

    // The review-beat table changed shape; older shapes are rebuilt, a table
    // that already has the current shape keeps its rows.
    const TableInfo &reviewBeat = projectTable("tblBeatSheetReviewBeat");
    bool exists = false;
    bool oldShape = false;
    if (!database.tableExists(reviewBeat.name(), &exists)
        || (exists && !readOldShape(database, reviewBeat, &oldShape)))
        return false;
    if (exists && oldShape && !database.exec(QStringLiteral("DROP TABLE tblBeatSheetReviewBeat")))
        return false;
    if (!createTable(database, reviewBeat))
        return false;

    for (const NoteTypeRepair &repair : kNoteTypeRepairs) {
        SqlValues values;
        if (repair.newUUID)
            values.push_back(QString::fromLatin1(repair.newUUID));
        values.push_back(QString::fromLatin1(repair.oldUUID));
        if (!runOnTable(database, repair.table, QString::fromLatin1(repair.sql), values))
            return false;
    }

    if (!addAppendedColumns(database, projectTable("tblStory")) || !addMissingIndexes(database))
        return false;
    return database.run(QStringLiteral("UPDATE tblStory SET DatabaseVersion = 12 WHERE StoryNumber = 0"));
}

// The message of a file that could not be read, or of one that is no project
// file when SQLite found nothing worse than a missing table.
QString readFailureMessage(const Database &database)
{
    const DatabaseFailure failure = database.failure();
    if (failure == DatabaseFailure::Other || failure == DatabaseFailure::NotADatabase
        || failure == DatabaseFailure::None)
        return localizedString(QStringLiteral("NOT_A_PROJECT_FILE"));
    return localizedString(QStringLiteral("PROJECT_FILE_NOT_OPENED")) + QLatin1Char(' ')
           + database.failureText();
}

} // namespace

SchemaResult StoryDatabaseTables::createTablesInDatabase(Database &database)
{
    const auto createAll = [&database] {
        for (const QString &statement :
             DataChangeLog::createStatements(QStringLiteral("idxDataChangeLogTRT"))) {
            if (!database.exec(statement))
                return false;
        }
        for (const TableInfo *table : tableSet().creationOrder()) {
            if (!createTable(database, *table))
                return false;
        }
        return true;
    };
    SavePoint savePoint(database, "qm_create_tables");
    if (savePoint.isActive() && createAll() && savePoint.release())
        return SchemaResult::success(0);
    const QString cause = database.failureText();
    savePoint.rollback();
    return SchemaResult::failure(cause);
}

SchemaResult StoryDatabaseTables::updateTablesInDatabase(Database &database)
{
    Statement versionQuery(database, QStringLiteral("SELECT DatabaseVersion, typeof(DatabaseVersion) "
                                                    "FROM tblStory WHERE StoryNumber = 0"));
    if (!versionQuery.isValid()) {
        logLine("Error :'%s'", qPrintable(versionQuery.prepareError()));
        return SchemaResult::failure(readFailureMessage(database));
    }
    qint64 version = 0;
    bool numeric = true;
    while (versionQuery.stepRow()) {
        version = versionQuery.columnInteger(0);
        numeric = versionQuery.columnText(1) == QLatin1String("integer");
    }
    if (versionQuery.stepFailed()) {
        logLine("Error :'%s'", qPrintable(database.errorMessage()));
        return SchemaResult::failure(readFailureMessage(database));
    }
    versionQuery.finalize();
    // A version that is no number tells nothing of the file's shape: upgrading
    // it as version 0 could rebuild tables a newer file relies on.
    if (!numeric) {
        logLine("Error: %s", "the file's version is not a number");
        return SchemaResult::failure(localizedString(QStringLiteral("PROJECT_FILE_VERSION_UNKNOWN")));
    }

    if (version == kCurrentVersion) {
        // A file written before the owner columns were indexed gains the
        // indexes; one that cannot be written is read as it is, only slower.
        if (database.isReadOnly())
            return SchemaResult::success(kCurrentVersion);
        SavePoint savePoint(database, "qm_add_indexes");
        if (!savePoint.isActive() || !addMissingIndexes(database) || !savePoint.release()) {
            const QString cause = database.failureText();
            savePoint.rollback();
            return SchemaResult::failure(localizedString(QStringLiteral("PROJECT_FILE_UPGRADE_FAILED"))
                                         + QLatin1Char(' ') + cause);
        }
        return SchemaResult::success(kCurrentVersion);
    }
    if (version > kCurrentVersion) {
        logLine("Error: %s", qPrintable(QStringLiteral("file version %1 is newer than %2")
                                            .arg(version).arg(kCurrentVersion)));
        return SchemaResult::failure(localizedString(QStringLiteral("PROJECT_FILE_TOO_NEW")));
    }

    SavePoint savePoint(database, "qm_upgrade");
    if (!savePoint.isActive() || !runUpgradeSteps(database) || !savePoint.release()) {
        const QString cause = database.failureText();
        savePoint.rollback();
        return SchemaResult::failure(localizedString(QStringLiteral("PROJECT_FILE_UPGRADE_FAILED"))
                                     + QLatin1Char(' ') + cause);
    }
    return SchemaResult::success(kCurrentVersion);
}

SchemaResult StoryDatabaseTables::checkTablesInDatabase(Database &database)
{
    QStringList missing;
    if (SchemaCheck::holdsTables(database, tableSet(), &missing))
        return SchemaResult::success(kCurrentVersion);
    if (missing.isEmpty())
        return SchemaResult::failure(readFailureMessage(database));
    return SchemaResult::failure(localizedString(QStringLiteral("PROJECT_FILE_INCOMPLETE")));
}
