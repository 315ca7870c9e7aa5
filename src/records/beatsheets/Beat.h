#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblBeat, with the typed properties of its columns.
class Beat final : public BeatRecord
{
};
