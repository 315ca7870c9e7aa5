#pragma once

#include "session/RecordChanges.h"
#include "session/RecordSubscriptions.h"
#include "session/SessionEvents.h"
#include "undo/ProjectUndoStack.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <vector>

class Story;
class UndoableEdit;
class WindowEffects;

// One open project file, shared by its project window and episode windows:
// the project object, its undo stack, and what its views observe: the rows
// each change wrote (subscribe) and the few events that are no rows.
//
// Events are Qt signals generated from sessionEvents.def. Views connect to
// them with themselves as the context object, so a view that is gone is never
// called. While an edit (UndoableEdit) or a replay is open, events are held:
// they go out after the change committed, each distinct event once, in the
// order first posted; a rolled-back edit's events are dropped.
//
// The record engine's own change notifications (the change log) reach this
// project's views only: the session takes them from the project object.
class ProjectSession final : public QObject
{
    Q_OBJECT

public:
    explicit ProjectSession(Story &project, QObject *parent = nullptr);
    ~ProjectSession() override;

    Story &project() const { return m_project; }
    ProjectUndoStack &undoStack() { return m_undo; }

    // What the edits pass as the collaborating flag and divider code of their
    // change context (a published project shares its changes).
    void setCollaboration(bool collaborating, const QString &dividerCode);
    bool collaborating() const { return m_collaborating; }
    QString collaborationDivider() const { return m_divider; }

    // Posts an event: at once when no edit or replay is open, else once it
    // has committed.
    template <SessionEvent E>
    void post(const typename EventPayload<E>::type &payload)
    {
        postEvent(E, payload.text());
    }
    // The same by notification name and text object, as the undo replay and
    // the record engine post. False (nothing posted) for a name that is no
    // project event.
    bool postNotification(const QString &name, const QString &object);
    // A script was imported into the project (its rows were told as an
    // edit's are).
    void announceScriptImported() { post<SessionEvent::scriptImported>({}); }

    // The Edit menu's Undo and Redo: whether each is possible now and its
    // title ("Undo" or "Redo", a blank and the step's action name).
    bool canUndo() const;
    bool canRedo() const;
    QString undoMenuTitle() const;
    QString redoMenuTitle() const;
    // Replays the newest step, showing its effects in the window. Nothing
    // happens while an edit is open or a replay runs. False when the step
    // could not be stored: nothing was written and it stays on the stack.
    bool undo(WindowEffects &window);
    bool redo(WindowEffects &window);

    // Whether an edit is open on this project.
    bool isEditing() const { return m_openEdit != nullptr; }

    // While a sync run has the project file, every window of the project takes no edit: an
    // edit opened then is not active (nothing is written), an undo or redo does nothing, and
    // the windows, told by editsRefusedChanged, refuse input and show the reason in words. An
    // empty reason takes edits again.
    void refuseEdits(const QString &reason);
    const QString &editsRefusedReason() const { return m_editsRefused; }
    bool editsRefused() const { return !m_editsRefused.isEmpty(); }
    Q_SIGNAL void editsRefusedChanged(const QString &reason);

    // The rows each commit, replay or applied sync batch changed reach the
    // views here: first the subscribers of their tables and keys, then
    // recordsChanged, once per change, after it was committed and before the
    // events it posted. A view subscribes with itself as context object.
    // The follower names its row of followers.def.
    int subscribe(Follower follower, QObject *context, const std::vector<int> &tables,
                  RecordSubscriptions::Handler handler)
    {
        return m_subscriptions.subscribe(follower, context, tables, std::move(handler));
    }
    int subscribeKey(Follower follower, QObject *context, int table, const QString &key,
                     RecordSubscriptions::Handler handler)
    {
        return m_subscriptions.subscribeKey(follower, context, table, key, std::move(handler));
    }
    int subscribeRecord(Follower follower, QObject *context, const QString &key,
                        RecordSubscriptions::Handler handler)
    {
        return m_subscriptions.subscribeRecord(follower, context, key, std::move(handler));
    }
    void unsubscribe(int id) { m_subscriptions.unsubscribe(id); }
    // What is subscribed, to read (the proof lists the live followers).
    const RecordSubscriptions &subscriptions() const { return m_subscriptions; }
    // A partner's batch applied to this project's file (or any change written
    // past an edit): told as an edit's are. Nothing for an empty change.
    void publishChanges(const RecordChanges &changes);
    Q_SIGNAL void recordsChanged(const RecordChanges &changes);

#define QM_EVENT(signal, Payload, notification) Q_SIGNAL void signal(const Payload &payload);
#include "session/sessionEvents.def"

    // The undo stack changed: a step was registered, undone or redone (once
    // for each).
    Q_SIGNAL void undoStateChanged();
    // An edit of a project whose file is open for reading only was given up:
    // nothing it meant to write was stored, and the window says so.
    Q_SIGNAL void readOnlyWriteRefused();

private:
    friend class UndoableEdit;
    friend struct UnnamedSubscriptions;     // the tests' subscriptions that name no follower

    // What the views last heard of the undo stack.
    struct StackState {
        int index = 0;
        int count = 0;
        bool canUndo = false;
        bool canRedo = false;
        const QUndoCommand *top = nullptr;
        bool operator==(const StackState &) const = default;
    };
    StackState stackState();
    void stackChanged();

    enum class Direction { Undo, Redo };
    bool replay(WindowEffects &window, Direction direction);
    // An edit's or a replay's undo text, read once and published.
    void changesWritten(const QString &undoText, RecordChanges::Source source);
    void postEvent(SessionEvent event, const QString &text);
    void deliver(SessionEvent event, const QString &text);
    // Held events: hold answers the mark to drop back to; release delivers
    // when the outermost hold ends.
    qsizetype holdEvents();
    void releaseEvents();
    void dropEventsFrom(qsizetype mark);

    Story &m_project;
    ProjectUndoStack m_undo;
    bool m_collaborating = false;
    QString m_divider;
    UndoableEdit *m_openEdit = nullptr;
    QString m_editsRefused;
    StackState m_stackState;
    RecordSubscriptions m_subscriptions;

    struct Pending {
        SessionEvent event;
        QString text;
    };
    int m_held = 0;
    std::vector<Pending> m_pending;
    QSet<QString> m_pendingKeys;
};
