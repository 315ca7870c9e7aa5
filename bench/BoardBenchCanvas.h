#pragma once

#include "core/Database.h"
#include "core/RecordAccessor.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/board/Board.h"
#include "session/ProjectSession.h"

#include <QEvent>
#include <QPointF>
#include <QScrollArea>

#include <memory>

class BoardViewController;
class QWidget;
class Story;

// The board of the board benchmarks shown on the canvas at zoom 1 in a
// 1200 x 800 scroll area, with a session for the saves of its drags.
struct BoardBenchCanvas {
    static constexpr QSize kVisible{1200, 800};

    Database database;
    std::shared_ptr<Story> story;
    Retained<BeatSheet> sheet;
    Retained<Board> board;
    std::unique_ptr<ProjectSession> session;
    std::unique_ptr<QScrollArea> area;
    BoardViewController *canvas = nullptr;

    BoardBenchCanvas();
};

// A mouse event of the type at the global point, sent to the widget and
// handled at once.
void sendBenchMouse(QWidget *widget, QEvent::Type type, const QPointF &global,
                    Qt::MouseButtons buttons);
