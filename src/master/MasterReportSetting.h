#pragma once

#include "master/MasterRecordBases.h"

// A row of tblMasterReportSetting, with the typed properties of its columns.
class MasterReportSetting final : public MasterReportSettingRecord
{
};
