// The note editor on a board card of the feature-sized project, open in its
// window with its board shown: the editor built over the window, its text
// changed and closed (the save, its undo step, the stored place, the editor
// let go), beside the bare save of the same column with the same undo
// registration, in the same run. The ratio of the pair is the figure to
// watch: the editor's building and placement against the save alone.

#include "app/AppDelegate.h"
#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "master/MasterData.h"
#include "platform/UserDefaults.h"
#include "records/board/BoardEntity.h"
#include "session/ProjectSession.h"
#include "viewmodels/beats/EditStep.h"
#include "session/UndoableEdit.h"
#include "views/editors/EditNoteViewController.h"
#include "views/notes/GeneralNotesSection.h"

#include "BenchHome.h"
#include "FeatureProject.h"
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

void BM_NoteEditorOnABoardCardOpenChangeClose(benchmark::State &state)
{
    OpenProject open;
    if (!open.ready()) {
        state.SkipWithError("no project window or no board card");
        return;
    }
    EditRequest request;
    request.kind = EditRequest::Kind::BoardEntity;
    request.uuid = open.cards.front()->uuid();
    int round = 0;
    for (auto _ : state) {
        auto *editor = qobject_cast<EditNoteViewController *>(
            open.document->notesSection()->popovers().open(request));
        if (!editor) {
            state.SkipWithError("no editor");
            return;
        }
        editor->noteField()->setPlainText(QStringLiteral("Card note %1").arg(++round % 2));
        editor->close();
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

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, [] { home(); });
}
