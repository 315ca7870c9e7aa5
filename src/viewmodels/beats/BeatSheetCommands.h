#pragma once

#include "viewmodels/common/EditStep.h"

#include <QString>

class MasterData;
class ProjectSession;
class Story;

// The beat-sheet commands of a single story's window (the project's story, or
// a member story in an episode window): add a blank beat sheet of a style, copy
// one, delete one. Each is one undo step, and the beat sheet it leaves current
// is remembered in the story's ProjectSettings::QMKLastSelectedBeatSheetUUID setting in that
// step, so that Undo brings the selection back too. No widgets.
namespace BeatSheetCommands {

// The style of a new blank beat sheet: styleUUID when it names a live style of
// the project; else the style of currentBeatSheetUUID's live beat sheet; else
// the project type's default style. "" when none of them is a live style (or
// the records cannot be read).
QString styleForNewBeatSheet(Story &project, const QString &styleUUID,
                             const QString &currentBeatSheetUUID, MasterData &masterData);

// Adds a blank beat sheet of the style to shown with its beats, board and
// starter cards ("Add Beat Sheet"). The new key, or "" when the style is not
// live or the file took no write.
QString addBlank(ProjectSession &session, Story &shown, const QString &styleUUID,
                 MasterData &masterData);
// Copies shown's live beat sheet with blank boards or with every object of its
// boards ("COPYBEATSHEET"); the copy becomes current. The copy's key, or "".
QString copy(ProjectSession &session, Story &shown, const QString &beatSheetUUID,
             bool blankBoards);
// Deletes shown's beat sheet with everything on it ("DELETEBEATSHEET") and
// makes the first of the others by title current. Refused for a beat sheet
// that is not one of shown's live ones, and for shown's last beat sheet.
EditOutcome deleteBeatSheet(ProjectSession &session, Story &shown, const QString &beatSheetUUID);

// The beat sheet a single story shows: the one it remembers, else its first,
// which it then remembers (saved false when that write failed). Empty when
// the story has none or they could not be read.
QString shownBeatSheet(Story &story, bool &saved);

} // namespace BeatSheetCommands
