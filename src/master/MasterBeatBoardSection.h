#pragma once

#include "master/MasterRecordBases.h"

// A row of tblMasterBeatBoardSection, with the typed properties of its columns.
class MasterBeatBoardSection final : public MasterBeatBoardSectionRecord
{
};
