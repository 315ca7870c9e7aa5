#pragma once

#include "master/MasterRecordBases.h"

// A row of tblMasterRelationshipMemberType, with the typed properties of its columns.
class MasterRelationshipMemberType final : public MasterRelationshipMemberTypeRecord
{
};
