#pragma once

// One record base per master table, with its typed properties; the master
// record classes derive from these and add what is their own.
#include "master/MasterDataDatabaseTables.h"
#include "master/MasterSchema.h"

#define QM_SCHEMA_DEF "master/masterTables.def"
#define QM_SCHEMA_NAMESPACE master_schema
#define QM_RECORD_TABLES MasterDataDatabaseTables::tableSet
#include "core/RecordBases.inc"
#undef QM_SCHEMA_DEF
#undef QM_SCHEMA_NAMESPACE
#undef QM_RECORD_TABLES
