#pragma once

#include "master/MasterRecordBases.h"

// A row of tblMasterEntityTrackingType, with the typed properties of its columns.
class MasterEntityTrackingType final : public MasterEntityTrackingTypeRecord
{
};
