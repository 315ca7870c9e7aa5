/*
 * Wraps the schema's table list in one shared set.
 */
#include "MasterDataDatabaseTables.h"

#include "master/MasterSchema.h"

const TableSet &MasterDataDatabaseTables::tableSet()
{
    // Built once, on the first call.
    static const TableSet tables(master_schema::kTables);
    return tables;
}
