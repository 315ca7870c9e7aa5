#pragma once

#include "core/ProjectRecordBases.h"
#include "core/RecordAccessor.h"

class Story;

// A row of tblScriptVersion: the script of a scene card, whose text is the
// version's paragraphs. The card's script is its live version with
// ActiveFlag 1.
class ScriptVersion final : public ScriptVersionRecord
{
public:
    // The card's live active version, not left retained (the cache is as it
    // was before the call); nullptr when the card has none or the rows could
    // not be read (*ok then false).
    static std::shared_ptr<ScriptVersion> getActiveScriptVersionForSceneCardUUID(
        Story &story, const QString &sceneCardUUID, bool *ok = nullptr);
};
