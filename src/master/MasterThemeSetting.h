#pragma once

#include "master/MasterRecordBases.h"

// A row of tblMasterThemeSetting, with the typed properties of its columns.
class MasterThemeSetting final : public MasterThemeSettingRecord
{
};
