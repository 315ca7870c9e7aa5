#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblEntityAttachmentType, with the typed properties of its columns.
class EntityAttachmentType final : public EntityAttachmentTypeRecord
{
};
