#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblBeatSheetSection, with the typed properties of its columns.
class BeatSheetSection final : public BeatSheetSectionRecord
{
};
