#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblWriter, with the typed properties of its columns.
class Writer final : public WriterRecord
{
};
