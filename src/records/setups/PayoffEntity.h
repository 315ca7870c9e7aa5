#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblPayoffEntity, with the typed properties of its columns.
class PayoffEntity final : public PayoffEntityRecord
{
};
