#pragma once

#include "core/SchemaResult.h"
#include "core/TableInfo.h"

class Database;

// The project file's tables: their numbers, the schema of a new file and the
// upgrade of an older one.
class StoryDatabaseTables : public TableNumbering<StoryDatabaseTables>
{
public:
    static constexpr int kCurrentVersion = 12;

    static const TableSet &tableSet();

    // Creates the change log and every table and index the file lacks, in one
    // transaction; existing tables are left as they are.
    static SchemaResult createTablesInDatabase(Database &database);

    // Brings a file below version 12 up to 12 in one transaction; a file at 12
    // is left untouched. A file of a newer version, a file that is not a
    // project file, or a failed step leaves the file unchanged and reports why.
    static SchemaResult updateTablesInDatabase(Database &database);
};
