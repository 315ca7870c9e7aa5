#pragma once

#include "core/RecordAccessor.h"
#include "viewmodels/script/ScriptModel.h"

#include <QString>

class ProjectSession;
class ScriptVersion;
class ScriptVersionParagraph;

// The script of the scene card shown in a full scene view, over the project:
// the card's active script version and its live paragraphs, held for as long
// as the card is shown, and the model the editor types into.
//
// Loading writes nothing: a card without a version gets one at its first
// save. Each save of a changed script is one undo step ("CHANGESCRIPT") that
// writes every record change of the script together: the rows of removed
// lines deleted, the changed rows saved and the new lines inserted, with
// SortOrder 1..n in text order.
class SceneScript
{
public:
    SceneScript(ProjectSession &session, ScriptModel::Writing writing);
    ~SceneScript();

    // Shows the card's script (the empty UUID shows an empty script bound to
    // no card). False when its rows could not be read: the model is then
    // empty and the card's script is not written over by a later save.
    bool load(const QString &sceneCardUUID);
    // Reads the shown card's script again (after an undo or redo changed it).
    bool reload() { return load(m_sceneCardUUID); }
    QString sceneCardUUID() const { return m_sceneCardUUID; }
    QString scriptVersionUUID() const;

    ScriptModel &model() { return m_model; }
    const ScriptModel &model() const { return m_model; }
    // Whether the model holds typing not stored yet.
    bool hasPendingChanges() const;

    // Stores a changed script as one undo step. True when there was nothing
    // to store or it was stored; false when the file took no write (rolled
    // back, the typing kept for the next save).
    bool save();

private:
    ProjectSession &m_session;
    ScriptModel m_model;
    QString m_sceneCardUUID;
    RecordList<ScriptVersion> m_version;
    RecordList<ScriptVersionParagraph> m_paragraphs;
    bool m_readable = false;
};
