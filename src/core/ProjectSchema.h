#pragma once

// Constexpr descriptors of the project file's tables, from core/tables.def.
#define QM_SCHEMA_DEF "core/tables.def"
#define QM_SCHEMA_NAMESPACE project_schema
#include "core/SchemaArrays.inc"
#undef QM_SCHEMA_DEF
#undef QM_SCHEMA_NAMESPACE
