#pragma once

#include "viewmodels/common/Questions.h"

#include <QObject>
#include <QString>

#include <functional>

class BeatAreaCommands;
class ProjectSession;
class Story;
class QWidget;

// The questions of one project window: what the sections' commands and the
// toolbar's trash and holding-area drops ask, and where each answer goes
// (the beat area's commands, or the trash and holding-area moves).
class WindowQuestions final : public QObject
{
    Q_OBJECT

public:
    using Answered = std::function<void(int button)>;
    struct Hooks {
        std::function<ProjectSession *()> session;      // none without a project
        std::function<Story *()> project;
        std::function<Story *()> shown;
        std::function<BeatAreaCommands *()> beatArea;
        // A question with No (1) and Yes (2).
        std::function<void(const QString &title, const QString &message, Answered answered)> askNoOrYes;
    };
    explicit WindowQuestions(Hooks hooks);

    // A string dropped on the trash (target 1) or the holding-area item (2):
    // the question it asks.
    void dropped(int target, const QString &dropped);
    void ask(const AskedQuestion &question);
    // Carries out the answer (1 the first button) to a question of the window;
    // the rows it writes reach every window on the project.
    void answered(QuestionId id, int button, const QString &info);

private:
    Hooks m_hooks;
};
