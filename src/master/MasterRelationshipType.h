#pragma once

#include "master/MasterRecordBases.h"

// A row of tblMasterRelationshipType, with the typed properties of its columns.
class MasterRelationshipType final : public MasterRelationshipTypeRecord
{
};
