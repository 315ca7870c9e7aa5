#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblReportSetting, with the typed properties of its columns.
class ReportSetting final : public ReportSettingRecord
{
};
