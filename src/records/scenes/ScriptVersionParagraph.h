#pragma once

#include "core/ProjectRecordBases.h"
#include "core/RecordAccessor.h"

class Story;

// A row of tblScriptVersionParagraph: one styled paragraph of a script
// version, at its place (SortOrder, from 1) in the script.
class ScriptVersionParagraph final : public ScriptVersionParagraphRecord
{
public:
    // Appends the version's live paragraphs not yet in items, by ascending
    // SortOrder (ties by key); false when the rows could not be read.
    static bool retainScriptVersionParagraphsForScriptVersionUUIDIntoItems(
        Story &story, const QString &scriptVersionUUID, RecordList<ScriptVersionParagraph> &items);
};
