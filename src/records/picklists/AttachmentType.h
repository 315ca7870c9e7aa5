#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblAttachmentType, with the typed properties of its columns.
class AttachmentType final : public AttachmentTypeRecord
{
};
