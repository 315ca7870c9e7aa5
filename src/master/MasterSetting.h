#pragma once

#include "master/MasterRecordBases.h"

// A row of tblMasterSetting, with the typed properties of its columns.
class MasterSetting final : public MasterSettingRecord
{
};
