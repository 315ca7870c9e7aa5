#pragma once

#include "platform/MenuAnswers.h"

#include <functional>

class FullViewWindows;
class ProjectSession;
class WindowEffects;

// Edit > Undo and Redo of one project window: titled and enabled from its
// project's undo stack, replaying one step in the window. Typing not stored
// yet in a full view is stored as a step of its own first; nothing is undone
// or redone while a publish or download run goes on.
class UndoItems final
{
public:
    struct Hooks {
        std::function<ProjectSession *()> session;  // none without a project
        std::function<WindowEffects *()> effects;   // none until laid out
        std::function<FullViewWindows *()> fullViews;
        std::function<bool()> syncRuns;
        std::function<void()> reportFailedSave;
    };
    explicit UndoItems(Hooks hooks);

    // Brings the items' titles and states to the window's project.
    void refresh();
    const MenuAnswers &answers() const { return m_answers; }

private:
    enum class Direction { Undo, Redo };
    bool canReplay(Direction direction);
    void replay(Direction direction);

    Hooks m_hooks;
    MenuAnswers m_answers;
};
