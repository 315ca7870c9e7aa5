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

    // Brings a file below version 12 up to 12 in one savepoint, stopping at
    // the first step that fails; a file at 12 gains only the indexes of the
    // schema it lacks (none when opened read-only). A file of a
    // newer version, one whose version is no number, one that is not a
    // project file or cannot be read, and a failed step leave the file
    // unchanged and report why.
    static SchemaResult updateTablesInDatabase(Database &database);

    // Whether the file holds every table and column the record classes use;
    // a file that lacks some is reported as incomplete (or why its schema
    // could not be read). Writes nothing.
    static SchemaResult checkTablesInDatabase(Database &database);
};
