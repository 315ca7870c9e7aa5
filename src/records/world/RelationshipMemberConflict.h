#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblRelationshipMemberConflict, with the typed properties of its columns.
class RelationshipMemberConflict final : public RelationshipMemberConflictRecord
{
};
