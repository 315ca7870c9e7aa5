#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblSceneCard, with the typed properties of its columns.
class SceneCard final : public SceneCardRecord
{
};
