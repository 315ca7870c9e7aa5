// The general notes board of a project with 600 notes in 8 types and 100
// attachments in 3 types, each figure beside its floor in the same run:
// - the board laid out in the notes-then-attachments layout and in the free
//   layout until painted (an offscreen grab of its scroll area), beside the
//   same number of plain QFrame cards with the same children placed at the
//   board's card frames on a plain widget of the board's size in a
//   QScrollArea (a new board each time, as the floor makes new frames);
// - one column move (the top card of a column of 75 let go below its last
//   card, so all 75 take new orders in one undo step) with the calls it
//   queues but not its painting, beside the same renumbering saved through
//   the record API with its undo text in one transaction.

#include "controls/BaseView.h"
#include "core/ChangeTransaction.h"
#include "core/Story.h"
#include "master/MasterOrdering.h"
#include "projectfile/ProjectFile.h"
#include "records/annotations/Attachment.h"
#include "records/picklists/AttachmentType.h"
#include "records/picklists/NoteType.h"
#include "records/project/ProjectSettings.h"
#include "records/scenes/Note.h"
#include "session/ProjectSession.h"
#include "views/notes/GeneralNotesBoard.h"

#include "UnsyncedBenchProject.h"
#include "WidgetBenchMain.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

constexpr int kNoteTypes = 8;
constexpr int kAttachmentTypes = 3;
constexpr int kNotes = 600;
constexpr int kAttachments = 100;

template <class Type>
QStringList replaceTypes(Story &story, int count, ChangeContext &none)
{
    RecordList<Type> seeded;
    records<Type>(story).retainAll(seeded);
    for (const auto &type : seeded.records()) {
        type->setDeletedFlag(1);
        type->save(none);
    }
    QStringList types;
    for (int t = 0; t < count; ++t) {
        Type type;
        type.setTitle(QStringLiteral("Type %1").arg(t + 1));
        type.setSortOrder(t + 1);
        type.setFillColor(QStringLiteral("255|250|200|255"));
        type.insertIntoDatabase(story, true, none);
        types << type.uuid();
    }
    return types;
}

