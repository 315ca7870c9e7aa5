#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblGenre, with the typed properties of its columns.
class Genre final : public GenreRecord
{
};
