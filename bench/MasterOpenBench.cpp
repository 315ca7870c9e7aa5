// Opening the master data file and loading every master list through the
// accessor family, beside a plain sqlite3 loop doing the same reads in the same
// run; the ratio of each pair is the figure to watch.

#include "core/RecordAccessor.h"
#include "master/MasterAct.h"
#include "master/MasterAttachmentType.h"
#include "master/MasterBeatBoardSection.h"
#include "master/MasterBeatSheetSection.h"
#include "master/MasterBeatSheetStyle.h"
#include "master/MasterBoardLabelType.h"
#include "master/MasterCharacterType.h"
#include "master/MasterColorCode.h"
#include "master/MasterData.h"
#include "master/MasterDataDatabaseTables.h"
#include "master/MasterEntityAttachmentType.h"
#include "master/MasterEntityFactTopic.h"
#include "master/MasterEntityNoteType.h"
#include "master/MasterEntityTrackingType.h"
#include "master/MasterGenre.h"
#include "master/MasterNoteType.h"
#include "master/MasterRecentlyOpenedFile.h"
#include "master/MasterRelationshipMemberType.h"
#include "master/MasterRelationshipType.h"
#include "master/MasterReportSetting.h"
#include "master/MasterSequenceType.h"
#include "master/MasterSetting.h"
#include "master/MasterTheme.h"
#include "master/MasterThemeSetting.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

// A master data file as a first run makes it: every table, the setting keys,
// the default lists and the built-in themes with their settings.
class BenchMasterFile
{
public:
    // Only the file this leaves on disk matters, so the store that open returns is not kept. The
    // benchmarks open the same path again for themselves.
    BenchMasterFile()
    {
        m_path = m_dir.filePath(QStringLiteral("bench.qmkma"));
        MasterData::open(m_path);
    }
    const QString &path() const { return m_path; }

private:
    // The temporary folder is deleted together with this object, so path() names a usable file
    // only while the object lives.
    QTemporaryDir m_dir;
    QString m_path;
};

const BenchMasterFile &masterFile()
{
    // Built on the first call and shared by every later one. A benchmark that made the first call
    // inside its loop would time the file's creation as well.
    static const BenchMasterFile shared;
    return shared;
}

template <class T>
std::size_t retainAndRelease(MasterData &store)
{
    RecordList<T> items;
    auto accessor = records<T>(store);
    accessor.retainAll(items);
    // The count is read while the list is still filled, because release() is handed the same list
    // on the next line.
    const std::size_t retained = items.size();
    accessor.release(items, false);
    return retained;
}

// Each list is released before the next is retained, so no two are held at once. The types are
// named by hand here, while the plain loop walks the table set; a new master type has to be added
// here too, or the pair stops reading the same data.
std::size_t loadEveryList(MasterData &store)
{
    return retainAndRelease<MasterAct>(store) + retainAndRelease<MasterAttachmentType>(store)
           + retainAndRelease<MasterBeatBoardSection>(store)
           + retainAndRelease<MasterBeatSheetSection>(store)
           + retainAndRelease<MasterBeatSheetStyle>(store)
           + retainAndRelease<MasterBoardLabelType>(store)
           + retainAndRelease<MasterCharacterType>(store) + retainAndRelease<MasterColorCode>(store)
           + retainAndRelease<MasterEntityAttachmentType>(store)
           + retainAndRelease<MasterEntityFactTopic>(store)
           + retainAndRelease<MasterEntityNoteType>(store)
           + retainAndRelease<MasterEntityTrackingType>(store)
           + retainAndRelease<MasterGenre>(store) + retainAndRelease<MasterNoteType>(store)
           + retainAndRelease<MasterRecentlyOpenedFile>(store)
           + retainAndRelease<MasterRelationshipMemberType>(store)
           + retainAndRelease<MasterRelationshipType>(store)
           + retainAndRelease<MasterReportSetting>(store)
           + retainAndRelease<MasterSequenceType>(store) + retainAndRelease<MasterSetting>(store)
           + retainAndRelease<MasterTheme>(store) + retainAndRelease<MasterThemeSetting>(store);
}

