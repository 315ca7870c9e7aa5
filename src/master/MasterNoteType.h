#pragma once

#include "master/MasterRecordBases.h"

// A row of tblMasterNoteType, with the typed properties of its columns.
class MasterNoteType final : public MasterNoteTypeRecord
{
};
