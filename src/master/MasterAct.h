#pragma once

#include "master/MasterRecordBases.h"

// A row of tblMasterAct, with the typed properties of its columns.
class MasterAct final : public MasterActRecord
{
};
