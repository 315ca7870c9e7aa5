#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblBoardSequenceBoardSceneCard, with the typed properties of its columns.
class BoardSequenceBoardSceneCard final : public BoardSequenceBoardSceneCardRecord
{
};
