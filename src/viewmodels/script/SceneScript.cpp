/*
 * Carries a scene card's script between its database records and the text model. Loading retains
 * the active version and its paragraphs, then fills the model from them. Saving asks the model for
 * a plan, applies it to the retained records within one undoable edit, and reports the new UUIDs
 * back to the model. The retained lists and the model's saved state are brought up to date only
 * after the commit, and m_readable blocks a save after a failed load.
 */
#include "viewmodels/script/SceneScript.h"

#include "core/RecordQueries.h"
#include "core/Story.h"
#include "platform/LogSink.h"
#include "platform/StringTable.h"
#include "records/scenes/ScriptVersion.h"
#include "records/scenes/ScriptVersionParagraph.h"
#include "session/UndoableEdit.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

SceneScript::SceneScript(ProjectSession &session, ScriptModel::Writing writing)
    : m_session(session), m_model(writing)
{
}

SceneScript::~SceneScript() = default;

QString SceneScript::scriptVersionUUID() const
{
    return m_version.empty() ? QString() : m_version.front()->scriptVersionUUID();
}

bool SceneScript::hasPendingChanges() const
{
    return m_readable && !m_sceneCardUUID.isEmpty() && m_model.isModified();
}

bool SceneScript::load(const QString &sceneCardUUID)
{
    // The old script is dropped and m_readable cleared before anything is read, so each early
    // return below leaves an empty model that cannot be saved over the card's rows.
    m_version.release();
    m_paragraphs.release();
    m_sceneCardUUID = sceneCardUUID;
    m_readable = false;
    m_model.load({});
    if (sceneCardUUID.isEmpty())
        return true;
    Story &project = m_session.project();
    bool ok = true;
    const std::shared_ptr<ScriptVersion> version =
        ScriptVersion::getActiveScriptVersionForSceneCardUUID(project, sceneCardUUID, &ok);
    // ok tells a failed read from a card that simply has no version yet; the latter loads as an
    // empty script.
    if (!ok)
        return false;
    if (version) {
        using C = ScriptVersion::Col;
        // A version that was found but cannot be retained counts as a failed read. Going on with
        // an empty m_version would make the next save insert a second active version.
        if (!RecordQueries::retainLiveWhere<ScriptVersion>(project, m_version, {C::Key},
                                                           {version->scriptVersionUUID()})
            || m_version.empty())
            return false;
        if (!ScriptVersionParagraph::retainScriptVersionParagraphsForScriptVersionUUIDIntoItems(
                project, version->scriptVersionUUID(), m_paragraphs))
            return false;
    }
    std::vector<ScriptModel::Stored> stored;
    stored.reserve(m_paragraphs.size());
    for (const std::shared_ptr<ScriptVersionParagraph> &paragraph : m_paragraphs)
        stored.push_back({int(paragraph->paragraphStyle()), paragraph->paragraphText(),
                          paragraph->scriptVersionParagraphUUID()});
    m_model.load(stored);
    m_readable = true;
    return true;
}

bool SceneScript::save()
{
    if (!hasPendingChanges())
        return true;
    Story &project = m_session.project();
    const ScriptModel::SavePlan plan = m_model.savePlan();
    // Maps the UUIDs in the plan back to the retained records, so that existing rows are changed
    // rather than inserted again.
    QHash<QString, std::shared_ptr<ScriptVersionParagraph>> byUUID;
    for (const std::shared_ptr<ScriptVersionParagraph> &paragraph : m_paragraphs)
        byUUID.insert(paragraph->scriptVersionParagraphUUID(), paragraph);

    // Each return before commit() leaves the edit uncommitted and the model still modified, so a
    // later save makes a new plan from the same text.
    UndoableEdit edit(m_session, localizedString(u"CHANGESCRIPT"_s));
    if (!edit.isActive())
        return false;
    std::shared_ptr<ScriptVersion> newVersion;
    // The first save of a card without a version creates it here, inside the same edit, so one
    // undo takes back the version together with its lines.
    if (m_version.empty()) {
        newVersion = std::make_shared<ScriptVersion>();
        newVersion->setSceneCardUUID(m_sceneCardUUID);
        newVersion->setActiveFlag(1);
        newVersion->setTitle(localizedString(u"INITIALSCRIPTVERSION"_s));
        newVersion->setXMLString(QString());
        if (!newVersion->insertIntoDatabase(project, true, edit.context()))
            return false;
    }
    // A new version is not in m_version until the commit has succeeded, so its UUID comes from the
    // record itself.
    const QString versionUUID =
        newVersion ? newVersion->scriptVersionUUID() : m_version.front()->scriptVersionUUID();

    std::vector<std::shared_ptr<ScriptVersionParagraph>> removed;
    for (const QString &uuid : plan.removed) {
        const std::shared_ptr<ScriptVersionParagraph> paragraph = byUUID.value(uuid);
        if (!paragraph)
            continue;
        if (!paragraph->deleteFromDatabaseWithGroupUUID(QString(), edit.context()))
            return false;
        removed.push_back(paragraph);
    }
    std::vector<std::shared_ptr<ScriptVersionParagraph>> inserted;
    QStringList newUUIDs;
    for (const ScriptModel::SavePlan::Line &line : plan.lines) {
        // A line typed since the last save has an empty UUID, finds no record and is inserted.
        std::shared_ptr<ScriptVersionParagraph> paragraph = byUUID.value(line.uuid);
        const bool isNew = !paragraph;
        if (isNew) {
            paragraph = std::make_shared<ScriptVersionParagraph>();
            paragraph->setScriptVersionUUID(versionUUID);
        }
        paragraph->setParagraphStyle(line.code);
        paragraph->setParagraphText(line.text);
        // Set for kept lines too, since a line inserted or removed above shifts the number of all
        // that follow.
        paragraph->setSortOrder(line.sortOrder);
        if (isNew) {
            if (!paragraph->insertIntoDatabase(project, true, edit.context()))
                return false;
            inserted.push_back(paragraph);
            // Collected in line order, the order in which the model hands them out to its lines
            // without a UUID.
            newUUIDs << paragraph->scriptVersionParagraphUUID();
        } else if (!paragraph->save(edit.context())) {
            return false;
        }
    }
    if (!edit.commit()) {
        logLine("Error: %s", "the scene's script was not stored");
        return false;
    }
    if (newVersion)
        records<ScriptVersion>(project).addToCache(newVersion, m_version);
    for (const std::shared_ptr<ScriptVersionParagraph> &paragraph : inserted)
        records<ScriptVersionParagraph>(project).addToCache(paragraph, m_paragraphs);
    // Deleted records are recognised by pointer: removed holds the same objects as the retained
    // list.
    m_paragraphs.releaseIf(
        [&removed](const std::shared_ptr<ScriptVersionParagraph> &paragraph) {
            return std::find(removed.begin(), removed.end(), paragraph) != removed.end();
        },
        true);
    // Has to receive the plan that was just written, because it matches lines and UUIDs by
    // position.
    m_model.saved(plan, newUUIDs);
    return true;
}
