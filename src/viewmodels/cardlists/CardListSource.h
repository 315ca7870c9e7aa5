#pragma once

#include "viewmodels/cardlists/DisplayTypes.h"

#include <QString>

class Board;

// What one card list is of: its display type and the inputs the display
// types read (the bound object, the beat sheet, the story group, the board).
struct CardListSource {
    int displayType = DisplayTypes::kCleared;
    int entityType = 0;
    QString entityUUID;
    QString beatSheetUUID;
    QString storyGroupUUID;
    // The board whose rows the board lists (7 holding area, 26 and 37 the
    // board, 35 a scene's board) show; it must stay loaded while listed.
    Board *board = nullptr;
    bool storyGroupBoard = false;

    DisplayTypes::Variant variant() const { return DisplayTypes::variantFor(entityUUID); }
    bool isPlain() const { return variant() == DisplayTypes::Variant::Plain; }
};
