#pragma once

#include "master/MasterRecordBases.h"

// A row of tblMasterRecentlyOpenedFile, with the typed properties of its columns.
class MasterRecentlyOpenedFile final : public MasterRecentlyOpenedFileRecord
{
};
