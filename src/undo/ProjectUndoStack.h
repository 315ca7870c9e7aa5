#pragma once

#include "UndoReplay.h"

#include <QString>
#include <QUndoStack>

#include <optional>

class Story;
class UndoViewEffects;

// The undo stack of one project window. Each step is a QUndoStack command
// holding the change text of its next replay: undoing replays the undo text
// and keeps the inverse text the replay produced as the redo text, redoing
// the other way round. The action name (the Edit menu's "Undo <name>" and
// "Redo <name>", from QUndoStack's undoText() and redoText()) stays with the
// step; it is never read back from a menu.
//
// A replay that changes nothing leaves no text for the opposite direction:
// its step is dropped from the stack. A replay that fails writes nothing and
// leaves its step where it was, to be tried again.
class ProjectUndoStack
{
public:
    // A stack whose replays show in view; shown is the story view shows.
    ProjectUndoStack(Story &project, Story &shown, UndoViewEffects &view);
    // A stack shared by several windows: each replay runs in the window named
    // by setReplayTarget first (a replay without one changes nothing).
    explicit ProjectUndoStack(Story &project);
    ~ProjectUndoStack();
    ProjectUndoStack(const ProjectUndoStack &) = delete;
    ProjectUndoStack &operator=(const ProjectUndoStack &) = delete;

    // The editing code files the undo text of an edit it has written, under a
    // localised action title (registerUndo:withTitle:). An empty text files
    // nothing. A new step clears the redo steps, and the stack is marked clean:
    // every edit is already stored. Called during a replay, the text joins the
    // inverse text of the step being replayed, so a replay never files a step
    // of its own.
    void registerUndoWithTitle(const QString &changeData, const QString &title);
    // The same for a text that redoes (registerRedo:withTitle:): during a
    // replay it joins the inverse text; outside one it is filed as the newest
    // step like any registration, as there is nothing undone that it could redo.
    void registerRedoWithTitle(const QString &changeData, const QString &title);

    // Adds changeData to the undo text of the newest step when it is the
    // one on top (nothing undone since) and its text names the key: the
    // first fields of a row that step added join it, so one undo takes back
    // the row and its fields. During a replay the text joins the replay's
    // inverse text. False (nothing joined) otherwise.
    bool joinNewestStep(const QString &changeData, const QString &key);

    // The window the next replays show in, and the story it shows.
    void setReplayTarget(Story &shown, UndoViewEffects &view);

    bool isReplaying() const { return m_replaying; }
    // True while undo() or redo() moves the stack: the stack's signals then
    // tell a step undone or redone, not a new step filed.
    bool isStepping() const { return m_stepping; }
    bool canUndo() const { return m_stack.canUndo(); }
    bool canRedo() const { return m_stack.canRedo(); }
    // The action names of the next undo and redo steps.
    QString undoText() const { return m_stack.undoText(); }
    QString redoText() const { return m_stack.redoText(); }
    // Replay the newest step. False when its replay failed (a full disk, a
    // file that cannot be written): nothing was written and the step stays
    // where it was. Nothing happens, and the answer is true, before a replay
    // target is set or without a step.
    bool undo();
    bool redo();
    QUndoStack &stack() { return m_stack; }
    // What the last undo or redo wrote, as the inverse text it produced
    // (with the registrations made while it ran); empty when it changed
    // nothing or failed.
    const QString &lastReplayText() const { return m_lastReplay; }

private:
    class Step;
    QString replay(const QString &changeData, UndoReplay::Source source);

    Story &m_project;
    std::optional<UndoReplay> m_replay;
    QUndoStack m_stack;
    bool m_replaying = false;
    bool m_stepping = false;
    bool m_replayFailed = false;
    QString m_joined;    // registrations made while a replay runs
    Step *m_newest = nullptr;   // the step pushed last, while the stack holds it
    QString m_lastReplay;
};
