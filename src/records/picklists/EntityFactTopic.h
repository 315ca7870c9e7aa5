#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblEntityFactTopic, with the typed properties of its columns.
class EntityFactTopic final : public EntityFactTopicRecord
{
};
