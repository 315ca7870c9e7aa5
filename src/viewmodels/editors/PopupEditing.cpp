/*
 * Ties a popup editor to its stored placement: reading and writing both go to the session's
 * project under the shown story's UUID, so each story opens the popup at a place of its own.
 */
#include "viewmodels/editors/PopupEditing.h"

#include "core/Story.h"
#include "session/ProjectSession.h"

PopupEditing::PopupEditing(ProjectSession &session, Story &shown, const QString &uuid, bool isNew,
                           const PopupPlacement::Kind &placement)
    : m_session(session), m_shown(shown), m_uuid(uuid), m_isNew(isNew), m_placement(placement)
{
}

std::optional<QString> PopupEditing::storedPlacement() const
{
    return PopupPlacement::storedText(m_session.project(), m_placement, m_shown.storyUUID());
}

bool PopupEditing::storePlacement(const PopupPlacement::Fractions &fractions)
{
    return PopupPlacement::store(m_session.project(), m_placement, m_shown.storyUUID(), fractions);
}
