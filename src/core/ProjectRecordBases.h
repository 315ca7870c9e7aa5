#pragma once

// One record base per project table, with its typed properties; the record
// classes derive from these and add what is their own.
#include "core/ProjectSchema.h"
#include "core/StoryDatabaseTables.h"

#define QM_SCHEMA_DEF "core/tables.def"
#define QM_SCHEMA_NAMESPACE project_schema
#define QM_RECORD_TABLES StoryDatabaseTables::tableSet
#include "core/RecordBases.inc"
#undef QM_SCHEMA_DEF
#undef QM_SCHEMA_NAMESPACE
#undef QM_RECORD_TABLES
