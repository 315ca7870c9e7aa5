#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblCharacter, with the typed properties of its columns.
class Character final : public CharacterRecord
{
};
