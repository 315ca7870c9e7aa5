#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblBeatSheetReview, with the typed properties of its columns.
class BeatSheetReview final : public BeatSheetReviewRecord
{
};
