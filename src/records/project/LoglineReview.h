#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblLoglineReview, with the typed properties of its columns.
class LoglineReview final : public LoglineReviewRecord
{
};
