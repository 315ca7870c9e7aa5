#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblThing, with the typed properties of its columns.
class Thing final : public ThingRecord
{
};
