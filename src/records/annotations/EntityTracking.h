#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblEntityTracking, with the typed properties of its columns.
class EntityTracking final : public EntityTrackingRecord
{
};
