// The note editor on a board card of the feature-sized project, open in its
// window with its board shown: the editor built over the window, its text
// changed and closed (the save, its undo step, the stored place, the editor
// let go), beside the bare save of the same column with the same undo
// registration, in the same run. The ratio of the pair is kept as a figure:
// the editor's building and placement against the save alone. The editor
// opened, painted, changed and closed is also measured beside a plain Qt form
// of the editor's widgets (see PlainForm.h) built, shown and painted, with
// the same bare save (goal: within 2 times).

#include "app/AppDelegate.h"
#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "master/MasterData.h"
#include "platform/UserDefaults.h"
#include "records/board/BoardEntity.h"
#include "session/ProjectSession.h"
#include "viewmodels/common/EditStep.h"
#include "session/UndoableEdit.h"
#include "views/editors/EditNoteViewController.h"
#include "views/notes/GeneralNotesSection.h"

#include "BenchHome.h"
#include "FeatureProject.h"
#include "PlainForm.h"
#include "WidgetBenchMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>

#include <memory>

namespace {

struct Home {
    Home()
    {
        master = project.besideIt(QStringLiteral("master.qmkma"));
        MasterData::open(master);
        UserDefaults defaults(project.besideIt(QStringLiteral("Quillmark.ini")));
        defaults.setObject(master, UserDefaults::QMK4MasterFilePath);
        defaults.synchronize();
    }
    FeatureProject::TemporaryFile project;
    QString master;
};

Home &home()
{
    static Home shared;
    return shared;
}

struct OpenProject : BenchWindow {
    RecordList<BoardEntity> cards;

    OpenProject()
        : BenchWindow(home().project.besideIt(QStringLiteral("Quillmark.ini")),
                      home().project.besideIt(QStringLiteral("data")), home().project.path())
    {
        if (document && document->session())
            records<BoardEntity>(document->session()->project()).retainAll(cards);
    }
    ~OpenProject() { cards.release(); }
    bool ready() const { return document && !cards.empty(); }
};

EditRequest cardRequest(const OpenProject &open)
{
    EditRequest request;
    request.kind = EditRequest::Kind::BoardEntity;
    request.uuid = open.cards.front()->uuid();
    return request;
}

// The editor built over the window (and painted when asked), its text
// changed, closed and let go.
void openChangeClose(benchmark::State &state, bool painted)
{
    OpenProject open;
    if (!open.ready()) {
        state.SkipWithError("no project window or no board card");
        return;
    }
    const EditRequest request = cardRequest(open);
    int round = 0;
    for (auto _ : state) {
        auto *editor = qobject_cast<EditNoteViewController *>(
            open.document->sections().notesSection->popovers().open(request));
        if (!editor) {
            state.SkipWithError("no editor");
            return;
        }
        if (painted)
            benchmark::DoNotOptimize(editor->grab());
        editor->noteField()->setPlainText(QStringLiteral("Card note %1").arg(++round % 2));
        editor->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void BM_NoteEditorOnABoardCardOpenChangeClose(benchmark::State &state)
{
    openChangeClose(state, false);
}

void BM_NoteEditorOpenPaintedChangeClose(benchmark::State &state)
{
    openChangeClose(state, true);
}

// The editor's plain form built, shown and painted, then the bare save with
// its undo step; the snapshot is taken before the measured time.
void BM_PlainEditorFormWithTheBareSave(benchmark::State &state)
{
    OpenProject open;
    if (!open.ready()) {
        state.SkipWithError("no project window or no board card");
        return;
    }
    PlainForm::Node form;
    {
        auto *editor = qobject_cast<EditNoteViewController *>(
            open.document->sections().notesSection->popovers().open(cardRequest(open)));
        if (!editor) {
            state.SkipWithError("no editor");
            return;
        }
        benchmark::DoNotOptimize(editor->grab());
        form = PlainForm::snapshot(*editor);
        editor->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["widgets"] = PlainForm::widgetCount(form);
    BoardEntity &card = *open.cards.front();
    ProjectSession &session = *open.document->session();
    int round = 0;
    for (auto _ : state) {
        std::unique_ptr<QWidget> plain = PlainForm::buildAndPaint(form);
        card.setDescription(QStringLiteral("Card note %1").arg(++round % 2));
        editAsOneStep(session, QStringLiteral("EDITINGBOARDENTITY"),
                      [&card](UndoableEdit &edit) { return card.save(edit.context()); });
        plain.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void BM_BareBoardCardSaveWithItsUndoStep(benchmark::State &state)
{
    OpenProject open;
    if (!open.ready()) {
        state.SkipWithError("no project window or no board card");
        return;
    }
    BoardEntity &card = *open.cards.front();
    ProjectSession &session = *open.document->session();
    int round = 0;
    for (auto _ : state) {
        card.setDescription(QStringLiteral("Card note %1").arg(++round % 2));
        editAsOneStep(session, QStringLiteral("EDITINGBOARDENTITY"),
                      [&card](UndoableEdit &edit) { return card.save(edit.context()); });
    }
}

} // namespace

BENCHMARK(BM_NoteEditorOnABoardCardOpenChangeClose)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_BareBoardCardSaveWithItsUndoStep)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_NoteEditorOpenPaintedChangeClose)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_PlainEditorFormWithTheBareSave)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, [] { home(); });
}
