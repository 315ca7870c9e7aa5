// Dragging one scene card across the board of the board benchmarks by its
// title bar: a press, 200 pointer moves and a release through the card's own
// handling (clamps, scroll, page, repaint, then the save and its undo step),
// beside 200 moves of a plain QFrame of the card's size among 300 plain
// children of a widget of the canvas's size, both in a 1200 x 800 scroll area
// with the events processed after every move. Likewise one label of that
// board dragged 100 steps (moves, release, save and undo step) beside 100
// moves of a bare child widget of the label's size.

#include "BoardBenchProject.h"
#include "WidgetBenchMain.h"

#include "core/Database.h"
#include "core/Story.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/board/Board.h"
#include "session/ProjectSession.h"
#include "controls/CustomView.h"
#include "views/boards/BoardViewController.h"
#include "views/cards/EntityNoteViewController.h"
#include "views/cards/SceneCardViewController.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>

#include <memory>

namespace {

constexpr QSize kVisible(1200, 800);
constexpr int kMoves = 200;
constexpr int kLabelMoves = 100;

struct DraggedBoard {
    Database database;
    std::shared_ptr<Story> story;
    Retained<BeatSheet> sheet;
    Retained<Board> board;
    std::unique_ptr<ProjectSession> session;
    std::unique_ptr<QScrollArea> area;
    BoardViewController *canvas = nullptr;
    QString cardUUID;
    QString labelUUID;

    DraggedBoard()
    {
        database.open(BoardBenchProject::path(), Database::Mode::ReadWrite);
        story = Story::createWithDatabase(database);
        story->setStoryFileType(1);
        sheet = records<BeatSheet>(*story).retainForUUID(BoardBenchProject::beatSheetUUID());
        if (!sheet || !sheet->configureBeatSheet())
            return;
        board = records<Board>(*story).retainForUUID(BoardBenchProject::boardUUID());
        if (!board || !board->loadAllRelatedEntitiesUsingBeatSheet(*story, sheet.shared()))
            return;
        board->setZoomPercentage(1);
        board->setBoardView(1);
        board->calculateLayoutForBeatSheet(qsizetype(board->acts.size()));
        session = std::make_unique<ProjectSession>(*story);
        CardRowContext context;
        context.project = story.get();
        context.shownStory = story.get();
        context.session = session.get();
        context.zoom = 1;
        BoardTheme theme;
        theme.colour = [](const QString &key) {
            return key.contains(QLatin1String("Text")) ? QColor(Qt::black) : QColor(0xe8, 0xe8, 0xe8);
        };
        area = std::make_unique<QScrollArea>();
        area->resize(kVisible);
        canvas = new BoardViewController(context, theme, nullptr);
        canvas->setCurrentBoard(board.get(), false, true);
        area->setWidget(canvas->view());
        area->show();
        if (SceneCardViewController *card = canvas->firstSceneCard())
            cardUUID = card->boardEntity()->uuid();
        for (CardViewController *made : canvas->controls()) {
            auto *shown = qobject_cast<EntityNoteViewController *>(made);
            if (shown && shown->boardLabel() && labelUUID.isEmpty())
                labelUUID = shown->boardLabel()->uuid();
        }
    }

    EntityNoteViewController *label() const
    {
        for (CardViewController *made : canvas->controls()) {
            auto *shown = qobject_cast<EntityNoteViewController *>(made);
            if (shown && shown->boardLabel() && shown->boardLabel()->uuid() == labelUUID)
                return shown;
        }
        return nullptr;
    }

    SceneCardViewController *card() const
    {
        for (CardViewController *made : canvas->controls()) {
            auto *scene = qobject_cast<SceneCardViewController *>(made);
            if (scene && scene->boardEntity() && scene->boardEntity()->uuid() == cardUUID)
                return scene;
        }
        return nullptr;
    }
};

// Made once and kept to the end of the process: its widgets must not
// outlive the application as a static would.
DraggedBoard &dragged()
{
    static DraggedBoard *shared = new DraggedBoard;
    return *shared;
}

void send(QWidget *widget, QEvent::Type type, const QPointF &global, Qt::MouseButtons buttons)
{
    const QPointF local = widget->mapFromGlobal(global);
    QMouseEvent event(type, local, global, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A press at start (global) on widget, moves of (2, 1) · direction each with
// the events processed after it, and the release where the last move went.
void dragBy(QWidget *widget, const QPointF &start, int moves, int direction)
{
    send(widget, QEvent::MouseButtonPress, start, Qt::LeftButton);
    for (int i = 1; i <= moves; ++i) {
        send(widget, QEvent::MouseMove, start + QPointF(2.0 * i * direction, 1.0 * i * direction),
             Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    send(widget, QEvent::MouseButtonRelease,
         start + QPointF(2.0 * moves * direction, 1.0 * moves * direction), Qt::NoButton);
    QCoreApplication::processEvents();
}

void BM_DragSceneCard_Card(benchmark::State &state)
{
    DraggedBoard &shown = dragged();
    int direction = 1;
    for (auto _ : state) {
        SceneCardViewController *card = shown.card();
        if (!card) {
            state.SkipWithError("the board has no scene card");
            return;
        }
        QLabel *bar = card->titleBar();
        dragBy(bar, bar->mapToGlobal(QPointF(20, 5)), kMoves, direction);
        direction = -direction;             // back and forth, within the board
    }
}

// The floor: moves of one child (a plain frame, or a bare widget) of the
// given size among 300 plain frames on a widget of the canvas's size.
void dragPlainChild(benchmark::State &state, const QSize &size, bool framed, int moves)
{
    QScrollArea area;
    area.resize(kVisible);
    auto *canvas = new QWidget;
    canvas->resize(int(BoardBenchProject::kBoardWidth), int(BoardBenchProject::kBoardHeight));
    for (int i = 0; i < 300; ++i) {
        auto *plain = new QFrame(canvas);
        plain->setFrameShape(QFrame::Box);
        plain->setGeometry((i * 37) % 1700, (i * 23) % 600, 250, 175);
    }
    QWidget *moved = nullptr;
    if (framed) {
        auto *frame = new QFrame(canvas);
        frame->setFrameShape(QFrame::Box);
        moved = frame;
    } else {
        moved = new QWidget(canvas);
    }
    moved->setGeometry(QRect(QPoint(200, 200), size));
    area.setWidget(canvas);
    area.show();
    int direction = 1;
    for (auto _ : state) {
        const QPoint start = moved->pos();
        for (int i = 1; i <= moves; ++i) {
            moved->move(start + QPoint(2 * i * direction, i * direction));
            QCoreApplication::processEvents();
        }
        direction = -direction;
    }
}

void BM_DragSceneCard_Floor(benchmark::State &state)
{
    dragPlainChild(state, QSize(250, 175), true, kMoves);
}

void BM_DragLabel_Card(benchmark::State &state)
{
    DraggedBoard &shown = dragged();
    int direction = 1;
    for (auto _ : state) {
        EntityNoteViewController *label = shown.label();
        if (!label) {
            state.SkipWithError("the board has no label");
            return;
        }
        QWidget *view = label->view();
        dragBy(view, view->mapToGlobal(QPointF(20, 20)), kLabelMoves, direction);
        direction = -direction;
    }
}

void BM_DragLabel_Floor(benchmark::State &state)
{
    dragPlainChild(state, QSize(250, 60), false, kLabelMoves);
}

} // namespace

BENCHMARK(BM_DragSceneCard_Card)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragSceneCard_Floor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragLabel_Card)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragLabel_Floor)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, [] {
        BoardBenchProject::path();
        dragged();
    });
}
