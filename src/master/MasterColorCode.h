#pragma once

#include "master/MasterRecordBases.h"

// A row of tblMasterColorCode, with the typed properties of its columns.
class MasterColorCode final : public MasterColorCodeRecord
{
};
