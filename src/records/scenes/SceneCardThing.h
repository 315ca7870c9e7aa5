#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblSceneCardThing, with the typed properties of its columns.
class SceneCardThing final : public SceneCardThingRecord
{
};
