#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblBoardSequence, with the typed properties of its columns.
class BoardSequence final : public BoardSequenceRecord
{
};
