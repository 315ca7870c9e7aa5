#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblSequenceType, with the typed properties of its columns.
class SequenceType final : public SequenceTypeRecord
{
};
