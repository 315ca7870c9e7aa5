// Dragging one board label across the board of the board benchmarks: a press
// on the label, 100 pointer moves and a release through the label's own
// handling (clamps, scroll, repaint, then the fractions saved with their undo
// step), beside 100 moves of a bare child widget of the label's size on a
// widget of the canvas's size, both in a 1200 x 800 scroll area with the
// events processed after every move.

#include "BoardBenchCanvas.h"
#include "BoardBenchProject.h"
#include "WidgetBenchMain.h"

#include "controls/CustomView.h"
#include "views/boards/BoardViewController.h"
#include "views/cards/EntityNoteViewController.h"

#include <QMouseEvent>
#include <QScrollArea>

#include <memory>

namespace {

constexpr QSize kVisible = BoardBenchCanvas::kVisible;
constexpr int kMoves = 100;

struct LabelBoard : BoardBenchCanvas {
    // The first label on the canvas (the canvas makes its cards anew after a
    // save, so it is looked up for every drag).
    EntityNoteViewController *label() const
    {
        for (CardViewController *made : canvas->controls()) {
            if (auto *label = qobject_cast<EntityNoteViewController *>(made))
                return label;
        }
        return nullptr;
    }
};

// Made once and kept to the end of the process: its widgets must not
// outlive the application as a static would.
LabelBoard &labelBoard()
{
    static LabelBoard *shared = new LabelBoard;
    return *shared;
}

void BM_DragBoardLabel_Label(benchmark::State &state)
{
    LabelBoard &shown = labelBoard();
    int direction = 1;
    for (auto _ : state) {
        EntityNoteViewController *label = shown.label();
        if (!label) {
            state.SkipWithError("the board has no label");
            return;
        }
        QWidget *view = label->view();
        const QPointF start = view->mapToGlobal(QPointF(20, 8));
        sendBenchMouse(view, QEvent::MouseButtonPress, start, Qt::LeftButton);
        for (int i = 1; i <= kMoves; ++i) {
            sendBenchMouse(view, QEvent::MouseMove, start + QPointF(2.0 * i * direction, 1.0 * i * direction),
                 Qt::LeftButton);
            QCoreApplication::processEvents();
        }
        sendBenchMouse(view, QEvent::MouseButtonRelease,
             start + QPointF(2.0 * kMoves * direction, 1.0 * kMoves * direction), Qt::NoButton);
        QCoreApplication::processEvents();
        direction = -direction;             // back and forth, within the board
    }
}

void BM_DragBoardLabel_Floor(benchmark::State &state)
{
    QScrollArea area;
    area.resize(kVisible);
    auto *canvas = new QWidget;
    canvas->resize(int(BoardBenchProject::kBoardWidth), int(BoardBenchProject::kBoardHeight));
    auto *moved = new QWidget(canvas);
    moved->setAutoFillBackground(true);
    moved->setGeometry(200, 200, 250, 60);
    area.setWidget(canvas);
    area.show();
    int direction = 1;
    for (auto _ : state) {
        const QPoint start = moved->pos();
        for (int i = 1; i <= kMoves; ++i) {
            moved->move(start + QPoint(2 * i * direction, i * direction));
            QCoreApplication::processEvents();
        }
        direction = -direction;
    }
}

} // namespace

BENCHMARK(BM_DragBoardLabel_Label)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragBoardLabel_Floor)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, [] {
        BoardBenchProject::path();
        labelBoard();
    });
}
