#pragma once

#include "records/board/BoardObjects.h"

#include <QPointF>
#include <QString>

#include <optional>

class Board;
class ProjectSession;
class SceneCard;
class Story;

// What our object strings dropped onto the board canvas and onto its scene
// cards write, each drop one undo step. Only live records of the kinds the
// drop rules name are taken (BoardDropRules); the operation answers are what
// the drag shows while it hovers.
namespace BoardCanvasDrops {

// The drag operation of an object string over the canvas.
int canvasOperation(Story &project, const QString &string);

// The place rule of a board object for a canvas point: fractions of the
// canvas and the section and page under the point on a single-story board
// (at least 250 x 175 stored), fractions of the member story's cell and that
// story on a story-group board. Where no section or story lies under the
// point, the object keeps its section and page (a new card has none) and,
// on a story-group board, its fractions.
template <class Record>
void place(Record &record, const Board &board, bool storyGroupBoard, const QPointF &point);

struct Dropped {
    BoardObject object;             // the card's board entity or the sequence
    bool fromHoldingArea = false;
};

// Drops the object string at point (the dragged image's top left, canvas
// points) in one step "ADDBOARDENTITY": a new card of a story-world object,
// set-up or pay-off, with copies of the object's tracking entries linked to
// them (entity type 10), or a holding-area card or sequence put on the board.
// The board's lists follow. None when nothing was written.
std::optional<Dropped> dropOnCanvas(ProjectSession &session, Board &board, bool storyGroupBoard,
                                    const QString &string, const QPointF &point);

// The drag operation of an object string over the scene card of a board
// entity.
int sceneCardOperation(Story &project, const SceneCard &scene, const QString &boardEntityUUID,
                       const QString &string);

struct Linked {
    QString titleKey;               // the alert's title key
    QString name;                   // the linked object's name or title
};

// Links the dropped object to the scene (a location replaces the scene's),
// one step under the kind's own title ("ADDCHARACTERTOSCENE" and so on);
// the scene's change is announced. None when the drop is refused or nothing
// was kept.
std::optional<Linked> dropOnSceneCard(ProjectSession &session, SceneCard &scene,
                                      const QString &boardEntityUUID, const QString &string);

} // namespace BoardCanvasDrops
