#pragma once

#include "master/MasterRecordBases.h"

// A row of tblMasterCharacterType, with the typed properties of its columns.
class MasterCharacterType final : public MasterCharacterTypeRecord
{
};
