// Opening a project file to its main window shown (the file, the project
// object, the window and its sections laid out behind the please-wait panel)
// beside opening the file and loading its main story alone, and beside
// building and painting a plain Qt form of the window's widgets (see
// PlainForm.h), in the same run; the ratio to the plain form is the figure to
// watch (goal: within 2 times), the one to the file alone is kept as a figure,
// and so is the one to the file and the plain form together.
// The file is a new movie project as the creation code makes it.

#include "app/AppDelegate.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "document/MainWindowController.h"
#include "master/MasterData.h"
#include "platform/UserDefaults.h"
#include "projectfile/ProjectFile.h"
#include "projectfile/ProjectFileCreator.h"

#include "BenchHome.h"
#include "PlainForm.h"
#include "WidgetBenchMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWindow>

#include <memory>
#include <optional>

namespace {

const BenchHome &home()
{
    static const BenchHome shared(QStringLiteral("New Movie.qmkiv"));
    return shared;
}

bool isExposed(const QWidget &window)
{
    return window.windowHandle() && window.windowHandle()->isExposed();
}

void BM_OpenProjectToMainWindow(benchmark::State &state)
{
    auto app = std::make_unique<AppDelegate>(std::make_unique<UserDefaults>(home().defaultsPath()));
    app->setDefaultMasterFolder(home().dataFolder());
    app->setStartPageDelay(-1);
    auto controller = std::make_unique<DocumentController>(*app);
    controller->setMessagePresenter([](const QString &, const QString &, QWidget *) {});
    controller->install();
    app->applicationDidFinishLaunching();
    settleDocuments(*controller, 10000);
    for (auto _ : state) {
        controller->openProject(home().project());
        settleDocuments(*controller, 10000);
        Document *document = controller->documentForPath(home().project());
        if (!document || !document->mainWindowController()->isVisible())
            state.SkipWithError("no project window");
        QApplication::processEvents();  // the first paint of the window
        // Painted before the clock stops, as the plain form is. The window
        // shown since the start page is exposed, and the event loop has
        // painted it: a grab would paint it a second time. One not exposed
        // paints nothing on its own; grab() paints it.
        if (document && !isExposed(*document->mainWindowController()))
            benchmark::DoNotOptimize(document->mainWindowController()->grab());
        state.PauseTiming();
        if (document)
            document->setThisFileName(QString());  // back to the start page
        settleDocuments(*controller, 10000);
        // The closed project's widgets go now, untimed, as the plain form's
        // do: the next open does not pay for this one's teardown. A widget
        // let go may let others go later in its destructor.
        for (int pass = 0; pass < 3; ++pass)
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    controller.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void BM_OpenProjectFileAlone(benchmark::State &state)
{
    measureOpening(state, [] { return ProjectFile::open(home().project()); }, "not opened");
}

// The snapshot of the project window as the open leaves it, taken before the
// measured time; none when the window did not open.
std::optional<PlainForm::Node> mainWindowForm(benchmark::State &state)
{
    BenchWindow window(home().defaultsPath(), home().dataFolder(), home().project());
    if (!window.document || !window.document->mainWindowController()) {
        state.SkipWithError("no project window");
        return std::nullopt;
    }
    QApplication::processEvents();
    return PlainForm::snapshot(*window.document->mainWindowController());
}

// The plain form of the project window as the open above leaves it, built,
// shown and painted; the snapshot is taken before the measured time.
void BM_PlainFormOfTheMainWindow(benchmark::State &state)
{
    const std::optional<PlainForm::Node> shot = mainWindowForm(state);
    if (!shot)
        return;
    const PlainForm::Node &form = *shot;
    state.counters["widgets"] = PlainForm::widgetCount(form);
    measureOpening(state, [&form] { return PlainForm::buildAndPaint(form); }, "not painted");
}

// The work the open cannot leave out, measured as its floor: the file opened
// with its main story, then the plain form of the window built, shown and
// painted. The plain form alone takes less time than the file, so a goal set
// against the form alone cannot be met by any window that reads its file.
void BM_FileAndPlainFormOfTheMainWindow(benchmark::State &state)
{
    const std::optional<PlainForm::Node> shot = mainWindowForm(state);
    if (!shot)
        return;
    const PlainForm::Node &form = *shot;
    for (auto _ : state) {
        std::unique_ptr<ProjectFile> file = ProjectFile::open(home().project());
        std::unique_ptr<QWidget> painted = PlainForm::buildAndPaint(form);
        if (!file || !painted)
            state.SkipWithError("not opened or not painted");
        state.PauseTiming();
        painted.reset();
        file.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_OpenProjectToMainWindow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_OpenProjectFileAlone)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_PlainFormOfTheMainWindow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_FileAndPlainFormOfTheMainWindow)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv, [] { home(); });
}
