#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblAttachment, with the typed properties of its columns.
class Attachment final : public AttachmentRecord
{
};
