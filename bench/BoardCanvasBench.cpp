// Showing one board on the canvas until its visible part is painted (an
// offscreen grab of a 1200 x 800 view), at zoom 1 and at 0.75, each beside
// its floor in the same run: the same board read from the file and the same
// card frames, titles and first description lines painted with QPainter on
// one plain widget of the canvas's size. The board load alone is measured
// too, for its share of the time.
//
// A second floor has the canvas's widgets: for every card the canvas makes,
// a plain widget at the card's frame with one plain child at the frame of
// each of the card's own children, painting the text that child shows (or
// its background, or the texts it paints in fields of its own). It tells
// what the child-widget design costs by itself.

#include "BoardBenchProject.h"
#include "WidgetBenchMain.h"

#include "controls/CustomView.h"
#include "core/Database.h"
#include "core/Story.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/board/Board.h"
#include "records/scenes/SceneCard.h"
#include "viewmodels/boards/BoardCanvasLayout.h"
#include "views/boards/BoardViewController.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVariant>

#include <memory>

namespace {

constexpr QSize kVisible(1200, 800);

// The project opened once, with the beat sheet on show configured.
struct OpenBoard {
    Database database;
    std::shared_ptr<Story> story;
    Retained<BeatSheet> sheet;

    OpenBoard()
    {
        database.open(BoardBenchProject::path(), Database::Mode::ReadWrite);
        story = Story::createWithDatabase(database);
        story->setStoryFileType(1);
        sheet = records<BeatSheet>(*story).retainForUUID(BoardBenchProject::beatSheetUUID());
        if (sheet)
            sheet->configureBeatSheet();
    }

    // The board with its cards, laid out at the zoom, as the window loads it.
    Retained<Board> load(float zoom)
    {
        Retained<Board> board = records<Board>(*story).retainForUUID(BoardBenchProject::boardUUID());
        if (!board || !board->loadAllRelatedEntitiesUsingBeatSheet(*story, sheet.shared()))
            return {};
        board->setZoomPercentage(zoom);
        board->calculateLayoutForBeatSheet(qsizetype(board->acts.size()));
        return board;
    }

    void unload(Retained<Board> &board)
    {
        board->cleanHouse(*story);
        board->boardFilterEntities.release();
        board->setLayoutListsFromBeatSheet(nullptr);
        board.release();
    }
};

OpenBoard &open()
{
    static OpenBoard shared;
    return shared;
}

BoardTheme plainTheme()
{
    BoardTheme theme;
    theme.colour = [](const QString &key) {
        return key.contains(QLatin1String("Text")) ? QColor(Qt::black) : QColor(0xe8, 0xe8, 0xe8);
    };
    return theme;
}

float zoomOf(const benchmark::State &state)
{
    return float(state.range(0)) / 100.0f;
}

void BM_LoadBoard(benchmark::State &state)
{
    for (auto _ : state) {
        Retained<Board> board = open().load(zoomOf(state));
        if (!board) {
            state.SkipWithError("the board could not be read");
            return;
        }
        benchmark::DoNotOptimize(board->boardEntities.size());
        open().unload(board);
    }
}

void BM_ShowBoard_Canvas(benchmark::State &state)
{
    CardRowContext context;
    context.project = open().story.get();
    context.shownStory = open().story.get();
    const BoardTheme theme = plainTheme();
    for (auto _ : state) {
        Retained<Board> board = open().load(zoomOf(state));
        if (!board) {
            state.SkipWithError("the board could not be read");
            return;
        }
        context.zoom = board->layoutZoom();
        auto area = std::make_unique<QScrollArea>();
        area->resize(kVisible);
        auto *canvas = new BoardViewController(context, theme, nullptr);
        canvas->setCurrentBoard(board.get(), false, true);
        area->setWidget(canvas->view());
        const QImage painted = area->viewport()->grab().toImage();
        benchmark::DoNotOptimize(painted.constBits());
        state.PauseTiming();
        state.counters["widgets"] = double(canvas->view()->findChildren<QWidget *>().size());
        canvas->cleanHouse();
        area.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        open().unload(board);
        state.ResumeTiming();
    }
}

// One plain widget that paints every card's frame, title and first line.
class FloorWidget final : public QWidget
{
public:
    struct Card {
        QRectF frame;
        QString title;
        QString firstLine;
    };
    std::vector<Card> cards;
    float zoom = 1;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0xe8, 0xe8, 0xe8));
        QFont title = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
        title.setPointSizeF(11 * zoom);
        title.setBold(true);
        QFont text = title;
        text.setBold(false);
        text.setPointSizeF(10 * zoom);
        for (const Card &card : cards) {
            painter.fillRect(card.frame, Qt::white);
            painter.setPen(Qt::black);
            painter.drawRect(card.frame);
            painter.setFont(title);
            painter.drawText(card.frame.adjusted(4, 2, -4, 0), Qt::AlignLeft | Qt::AlignTop,
                             card.title);
            painter.setFont(text);
            painter.drawText(card.frame.adjusted(4, 20 * zoom, -4, 0), Qt::AlignLeft | Qt::AlignTop,
                             card.firstLine);
        }
    }
};

