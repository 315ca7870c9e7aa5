#pragma once

#include "master/MasterRecordBases.h"

// A row of tblMasterGenre, with the typed properties of its columns.
class MasterGenre final : public MasterGenreRecord
{
};
