#pragma once

#include "viewmodels/editors/PopupPlacement.h"

#include <QString>

#include <optional>

class ProjectSession;
class Story;

// What every popup editor's model holds: the session, the story the window
// shows, the UUID of the record edited and whether that record is new, and
// the popup's placement, kept in the shown story's row.
class PopupEditing
{
public:
    bool isNew() const { return m_isNew; }

    // The placement of this editor's kind.
    const PopupPlacement::Kind &placementKind() const { return m_placement; }
    // The stored placement text of the shown story; nothing without a row.
    std::optional<QString> storedPlacement() const;
    // Writes the placement without undo, sharing or log; a story without the
    // row keeps none.
    bool storePlacement(const PopupPlacement::Fractions &fractions);

protected:
    // placement is one of the kinds PopupPlacement keeps for the program's life.
    PopupEditing(ProjectSession &session, Story &shown, const QString &uuid, bool isNew,
                 const PopupPlacement::Kind &placement);
    ~PopupEditing() = default;

    ProjectSession &m_session;
    Story &m_shown;
    QString m_uuid;
    bool m_isNew;

private:
    const PopupPlacement::Kind &m_placement;
};
