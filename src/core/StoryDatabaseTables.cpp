#include "StoryDatabaseTables.h"

#include "core/DataChangeLog.h"
#include "core/Database.h"
#include "core/ProjectSchema.h"
#include "platform/LogSink.h"
#include "platform/StringTable.h"

#include <sqlite3.h>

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

bool hasColumn(Database &database, const QString &table, const QString &column)
{
    for (const QString &name : database.columnNames(table)) {
        if (name == column)
            return true;
    }
    return false;
}

bool addAppendedColumns(Database &database, const TableInfo &table)
{
    for (const auto &[column, alter] : table.appendedColumns()) {
        if (!hasColumn(database, table.name(), column) && !database.exec(alter))
            return false;
    }
    return true;
}

// True when the table's columns are not the ones the current schema declares.
bool hasOldShape(Database &database, const TableInfo &table)
{
    const std::vector<QString> present = database.columnNames(table.name());
    std::vector<QString> expected;
    for (const ColumnDescriptor &column : table.descriptor().columns)
        expected.push_back(toQString(column.name));
    return present != expected;
}

struct NoteTypeRepair {
    const char *table;
    const char *sql;
    const char *oldUUID;
    const char *newUUID;
};

// Older files hold some entity note types under 37-character UUIDs; these bring
// the types and their notes to the UUIDs of the master list.
const NoteTypeRepair kNoteTypeRepairs[] = {
    {"tblEntityNoteType", "DELETE FROM tblEntityNoteType WHERE EntityNoteTypeUUID = ?",
     "017c1794-00010-46ad-87fd-b4cd6b0a7a90", nullptr},
    {"tblEntityNote", "UPDATE tblEntityNote SET EntityNoteTypeUUID = ? WHERE EntityNoteTypeUUID = ?",
     "017c1794-00010-46ad-87fd-b4cd6b0a7a90", "017c1794-0010-46ad-87fd-b4cd6b0a7a90"},
#define QM_NOTE_TYPE_REPAIR(n)                                                                  \
    {"tblEntityNoteType",                                                                        \
     "UPDATE tblEntityNoteType SET EntityNoteTypeUUID = ? WHERE EntityNoteTypeUUID = ?",         \
     "a72bbda3-000" #n "-4089-a66d-47f259543d536", "a72bbda3-000" #n "-4089-a66d-47f259543d53"}, \
    {"tblEntityNote", "UPDATE tblEntityNote SET EntityNoteTypeUUID = ? WHERE EntityNoteTypeUUID = ?", \
     "a72bbda3-000" #n "-4089-a66d-47f259543d536", "a72bbda3-000" #n "-4089-a66d-47f259543d53"},
    QM_NOTE_TYPE_REPAIR(1) QM_NOTE_TYPE_REPAIR(2) QM_NOTE_TYPE_REPAIR(3) QM_NOTE_TYPE_REPAIR(4)
#undef QM_NOTE_TYPE_REPAIR
};

bool runUpgradeSteps(Database &database)
{
    // Page fixes of rows copied from the master list's five-act style.
    if (database.tableExists(QStringLiteral("tblBeatBoardSection"))
        && !database.run(QStringLiteral("UPDATE tblBeatBoardSection SET EndingPageNumber = 22 "
                                        "WHERE BeatBoardSectionUUID = ?"),
                         {QStringLiteral("36c1f50a-0002-4594-92fc-f281256579ec")}))
        return false;
    if (database.tableExists(QStringLiteral("tblBeatSheetSection"))
        && !database.run(QStringLiteral("UPDATE tblBeatSheetSection SET EndingPageNumber = 7 "
                                        "WHERE BeatSheetSectionUUID = ?"),
                         {QStringLiteral("bb8f8726-0002-4c86-8ede-bd8a9a6d1ce3")}))
        return false;

    if (!createTable(database, projectTable("tblScriptVersionParagraph")))
        return false;
    if (!addAppendedColumns(database, projectTable("tblBoard")))
        return false;
    if (!createTable(database, projectTable("tblWriter")))
        return false;

    // The review-beat table changed shape; older shapes are rebuilt, a table
    // that already has the current shape keeps its rows.
    const TableInfo &reviewBeat = projectTable("tblBeatSheetReviewBeat");
    if (database.tableExists(reviewBeat.name()) && hasOldShape(database, reviewBeat)
        && !database.exec(QStringLiteral("DROP TABLE tblBeatSheetReviewBeat")))
        return false;
    if (!createTable(database, reviewBeat))
        return false;

    for (const NoteTypeRepair &repair : kNoteTypeRepairs) {
        if (!database.tableExists(QString::fromLatin1(repair.table)))
            continue;
        SqlValues values;
        if (repair.newUUID)
            values.push_back(QString::fromLatin1(repair.newUUID));
        values.push_back(QString::fromLatin1(repair.oldUUID));
        if (!database.run(QString::fromLatin1(repair.sql), values))
            return false;
    }

    if (!addAppendedColumns(database, projectTable("tblStory")))
        return false;
    return database.run(QStringLiteral("UPDATE tblStory SET DatabaseVersion = 12 WHERE StoryNumber = 0"));
}

} // namespace

SchemaResult StoryDatabaseTables::createTablesInDatabase(Database &database)
{
    SavePoint savePoint(database, "qm_create_tables");
    if (!savePoint.isActive())
        return SchemaResult::failure(database.errorMessage());
    for (const QString &statement : DataChangeLog::createStatements(QStringLiteral("idxDataChangeLogTRT"))) {
        if (!database.exec(statement))
            return SchemaResult::failure(database.errorMessage());
    }
    for (const TableInfo *table : tableSet().creationOrder()) {
        if (!createTable(database, *table))
            return SchemaResult::failure(database.errorMessage());
    }
    if (!savePoint.release())
        return SchemaResult::failure(database.errorMessage());
    return SchemaResult::success(0);
}

SchemaResult StoryDatabaseTables::updateTablesInDatabase(Database &database)
{
    Statement versionQuery(database, QStringLiteral("SELECT DatabaseVersion FROM tblStory WHERE StoryNumber = 0"));
    if (!versionQuery.isValid()) {
        logLine("Error :'%s'", qPrintable(versionQuery.prepareError()));
        return SchemaResult::failure(localizedString(QStringLiteral("NOT_A_PROJECT_FILE")));
    }
    qint64 version = 0;
    int rc;
    while ((rc = versionQuery.step()) == SQLITE_ROW)
        version = versionQuery.columnInteger(0);
    versionQuery.finalize();
    if (rc != SQLITE_DONE) {
        logLine("Error :'%s'", qPrintable(database.errorMessage()));
        return SchemaResult::failure(localizedString(QStringLiteral("NOT_A_PROJECT_FILE")));
    }

    if (version == kCurrentVersion)
        return SchemaResult::success(kCurrentVersion);
    if (version > kCurrentVersion) {
        logLine("Error: %s", qPrintable(QStringLiteral("file version %1 is newer than %2")
                                            .arg(version).arg(kCurrentVersion)));
        return SchemaResult::failure(localizedString(QStringLiteral("PROJECT_FILE_TOO_NEW")));
    }

    SavePoint savePoint(database, "qm_upgrade");
    if (!savePoint.isActive() || !runUpgradeSteps(database) || !savePoint.release()) {
        const QString reason = database.errorMessage();
        savePoint.rollback();
        return SchemaResult::failure(localizedString(QStringLiteral("PROJECT_FILE_UPGRADE_FAILED"))
                                     + QStringLiteral(" (") + reason + QLatin1Char(')'));
    }
    return SchemaResult::success(kCurrentVersion);
}
