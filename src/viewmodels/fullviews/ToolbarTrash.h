#pragma once

#include "viewmodels/common/Questions.h"

#include <QString>

#include <optional>

class ProjectSession;
class Story;

// The project window's trash and holding-area toolbar items: the question a
// dropped object string asks, and the answers to the questions of the
// deletions, the board's own objects and the trashed rows (questions.def),
// each one undo step whose rows reach every window of the project by
// themselves. No widgets.
namespace ToolbarTrash {

// The question of a string dropped on the trash (target 1) or the
// holding-area item (2) of a window showing shown; none for a drop that is
// not taken, and for a question whose answer is carried out nowhere.
std::optional<AskedQuestion> questionFor(int target, const QString &dropped, Story &project,
                                         Story &shown);

// Carries out the answer (1 the first button) to a question of the
// Deletion, BoardObject or TrashedRow answers; another question changes nothing.
void answer(ProjectSession &session, QuestionId id, int button, const QString &info);

} // namespace ToolbarTrash
