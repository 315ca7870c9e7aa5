#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblBoardEntity, with the typed properties of its columns.
class BoardEntity final : public BoardEntityRecord
{
};
