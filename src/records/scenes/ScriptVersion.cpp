#include "ScriptVersion.h"
#include "ScriptVersionParagraph.h"

#include "records/RecordQueries.h"

std::shared_ptr<ScriptVersion> ScriptVersion::getActiveScriptVersionForSceneCardUUID(
    Story &story, const QString &sceneCardUUID)
{
    auto versions = records<ScriptVersion>(story);
    RecordList<ScriptVersion> items;
    versions.retainFromQuery(items,
                             QStringLiteral("SELECT ScriptVersionUUID FROM tblScriptVersion "
                                            "WHERE SceneCardUUID = ? AND ActiveFlag = 1 "
                                            "AND DeletedFlag = 0"),
                             {sceneCardUUID});
    const std::shared_ptr<ScriptVersion> version = items.empty() ? nullptr : items.front();
    versions.release(items, false);
    return version;
}

void ScriptVersionParagraph::retainScriptVersionParagraphsForScriptVersionUUIDIntoItems(
    Story &story, const QString &scriptVersionUUID, RecordList<ScriptVersionParagraph> &items)
{
    RecordQueries::retainWhere(story, items, QStringLiteral("ScriptVersionUUID"), scriptVersionUUID,
                               true);
}
