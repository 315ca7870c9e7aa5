#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblPayoff, with the typed properties of its columns.
class Payoff final : public PayoffRecord
{
};
