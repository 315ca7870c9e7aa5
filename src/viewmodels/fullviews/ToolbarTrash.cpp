/*
 * Sorts toolbar drops and their answers to the code that handles them. A dropped string becomes a
 * question through ToolbarDrops, and the later answer is routed by questionAnswer(id), so both
 * halves depend on that one classification. Nothing is kept between the two calls: id and info
 * carry it all.
 */
#include "ToolbarTrash.h"

#include "core/Story.h"
#include "session/ProjectSession.h"
#include "viewmodels/fullviews/ConfirmationDispatcher.h"
#include "viewmodels/fullviews/ToolbarDrops.h"
#include "viewmodels/fullviews/TrashDrops.h"

namespace ToolbarTrash {

namespace {

// A row of a full view or a board card, answered as the full views' own trash
// answers it.
void answerTrashedRow(ProjectSession &session, QuestionId id, int button, const QString &info)
{
    // Id and info are enough, since TrashDrops::answer reads no other field.
    TrashDrops::Question question;
    question.id = id;
    question.info = info;
    TrashDrops::answer(session, question, button);
}

} // namespace

std::optional<AskedQuestion> questionFor(int target, const QString &dropped, Story &project,
                                         Story &shown)
{
    const std::optional<ToolbarDrops::Question> question = ToolbarDrops::questionFor(
        target, dropped, ToolbarDrops::StoryRecords(project), shown.storyFileType());
    // Stops an alert whose buttons would do nothing.
    if (!question || questionAnswer(question->id) == QuestionAnswer::None)
        return std::nullopt;
    return AskedQuestion{question->id, question->titleKey, question->message, question->info};
}

void answer(ProjectSession &session, QuestionId id, int button, const QString &info)
{
    switch (questionAnswer(id)) {
    case QuestionAnswer::Deletion:
        ConfirmationDispatcher::answer(session, id, button, info);
        return;
    case QuestionAnswer::BoardObject:
        ConfirmationDispatcher::answerBoardObject(session, id, button, info);
        return;
    case QuestionAnswer::TrashedRow:
        answerTrashedRow(session, id, button, info);
        return;
    // Selector questions do pass questionFor, but their answer changes nothing here.
    case QuestionAnswer::Selector:
    case QuestionAnswer::None:
        return;
    }
}

} // namespace ToolbarTrash
