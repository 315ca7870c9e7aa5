#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblBeatBoardSection, with the typed properties of its columns.
class BeatBoardSection final : public BeatBoardSectionRecord
{
};
