#pragma once

#include "master/MasterRecordBases.h"

// A row of tblMasterSequenceType, with the typed properties of its columns.
class MasterSequenceType final : public MasterSequenceTypeRecord
{
};
