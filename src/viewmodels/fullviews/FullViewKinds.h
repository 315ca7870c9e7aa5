#pragma once

#include "core/WindowKinds.h"

#include <QRect>

// What the full object view and its detached window take from the kind of
// object they show: one row per full-view type (1 beats ... 9 scenes of a
// sequence).
namespace FullViewKinds {

struct Kind {
    FullViewKind kind;
    const char *titleKey;           // the title over the slider; "" when the title is a record's
    const char *addToolTipKey;      // "" none
    const char *trashToolTipKey;
    const QString *showingKey;      // story setting: "1" when the window was open at closing
    const char *noObjectsKey;       // the message when the project has none of the kind; "" none
    const QString *rememberedKey;   // story setting of the object last shown
    const QString *frameKey;        // story setting of the window's frame text
    const char *defaultFrame;       // the frame text of a new story
    int sideMargin;                 // of the full view, on either side
    bool canAdd;                    // the add button is shown
    bool validated;                 // the full view is asked before the window closes
};

// The row of a kind.
const Kind &of(FullViewKind kind);
// The row of a full-view type 1 to 9; nullptr for any other number.
const Kind *ofType(int type);
// The table of the objects a full view of the kind shows; -1 for the scene
// and sequence views, which show the cards of a board.
int tableOf(FullViewKind kind);
// The frame of a kind's window that has none stored: its designed size,
// made smaller where the available area is smaller, centred in the area.
QRect defaultFrame(FullViewKind kind, const QRect &available);

} // namespace FullViewKinds
