#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblEntityAttachment, with the typed properties of its columns.
class EntityAttachment final : public EntityAttachmentRecord
{
};
