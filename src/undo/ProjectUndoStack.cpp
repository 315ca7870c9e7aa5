#include "ProjectUndoStack.h"

#include <QScopedValueRollback>
#include <QUndoCommand>

#include <utility>

// One registered edit. It is pushed after the edit was written, so the first
// redo that QUndoStack::push runs does nothing.
class ProjectUndoStack::Step final : public QUndoCommand
{
public:
    Step(ProjectUndoStack &owner, const QString &undoData, const QString &title)
        : QUndoCommand(title), m_owner(owner), m_undoData(undoData)
    {
    }

    void undo() override
    {
        if (std::exchange(m_skip, false))
            return;
        QString inverse = m_owner.replay(m_undoData, UndoReplay::Source::Undo);
        if (m_owner.m_replayFailed) {
            m_skip = true;          // the stack moves the step back at once
            return;
        }
        m_redoData = std::move(inverse);
        setObsolete(m_redoData.isEmpty());
    }

    void redo() override
    {
        if (std::exchange(m_pushed, false) || std::exchange(m_skip, false))
            return;
        QString inverse = m_owner.replay(m_redoData, UndoReplay::Source::Redo);
        if (m_owner.m_replayFailed) {
            m_skip = true;
            return;
        }
        m_undoData = std::move(inverse);
        setObsolete(m_undoData.isEmpty());
    }

    // Joins a text to the undo text of a step that is on top, not undone.
    bool joinUndoText(const QString &changeData, const QString &key)
    {
        if (!m_redoData.isEmpty() || !m_undoData.contains(key))
            return false;
        m_undoData += changeData;
        return true;
    }

private:
    ProjectUndoStack &m_owner;
    QString m_undoData;
    QString m_redoData;
    bool m_pushed = true;
    bool m_skip = false;        // a failed replay's step goes back without a replay
};

ProjectUndoStack::ProjectUndoStack(Story &project, Story &shown, UndoViewEffects &view)
    : m_project(project)
{
    setReplayTarget(shown, view);
}

ProjectUndoStack::ProjectUndoStack(Story &project)
    : m_project(project)
{
}

void ProjectUndoStack::setReplayTarget(Story &shown, UndoViewEffects &view)
{
    m_replay.emplace(m_project, shown, view);
}

ProjectUndoStack::~ProjectUndoStack() = default;

void ProjectUndoStack::registerUndoWithTitle(const QString &changeData, const QString &title)
{
    if (changeData.isEmpty())
        return;
    if (m_replaying) {
        m_joined += changeData;
        return;
    }
    auto *step = new Step(*this, changeData, title);
    m_stack.push(step);
    m_newest = step;
    m_stack.setClean();
}

bool ProjectUndoStack::joinNewestStep(const QString &changeData, const QString &key)
{
    if (changeData.isEmpty() || key.isEmpty())
        return false;
    if (m_replaying) {
        m_joined += changeData;
        return true;
    }
    const int count = m_stack.count();
    // The stack owns its steps: the one pushed last is trusted only while it is on top.
    if (!m_newest || count == 0 || m_stack.index() != count
        || m_stack.command(count - 1) != m_newest)
        return false;
    return m_newest->joinUndoText(changeData, key);
}

void ProjectUndoStack::registerRedoWithTitle(const QString &changeData, const QString &title)
{
    registerUndoWithTitle(changeData, title);
}

QString ProjectUndoStack::replay(const QString &changeData, UndoReplay::Source source)
{
    m_replaying = true;
    m_replayFailed = false;
    m_joined.clear();
    QString inverse = m_replay->processDataChange(changeData, source);
    m_replayFailed = m_replay->lastReplayFailed();
    inverse += m_joined;
    m_joined.clear();
    m_replaying = false;
    m_lastReplay = m_replayFailed ? QString() : inverse;
    return inverse;
}

bool ProjectUndoStack::undo()
{
    m_lastReplay.clear();
    if (!m_replay || !m_stack.canUndo())
        return true;
    const QScopedValueRollback stepping(m_stepping, true);
    m_stack.undo();
    if (!m_replayFailed)
        return true;
    m_stack.redo();     // nothing was written: the step stays to be undone
    return false;
}

bool ProjectUndoStack::redo()
{
    m_lastReplay.clear();
    if (!m_replay || !m_stack.canRedo())
        return true;
    const QScopedValueRollback stepping(m_stepping, true);
    m_stack.redo();
    if (!m_replayFailed)
        return true;
    m_stack.undo();
    return false;
}
