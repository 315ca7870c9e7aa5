#pragma once

#include "undo/UndoViewEffects.h"
#include "viewmodels/beats/EditStep.h"

#include <QString>
#include <QStringList>

#include <optional>

class ProjectSession;

// Carries out the answer to a confirmation, told apart by the alert's name:
// the deletion it confirms as one undo step. The views are told by the caller
// from what the answer reports.
namespace ConfirmationDispatcher {

// Whether answers to the alert are carried out here.
bool answers(const QString &alertName);

struct Result {
    EditOutcome outcome = EditOutcome::Unchanged;
    std::optional<FullViewKind> kind;   // the kind of object deleted
    QString uuid;                       // its key
    // The board cards that went with it; none when they could not be read,
    // and the boards are then loaded anew.
    std::optional<QStringList> boardEntityUUIDs;
};

// Carries out button (1 the first button) of the alert on the object that
// info names. Unchanged for the buttons that change nothing and for an alert
// answered elsewhere; Refused when the object is no longer live; Failed when
// the file took no write (nothing is left of the step).
Result answer(ProjectSession &session, const QString &alertName, int button, const QString &info);

// The questions about the board's own objects, from the trash and the
// holding-area items: "deleteBoardLabel", "deleteBoardSequence" (button 1
// puts its scene cards back on the board, 2 into the holding area),
// "deleteBoardSequenceFromBlotbox" (its cards stay in the holding area),
// "boardEntityToBlotbox" and "boardSequenceToBlotbox". Whether answers to the
// alert are carried out by answerBoardObject.
bool answersBoardObject(const QString &alertName);
// Carries out the button as one undo step; the window shows it. Outcomes as
// answer's; the cards freed from a sequence are in the file only, so the
// window loads its boards anew.
EditOutcome answerBoardObject(ProjectSession &session, const QString &alertName, int button,
                              const QString &info);

} // namespace ConfirmationDispatcher
