#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblCharacterType, with the typed properties of its columns.
class CharacterType final : public CharacterTypeRecord
{
};