// The same reads in plain sqlite3: per table the key query, then one load by
// key per row through one prepared statement, each value taken as a record
// holds it (texts as QString, integers as 64-bit numbers).
std::size_t plainLoadEveryList(sqlite3 *db)
{
    struct Row {
        std::vector<QString> texts;
        std::vector<qint64> integers;
    };
    std::size_t loaded = 0;
    for (const TableInfo *table : MasterDataDatabaseTables::tableSet().creationOrder()) {
        if (table->number() == 0)
            continue;
        // Fetches the keys alone, with no filter or order; rows are filtered after the load by
        // key.
        const QByteArray keys =
            QStringLiteral("SELECT %1 FROM %2 ").arg(table->keyColumn(), table->name()).toUtf8();
        const QByteArray byKey = table->selectByKeySql().toUtf8();
        sqlite3_stmt *query = nullptr;
        sqlite3_stmt *load = nullptr;
        sqlite3_prepare_v2(db, keys.constData(), -1, &query, nullptr);
        sqlite3_prepare_v2(db, byKey.constData(), -1, &load, nullptr);
        // Holds a table's rows until the table is done, so the plain side also pays for keeping a
        // whole list in memory.
        std::vector<std::shared_ptr<Row>> rows;
        while (sqlite3_step(query) == SQLITE_ROW) {
            const QString uuid =
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(query, 0)),
                                  sqlite3_column_bytes(query, 0));
            const QByteArray key = uuid.toUtf8();
            // SQLite numbers parameters from 1 but result columns from 0. SQLITE_TRANSIENT makes
            // it copy the key bytes, so the binding does not depend on the local key array.
            sqlite3_bind_text(load, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
            // A row counts only if its second column reads as 0. A NULL there also reads as 0 and
            // passes; a key that finds no row is skipped.
            if (sqlite3_step(load) == SQLITE_ROW && sqlite3_column_int64(load, 1) == 0) {
                auto row = std::make_shared<Row>();
                for (int c = 0; c < sqlite3_column_count(load); ++c) {
                    // The type is asked before the value is read, since reading a column as text
                    // may convert it. Anything but an integer goes to the texts: a real as its
                    // decimal text, a NULL as a null QString.
                    if (sqlite3_column_type(load, c) == SQLITE_INTEGER)
                        row->integers.push_back(sqlite3_column_int64(load, c));
                    else
                        row->texts.push_back(QString::fromUtf8(
                            reinterpret_cast<const char *>(sqlite3_column_text(load, c)),
                            sqlite3_column_bytes(load, c)));
                }
                rows.push_back(row);
            }
            // A stepped statement refuses new bindings until it is reset, so without this the
            // second key would not be bound.
            sqlite3_reset(load);
        }
        // Both statements must be finalized before the caller's sqlite3_close(), which otherwise
        // reports busy and leaves the connection open.
        sqlite3_finalize(query);
        sqlite3_finalize(load);
        loaded += rows.size();
    }
    return loaded;
}

// The store's open also upgrades the file and verifies its setting keys.
void BM_OpenAndLoadMaster_Engine(benchmark::State &state)
{
    // The store is a local of the loop body, so letting it go is part of each measured round, as
    // sqlite3_close() is in the plain form.
    for (auto _ : state) {
        auto store = MasterData::open(masterFile().path());
        benchmark::DoNotOptimize(loadEveryList(*store));
    }
}

void BM_OpenAndLoadMaster_Plain(benchmark::State &state)
{
    // Converted once outside the loop, so the encoding is not timed.
    const QByteArray path = masterFile().path().toUtf8();
    for (auto _ : state) {
        sqlite3 *db = nullptr;
        // Without SQLITE_OPEN_CREATE a missing file is an error, not a new empty database.
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        benchmark::DoNotOptimize(plainLoadEveryList(db));
        sqlite3_close(db);
    }
}

// The loads alone, on a file already open.
void BM_LoadEveryList_Engine(benchmark::State &state)
{
    auto store = MasterData::open(masterFile().path());
    for (auto _ : state)
        benchmark::DoNotOptimize(loadEveryList(*store));
    // One more load after the timed loop gives the row count. The plain form reports the same
    // counter, so differing values show that the two sides did not read the same rows.
    state.counters["rows"] = double(loadEveryList(*store));
}

void BM_LoadEveryList_Plain(benchmark::State &state)
{
    // One connection serves every round, so pages SQLite cached in an earlier round can be reused,
    // unlike in the pair that reopens the file.
    sqlite3 *db = nullptr;
    sqlite3_open_v2(masterFile().path().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(plainLoadEveryList(db));
    state.counters["rows"] = double(plainLoadEveryList(db));
    sqlite3_close(db);
}

} // namespace

BENCHMARK(BM_OpenAndLoadMaster_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndLoadMaster_Plain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadEveryList_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadEveryList_Plain)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    masterFile();   // the file is made before anything is measured
    // Takes the benchmark library's own flags, such as a filter, out of argv, so it has to come
    // before the run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
