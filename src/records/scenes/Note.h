#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblNote, with the typed properties of its columns.
class Note final : public NoteRecord
{
};
