// Loading every record of every table of a feature-sized project (see
// FeatureProject.h), opened through the project file's open path, beside a
// plain sqlite3 loop that reads the same rows into plain structs in the same
// run: per table the key query, then one read by key per row, each value
// converted to the form a record holds (dates to their held text). The
// attachment bytes stay in the file on both sides, as records never hold them.

#include "FeatureProject.h"

#include "core/DateText.h"
#include "core/ProjectRecordBases.h"
#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "core/StoryDatabaseTables.h"
#include "projectfile/ProjectFile.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

namespace {

FeatureProject::TemporaryFile &benchFile()
{
    static FeatureProject::TemporaryFile file;
    return file;
}

// Retains every live record of one table; the records leave the cache when
// the list goes.
template <class Record>
std::size_t loadTable(Story &story)
{
    RecordList<Record> items;
    records<Record>(story).retainAll(items);
    return items.size();
}

std::size_t loadEveryTable(Story &story)
{
    std::size_t loaded = 0;
#define QM_TABLE(number, table, recordClass, keyColumn) loaded += loadTable<recordClass##Record>(story);
#include "core/tables.def"
    return loaded;
}

void BM_LoadFeatureProject_Engine(benchmark::State &state)
{
    QString message;
    std::unique_ptr<ProjectFile> file = ProjectFile::open(benchFile().path(), &message);
    if (!file) {
        state.SkipWithError(qPrintable(message));
        return;
    }
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = loadEveryTable(file->story());
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

// One row as plain values, in the order of the table's value columns.
struct PlainRow {
    QString key;
    std::vector<QString> texts;
    std::vector<qint64> integers;
    std::vector<float> reals;
};

struct PlainTable {
    const TableInfo *table = nullptr;
    sqlite3_stmt *keys = nullptr;
    sqlite3_stmt *byKey = nullptr;
};

QString columnText(sqlite3_stmt *statement, int column)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, column)),
                             sqlite3_column_bytes(statement, column));
}

void BM_LoadFeatureProject_Plain(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(benchFile().path().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE,
                        nullptr)
        != SQLITE_OK) {
        state.SkipWithError("open failed");
        return;
    }
    std::vector<PlainTable> tables;
    for (const TableInfo *table : StoryDatabaseTables::tableSet().creationOrder()) {
        if (table->columnList().isEmpty())
            continue;
        PlainTable plain{table};
        const QByteArray keys = QStringLiteral("SELECT %1 FROM %2")
                                    .arg(table->keyColumn(), table->name())
                                    .toUtf8();
        const QByteArray byKey = table->selectByKeySql().toUtf8();
        sqlite3_prepare_v2(db, keys.constData(), -1, &plain.keys, nullptr);
        sqlite3_prepare_v2(db, byKey.constData(), -1, &plain.byKey, nullptr);
        tables.push_back(plain);
    }
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const PlainTable &plain : tables) {
            std::vector<PlainRow> read;
            const std::vector<int> &columns = plain.table->valueColumns();
            while (sqlite3_step(plain.keys) == SQLITE_ROW) {
                PlainRow row;
                row.key = columnText(plain.keys, 0);
                const QByteArray key = row.key.toUtf8();
                sqlite3_bind_text(plain.byKey, 1, key.constData(), int(key.size()), SQLITE_STATIC);
                if (sqlite3_step(plain.byKey) == SQLITE_ROW) {
                    // The statement reads every value column, the key first.
                    for (std::size_t i = 1; i < columns.size(); ++i) {
                        const int c = int(i);
                        const DataType type = plain.table->dataTypeForColumnNumber(columns[i]);
                        switch (type) {
                        case DataType::Integer:
                            row.integers.push_back(sqlite3_column_int64(plain.byKey, c));
                            break;
                        case DataType::Real:
                            row.reals.push_back(float(sqlite3_column_double(plain.byKey, c)));
                            break;
                        case DataType::Date:
                        case DataType::Time:
                        case DataType::DateTime:
                            row.texts.push_back(
                                DateText::heldFromStored(type, columnText(plain.byKey, c))
                                    .value_or(QString()));
                            break;
                        default:
                            row.texts.push_back(columnText(plain.byKey, c));
                            break;
                        }
                    }
                }
                sqlite3_reset(plain.byKey);
                read.push_back(std::move(row));
            }
            sqlite3_reset(plain.keys);
            rows += read.size();
        }
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
    for (const PlainTable &plain : tables) {
        sqlite3_finalize(plain.keys);
        sqlite3_finalize(plain.byKey);
    }
    sqlite3_close(db);
}

// Opening alone, for its absolute figure: checks, upgrade, main story and
// settings check in one transaction.
void BM_OpenFeatureProject(benchmark::State &state)
{
    for (auto _ : state) {
        std::unique_ptr<ProjectFile> file = ProjectFile::open(benchFile().path());
        benchmark::DoNotOptimize(file.get());
    }
}

} // namespace

BENCHMARK(BM_LoadFeatureProject_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFeatureProject_Plain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFeatureProject)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!benchFile().written())     // made before anything is measured
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
