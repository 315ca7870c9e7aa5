#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblBoardLabel, with the typed properties of its columns.
class BoardLabel final : public BoardLabelRecord
{
};
