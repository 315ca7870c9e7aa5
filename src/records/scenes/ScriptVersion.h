#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblScriptVersion, with the typed properties of its columns.
class ScriptVersion final : public ScriptVersionRecord
{
};
