// One user edit through the session beside the bare record write it wraps, in
// the same run; and its undo through the Edit menu's action beside the replay
// of the same text alone. The ratios of the pairs are the figures.
//
// The edit: one column of one thing, in one UndoableEdit (transaction, the
// undo step registered, its rows told to 50 subscribed views). The
// bare write: the same record saved with its undo text, nothing else.

#include "BareWindow.h"
#include "UnnamedSubscriptions.h"
#include "UnsyncedBenchProject.h"

#include "core/Story.h"
#include "master/MasterData.h"
#include "projectfile/ProjectFile.h"
#include "projectfile/ProjectFileCreator.h"
#include "records/world/Thing.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"
#include "session/WindowEffects.h"
#include "undo/UndoReplay.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

// A new project with one thing, its session, a window and 50 views that
// follow the thing's rows.
struct BenchProject {
    QTemporaryDir folder;
    std::unique_ptr<ProjectFile> file;
    std::unique_ptr<ProjectSession> session;
    std::unique_ptr<BareWindow> state;
    std::unique_ptr<WindowEffects> window;
    std::vector<std::unique_ptr<QObject>> receivers;
    Retained<Thing> thing;
    int delivered = 0;

    BenchProject()
    {
        file = openUnsyncedBenchProject(folder);
        Story &story = file->story();
        session = std::make_unique<ProjectSession>(story);
        state = std::make_unique<BareWindow>(story);
        window = std::make_unique<WindowEffects>(*session, *state);
        for (int i = 0; i < 50; ++i) {
            receivers.push_back(std::make_unique<QObject>());
            UnnamedSubscriptions::subscribe(*session, receivers.back().get(), {Thing::kTableNumber},
                               [this](const MatchedChanges &) { ++delivered; });
        }
        Thing made;
        made.setTitle(QStringLiteral("Locket"));
        ChangeContext none;
        made.insertIntoDatabase(story, true, none);
        thing = records<Thing>(story).retainForUUID(made.uuid());
    }

    ~BenchProject()
    {
        thing = {};
        receivers.clear();
        window.reset();
        session.reset();
    }

    // Another title than the thing's, so that every save writes.
    QString otherTitle() const
    {
        return thing->title() == QStringLiteral("Silver Locket") ? QStringLiteral("Gold Locket")
                                                                 : QStringLiteral("Silver Locket");
    }
};

BenchProject &project()
{
    static BenchProject *shared = new BenchProject;     // lives for the run
    return *shared;
}

void BM_BareColumnSave(benchmark::State &state)
{
    BenchProject &bench = project();
    for (auto _ : state) {
        QString undoText;
        ChangeContext context = ChangeContext::undoOnly(&undoText);
        bench.thing->setTitle(bench.otherTitle());
        benchmark::DoNotOptimize(bench.thing->save(context));
    }
}
BENCHMARK(BM_BareColumnSave)->Unit(benchmark::kMicrosecond);

void BM_UndoableColumnEdit(benchmark::State &state)
{
    BenchProject &bench = project();
    for (auto _ : state) {
        UndoableEdit edit(*bench.session, QStringLiteral("Retitle"));
        bench.thing->setTitle(bench.otherTitle());
        bench.thing->save(edit.context());
        benchmark::DoNotOptimize(edit.commit());
    }
    bench.session->undoStack().stack().clear();
}
BENCHMARK(BM_UndoableColumnEdit)->Unit(benchmark::kMicrosecond);

// Undo and redo of one column edit, each through the shared menu action as
// the project window binds it.
void BM_UndoRedoThroughMenuAction(benchmark::State &state)
{
    BenchProject &bench = project();
    {
        UndoableEdit edit(*bench.session, QStringLiteral("Retitle"));
        bench.thing->setTitle(bench.otherTitle());
        bench.thing->save(edit.context());
        edit.commit();
    }
    QAction undo;
    QAction redo;
    QObject::connect(&undo, &QAction::triggered, [&bench] { bench.session->undo(*bench.window); });
    QObject::connect(&redo, &QAction::triggered, [&bench] { bench.session->redo(*bench.window); });
    if (!bench.session->canUndo())
        state.SkipWithError("the edit filed no step");
    for (auto _ : state) {
        undo.trigger();
        redo.trigger();
    }
    bench.session->undoStack().stack().clear();
}
BENCHMARK(BM_UndoRedoThroughMenuAction)->Unit(benchmark::kMicrosecond);

// The same two replays, straight into the file.
void BM_UndoRedoReplayAlone(benchmark::State &state)
{
    BenchProject &bench = project();
    QString undoText;
    {
        ChangeContext context = ChangeContext::undoOnly(&undoText);
        bench.thing->setTitle(bench.otherTitle());
        bench.thing->save(context);
    }
    if (undoText.isEmpty())
        state.SkipWithError("the save wrote nothing");
    Story &story = bench.file->story();
    UndoReplay replay(story, story, *bench.window);
    for (auto _ : state) {
        const QString redoText = replay.processDataChange(undoText, UndoReplay::Source::Undo);
        undoText = replay.processDataChange(redoText, UndoReplay::Source::Redo);
    }
}
BENCHMARK(BM_UndoRedoReplayAlone)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
