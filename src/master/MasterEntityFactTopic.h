#pragma once

#include "master/MasterRecordBases.h"

// A row of tblMasterEntityFactTopic, with the typed properties of its columns.
class MasterEntityFactTopic final : public MasterEntityFactTopicRecord
{
};
