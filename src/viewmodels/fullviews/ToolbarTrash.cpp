#include "ToolbarTrash.h"

#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "records/annotations/EntityAttachment.h"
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
    // The attachment itself goes with the link's Delete answer.
    QString attachment;
    if (id == QuestionId::deleteEntityAttachment && button == 2) {
        if (const auto link = records<EntityAttachment>(session.project()).getForUUID(info))
            attachment = link->attachmentUUID();
    }
    TrashDrops::Question question;
    question.id = id;
    question.info = info;
    if (TrashDrops::answer(session, question, button) != EditOutcome::Changed)
        return;
    // An open attachment editor closes on this event.
    if (!attachment.isEmpty())
        session.post<SessionEvent::attachmentDeleted>({attachment});
}

} // namespace

std::optional<AskedQuestion> questionFor(int target, const QString &dropped, Story &project,
                                         Story &shown)
{
    const std::optional<ToolbarDrops::Question> question = ToolbarDrops::questionFor(
        target, dropped, ToolbarDrops::StoryRecords(project), shown.storyFileType());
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
    case QuestionAnswer::Selector:
    case QuestionAnswer::None:
        return;
    }
}

} // namespace ToolbarTrash
