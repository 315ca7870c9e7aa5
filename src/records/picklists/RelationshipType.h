#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblRelationshipType, with the typed properties of its columns.
class RelationshipType final : public RelationshipTypeRecord
{
};
