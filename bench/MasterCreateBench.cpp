// Creating a new master data file through the store, beside a plain SQLite
// script of the same statements in one transaction, in the same run; the ratio
// of the pair is the figure to watch.

#include "master/MasterData.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

QStringList g_statements;

int recordStatement(unsigned, void *, void *statement, void *)
{
    char *sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(statement));
    if (sql)
        g_statements << QString::fromUtf8(sql);
    sqlite3_free(sql);
    return 0;
}

int traceConnection(sqlite3 *handle, const char **, const sqlite3_api_routines *)
{
    sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, recordStatement, nullptr);
    return SQLITE_OK;
}

using AutoExtension = void (*)();

// Every statement one creation runs, with its bound values written in, in order:
// the transaction's BEGIN and COMMIT included.
const QByteArray &creationScript()
{
    static const QByteArray script = [] {
        QTemporaryDir dir;
        sqlite3_auto_extension(reinterpret_cast<AutoExtension>(&traceConnection));
        MasterData::open(dir.filePath(QStringLiteral("traced.qmkma")));
        sqlite3_cancel_auto_extension(reinterpret_cast<AutoExtension>(&traceConnection));
        return g_statements.join(QStringLiteral(";\n")).toUtf8() + ';';
    }();
    return script;
}

void BM_CreateMasterFile_Store(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("master.qmkma"));
    for (auto _ : state) {
        auto store = MasterData::open(path);
        benchmark::DoNotOptimize(store.get());
        store.reset();
        state.PauseTiming();
        QFile::remove(path);
        state.ResumeTiming();
    }
}

void BM_CreateMasterFile_PlainScript(benchmark::State &state)
{
    QTemporaryDir dir;
    const QByteArray path = dir.filePath(QStringLiteral("master.qmkma")).toUtf8();
    const QByteArray &script = creationScript();
    for (auto _ : state) {
        sqlite3 *handle = nullptr;
        sqlite3_open(path.constData(), &handle);
        if (sqlite3_exec(handle, script.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(handle));
        sqlite3_close(handle);
        state.PauseTiming();
        QFile::remove(QString::fromUtf8(path));
        state.ResumeTiming();
    }
    state.counters["statements"] = double(g_statements.size());
}

} // namespace

BENCHMARK(BM_CreateMasterFile_Store)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateMasterFile_PlainScript)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    creationScript(); // traced once, before anything is measured
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
