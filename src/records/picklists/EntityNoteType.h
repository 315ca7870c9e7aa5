#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblEntityNoteType, with the typed properties of its columns.
class EntityNoteType final : public EntityNoteTypeRecord
{
};
