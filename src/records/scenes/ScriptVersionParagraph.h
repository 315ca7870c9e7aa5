#pragma once

#include "core/ProjectRecordBases.h"

// A row of tblScriptVersionParagraph, with the typed properties of its columns.
class ScriptVersionParagraph final : public ScriptVersionParagraphRecord
{
};
