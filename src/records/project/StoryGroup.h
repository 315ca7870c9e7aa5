#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblStoryGroup, with the typed properties of its columns.
class StoryGroup final : public StoryGroupRecord
{
};
