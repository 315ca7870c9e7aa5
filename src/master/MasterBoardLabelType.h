#pragma once

#include "master/MasterRecordBases.h"

// A row of tblMasterBoardLabelType, with the typed properties of its columns.
class MasterBoardLabelType final : public MasterBoardLabelTypeRecord
{
};
