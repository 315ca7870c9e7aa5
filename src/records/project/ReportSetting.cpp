/*
 * Fills a report setting from its master row through the same-named columns.
 */
#include "ReportSetting.h"

#include "master/MasterReportSetting.h"

void ReportSetting::copyFromMasterReportSetting(const MasterReportSetting &master)
{
    copySameNamedColumns(master);
}
