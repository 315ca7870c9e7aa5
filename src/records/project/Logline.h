#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblLogline, with the typed properties of its columns.
class Logline final : public LoglineRecord
{
};
