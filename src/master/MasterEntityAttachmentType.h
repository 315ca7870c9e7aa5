#pragma once

#include "master/MasterRecordBases.h"

// A row of tblMasterEntityAttachmentType, with the typed properties of its columns.
class MasterEntityAttachmentType final : public MasterEntityAttachmentTypeRecord
{
};
