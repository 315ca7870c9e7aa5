#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblBoardFilterEntity, with the typed properties of its columns.
class BoardFilterEntity final : public BoardFilterEntityRecord
{
};
