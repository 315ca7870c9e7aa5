/*
 * Derives the menu state from the window's inputs alone, starting from everything off and
 * returning early when no board applies.
 */
#include "viewmodels/boards/BoardMenuRules.h"

namespace BoardMenuRules {

Items configure(const Inputs &inputs)
{
    Items items;
    if (!inputs.hasStory)
        return items;
    // File type 1 needs a beat sheet; type 2 passes without one.
    const bool applies = (inputs.hasBeatSheet || inputs.storyFileType != 1)
                         && (inputs.sectionInFullView == 0 || inputs.sectionInFullView == 3);
    if (!applies)
        return items;
    const bool withScenes = inputs.storyFileType == 1 || inputs.storyFileType == 4;
    items.importEnabled = withScenes;
    items.boardMenuVisible = true;
    items.addSequenceVisible = withScenes;
    items.deleteBoardEnabled = inputs.loadedBoards != 1;
    // A view other than 1 or 2 leaves both layout items unchecked and trackingVisible unset.
    if (inputs.boardView == 2) {
        items.listLayoutChecked = true;
        items.trackingVisible = false;
    } else if (inputs.boardView == 1) {
        items.standardLayoutChecked = true;
        items.trackingVisible = true;
    }
    return items;
}

} // namespace BoardMenuRules
