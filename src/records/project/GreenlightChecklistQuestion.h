#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblGreenlightChecklistQuestion, with the typed properties of its columns.
class GreenlightChecklistQuestion final : public GreenlightChecklistQuestionRecord
{
};
