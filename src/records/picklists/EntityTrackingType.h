#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblEntityTrackingType, with the typed properties of its columns.
class EntityTrackingType final : public EntityTrackingTypeRecord
{
};
