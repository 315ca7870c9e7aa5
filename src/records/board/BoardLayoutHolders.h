#pragma once

#include <QString>

// The computed bands and columns of a board, held in memory beside the board's
// lists and never stored. Bounds are board points at the board's current zoom,
// x growing to the right from the board's left edge and y growing downward
// from its top edge. A new holder has an empty key and zero bounds.

// One act's band on a beat-sheet board; the bottom of one band is the next top.
struct Act_Data {
    QString actUUID;
    qint64 normalLayoutTop = 0;
    qint64 normalLayoutBottom = 0;
};

// One beat board section's column inside its act's band; a column's right is
// one less than the next column's left.
struct BeatBoardSection_Data {
    QString beatBoardSectionUUID;
    qint64 left = 0;
    qint64 right = 0;
};

// One story group's band on a story-group board.
struct StoryGroup_Data {
    QString storyGroupUUID;
    qint64 normalLayoutTop = 0;
    qint64 normalLayoutBottom = 0;
};

// One member story's column inside its group's band.
struct Story_Data {
    QString storyUUID;
    qint64 left = 0;
    qint64 right = 0;
};
