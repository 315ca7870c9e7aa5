#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblBoardEntitySetup, with the typed properties of its columns.
class BoardEntitySetup final : public BoardEntitySetupRecord
{
};
