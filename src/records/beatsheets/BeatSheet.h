#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblBeatSheet, with the typed properties of its columns.
class BeatSheet final : public BeatSheetRecord
{
};
