#pragma once

#include "core/ProjectRecordBases.h"
#include "records/CopyableRecord.h"

class MasterReportSetting;

// A row of tblReportSetting: one report option of the whole file, a key and its
// value, copied from the master report settings when the file is made.
class ReportSetting final : public CopyableRecord<ReportSettingRecord>
{
public:
    // Takes the master row's key, SettingKey and SettingValue; DeletedFlag keeps
    // its value.
    void copyFromMasterReportSetting(const MasterReportSetting &master);
};
