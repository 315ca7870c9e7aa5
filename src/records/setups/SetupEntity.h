#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblSetupEntity, with the typed properties of its columns.
class SetupEntity final : public SetupEntityRecord
{
};
