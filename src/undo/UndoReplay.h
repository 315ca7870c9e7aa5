#pragma once

#include <QString>

class Story;
class UndoViewEffects;

// Replays one change text of an undo step into the project file and the open
// views (processDataChange:dividerCode:source:undoRedoTitle:): its records,
// each through the generic row operations of its table and the
// view steps of that table, then the closing steps. The records are applied
// last first, as the inverse of the writes that produced them. Answers the inverse text
// that the saves, deletes and restores of the replay appended, which becomes
// the opposite step under the same action name; empty when nothing changed.
//
// Every table is replayed: updates put the old column values back (texts,
// dates and times as stored, numbers from their text), deletes use one new
// delete group for the whole text, restores bring back each row named (a
// deletion cascade names every row of its group). A record that is malformed,
// names no table or no row, or would change nothing is skipped (logged).
//
// The records are written in one transaction, whole or not at all, before
// the views are told: a row that cannot be read or written rolls the whole
// text back, nothing is shown and the answer is empty, as for a text that
// changes nothing; the file and the cached records are as before, so the
// same text can be replayed again.
class UndoReplay
{
public:
    enum class Source { Undo = 1, Redo = 2 };

    // project: the project object (currentStory); shown: the story the window
    // shows (thisStory), the project itself or a member story.
    UndoReplay(Story &project, Story &shown, UndoViewEffects &view);

    QString processDataChange(const QString &changeData, Source source);
    // Whether the last replay failed to write its records: then its empty
    // answer does not mean "nothing to change", and the step stays.
    bool lastReplayFailed() const { return m_failed; }

private:
    Story &m_project;
    Story &m_shown;
    UndoViewEffects &m_view;
    bool m_failed = false;
};
