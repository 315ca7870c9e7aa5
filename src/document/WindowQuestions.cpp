/*
 * Turns toolbar drops and the commands' questions into dialogs and routes the answers. A drop is
 * first matched to a question and passed to ask, which shows it through the window's own No/Yes
 * hook when it has fewer than three buttons, else as a modal alert. Both ways end in answered,
 * with the buttons numbered in the question's own order.
 */
#include "document/WindowQuestions.h"

#include "app/AppDelegate.h"
#include "controls/AlertViewController.h"
#include "platform/StringTable.h"
#include "viewmodels/fullviews/ToolbarTrash.h"
#include "views/beats/BeatAreaCommands.h"

#include <QPointer>

WindowQuestions::WindowQuestions(Hooks hooks) : m_hooks(std::move(hooks)) {}

void WindowQuestions::dropped(int target, const QString &dropped)
{
    Story *project = m_hooks.project();
    Story *shown = m_hooks.shown();
    if (!m_hooks.session() || !project || !shown)
        return;
    if (const std::optional<AskedQuestion> question =
            ToolbarTrash::questionFor(target, dropped, *project, *shown))
        ask(*question);
}

void WindowQuestions::ask(const AskedQuestion &question)
{
    // The guard and the copies of id and info let the callback outlive both this object and the
    // question passed in.
    const QPointer<WindowQuestions> guard(this);
    const QString title = localizedString(question.titleKey);
    const QStringList buttonKeys = questionButtonKeys(question.id);
    const auto answer = [guard, id = question.id, info = question.info](int button) {
        // It answers after the window may have gone.
        if (guard)
            guard->answered(id, button, info);
    };
    if (buttonKeys.size() < 3) {
        // The window's question's buttons are No (1) and Yes (2); the row's
        // own are Yes (1) and No (2).
        m_hooks.askNoOrYes(title, question.message,
                           [answer](int button) { answer(button == 2 ? 1 : 2); });
        return;
    }
    auto *alert = new AlertViewController(questionName(question.id), title, question.message,
                                          localizedString(buttonKeys[0]),
                                          localizedString(buttonKeys[1]),
                                          localizedString(buttonKeys[2]), 1, 0);
    AppDelegate::showModalAlert(alert, answer);
}

void WindowQuestions::answered(QuestionId id, int button, const QString &info)
{
    // The session is asked for again, since the project may have closed while the question was
    // open; the answer is then dropped.
    ProjectSession *session = m_hooks.session();
    if (!session)
        return;
    if (questionAnswer(id) == QuestionAnswer::Selector) {
        // Without a beat area the answer is dropped too and does not fall through to the trash.
        if (BeatAreaCommands *beatArea = m_hooks.beatArea())
            beatArea->answer(id, button, info);
        return;
    }
    ToolbarTrash::answer(*session, id, button, info);
}
