// The things window of a project of 500 things with 10 notes each: opening it
// on a thing (what a double click on the thing's card does) until it is
// painted, beside retaining the 500 things and the shown thing's notes through
// the record layer alone; and stepping to the next thing 50 times beside
// binding the 50 things' records (each thing and its notes) alone. The open
// is also measured beside building and painting a plain Qt form of the things
// window's widgets (see PlainForm.h; goal: within 2 times). The ratio of each
// pair is the figure to watch.

#include "app/AppDelegate.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "master/MasterData.h"
#include "platform/UserDefaults.h"
#include "projectfile/ProjectFile.h"
#include "projectfile/ProjectFileCreator.h"
#include "records/annotations/EntityNote.h"
#include "records/world/Thing.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/FullViewWindows.h"

#include "BenchHome.h"
#include "PlainForm.h"
#include "WidgetBenchMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kThings = 500;
constexpr int kNotesEach = 10;
constexpr int kSteps = 50;

// A project with the things and their notes (of the things' last note type,
// so that the notes tab lists them), written in one transaction.
class ThingsProject : public BenchHome
{
public:
    ThingsProject() : BenchHome(QStringLiteral("Things.qmkiv"))
    {
        const QString sql = QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)"
            " INSERT INTO tblThing (ThingUUID, StoryUUID, Title, SortOrder, DeletedFlag)"
            " SELECT 'thing-' || i, (SELECT StoryUUID FROM tblStory LIMIT 1), 'THING ' || i, i, 0"
            " FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2)"
            " INSERT INTO tblEntityNote (EntityNoteUUID, EntityType, EntityUUID,"
            " EntityNoteTypeUUID, Note, SortOrder, DeletedFlag)"
            " SELECT 'note-' || i, 3, 'thing-' || ((i - 1) / %3 + 1),"
            " COALESCE((SELECT EntityNoteTypeUUID FROM tblEntityNoteType WHERE EntityType = 3"
            " AND DeletedFlag = 0 ORDER BY SortOrder DESC LIMIT 1), ''), 'note ' || i,"
            " (i - 1) % %3 + 1, 0 FROM n;").arg(kThings).arg(kThings * kNotesEach).arg(kNotesEach);
        executeOnProject(sql);
    }
};

const ThingsProject &home()
{
    static const ThingsProject shared;
    return shared;
}

// The application with the project's window laid out.
struct OpenWindow {
    std::unique_ptr<AppDelegate> app;
    std::unique_ptr<DocumentController> controller;
    Document *document = nullptr;

