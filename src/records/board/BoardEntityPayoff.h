#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblBoardEntityPayoff, with the typed properties of its columns.
class BoardEntityPayoff final : public BoardEntityPayoffRecord
{
};
