#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblSetup, with the typed properties of its columns.
class Setup final : public SetupRecord
{
};