    OpenWindow()
    {
        app = std::make_unique<AppDelegate>(std::make_unique<UserDefaults>(home().defaultsPath()));
        app->setDefaultMasterFolder(home().dataFolder());
        app->setStartPageDelay(-1);
        controller = std::make_unique<DocumentController>(*app);
        controller->setMessagePresenter([](const QString &title, const QString &message, QWidget *) {
            fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(message));
        });
        controller->install();
        app->applicationDidFinishLaunching();
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 500)
            QApplication::processEvents();  // the launch's own work first
        controller->openProject(home().project());
        timer.restart();
        while (timer.elapsed() < 20000) {
            QApplication::processEvents();
            document = controller->documentForPath(home().project());
            if (document && document->sections().fullViews && document->pleaseWait().queue().isIdle())
                break;
        }
        if (!document || !document->sections().fullViews)
            fprintf(stderr, "document %p fullViews %p after %lld ms\n", (void *)document,
                    document ? (void *)document->sections().fullViews : nullptr, timer.elapsed());
    }
    ~OpenWindow()
    {
        controller.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

void BM_OpenThingsWindowUntilPainted(benchmark::State &state)
{
    OpenWindow open;
    if (!open.document || !open.document->sections().fullViews) {
        state.SkipWithError("no project window");
        return;
    }
    FullViewWindows &windows = *open.document->sections().fullViews;
    for (auto _ : state) {
        if (!windows.open(FullViewKind::Thing, QStringLiteral("thing-250")))
            state.SkipWithError("no things window");
        FullViewWindow *window = windows.window(FullViewKind::Thing);
        // Painted before the clock stops: the offscreen window is not exposed
        // yet, so repaint() would paint nothing; grab() paints every widget.
        if (window)
            benchmark::DoNotOptimize(window->grab());
        state.PauseTiming();
        if (window)
            window->closeNow();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}

// The plain form of the things window as the open above leaves it, built,
// shown and painted; the snapshot is taken before the measured time.
void BM_PlainFormOfTheThingsWindow(benchmark::State &state)
{
    PlainForm::Node form;
    {
        OpenWindow open;
        FullViewWindow *window = nullptr;
        if (open.document && open.document->sections().fullViews
            && open.document->sections().fullViews->open(FullViewKind::Thing, QStringLiteral("thing-250")))
            window = open.document->sections().fullViews->window(FullViewKind::Thing);
        if (!window) {
            state.SkipWithError("no things window");
            return;
        }
        benchmark::DoNotOptimize(window->grab());
        form = PlainForm::snapshot(*window);
        window->closeNow();
    }
    state.counters["widgets"] = PlainForm::widgetCount(form);
    measureOpening(state, [&form] { return PlainForm::buildAndPaint(form); }, "not painted");
}

void BM_RetainThingsAndNotesAlone(benchmark::State &state)
{
    std::unique_ptr<ProjectFile> file = ProjectFile::open(home().project());
    if (!file) {
        state.SkipWithError("not opened");
        return;
    }
    for (auto _ : state) {
        RecordList<Thing> things;
        RecordList<EntityNote> notes;
        if (!records<Thing>(file->story()).retainAll(things)
            || !EntityNote::retainEntityNotesForEntityIntoItems(file->story(),
                                                                QStringLiteral("thing-250"), notes))
            state.SkipWithError("not read");
        benchmark::DoNotOptimize(things.size() + notes.size());
        state.PauseTiming();
        things.release();
        notes.release();
        state.ResumeTiming();
    }
}

void BM_StepNextFiftyTimes(benchmark::State &state)
{
    OpenWindow open;
    if (!open.document || !open.document->sections().fullViews) {
        state.SkipWithError("no project window");
        return;
    }
    FullViewWindows &windows = *open.document->sections().fullViews;
    windows.open(FullViewKind::Thing, QStringLiteral("thing-1"));
    FullViewWindow *window = windows.window(FullViewKind::Thing);
    if (!window) {
        state.SkipWithError("no things window");
        return;
    }
    FullObjectViewController &view = *window->objectView();
    for (auto _ : state) {
        for (int i = 0; i < kSteps; ++i)
            view.stepNext(true);
        state.PauseTiming();
        view.show(QStringLiteral("thing-1"));
        state.ResumeTiming();
    }
}

// What each step shows is read through the record layer alone: the thing
// bound, its notes retained, the last step's let go.
void BM_BindFiftyThingsAlone(benchmark::State &state)
{
    std::unique_ptr<ProjectFile> file = ProjectFile::open(home().project());
    if (!file) {
        state.SkipWithError("not opened");
        return;
    }
    Story &story = file->story();
    RecordList<Thing> siblings;
    if (!records<Thing>(story).retainAll(siblings)) {
        state.SkipWithError("not read");
        return;
    }
    for (auto _ : state) {
        Retained<Thing> bound;
        RecordList<EntityNote> notes;
        for (int i = 2; i < kSteps + 2; ++i) {
            const QString uuid = QStringLiteral("thing-%1").arg(i);
            bound.release();
            bound = records<Thing>(story).retainForUUID(uuid);
            RecordList<EntityNote> shown;
            if (!bound || !EntityNote::retainEntityNotesForEntityIntoItems(story, uuid, shown))
                state.SkipWithError("not read");
            notes = std::move(shown);
        }
        benchmark::DoNotOptimize(notes.size());
        state.PauseTiming();
        bound.release();
        notes.release();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_OpenThingsWindowUntilPainted)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_RetainThingsAndNotesAlone)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_PlainFormOfTheThingsWindow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_StepNextFiftyTimes)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_BindFiftyThingsAlone)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, [] { home(); });
}
