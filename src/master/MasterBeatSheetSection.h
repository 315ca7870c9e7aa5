#pragma once

#include "master/MasterRecordBases.h"

// A row of tblMasterBeatSheetSection, with the typed properties of its columns.
class MasterBeatSheetSection final : public MasterBeatSheetSectionRecord
{
};
