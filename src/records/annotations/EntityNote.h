#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblEntityNote, with the typed properties of its columns.
class EntityNote final : public EntityNoteRecord
{
};
