#pragma once

#include "core/ChangeContext.h"
#include "core/Story.h"
#include "records/board/Board.h"

// A board of the project at the zoom, inserted without undo; false when the
// row was not written.
inline bool insertBoardWithZoom(Story &project, Board &board, double zoom)
{
    board.setTitle(QStringLiteral("Main board"));
    board.setZoomPercentage(float(zoom));
    ChangeContext none;
    return board.insertIntoDatabase(project, true, none);
}
