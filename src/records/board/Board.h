#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblBoard, with the typed properties of its columns.
class Board final : public BoardRecord
{
};