// What the event loop does between two of a user's actions: every posted
// event delivered and the widgets let go deleted. A benchmark that never
// drains the queue would leave each later turn, ours or the floor's, to
// scan the events gathered there as it posts and deletes.
void runPostedEvents()
{
    QApplication::sendPostedEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A board or floor let go between two turns: its widgets' posted events
// delivered first, as the event loop would have, so that deleting it does not
// search the queue once for each widget.
void letGo(QWidget *widget)
{
    runPostedEvents();
    delete widget;
    runPostedEvents();
}

struct BenchBoard {
    QTemporaryDir folder;
    std::unique_ptr<ProjectFile> file;
    std::unique_ptr<ProjectSession> session;
    std::unique_ptr<QScrollArea> scroll;
    GeneralNotesBoard *board = nullptr;
    QStringList noteTypes;

    BenchBoard()
    {
        file = openUnsyncedBenchProject(folder);
        Story &story = file->story();
        fill(story);
        session = std::make_unique<ProjectSession>(story);
    }

    ~BenchBoard() { session.reset(); }

    void fill(Story &story)
    {
        ChangeContext none;
        ChangeTransaction transaction(*story.database(), none);
        noteTypes = replaceTypes<NoteType>(story, kNoteTypes, none);
        const QStringList attachmentTypes =
            replaceTypes<AttachmentType>(story, kAttachmentTypes, none);
        for (int i = 0; i < kNotes; ++i) {
            Note note;
            note.setStoryUUID(story.storyUUID());
            note.setNoteTypeUUID(noteTypes[i % kNoteTypes]);
            note.setTitle(QStringLiteral("Note %1").arg(i + 1));
            note.setNote(QStringLiteral("What happens at the station, and who sees it."));
            note.setPercentageLeft((i % 20) * 0.05);
            note.setPercentageTop((i / 20) * 0.03);
            note.setWidth(200);
            note.setHeight(100);
            note.setFixedLayoutSortOrder(i / kNoteTypes + 1);
            note.insertIntoDatabase(story, true, none);
        }
        for (int i = 0; i < kAttachments; ++i) {
            Attachment attachment;
            attachment.setStoryUUID(story.storyUUID());
            attachment.setAttachmentTypeUUID(attachmentTypes[i % kAttachmentTypes]);
            attachment.setTitle(QStringLiteral("Attachment %1").arg(i + 1));
            attachment.setDescription(QStringLiteral("plan.pdf"));
            attachment.setPercentageLeft((i % 10) * 0.1);
            attachment.setPercentageTop(0.9);
            attachment.setWidth(311);
            attachment.setHeight(148);
            attachment.setFixedLayoutSortOrder(i / kAttachmentTypes + 1);
            attachment.insertIntoDatabase(story, true, none);
        }
        transaction.commit();
    }

    void setLayout(int code)
    {
        ChangeContext none;
        Story &story = file->story();
        StorySettings::QMKGeneralNotesLayout.write(story, story.storyUUID(), code, none, false);
    }
};

BenchBoard &benchBoard()
{
    static BenchBoard board;
    return board;
}

// The board in a shown scroll area, for one benchmark.
struct ShownBoard {
    BenchBoard &bench;
    explicit ShownBoard(BenchBoard &bench) : bench(bench)
    {
        bench.scroll = std::make_unique<QScrollArea>();
        bench.scroll->resize(1200, 800);
        makeBoard();
        bench.scroll->show();
    }
    // A new board in the scroll area, in place of the one there.
    void makeBoard()
    {
        delete bench.scroll->takeWidget();
        bench.board = new GeneralNotesBoard(*bench.session, bench.file->story(), nullptr);
        QScrollArea *scroll = bench.scroll.get();
        GeneralNotesBoard *board = bench.board;
        // Sized as the notes section sizes it: the free layout on its stored
        // size, the column layouts on theirs, never smaller than the viewport.
        bench.board->wantsToConfigureSize = [scroll, board](const QSizeF &size, bool) {
            NotesBoard &model = board->model();
            board->view()->resize(NotesBoardLayout::sizeBoard(size, model.storedSize(),
                                                              model.zoom(),
                                                              QSizeF(scroll->viewport()->size()),
                                                              false)
                                      .frame);
        };
        bench.scroll->setWidget(bench.board->view());
    }
    ~ShownBoard()
    {
        runPostedEvents();
        bench.scroll.reset();
        bench.board = nullptr;
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// A new board, as the floor makes new frames: made, laid out and painted.
void paintBoard(benchmark::State &state, int code)
{
    BenchBoard &bench = benchBoard();
    bench.setLayout(code);
    ShownBoard shown(bench);
    for (auto _ : state) {
        state.PauseTiming();
        letGo(bench.scroll->takeWidget());
        state.ResumeTiming();
        shown.makeBoard();
        bench.board->refreshView();
        const QPixmap painted = bench.scroll->grab();
        benchmark::DoNotOptimize(painted.cacheKey());
    }
}

void BM_NotesBoardInColumnsPainted(benchmark::State &state)
{
    paintBoard(state, 2);
}
BENCHMARK(BM_NotesBoardInColumnsPainted)->Unit(benchmark::kMillisecond);

void BM_NotesBoardFreePainted(benchmark::State &state)
{
    paintBoard(state, 1);
}
BENCHMARK(BM_NotesBoardFreePainted)->Unit(benchmark::kMillisecond);

// A board on show rebuilt and painted again, as a change elsewhere asks: for
// the record, beside no floor of its own.
void BM_NotesBoardInColumnsRebuiltOnShow(benchmark::State &state)
{
    BenchBoard &bench = benchBoard();
    bench.setLayout(2);
    const ShownBoard shown(bench);
    bench.board->refreshView();
    for (auto _ : state) {
        bench.board->refreshView();
        const QPixmap painted = bench.scroll->grab();
        benchmark::DoNotOptimize(painted.cacheKey());
        state.PauseTiming();
        runPostedEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NotesBoardInColumnsRebuiltOnShow)->Unit(benchmark::kMillisecond);

// The frames of the notes board's cards in a layout and the board's size,
// for the floor to place its cards at.
struct ShownFrames {
    QSize board;
    std::vector<QRect> cards;
};

ShownFrames shownFrames(int code)
{
    BenchBoard &bench = benchBoard();
    bench.setLayout(code);
    const ShownBoard shown(bench);
    bench.board->refreshView();
    ShownFrames frames;
    frames.board = bench.board->view()->size();
    for (const NoteViewController *card : bench.board->cards())
        frames.cards.push_back(card->view()->geometry());
    return frames;
}

// The floor: a plain QFrame card with a title, a text and a button at each
// frame the notes board gave its cards in the layout, on a plain widget of the
// board's size in a scroll area.
void paintPlainFrames(benchmark::State &state, int code)
{
    const ShownFrames frames = shownFrames(code);
    QScrollArea scroll;
    scroll.resize(1200, 800);
    scroll.show();
    for (auto _ : state) {
        auto *canvas = new QWidget;
        canvas->resize(frames.board);
        int i = 0;
        for (const QRect &place : frames.cards) {
            auto *frame = new QFrame(canvas);
            frame->setFrameShape(QFrame::Box);
            frame->setGeometry(place);
            auto *title = new QLabel(QStringLiteral("Note %1").arg(++i), frame);
            title->setGeometry(6, 6, frame->width() - 12, 18);
            auto *text = new QLabel(QStringLiteral("What happens at the station, and who sees it."),
                                    frame);
            text->setWordWrap(true);
            text->setGeometry(6, 30, frame->width() - 12, frame->height() - 36);
            auto *button = new QPushButton(QStringLiteral("\u270E"), frame);
            button->setGeometry(frame->width() - 20, 2, 16, 16);
        }
        scroll.setWidget(canvas);
        const QPixmap painted = scroll.grab();
        benchmark::DoNotOptimize(painted.cacheKey());
        state.PauseTiming();
        letGo(scroll.takeWidget());
        state.ResumeTiming();
    }
}

// In columns, where the notes-then-attachments layout places the cards.
void BM_PlainFramesInColumnsPainted(benchmark::State &state)
{
    paintPlainFrames(state, 2);
}
BENCHMARK(BM_PlainFramesInColumnsPainted)->Unit(benchmark::kMillisecond);

// At the free layout's places and sizes.
void BM_PlainFramesAtFreePlacesPainted(benchmark::State &state)
{
    paintPlainFrames(state, 1);
}
BENCHMARK(BM_PlainFramesAtFreePlacesPainted)->Unit(benchmark::kMillisecond);

void send(QWidget *target, QEvent::Type type, const QPoint &point, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(point), target->mapToGlobal(QPointF(point)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// The top card of the first note column let go below its last card.
void BM_ColumnMoveOfSeventyFive(benchmark::State &state)
{
    BenchBoard &bench = benchBoard();
    bench.setLayout(2);
    const ShownBoard shown(bench);
    bench.board->refreshView();
    for (auto _ : state) {
        state.PauseTiming();
        QApplication::processEvents();          // the last move painted
        bench.session->undoStack().stack().clear();
        NoteViewController *top = nullptr;
        int bottom = 0;
        for (NoteViewController *card : bench.board->cards()) {
            if (card->view()->x() != 4)
                continue;
            if (!top || card->view()->y() < top->view()->y())
                top = card;
            bottom = qMax(bottom, card->view()->y());
        }
        state.ResumeTiming();
        const QPoint press(20, 10);
        send(top->view(), QEvent::MouseButtonPress, press, Qt::LeftButton);
        send(top->view(), QEvent::MouseMove, press + QPoint(0, bottom - top->view()->y() + 10),
             Qt::LeftButton);
        send(top->view(), QEvent::MouseButtonRelease, press, Qt::NoButton);
        // Queued calls (a rebuild the move asked for) count; painting does not,
        // as the floor paints nothing.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
}
BENCHMARK(BM_ColumnMoveOfSeventyFive)->Unit(benchmark::kMillisecond);

void BM_RenumberingThroughRecordsAlone(benchmark::State &state)
{
    BenchBoard &bench = benchBoard();
    Story &story = bench.file->story();
    RecordList<Note> all;
    Note::retainNotesForStoryUUIDIntoItems(story, story.storyUUID(), all);
    Note::sortByFixedLayoutSortOrder(all);
    std::vector<std::shared_ptr<Note>> column;
    for (const auto &note : all) {
        if (note->noteTypeUUID() == bench.noteTypes.first())
            column.push_back(note);
    }
    for (auto _ : state) {
        std::rotate(column.begin(), column.begin() + 1, column.end());
        QString undoText;
        ChangeContext context = ChangeContext::undoOnly(&undoText);
        ChangeTransaction transaction(*story.database(), context);
        qint64 order = 0;
        for (const auto &note : column) {
            note->setFixedLayoutSortOrder(++order);
            note->save(context);
        }
        transaction.commit();
        benchmark::DoNotOptimize(undoText.size());
    }
}
BENCHMARK(BM_RenumberingThroughRecordsAlone)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, [] { benchBoard(); });
}
