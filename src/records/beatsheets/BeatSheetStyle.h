#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblBeatSheetStyle, with the typed properties of its columns.
class BeatSheetStyle final : public BeatSheetStyleRecord
{
};
