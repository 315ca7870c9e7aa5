#pragma once

#include "viewmodels/common/EditStep.h"

#include <QString>
#include <QStringList>

class ProjectSession;

// What the scene window's add, trash and slider do to the project, widget-free.
namespace SceneWindowEdits {

// The question before the scene shown goes: "AREYOUSUREYOUWANTTODELETE" and
// the heading, or "THISSCENE" glued on for a scene without one; in a sequence's
// window "SCENECARDREMOVEFROMSEQUENCE", since the scene only leaves the sequence.
QString deleteMessage(const QString &heading, bool inSequence);

// Deletes the placement's scene card with its cards and links ("DELETEOBJECT").
// Refused for a placement that is not live, or not a scene's.
EditOutcome deleteScene(ProjectSession &session, const QString &boardEntityUUID);

// Takes the placement out of the sequence ("DELETEOBJECT"): its card goes back
// onto the board and its link is deleted, never the scene. Refused when the
// sequence holds no live link of it.
EditOutcome removeFromSequence(ProjectSession &session, const QString &boardSequenceUUID,
                               const QString &boardEntityUUID);

// The sequence's placements in their new order after the dragged one was
// dropped on the target: directly after it when the dragged one stood before
// it, else directly before. The order as it was for a placement not listed
// or dropped on itself.
QStringList reordered(const QStringList &order, const QString &dragged, const QString &target);

// Moves the dragged placement next to the target as reordered() does, and
// numbers the sequence's links from 1 in the new order, as one step
// ("REARRANGESCENESINSEQUENCE"). Unchanged when every order stays as it was.
EditOutcome moveInSequence(ProjectSession &session, const QString &boardSequenceUUID,
                           const QString &dragged, const QString &target);

} // namespace SceneWindowEdits
