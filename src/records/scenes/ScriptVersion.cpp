/*
 * Finds the active script version of a scene card and lists the paragraphs of a version, both as
 * filtered reads through RecordQueries that count live rows only.
 */
#include "ScriptVersion.h"
#include "ScriptVersionParagraph.h"

#include "core/RecordQueries.h"
#include "core/Story.h"

std::shared_ptr<ScriptVersion> ScriptVersion::getActiveScriptVersionForSceneCardUUID(
    Story &story, const QString &sceneCardUUID, bool *ok)
{
    return RecordQueries::firstLiveWhere<ScriptVersion>(
        story, {Col::SceneCardUUID, Col::ActiveFlag}, {sceneCardUUID, qint64(1)}, ok);
}

bool ScriptVersionParagraph::retainScriptVersionParagraphsForScriptVersionUUIDIntoItems(
    Story &story, const QString &scriptVersionUUID, RecordList<ScriptVersionParagraph> &items)
{
    // Col::SortOrder is the ordering column: the paragraphs' place in the script depends on it.
    return RecordQueries::retainWhere<ScriptVersionParagraph>(
        story, items, Col::ScriptVersionUUID, scriptVersionUUID, Col::SortOrder);
}
