#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblSceneCardCharacter, with the typed properties of its columns.
class SceneCardCharacter final : public SceneCardCharacterRecord
{
};
