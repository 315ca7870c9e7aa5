#pragma once

// The kinds of the detached full views, numbered as the visited-object stack
// numbers them.
enum class FullViewKind {
    Beat = 1,
    Character = 2,
    SceneLocation = 3,
    Thing = 4,
    Relationship = 5,
    Setup = 6,
    Payoff = 7,
    SceneCard = 8,    // the view is opened on one of the scene's board entities
    Sequence = 9,
};

// The window sections that an undo or redo brings back into view.
enum class WindowSection { TitleAndLoglines, Beats, HoldingArea, GeneralNotes };
