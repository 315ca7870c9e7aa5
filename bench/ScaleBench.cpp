// How the window's work grows with the project: the feature-sized project (see
// FeatureProject.h) written with its counts multiplied by 1, 4 and 16 (300,
// 1,200 and 4,800 scene cards; the board shown holds 100 cards at every size;
// attachments of 1 kB), and the 16× project on the feature's three boards (a
// novel: the board shown holds 1,600 cards), each opened in the project window
// at 1200×800, and at each size:
//
//   (a) the file opened to a painted project window, with the resident and
//       peak memory after it;
//   (b) one scene card's title edited through the card's edit path (its undo
//       step registered), and Edit > Undo of it;
//   (c) a character deleted with its cascade through the trash's confirmed
//       answer, and Edit > Undo of it;
//   (d) the board shown until painted and scrolled to its end;
//   (e) a scene card added as Scenes > Add Scene does, until painted;
//   (f) a common word found project-wide and replaced in every hit, and
//       Edit > Undo of the Replace All;
//   (g) a character's full view opened until painted and stepped to the next
//       character 20 times;
//   (h) the Scene Card Details and Script reports written to PDF.
//
// After the run a table gives each figure at every size and its growth from
// 1× to 16× and to the board of 16× the cards: an edit's cost should not grow with the project (≤ 1.5×), the
// board's not with the cards not shown (≤ 2×), the rest at most linearly
// (≤ 20×).
//
// Run (Release): qm_scale_bench --benchmark_repetitions=3
//     --benchmark_enable_random_interleaving=true

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "core/Story.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "document/MainWindowController.h"
#include "viewmodels/boards/SceneCommands.h"
#include "document/search/ReplaceAll.h"
#include "document/search/SearchFind.h"
#include "master/MasterData.h"
#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"
#include "records/board/Board.h"
#include "reports/ReportContext.h"
#include "reports/ReportRun.h"
#include "session/ProjectSession.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "views/boards/BoardViewController.h"
#include "views/boards/BoardsSection.h"
#include "views/cards/SceneCardViewController.h"
#include "views/cards/PaintedCardTexts.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/FullViewWindows.h"

#include "BenchHome.h"
#include "FeatureProject.h"
#include "SearchEverything.h"
#include "WidgetBenchMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPageSize>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>

namespace {

constexpr int kSizes[] = {1, 4, 16};
// The argument of the 16× project whose boards keep the feature's count.
constexpr int kOneBoardMultiple = 16;
constexpr int kOneBoardCode = 1600;

// The counts' multiple of a benchmark argument.
int multipleOf(std::int64_t argument)
{
    return argument == kOneBoardCode ? kOneBoardMultiple : int(argument);
}
const QString kWord = QStringLiteral("harbour");

// The i-th character of the feature project.
QString characterKey(int i)
{
    return QStringLiteral("c0000000-0000-4000-8000-%1").arg(i, 12, 10, QLatin1Char('0'));
}

// One size's project, with a master file and the user defaults that name it.
class SizedHome
{
public:
    explicit SizedHome(std::int64_t argument)
    {
        const int multiple = multipleOf(argument);
        m_project = m_dir.filePath(QStringLiteral("scale-%1.qmkiv").arg(argument));
        const QString master = m_dir.filePath(QStringLiteral("master.qmkma"));
        MasterData::open(master);
        UserDefaults defaults(defaultsPath());
        defaults.setObject(master, UserDefaults::QMK4MasterFilePath);
        defaults.synchronize();
        FeatureProject::Counts counts;
        counts.sceneCards *= multiple;
        counts.paragraphs *= multiple;
        counts.worldObjects *= multiple;
        counts.setups *= multiple;
        counts.annotations *= multiple;
        counts.attachments *= multiple;
        counts.attachmentBytes = 1024;
        counts.memberStories *= multiple;
        if (argument != kOneBoardCode)
            counts.boards *= multiple;
        m_written = FeatureProject::write(m_project, 20260101, counts);
        if (!m_written)
            std::fprintf(stderr, "the %dx project could not be written\n", multiple);
    }
    QString defaultsPath() const { return m_dir.filePath(QStringLiteral("Quillmark.ini")); }
    QString dataFolder() const { return m_dir.filePath(QStringLiteral("data")); }
    const QString &project() const { return m_project; }
    bool written() const { return m_written; }

private:
    QTemporaryDir m_dir;
    QString m_project;
    bool m_written = false;
};

SizedHome &home(std::int64_t multiple)
{
    static std::map<std::int64_t, std::unique_ptr<SizedHome>> homes;
    std::unique_ptr<SizedHome> &made = homes[multiple];
    if (!made)
        made = std::make_unique<SizedHome>(multiple);
    return *made;
}

// The resident and peak resident memory of the process, in MB.
std::pair<double, double> residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    double resident = 0, peak = 0;
    if (!status.open(QIODevice::ReadOnly))
        return {0, 0};
    for (const QByteArray &line : status.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2)
            continue;
        if (parts[0] == "VmRSS:")
            resident = parts[1].toDouble() / 1024.0;
        else if (parts[0] == "VmHWM:")
            peak = parts[1].toDouble() / 1024.0;
    }
    return {resident, peak};
}

