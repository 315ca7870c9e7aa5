#pragma once

#include "core/WindowKinds.h"
#include "viewmodels/common/EditStep.h"
#include "viewmodels/common/Questions.h"

#include <QString>
#include <QStringList>

#include <optional>

class ProjectSession;

// Carries out the answer to a question of the Deletion and BoardObject
// answers (questions.def): the deletion or move it confirms as one undo step.
// The rows it writes reach every window of the project by themselves.
namespace ConfirmationDispatcher {

struct Result {
    EditOutcome outcome = EditOutcome::Unchanged;
    std::optional<FullViewKind> kind;   // the kind of object deleted
    QString uuid;                       // its key
    // The board cards that went with it; none when they could not be read,
    // and the boards are then loaded anew.
    std::optional<QStringList> boardEntityUUIDs;
};

// Carries out button (1 the first button) of the question on the object that
// info names. Unchanged for the buttons that change nothing and for a question
// answered elsewhere; Refused when the object is no longer live; Failed when
// the file took no write (nothing is left of the step).
Result answer(ProjectSession &session, QuestionId id, int button, const QString &info);

// The questions about the board's own objects, from the trash and the
// holding-area items: deleteBoardLabel, deleteBoardSequence (button 1 puts
// its scene cards back on the board, 2 into the holding area),
// deleteBoardSequenceFromBlotbox (its cards stay in the holding area),
// boardEntityToBlotbox and boardSequenceToBlotbox. Carries out the button as
// one undo step. Outcomes as answer's.
EditOutcome answerBoardObject(ProjectSession &session, QuestionId id, int button,
                              const QString &info);

} // namespace ConfirmationDispatcher
