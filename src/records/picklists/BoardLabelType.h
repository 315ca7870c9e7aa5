#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblBoardLabelType, with the typed properties of its columns.
class BoardLabelType final : public BoardLabelTypeRecord
{
};