void BM_ShowBoard_Floor(benchmark::State &state)
{
    Story &story = *open().story;
    for (auto _ : state) {
        Retained<Board> board = open().load(zoomOf(state));
        if (!board) {
            state.SkipWithError("the board could not be read");
            return;
        }
        const float z = board->layoutZoom();
        const BoardCanvasGeometry::Canvas canvas = BoardCanvasGeometry::canvasFor(
            board->boardWidth(), board->boardHeight(), z);
        FloorWidget floor;
        floor.zoom = z;
        floor.resize(int(canvas.width), int(canvas.height));
        for (const auto &entity : board->boardEntities) {
            const auto scene = records<SceneCard>(story).getForUUID(entity->entityUUID());
            const QPointF at = BoardCanvasGeometry::pointForFractions(canvas, entity->percentageLeft(),
                                                                      entity->percentageTop());
            floor.cards.push_back({QRectF(at, QSizeF(entity->width() * z, entity->height() * z)),
                                   scene ? scene->sceneHeading() : QString(),
                                   scene ? scene->description().section(u'\n', 0, 0) : QString()});
        }
        for (const auto &sequence : board->boardSequences) {
            const QPointF at = BoardCanvasGeometry::pointForFractions(
                canvas, sequence->percentageLeft(), sequence->percentageTop());
            floor.cards.push_back({QRectF(at, QSizeF(sequence->width() * z, sequence->height() * z)),
                                   sequence->title(), sequence->description()});
        }
        for (const auto &label : board->boardLabels) {
            const QPointF at = BoardCanvasGeometry::pointForFractions(canvas, label->percentageLeft(),
                                                                      label->percentageTop());
            floor.cards.push_back({QRectF(at, QSizeF(label->width() * z, label->height() * z)),
                                   QString(), label->description()});
        }
        const QImage painted = floor.grab(QRect(QPoint(0, 0), kVisible)).toImage();
        benchmark::DoNotOptimize(painted.constBits());
        state.PauseTiming();
        open().unload(board);
        state.ResumeTiming();
    }
}

// What one widget of a card shows: its frame in its parent, its text, font
// and fill. The cards of the canvas are read once, outside any measuring.
struct PaintedText {
    QRect room;
    QString text;
    QFont font;
};

struct ShownWidget {
    QRect frame;
    QString text;
    QFont font;
    QColor fill;
    std::vector<PaintedText> painted;
    std::vector<ShownWidget> children;
};

