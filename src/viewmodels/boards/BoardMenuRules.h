#pragma once

#include <optional>

// How the board menu and the scene items follow the project window that
// shows its board or becomes key: which items show, which are enabled and
// which layout item is checked. The window applies the answer to the shared
// menu items; the items keep the state of the window that configured them
// last.
namespace BoardMenuRules {

struct Inputs {
    bool hasStory = false;
    long long storyFileType = 1;        // 1 single story, 2 to 4 story groups
    long long sectionInFullView = 0;    // 0 none, 3 the board
    bool hasBeatSheet = false;
    int loadedBoards = 0;
    long long boardView = 0;            // 1 canvas, 2 list; another value: none
};

struct Items {
    bool boardMenuVisible = false;      // the board menu and both layout items
    bool standardLayoutChecked = false;
    bool listLayoutChecked = false;
    bool importEnabled = false;
    bool addSequenceVisible = false;    // with the add-scene item
    bool deleteBoardEnabled = false;
    // Both tracking items; none leaves them as they are.
    std::optional<bool> trackingVisible;
};

Items configure(const Inputs &inputs);

} // namespace BoardMenuRules
