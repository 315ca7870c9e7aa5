#pragma once

// Constexpr descriptors of the master data file's tables, from master/masterTables.def.
#define QM_SCHEMA_DEF "master/masterTables.def"
#define QM_SCHEMA_NAMESPACE master_schema
#include "core/SchemaArrays.inc"
#undef QM_SCHEMA_DEF
#undef QM_SCHEMA_NAMESPACE
