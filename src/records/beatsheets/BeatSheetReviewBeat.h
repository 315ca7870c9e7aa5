#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblBeatSheetReviewBeat, with the typed properties of its columns.
class BeatSheetReviewBeat final : public BeatSheetReviewBeatRecord
{
};
