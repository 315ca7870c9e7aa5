#pragma once

#include "master/MasterRecordBases.h"

// A row of tblMasterTheme, with the typed properties of its columns.
class MasterTheme final : public MasterThemeRecord
{
};
