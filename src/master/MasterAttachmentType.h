#pragma once

#include "master/MasterRecordBases.h"

// A row of tblMasterAttachmentType, with the typed properties of its columns.
class MasterAttachmentType final : public MasterAttachmentTypeRecord
{
};
