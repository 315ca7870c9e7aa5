#pragma once

#include "viewmodels/cardlists/BoardListPlacement.h"
#include "viewmodels/boards/BoardViewCentre.h"

#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

class Board;
class CurrentBoards;
class ProjectSession;
class Story;

// The add-scene command: one scene card of the story on show with one board
// card on each loaded board, as one undo step. The shown board takes the card
// where the user looks; every other board takes it in its holding area. No
// widgets: the window tells what it shows through View.
namespace SceneCommands {

// Where the new card goes on the shown board: in the middle of what is
// visible, or before or after the scene of the scene window.
enum Mode { Middle = 0, Before = 1, After = 2 };

// A card's place on its board: the beat board section (a member story's key
// on a story-group board), the page, and the fractions of the board (of the
// story's column and row on a story-group board). Never NaN.
using Place = BoardListPlacement::Place;

// What the window shows of the shown board.
struct View {
    bool boardVisible = true;           // no other section fills the window
    QRectF visible;                     // canvas: the visible part, in zoomed board pixels
    BoardViewCentre::TitlesAt titlesAt; // canvas: the titles shown over it, kept clear
    std::optional<Place> listMiddle;    // list view: the card in the middle, none without
    std::optional<Place> listEnd;       // list view: its last card, none when it lists none
};

// The place 4 board points from the top-left corner: the first board section
// and page 1 on a single story's board; on a story-group board the first
// member story's column of layout (the shown board's layout).
Place topLeft(const Board &board, const Board &layout, qint64 storyFileType);
// The place of a new card where the writer looks: the free place of the
// column under the visible part's centre nearest to the card centred there
// (its top 87 points above the centre), over no object and no label
// (BoardViewCentre::freeSpot). On a story-group board with no column under
// that point, the top left of the first column.
// shownView: where given, the view that shows the card (freeSpotAndView).
Place middleOfCanvas(const Board &board, qint64 storyFileType, const QRectF &visible,
                     const BoardViewCentre::TitlesAt &titlesAt = {},
                     QRectF *shownView = nullptr);

struct Added {
    QString sceneCardUUID;              // "" when nothing was added
    QString shownBoardEntityUUID;       // the card on the shown board; "" for none
    bool openInSceneWindow = false;     // the board is not visible: show the new scene
    QRectF shownView;                   // canvas: the view that shows the new card
};

// Adds the scene ("ADDEDSCENE"). With Before or After and the board card the
// scene window shows (nextTo), the new card takes that card's section and
// page, after it 0.005 right and down; before it the shown card moves so
// instead, in the same step. On a board shown as a list the new card reads
// after the card in the middle of the list, else after its last card, else
// (an empty list) at the top left. A shown board that is neither a canvas
// nor a list takes no card.
Added addScene(ProjectSession &session, Story &shown, CurrentBoards &boards, Mode mode,
               const QString &nextTo, const View &view);

} // namespace SceneCommands
