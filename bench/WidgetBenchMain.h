#pragma once

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardPaths>

#include <QtGlobal>

// The plain side of a pair: open() made anew in each iteration, its result
// (false when empty) let go outside the measured time.
template <class Open>
void measureOpening(benchmark::State &state, Open open, const char *failure)
{
    for (auto _ : state) {
        auto opened = open();
        if (!opened)
            state.SkipWithError(failure);
        state.PauseTiming();
        opened.reset();
        state.ResumeTiming();
    }
}

// The offscreen platform writes a line to standard error for each call it
// leaves undone (raising a window, passing on its size limits), which a
// desktop platform never writes; they are dropped, so that a window's open is
// not measured with the terminal's writes. Other messages go on as before.
inline QtMessageHandler shownMessages = nullptr;

inline void dropOffscreenNotices(QtMsgType type, const QMessageLogContext &context,
                                 const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    shownMessages(type, context, message);
}

// The main of a benchmark program that shows widgets: the offscreen platform
// unless another is set, test paths, a widget application, and prepare() run
// before anything is measured (the files the benchmarks read); finish() runs
// after the benchmarks, while the application still lives (the widgets that
// prepare() kept go there).
template <class Prepare, class Finish = void (*)()>
int runWidgetBenchmarks(int argc, char **argv, Prepare prepare, Finish finish = [] {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        shownMessages = qInstallMessageHandler(dropOffscreenNotices);
    prepare();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    finish();
    return 0;
}
