#pragma once

#include "undo/UndoViewEffects.h"

class Story;

// Whether an entry of the visited-object stack names an object that is still
// there to go back to: a live object of a story-world, set-up, pay-off or
// beat kind, or (full-view type 8) a live placement of a live scene card.
// An entry that cannot be read counts as gone, and so does one of a kind the
// full views do not show (a sequence).
namespace VisitedTargets {

bool exists(const VisitedItem &item, Story &project, Story &shownStory);

} // namespace VisitedTargets