// Runs a step's queued work until it is done: posted events twice (the events
// a pass posts wait for the next), and the widgets let go with deleteLater.
void settle()
{
    for (int pass = 0; pass < 2; ++pass) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The project window of one size, open at 1200×800 with its board shown.
struct SizedWindow : BenchWindow {
    explicit SizedWindow(std::int64_t multiple)
        : BenchWindow(home(multiple).defaultsPath(), home(multiple).dataFolder(),
                      home(multiple).project(), true)
    {
        if (!document || !document->mainWindowController())
            return;
        document->windowBecameKey();
        document->mainWindowController()->resize(1200, 800);
        settle();
    }
    bool ready() const { return document && document->sections().boardsSection && document->session(); }
    MenuRegistry &menus() const { return app->menus(); }
};

// Times one phase of an iteration; the sum of an iteration's phases is its time.
class Phases
{
public:
    explicit Phases(benchmark::State &state) : m_state(state) {}
    template <class Work>
    void measure(const char *name, Work work)
    {
        QElapsedTimer timer;
        timer.start();
        work();
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        m_iteration += seconds;
        m_totals[name] += seconds * 1000.0;
    }
    void endIteration()
    {
        m_state.SetIterationTime(m_iteration);
        m_iteration = 0;
    }
    ~Phases()
    {
        for (const auto &[name, total] : m_totals)
            m_state.counters[name] = benchmark::Counter(total, benchmark::Counter::kAvgIterations);
    }

private:
    benchmark::State &m_state;
    double m_iteration = 0;
    std::map<std::string, double> m_totals;
};

bool undoThroughMenu(MenuRegistry &menus)
{
    if (!menus.validateItem(MenuItem::mnuEUndo))
        return false;
    menus.perform(MenuItem::mnuEUndo);
    settle();
    return true;
}

// (a) The file opened to a painted project window, then the memory.
void BM_Open(benchmark::State &state)
{
    const SizedHome &sized = home(state.range(0));
    auto app = std::make_unique<AppDelegate>(std::make_unique<UserDefaults>(sized.defaultsPath()));
    app->setDefaultMasterFolder(sized.dataFolder());
    app->setStartPageDelay(-1);
    auto controller = std::make_unique<DocumentController>(*app);
    controller->setMessagePresenter([](const QString &, const QString &, QWidget *) {});
    controller->install();
    app->applicationDidFinishLaunching();
    settleDocuments(*controller, 20000);
    for (auto _ : state) {
        controller->openProject(sized.project());
        settleDocuments(*controller, 60000);
        Document *document = controller->documentForPath(sized.project());
        if (!document || !document->mainWindowController()->isVisible()) {
            state.SkipWithError("no project window");
            break;
        }
        benchmark::DoNotOptimize(document->mainWindowController()->grab());
        state.PauseTiming();
        const auto [resident, peak] = residentMegabytes();
        state.counters["rss_MB"] = resident;
        state.counters["peak_MB"] = peak;
        document->setThisFileName(QString());  // back to the start page
        settleDocuments(*controller, 20000);
        state.ResumeTiming();
    }
    controller.reset();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A click on the card's heading, the title set over it and Return, as the
// writer edits it; false when no editor opened.
bool typeTitle(SceneCardViewController &card, const QString &title)
{
    QWidget *heading = card.texts();
    const QPointF centre =
        QRectF(card.fieldRect(SceneCardViewController::Field::Heading)).center();
    // The field opens its editor on the release of a click, not on the press.
    QMouseEvent press(QEvent::MouseButtonPress, centre, heading->mapToGlobal(centre),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(heading, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, heading->mapToGlobal(centre),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(heading, &release);
    auto *editor =
        card.view()->findChild<QLineEdit *>(QStringLiteral("txtSceneHeadingEditor"));
    if (!editor)
        return false;
    editor->setText(title);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(editor, &enter);
    settle();
    return true;
}

// (b) A scene card's title through the card's edit path, and its undo.
void BM_TitleEditAndUndo(benchmark::State &state)
{
    SizedWindow window(state.range(0));
    BoardViewController *canvas = window.ready() ? window.document->sections().boardsSection->canvas() : nullptr;
    if (!canvas || !canvas->firstSceneCard()) {
        state.SkipWithError("no scene card on the board");
        return;
    }
    Phases phases(state);
    int run = 0;
    for (auto _ : state) {
        SceneCardViewController *card = canvas->firstSceneCard();
        if (!card) {
            state.SkipWithError("the card went");
            break;
        }
        const QString title = QStringLiteral("INT. HARBOUR %1 - NIGHT").arg(++run);
        bool edited = false;
        phases.measure("edit_ms", [&] { edited = typeTitle(*card, title); });
        if (!edited) {
            state.SkipWithError("no title editor");
            break;
        }
        bool undone = false;
        phases.measure("undo_ms", [&] { undone = undoThroughMenu(window.menus()); });
        if (!undone) {
            state.SkipWithError("nothing to undo");
            break;
        }
        phases.endIteration();
    }
}

// (c) A character deleted through the trash's confirmed answer, and its undo.
void BM_DeleteCharacterAndUndo(benchmark::State &state)
{
    SizedWindow window(state.range(0));
    if (!window.ready()) {
        state.SkipWithError("no project window");
        return;
    }
    const QString character = characterKey(0);
    Phases phases(state);
    for (auto _ : state) {
        phases.measure("delete_ms", [&] {
            window.document->questions().answered(QuestionId::deleteCharacter, 1, character);
            settle();
        });
        bool undone = false;
        phases.measure("undo_ms", [&] { undone = undoThroughMenu(window.menus()); });
        if (!undone) {
            state.SkipWithError("nothing deleted");
            break;
        }
        phases.endIteration();
    }
}

// (d) The board shown until painted, then scrolled to its end and painted.
void BM_ShowBoardAndScroll(benchmark::State &state)
{
    SizedWindow window(state.range(0));
    if (!window.ready()) {
        state.SkipWithError("no project window");
        return;
    }
    BoardsSection &boards = *window.document->sections().boardsSection;
    QWidget &shown = *window.document->mainWindowController();
    Phases phases(state);
    for (auto _ : state) {
        phases.measure("show_ms", [&] {
            boards.reload();
            settle();
            benchmark::DoNotOptimize(shown.grab());
        });
        QScrollArea *scroll = boards.scrollArea();
        if (!scroll) {
            state.SkipWithError("no board shown");
            break;
        }
        phases.measure("scroll_ms", [&] {
            scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum());
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            settle();
            benchmark::DoNotOptimize(shown.grab());
        });
        phases.endIteration();
        state.PauseTiming();
        scroll->horizontalScrollBar()->setValue(0);
        scroll->verticalScrollBar()->setValue(0);
        settle();
        state.ResumeTiming();
    }
}

// (e) Scenes > Add Scene, until painted; undone outside the time.
void BM_AddScene(benchmark::State &state)
{
    SizedWindow window(state.range(0));
    if (!window.ready()) {
        state.SkipWithError("no project window");
        return;
    }
    QWidget &shown = *window.document->mainWindowController();
    for (auto _ : state) {
        window.menus().perform(MenuItem::mnuSSAddScene);
        settle();
        benchmark::DoNotOptimize(shown.grab());
        state.PauseTiming();
        const bool undone = undoThroughMenu(window.menus());
        state.ResumeTiming();
        if (!undone) {
            state.SkipWithError("no scene added");
            break;
        }
    }
}

// (f) Find of a common word project-wide, Replace All of its hits, and the
// undo of the Replace All through the Edit menu.
void BM_FindReplaceAllAndUndo(benchmark::State &state)
{
    SizedWindow window(state.range(0));
    if (!window.ready() || !window.document->boards()
        || !window.document->boards()->currentBoard()) {
        state.SkipWithError("no project window");
        return;
    }
    Document &document = *window.document;
    const SearchFind::Scope scope{*document.currentStory(), *document.thisStory(),
                                  document.boards()->currentBoard()->boardUUID()};
    Phases phases(state);
    double hits = 0;
    for (auto _ : state) {
        SearchResults found;
        phases.measure("find_ms", [&] { found = SearchFind::find(scope, kWord, searchEverything()); });
        hits = double(found.size());
        phases.measure("replace_ms", [&] {
            ReplaceAll::replaceInHits(*document.session(), found, kWord, QStringLiteral("wharf"));
            settle();
        });
        bool undone = false;
        phases.measure("undo_ms", [&] { undone = undoThroughMenu(window.menus()); });
        if (!undone) {
            state.SkipWithError("nothing replaced");
            break;
        }
        phases.endIteration();
    }
    state.counters["hits"] = hits;
}

// (g) A character's full view opened until painted, then stepped 20 times.
void BM_CharacterViewStep(benchmark::State &state)
{
    SizedWindow window(state.range(0));
    FullViewWindows *views = window.ready() ? window.document->sections().fullViews : nullptr;
    if (!views) {
        state.SkipWithError("no project window");
        return;
    }
    Phases phases(state);
    for (auto _ : state) {
        FullViewWindow *view = nullptr;
        phases.measure("open_ms", [&] {
            views->open(FullViewKind::Character, characterKey(0));
            view = views->window(FullViewKind::Character);
            if (view)
                benchmark::DoNotOptimize(view->grab());
        });
        if (!view || !view->objectView()) {
            state.SkipWithError("no character view");
            break;
        }
        phases.measure("step20_ms", [&] {
            for (int i = 0; i < 20; ++i)
                view->objectView()->stepNext(true);
            settle();
            benchmark::DoNotOptimize(view->grab());
        });
        phases.endIteration();
        state.PauseTiming();
        view->closeNow();
        settle();
        state.ResumeTiming();
    }
}

// (h) Scene Card Details and the Script report of the board shown, to PDF.
void BM_ReportsToPdf(benchmark::State &state)
{
    SizedWindow window(state.range(0));
    if (!window.ready() || !window.document->boards()
        || !window.document->boards()->currentBoard()) {
        state.SkipWithError("no project window");
        return;
    }
    Document &document = *window.document;
    ReportOptions options;
    options.boardUUID = document.boards()->currentBoard()->boardUUID();
    const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF());
    const QString pdf = QFileInfo(home(state.range(0)).project()).dir().filePath(
        QStringLiteral("report.pdf"));
    Phases phases(state);
    for (auto _ : state) {
        for (const auto &[name, kind] : {std::pair{"details_ms", ReportKind::SceneCardDetails},
                                         std::pair{"script_ms", ReportKind::Script}}) {
            bool written = false;
            phases.measure(name, [&] {
                ReportRun run(*document.currentStory(), *document.thisStory(), kind, letter,
                              options);
                written = run.build() && run.writePdf(pdf);
            });
            if (!written)
                state.SkipWithError("no report");
        }
        phases.endIteration();
    }
}

void sizes(benchmark::internal::Benchmark *bench)
{
    for (int size : kSizes)
        bench->Arg(size);
    bench->Unit(benchmark::kMillisecond)->Iterations(3);
}

// The sizes and the board of 16× the cards.
void boardSizes(benchmark::internal::Benchmark *bench)
{
    sizes(bench);
    bench->Arg(kOneBoardCode);
}

void manualSizes(benchmark::internal::Benchmark *bench)
{
    sizes(bench);
    bench->UseManualTime();
}

void manualBoardSizes(benchmark::internal::Benchmark *bench)
{
    boardSizes(bench);
    bench->UseManualTime();
}

// The console report, and after it each figure at every size with its growth
// from the first size to the last.
class GrowthReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            // Single runs, or the medians of repetitions.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            if (run.run_type == Run::RT_Iteration && run.repetitions > 1)
                continue;
            const std::string &name = run.run_name.function_name;
            const int size = std::stoi(run.run_name.args);
            m_figures[name]["time_ms"][size] = run.GetAdjustedRealTime();
            for (const auto &[counter, value] : run.counters)
                m_figures[name][counter][size] = value.value;
        }
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-28s %-12s %10s %10s %10s %9s %12s %9s\n", "benchmark", "figure", "1x",
                    "4x", "16x", "16x/1x", "1600-board", "/1x");
        for (const auto &[name, figures] : m_figures) {
            for (const auto &[figure, bySize] : figures) {
                const auto value = [&bySize](int size) {
                    const auto found = bySize.find(size);
                    return found == bySize.end() ? 0.0 : found->second;
                };
                const double first = value(1);
                const double board = value(kOneBoardCode);
                std::printf("%-28s %-12s %10.2f %10.2f %10.2f %8.2fx %12.2f %8.2fx\n",
                            name.c_str(), figure.c_str(), first, value(4), value(16),
                            first > 0 ? value(16) / first : 0.0, board,
                            first > 0 ? board / first : 0.0);
            }
        }
        std::fflush(stdout);
    }

private:
    std::map<std::string, std::map<std::string, std::map<int, double>>> m_figures;
};

} // namespace

BENCHMARK(BM_Open)->Apply(boardSizes);
BENCHMARK(BM_TitleEditAndUndo)->Apply(manualBoardSizes);
BENCHMARK(BM_DeleteCharacterAndUndo)->Apply(manualSizes);
BENCHMARK(BM_ShowBoardAndScroll)->Apply(manualBoardSizes);
BENCHMARK(BM_AddScene)->Apply(boardSizes);
// One iteration: the undo of the largest Replace All takes a minute.
BENCHMARK(BM_FindReplaceAllAndUndo)->Apply(manualSizes)->Iterations(1);
BENCHMARK(BM_CharacterViewStep)->Apply(manualSizes);
BENCHMARK(BM_ReportsToPdf)->Apply(manualBoardSizes);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    GrowthReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