ShownWidget shownWidget(const QWidget &widget)
{
    ShownWidget shown{widget.geometry(), QString(), widget.font(), QColor(), {}, {}};
    if (const auto *label = qobject_cast<const QLabel *>(&widget))
        shown.text = label->text();
    for (const QVariant &entry : widget.property("paintedTexts").toList()) {
        const QVariantMap field = entry.toMap();
        shown.painted.push_back({field.value(QStringLiteral("room")).toRect(),
                                 field.value(QStringLiteral("text")).toString(),
                                 field.value(QStringLiteral("font")).value<QFont>()});
    }
    if (widget.autoFillBackground() || widget.inherits("FilledLabel"))
        shown.fill = widget.palette().color(widget.backgroundRole());
    for (QObject *child : widget.children()) {
        auto *childWidget = qobject_cast<QWidget *>(child);
        if (childWidget && !childWidget->isHidden())
            shown.children.push_back(shownWidget(*childWidget));
    }
    return shown;
}

// The cards the canvas makes for its first paint at the zoom.
std::vector<ShownWidget> canvasCards(float zoom, QSize *canvasSize)
{
    CardRowContext context;
    context.project = open().story.get();
    context.shownStory = open().story.get();
    Retained<Board> board = open().load(zoom);
    std::vector<ShownWidget> cards;
    if (!board)
        return cards;
    context.zoom = board->layoutZoom();
    auto area = std::make_unique<QScrollArea>();
    area->resize(kVisible);
    auto *canvas = new BoardViewController(context, plainTheme(), nullptr);
    canvas->setCurrentBoard(board.get(), false, true);
    area->setWidget(canvas->view());
    area->viewport()->grab();
    *canvasSize = canvas->view()->size();
    for (CardViewController *card : canvas->madeCards())
        cards.push_back(shownWidget(*card->view()));
    canvas->cleanHouse();
    area.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    open().unload(board);
    return cards;
}

// A plain widget that paints its fill, a frame line and its text.
class PlainPart final : public QWidget
{
public:
    PlainPart(const ShownWidget &shown, QWidget *parent)
        : QWidget(parent), m_text(shown.text), m_fill(shown.fill), m_painted(shown.painted)
    {
        setGeometry(shown.frame);
        setFont(shown.font);
        for (const ShownWidget &child : shown.children)
            new PlainPart(child, this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // A card (a child of the plain canvas) is white with a frame line.
        const bool card = !dynamic_cast<PlainPart *>(parentWidget());
        if (card || m_fill.isValid())
            painter.fillRect(rect(), card ? QColor(Qt::white) : m_fill);
        if (card)
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        if (!m_text.isEmpty())
            painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_text);
        for (const PaintedText &text : m_painted) {
            painter.setFont(text.font);
            painter.drawText(text.room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text.text);
        }
    }

private:
    QString m_text;
    QColor m_fill;
    std::vector<PaintedText> m_painted;
};

void BM_ShowBoard_WidgetFloor(benchmark::State &state)
{
    QSize canvasSize;
    const std::vector<ShownWidget> cards = canvasCards(zoomOf(state), &canvasSize);
    if (cards.empty()) {
        state.SkipWithError("the canvas made no cards");
        return;
    }
    for (auto _ : state) {
        Retained<Board> board = open().load(zoomOf(state));
        if (!board) {
            state.SkipWithError("the board could not be read");
            return;
        }
        auto area = std::make_unique<QScrollArea>();
        area->resize(kVisible);
        auto *canvas = new QWidget;
        canvas->resize(canvasSize);
        for (const ShownWidget &card : cards)
            new PlainPart(card, canvas);
        area->setWidget(canvas);
        const QImage painted = area->viewport()->grab().toImage();
        benchmark::DoNotOptimize(painted.constBits());
        state.PauseTiming();
        state.counters["widgets"] = double(canvas->findChildren<QWidget *>().size());
        area.reset();
        open().unload(board);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_LoadBoard)->Arg(100)->Arg(75)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowBoard_Canvas)->Arg(100)->Arg(75)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowBoard_Floor)->Arg(100)->Arg(75)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowBoard_WidgetFloor)->Arg(100)->Arg(75)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, [] {
        BoardBenchProject::path();
        open();
    });
}
