#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblColorCode, with the typed properties of its columns.
class ColorCode final : public ColorCodeRecord
{
};
