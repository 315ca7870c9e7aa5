#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblEntityFact, with the typed properties of its columns.
class EntityFact final : public EntityFactRecord
{
};
