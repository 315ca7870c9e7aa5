#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblSceneCardRelationship, with the typed properties of its columns.
class SceneCardRelationship final : public SceneCardRelationshipRecord
{
};
