#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblRelationshipMemberType, with the typed properties of its columns.
class RelationshipMemberType final : public RelationshipMemberTypeRecord
{
};
