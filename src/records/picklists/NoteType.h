#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblNoteType, with the typed properties of its columns.
class NoteType final : public NoteTypeRecord
{
};
