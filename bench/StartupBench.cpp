// Start-up to the start page shown (the application delegate, user defaults,
// master file open, menus, start page) beside opening the master file alone, in
// the same run; the ratio of the pair is the figure to watch.

#include "app/AppDelegate.h"
#include "app/StartPageWindow.h"
#include "master/MasterData.h"
#include "platform/UserDefaults.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// A master data file as a first run makes it, and a defaults file naming it.
class BenchHome
{
public:
    BenchHome()
    {
        m_master = m_dir.filePath(QStringLiteral("Quillmark4MasterData.qmkma"));
        MasterData::open(m_master);
        UserDefaults defaults(defaultsPath());
        defaults.setObject(m_master, UserDefaults::QMK4MasterFilePath);
        defaults.synchronize();
    }
    QString master() const { return m_master; }
    QString defaultsPath() const { return m_dir.filePath(QStringLiteral("Quillmark.ini")); }
    QString dataFolder() const { return m_dir.filePath(QStringLiteral("data")); }

private:
    QTemporaryDir m_dir;
    QString m_master;
};

const BenchHome &home()
{
    static const BenchHome shared;
    return shared;
}

void BM_StartupToStartPage(benchmark::State &state)
{
    for (auto _ : state) {
        auto app = std::make_unique<AppDelegate>(
            std::make_unique<UserDefaults>(home().defaultsPath()));
        app->setDefaultMasterFolder(home().dataFolder());
        app->setStartPageDelay(-1);
        app->applicationDidFinishLaunching();
        if (!app->startPageWindow() || !app->startPageWindow()->isVisible())
            state.SkipWithError("no start page");
        QApplication::processEvents();  // the first paint of the page
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
}

void BM_OpenMasterFile(benchmark::State &state)
{
    for (auto _ : state) {
        auto store = MasterData::open(home().master());
        if (!store)
            state.SkipWithError("no master file");
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_StartupToStartPage)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_OpenMasterFile)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    home();     // the files are made before anything is measured
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
