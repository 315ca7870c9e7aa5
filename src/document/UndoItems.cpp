/*
 * Answers Edit > Undo and Redo for one window. Validation goes through canReplay() and the command
 * through replay(), and both look the session up afresh through the hooks. refresh() writes titles
 * and states to the shared menu actions, and it runs on validation as well as after a replay.
 */
#include "document/UndoItems.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "platform/StringTable.h"
#include "session/ProjectSession.h"
#include "views/fullviews/FullViewWindows.h"

#include <QAction>

UndoItems::UndoItems(Hooks hooks) : m_hooks(std::move(hooks))
{
    m_answers.add(
        MenuItem::mnuEUndo, [this] { return canReplay(Direction::Undo); },
        [this](QAction *) { replay(Direction::Undo); });
    m_answers.add(
        MenuItem::mnuERedo, [this] { return canReplay(Direction::Redo); },
        [this](QAction *) { replay(Direction::Redo); });
}

// Without a session the items fall back to their plain titles and are disabled. An action the
// registry does not have is skipped.
void UndoItems::refresh()
{
    ProjectSession *session = m_hooks.session();
    MenuRegistry &menus = AppDelegate::shared()->menus();
    const auto title = [](MenuItem item) {
        return localizedString(QLatin1String(MenuItems::titleKey(item)));
    };
    if (QAction *undo = menus.action(MenuItem::mnuEUndo)) {
        undo->setText(session ? session->undoMenuTitle() : title(MenuItem::mnuEUndo));
        undo->setEnabled(session && session->canUndo());
    }
    if (QAction *redo = menus.action(MenuItem::mnuERedo)) {
        redo->setText(session ? session->redoMenuTitle() : title(MenuItem::mnuERedo));
        redo->setEnabled(session && session->canRedo());
    }
}

bool UndoItems::canReplay(Direction direction)
{
    refresh();
    ProjectSession *session = m_hooks.session();
    if (!session || !m_hooks.effects() || m_hooks.syncRuns())
        return false;
    // Typing pending in a full view is stored as a step before the undo.
    FullViewWindows *fullViews = m_hooks.fullViews();
    // Pending typing is not on the undo stack yet, so canUndo() could say no although there is
    // something to undo. The answer therefore depends on whether the session is in the middle of
    // an edit.
    if (direction == Direction::Undo && fullViews && fullViews->hasPendingEdits())
        return !session->isEditing();
    return direction == Direction::Undo ? session->canUndo() : session->canRedo();
}

// The conditions are tested again here, as a run may have begun since the item was validated.
void UndoItems::replay(Direction direction)
{
    ProjectSession *session = m_hooks.session();
    WindowEffects *effects = m_hooks.effects();
    // An undo during a publish or download would write over what the run sends or applies.
    if (!session || !effects || m_hooks.syncRuns())
        return;
    if (FullViewWindows *fullViews = m_hooks.fullViews())
        fullViews->storePendingEdits();     // typing not stored yet is undone as a step of its own
    const bool stored = direction == Direction::Undo ? session->undo(*effects) : session->redo(*effects);
    // The titles are refreshed before a failed save is reported, so the menu is up to date in
    // either case.
    refresh();
    if (!stored)
        m_hooks.reportFailedSave();
}
