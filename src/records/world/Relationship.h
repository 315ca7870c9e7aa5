#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblRelationship, with the typed properties of its columns.
class Relationship final : public RelationshipRecord
{
};
