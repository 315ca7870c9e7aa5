#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblSetting, with the typed properties of its columns.
class Setting final : public SettingRecord
{
};
