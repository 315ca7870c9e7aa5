#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblAct, with the typed properties of its columns.
class Act final : public ActRecord
{
};
