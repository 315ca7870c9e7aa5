// The creation of a new project beside a plain SQLite replay of the statements
// that creation runs, in the same run; the ratio of the two is the figure to
// watch.
//
// The replay is recorded once from a real creation: every statement each
// connection runs, with its bound values written in, in order. Replaying runs
// them with sqlite3_exec on a master connection and a new file, so that it
// does the same reads and writes, in the same single transaction, without the
// records, caches and texts of the engine.

#include "master/MasterData.h"
#include "projectfile/ProjectFileCreator.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <string>
#include <vector>

namespace {

struct RecordedStatement {
    bool onProject;             // else on the master data file
    std::string sql;
};

std::vector<RecordedStatement> g_recorded;

int recordStatement(unsigned, void *, void *statement, void *sql)
{
    if (std::string_view(static_cast<const char *>(sql)).starts_with("--"))
        return 0;               // a trigger's statement, run by its own statement
    sqlite3_stmt *prepared = static_cast<sqlite3_stmt *>(statement);
    const std::string_view file = sqlite3_db_filename(sqlite3_db_handle(prepared), "main");
    char *expanded = sqlite3_expanded_sql(prepared);
    g_recorded.push_back({file.ends_with(".partial"), expanded ? expanded : ""});
    sqlite3_free(expanded);
    return 0;
}

int traceEveryConnection(sqlite3 *database, char **, const sqlite3_api_routines *)
{
    sqlite3_trace_v2(database, SQLITE_TRACE_STMT, recordStatement, nullptr);
    return SQLITE_OK;
}

class BenchFiles
{
public:
    BenchFiles()
    {
        MasterData::open(masterPath());     // a new master file with the default lists
        auto *entry = reinterpret_cast<void (*)()>(traceEveryConnection);
        sqlite3_auto_extension(entry);
        ProjectFileCreator::create(request(QStringLiteral("recorded.qmkiv")));
        sqlite3_cancel_auto_extension(entry);
    }

    QString masterPath() const { return m_dir.filePath(QStringLiteral("master.qmkma")); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    ProjectFileCreator::Request request(const QString &name) const
    {
        ProjectFileCreator::Request request;
        request.path = path(name);
        request.masterDataPath = masterPath();
        request.storyFileType = 2;
        request.projectType = 2;
        return request;
    }

private:
    QTemporaryDir m_dir;
};

BenchFiles &files()
{
    static BenchFiles shared;
    return shared;
}

void BM_CreateProject_Engine(benchmark::State &state)
{
    const ProjectFileCreator::Request request = files().request(QStringLiteral("engine.qmkiv"));
    for (auto _ : state) {
        const ProjectFileCreator::Result result = ProjectFileCreator::create(request);
        if (!result.ok)
            state.SkipWithError(qPrintable(result.message));
        state.PauseTiming();
        QFile::remove(request.path);
        state.ResumeTiming();
    }
    state.counters["statements"] = double(g_recorded.size());
}

void BM_CreateProject_PlainReplay(benchmark::State &state)
{
    const QByteArray master = files().masterPath().toUtf8();
    const QString finalPath = files().path(QStringLiteral("plain.qmkiv"));
    const QByteArray partial = (finalPath + QStringLiteral(".partial")).toUtf8();
    for (auto _ : state) {
        sqlite3 *masterDb = nullptr;
        sqlite3 *projectDb = nullptr;
        sqlite3_open_v2(master.constData(), &masterDb, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                        nullptr);
        sqlite3_open_v2(partial.constData(), &projectDb,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        for (const RecordedStatement &statement : g_recorded) {
            if (sqlite3_exec(statement.onProject ? projectDb : masterDb, statement.sql.c_str(),
                             nullptr, nullptr, nullptr)
                != SQLITE_OK) {
                state.SkipWithError(statement.sql.c_str());
                break;
            }
        }
        sqlite3_close(projectDb);
        sqlite3_close(masterDb);
        QFile::rename(QString::fromUtf8(partial), finalPath);
        state.PauseTiming();
        QFile::remove(finalPath);
        state.ResumeTiming();
    }
    state.counters["statements"] = double(g_recorded.size());
}

} // namespace

BENCHMARK(BM_CreateProject_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateProject_PlainReplay)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    files();        // the master file and the recording are made before anything is measured
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
