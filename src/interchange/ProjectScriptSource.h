#pragma once

#include "interchange/ScriptExportModel.h"

#include "core/RecordAccessor.h"

class BoardEntity;
class BoardSequence;
class Story;

// The script of a board read from the project for the exports, through the
// record families' queries. Scripts typed in an open editor are stored first
// (PendingScriptSaves), so that the export writes what was typed; reading
// itself never changes the project: the board's lists keep their order and
// the scripts their paragraphs.
namespace ProjectScriptSource {

// project is the project object (records and caches), shownStory the story
// shown in the window (kind codes and title); placedEntities and
// placedSequences are the board's cards and sequences on the board itself
// (OnBoardFlag 1; others are passed over). The objects come in the board's
// reading order: the beat-sheet order for a single story, the story-group
// order otherwise. complete, when given, turns false when a list of rows
// (characters, locations, a script, a sequence's links) could not be read.
ScriptExportModel modelForBoard(Story &project, Story &shownStory,
                                const RecordList<BoardEntity> &placedEntities,
                                const RecordList<BoardSequence> &placedSequences,
                                bool *complete = nullptr);

} // namespace ProjectScriptSource
