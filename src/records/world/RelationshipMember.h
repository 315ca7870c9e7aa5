#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblRelationshipMember, with the typed properties of its columns.
class RelationshipMember final : public RelationshipMemberRecord
{
};
