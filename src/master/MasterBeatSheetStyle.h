#pragma once

#include "master/MasterRecordBases.h"

// A row of tblMasterBeatSheetStyle, with the typed properties of its columns.
class MasterBeatSheetStyle final : public MasterBeatSheetStyleRecord
{
};
