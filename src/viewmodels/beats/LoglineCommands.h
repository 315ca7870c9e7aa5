#pragma once

#include "viewmodels/common/EditStep.h"

#include <QString>

class Logline;
class ProjectSession;
class Story;

// The logline commands of a project window: each works on the loglines of the
// story on show (an episode's own story in an episode window) and is one undo
// step. The title pane follows the logline rows it writes.
namespace LoglineCommands {

// The kinds of a new logline, the tags of their menu entries.
enum Kind { Blank = 1, ShortForm = 2, LongForm = 3, FromCopy = 4 };

// A logline's menu entry: the blank-logline text for an empty one, the first
// 50 characters and "..." for a longer one, else the text.
QString entryTitle(const QString &text);
// The text of a new logline of the kind; a copy takes the current text.
QString textForKind(int kind, const QString &currentText);

// Makes the logline the story's current one, clearing the old flag in the
// same step (a logline of the same text still swaps). Refused for a logline
// that is no longer live or belongs to another story.
EditOutcome makeCurrent(ProjectSession &session, Story &shown, Logline &chosen);
// Adds a logline of the kind and makes it current.
EditOutcome add(ProjectSession &session, Story &shown, int kind);
// Deletes the current logline and makes the first of the others in text order
// current; the story's only logline is emptied instead, so one is always left.
// Unchanged when the story has no current logline.
EditOutcome deleteCurrent(ProjectSession &session, Story &shown);

} // namespace LoglineCommands
