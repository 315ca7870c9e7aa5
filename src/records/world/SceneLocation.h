#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblSceneLocation, with the typed properties of its columns.
class SceneLocation final : public SceneLocationRecord
{
};
