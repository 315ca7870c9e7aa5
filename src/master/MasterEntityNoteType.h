#pragma once

#include "master/MasterRecordBases.h"

// A row of tblMasterEntityNoteType, with the typed properties of its columns.
class MasterEntityNoteType final : public MasterEntityNoteTypeRecord
{
};
