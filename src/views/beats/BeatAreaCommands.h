#pragma once

#include "platform/MenuAnswers.h"
#include "viewmodels/common/Questions.h"

#include <QString>

#include <memory>
#include <optional>

class CommandHost;
class Logline;
class SectionHost;

// The commands of the beat area of a project window (the title and logline
// pane and the beat section): the beat sheets of a single story, the story
// groups and member stories of a series, and the shown story's loglines. The
// additions act at once; the copy and the deletions ask first, and answer
// carries them out. Each is one undo step of the widget-free commands in
// viewmodels/beats. Registers its menu rows with the window while it lives.
class BeatAreaCommands final
{
public:
    BeatAreaCommands(SectionHost &host, CommandHost &window);
    ~BeatAreaCommands();
    BeatAreaCommands(const BeatAreaCommands &) = delete;
    BeatAreaCommands &operator=(const BeatAreaCommands &) = delete;

    // A New Blank Beat Sheet entry: the style it names, or "" for the current
    // beat sheet's style; none (an entry outside the list, or naming a style
    // deleted since) adds nothing.
    void addBlankBeatSheet(const std::optional<QString> &style);
    void askCopyBeatSheet();
    void askDeleteBeatSheet();
    void askAddStoryGroup();
    void askAddStory();
    void askDeleteStoryGroup();
    // The user confirmed more stories for the group in the selector.
    void raiseStoryCount(const QString &storyGroupUUID, qint64 oldCount, qint64 newCount);
    // Carries out the answer (1 the first button) to a question of the
    // beat sheets, story groups and member stories.
    void answer(QuestionId id, int button, const QString &info);

    // Makes the logline the shown story's current one.
    void makeCurrentLogline(Logline *chosen);
    // Adds a logline of the kind (1 blank, 2 short form, 3 long form, 4 copy).
    void addLogline(int kind);
    // Asks whether to delete the shown story's current logline, and does on yes.
    void askDeleteCurrentLogline();

private:
    // The question of a story-group command, with the keys of the project's kind.
    void askStoryGroupQuestion(QuestionId id);
    // The shown story's remembered beat sheet is on show, with its boards.
    void showBeatSheetChange();
    // The selector, the group's list and the boards after a story-group change.
    void showStoryGroupChange(const QString &storyGroupUUID);
    void showStoryTab();
    void installMenuAnswers();

    SectionHost &m_host;
    CommandHost &m_window;
    MenuAnswers m_answers;
    std::shared_ptr<int> m_alive = std::make_shared<int>();    // for the answers that come later
};
