#include "ProjectSession.h"

#include "core/Story.h"
#include "platform/MenuItem.h"
#include "platform/StringTable.h"
#include "session/WindowEffects.h"

#include <QPointer>

ProjectSession::ProjectSession(Story &project, QObject *parent)
    : QObject(parent), m_project(project), m_undo(project)
{
    // QUndoStack sends several signals for one push, undo or redo, each after
    // the whole change: the views hear of it once.
    QUndoStack &stack = m_undo.stack();
    m_stackState = stackState();
    connect(&stack, &QUndoStack::indexChanged, this, &ProjectSession::stackChanged);
    connect(&stack, &QUndoStack::canUndoChanged, this, &ProjectSession::stackChanged);
    connect(&stack, &QUndoStack::canRedoChanged, this, &ProjectSession::stackChanged);

    // The change log's notifications are this project's, not the application's.
    const QPointer<ProjectSession> session(this);
    m_project.setChangeNotificationSink([session](const QString &name) {
        if (session)
            session->postNotification(name, QString());
    });
}

ProjectSession::~ProjectSession()
{
    m_project.setChangeNotificationSink({});
}

void ProjectSession::setCollaboration(bool collaborating, const QString &dividerCode)
{
    m_collaborating = collaborating;
    m_divider = dividerCode;
}

bool ProjectSession::postNotification(const QString &name, const QString &object)
{
    const std::optional<SessionEvent> event = SessionEvents::eventForNotification(name);
    if (!event)
        return false;
    postEvent(*event, object);
    return true;
}

bool ProjectSession::canUndo() const
{
    return !m_openEdit && !editsRefused() && m_undo.canUndo();
}

bool ProjectSession::canRedo() const
{
    return !m_openEdit && !editsRefused() && m_undo.canRedo();
}

namespace {

QString menuTitle(const QString &word, const QString &actionName)
{
    return actionName.isEmpty() ? word : word + u' ' + actionName;
}

} // namespace

QString ProjectSession::undoMenuTitle() const
{
    return menuTitle(localizedString(QLatin1String(MenuItems::titleKey(MenuItem::mnuEUndo))), m_undo.undoText());
}

QString ProjectSession::redoMenuTitle() const
{
    return menuTitle(localizedString(QLatin1String(MenuItems::titleKey(MenuItem::mnuERedo))), m_undo.redoText());
}

ProjectSession::StackState ProjectSession::stackState()
{
    const QUndoStack &stack = m_undo.stack();
    const int index = stack.index();
    return {index, stack.count(), stack.canUndo(), stack.canRedo(),
            index > 0 ? stack.command(index - 1) : nullptr};
}

void ProjectSession::stackChanged()
{
    const StackState now = stackState();
    if (now == m_stackState)
        return;
    m_stackState = now;
    emit undoStateChanged();
}

bool ProjectSession::undo(WindowEffects &window)
{
    return replay(window, Direction::Undo);
}

bool ProjectSession::redo(WindowEffects &window)
{
    return replay(window, Direction::Redo);
}

void ProjectSession::refuseEdits(const QString &reason)
{
    if (reason == m_editsRefused)
        return;
    // The windows hear of a refusal while edits are still taken, so that each can store what
    // its editors hold first; of its end once edits are taken again.
    if (editsRefused())
        m_editsRefused = reason;
    emit editsRefusedChanged(reason);
    m_editsRefused = reason;
}

bool ProjectSession::replay(WindowEffects &window, Direction direction)
{
    if (m_openEdit || m_undo.isReplaying())
        return true;    // a replay inside an edit would undo what the edit builds on
    if (editsRefused())
        return true;    // the step stays where it is until the sync run ends
    const qsizetype mark = holdEvents();
    Q_UNUSED(mark);
    m_undo.setReplayTarget(window.shownStory(), window);
    // What the window does once the views have taken the rows and events (a
    // full view made the active window again) waits for them.
    const QPointer<WindowEffects> target(&window);
    window.holdUntilTheRowsAreShown();
    const bool stored = direction == Direction::Undo ? m_undo.undo() : m_undo.redo();
    const QPointer<ProjectSession> alive(this);
    changesWritten(m_undo.lastReplayText(), RecordChanges::Source::Replay);
    if (alive) {
        // The replay's events go out after its writes, to every window of the project.
        releaseEvents();
    }
    if (target)
        target->rowsShown();
    return stored;
}

void ProjectSession::changesWritten(const QString &undoText, RecordChanges::Source source)
{
    // An edit made while a replay runs joins the replay's text: told with it.
    if (undoText.isEmpty() || (source == RecordChanges::Source::Edit && m_undo.isReplaying()))
        return;
    publishChanges(RecordChanges::fromUndoText(undoText, source));
}

void ProjectSession::publishChanges(const RecordChanges &changes)
{
    if (changes.isEmpty())
        return;
    const QPointer<ProjectSession> alive(this);
    m_subscriptions.deliver(changes);
    if (alive)
        emit recordsChanged(changes);
}

void ProjectSession::postEvent(SessionEvent event, const QString &text)
{
    if (m_held == 0) {
        deliver(event, text);
        return;
    }
    const QString key = QString::number(int(event)) + u':' + text;
    if (m_pendingKeys.contains(key))
        return;
    m_pendingKeys.insert(key);
    m_pending.push_back({event, text});
}

void ProjectSession::deliver(SessionEvent event, const QString &text)
{
    switch (event) {
#define QM_EVENT(signal, Payload, notification)                                                    \
    case SessionEvent::signal:                                                                     \
        emit signal(Payload::fromText(text));                                                      \
        return;
#include "session/sessionEvents.def"
    }
}

qsizetype ProjectSession::holdEvents()
{
    ++m_held;
    return qsizetype(m_pending.size());
}

void ProjectSession::releaseEvents()
{
    if (m_held == 0 || --m_held > 0)
        return;
    // A receiver may post again or open an edit: take the list first.
    std::vector<Pending> pending = std::exchange(m_pending, {});
    m_pendingKeys.clear();
    const QPointer<ProjectSession> alive(this);
    for (const Pending &event : pending) {
        if (!alive)
            return;
        deliver(event.event, event.text);
    }
}

void ProjectSession::dropEventsFrom(qsizetype mark)
{
    while (qsizetype(m_pending.size()) > mark) {
        const Pending &last = m_pending.back();
        m_pendingKeys.remove(QString::number(int(last.event)) + u':' + last.text);
        m_pending.pop_back();
    }
}
