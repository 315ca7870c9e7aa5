// The record engine beside plain sqlite3 loops doing the same work in the same
// run; the ratio of each pair is the figure to watch.

#include "core/Database.h"
#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "core/StoryDatabaseTables.h"
#include "records/picklists/NoteType.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

// Sets how many rows each pass of the retain pair reads. The save pair updates the row numbered 1,
// so the count has to stay above 1.
constexpr int kRecordCount = 10000;

// A project file with a main story and kRecordCount note types.
class BenchProject
{
public:
    // Builds the whole file through the engine and closes it again, so that each benchmark starts
    // from a finished file and opens a connection of its own.
    BenchProject()
    {
        m_path = m_dir.filePath(QStringLiteral("bench.qmkiv"));
        Database database;
        database.open(m_path);
        StoryDatabaseTables::createTablesInDatabase(database);
        StoryDatabaseTables::updateTablesInDatabase(database);
        Story main;
        main.setTitle(QStringLiteral("Bench"));
        main.setDatabaseVersion(12);
        ChangeContext none;
        main.insertIntoDatabase(database, true, none);
        auto story = Story::createWithDatabase(database);
        // One transaction spans all the inserts; without it SQLite would commit every row by
        // itself, and making the file would take far longer.
        database.exec(QStringLiteral("BEGIN"));
        for (int i = 0; i < kRecordCount; ++i) {
            NoteType noteType;
            // The number is padded with zeros to twelve decimal digits: i = 42 gives a key ending
            // in 000000000042. The save pair spells out the key for i = 1, so the two forms have
            // to change together.
            noteType.setNoteTypeUUID(QStringLiteral("00000000-0000-0000-0000-%1").arg(i, 12, 10, QLatin1Char('0')));
            noteType.setTitle(QStringLiteral("Note type %1").arg(i));
            noteType.setSortOrder(i);
            noteType.insertIntoDatabase(*story, false, none);
        }
        database.exec(QStringLiteral("COMMIT"));
        // Records and prepared statements go before the story, and the story before its database,
        // because SQLite does not fully close a connection that still has unfinalized statements.
        story->removeAllObjects();
        story->finalizeAllStoryStatements();
        story.reset();
        database.close();
    }
    // The UTF-8 form that sqlite3_open_v2 expects. It is returned by value, so a pointer taken
    // from it lasts only to the end of the calling expression.
    QByteArray path() const { return m_path.toUtf8(); }
    QString qpath() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// The first call writes the file and later calls return the same one. Changes therefore carry over
// from one benchmark to the next.
BenchProject &project()
{
    static BenchProject shared;
    return shared;
}

// Opening, the table update, loading the story and closing all lie inside the timed loop, so setup
// and teardown costs are part of the figure.
void BM_OpenAndLoadStory_Engine(benchmark::State &state)
{
    for (auto _ : state) {
        Database database;
        database.open(project().qpath(), Database::Mode::ReadWrite);
        StoryDatabaseTables::updateTablesInDatabase(database);
        auto story = Story::createWithDatabase(database);
        benchmark::DoNotOptimize(story->title());
        story->finalizeAllStoryStatements();
        story.reset();
        database.close();
    }
}

void BM_OpenAndLoadStory_Plain(benchmark::State &state)
{
    // The column list and the statement text are put together before the loop, which keeps string
    // building out of the timing.
    const QString columns = Story::columnList().join(QLatin1Char(','));
    const QByteArray select = QStringLiteral("SELECT %1 FROM tblStory WHERE StoryGroupUUID = ''").arg(columns).toUtf8();
    for (auto _ : state) {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(project().path().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_stmt *version = nullptr;
        sqlite3_prepare_v2(db, "SELECT DatabaseVersion FROM tblStory WHERE StoryNumber = 0", -1, &version, nullptr);
        while (sqlite3_step(version) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_int64(version, 0));
        sqlite3_finalize(version);
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db, select.constData(), -1, &statement, nullptr);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                // Text is turned into a QString, as a record would need it; every other type is
                // read as a double, where a NULL column yields 0.0.
                if (sqlite3_column_type(statement, c) == SQLITE_TEXT)
                    benchmark::DoNotOptimize(QString::fromUtf8(
                        reinterpret_cast<const char *>(sqlite3_column_text(statement, c))));
                else
                    benchmark::DoNotOptimize(sqlite3_column_double(statement, c));
            }
        }
        // Has to precede the close: with a statement outstanding, sqlite3_close returns
        // SQLITE_BUSY and leaves the connection open, which would add one open connection per
        // pass.
        sqlite3_finalize(statement);
        sqlite3_close(db);
    }
}

void BM_SaveOneColumn_Engine(benchmark::State &state)
{
    // Declared first and so destroyed last, after the story and the record that work on it.
    // Everything up to the loop is untimed; only setting the value and saving are measured.
    Database database;
    database.open(project().qpath(), Database::Mode::ReadWrite);
    auto story = Story::createWithDatabase(database);
    auto noteType = records<NoteType>(*story).retainForUUID(QStringLiteral("00000000-0000-0000-0000-000000000001"));
    // Counts up so that two passes in a row never store the same number. The plain side counts the
    // same way.
    qint64 order = 0;
    for (auto _ : state) {
        noteType->setSortOrder(++order);
        ChangeContext none;
        noteType->save(none);
    }
    noteType.reset();
    story->removeAllObjects();
    story->finalizeAllStoryStatements();
}

void BM_SaveOneColumn_Plain(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(project().path().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt *update = nullptr;
    sqlite3_prepare_v2(db, "UPDATE tblNoteType SET SortOrder=? WHERE NoteTypeUUID=?", -1, &update, nullptr);
    const QByteArray key = "00000000-0000-0000-0000-000000000001";
    qint64 order = 0;
    for (auto _ : state) {
        sqlite3_bind_int64(update, 1, ++order);
        sqlite3_bind_text(update, 2, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        // No transaction is open here, so SQLite commits each update by itself and the cost of
        // that commit is in the figure.
        sqlite3_step(update);
        // A statement that has been stepped must be reset before it accepts new bindings in the
        // next pass.
        sqlite3_reset(update);
    }
    sqlite3_finalize(update);
    sqlite3_close(db);
}

void BM_RetainTenThousand_Engine(benchmark::State &state)
{
    Database database;
    database.open(project().qpath(), Database::Mode::ReadWrite);
    auto story = Story::createWithDatabase(database);
    auto noteTypes = records<NoteType>(*story);
    for (auto _ : state) {
        RecordList<NoteType> items;
        noteTypes.retainFromQuery(items, QStringLiteral("SELECT NoteTypeUUID FROM tblNoteType ORDER BY SortOrder"));
        benchmark::DoNotOptimize(items.size());
        noteTypes.release(items, false);
    }
    story->removeAllObjects();
    story->finalizeAllStoryStatements();
}

// The same reads: the key query, then one load by key per row, each value
// converted to the types a record holds.
void BM_RetainTenThousand_Plain(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(project().path().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // Prepared once and reused for every row, whereas the key query is prepared and finalized anew
    // in each pass.
    sqlite3_stmt *load = nullptr;
    sqlite3_prepare_v2(db, "SELECT NoteTypeUUID,DeletedFlag,StoryUUID,Title,FillColor,TextColor,SortOrder "
                           "FROM tblNoteType WHERE NoteTypeUUID=?", -1, &load, nullptr);
    struct Row {
        QString uuid, story, title, fill, text;
        qint64 deleted, order;
    };
    auto text = [](sqlite3_stmt *s, int c) {
        // The byte count gives the length, so no terminator is searched for. A NULL column gives a
        // null pointer with a count of 0, which makes an empty string.
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, c)),
                                 sqlite3_column_bytes(s, c));
    };
    for (auto _ : state) {
        std::vector<std::shared_ptr<Row>> rows;
        sqlite3_stmt *query = nullptr;
        sqlite3_prepare_v2(db, "SELECT NoteTypeUUID FROM tblNoteType ORDER BY SortOrder", -1, &query, nullptr);
        while (sqlite3_step(query) == SQLITE_ROW) {
            const QString uuid = text(query, 0);
            const QByteArray key = uuid.toUtf8();
            sqlite3_bind_text(load, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(load) == SQLITE_ROW) {
                // The values follow the order of Row's members, not that of the SELECT: the five
                // texts come from columns 0, 2, 3, 4 and 5, then the flag from column 1 and the
                // sort order from column 6.
                auto row = std::make_shared<Row>(Row{text(load, 0), text(load, 2), text(load, 3), text(load, 4),
                                                     text(load, 5), sqlite3_column_int64(load, 1),
                                                     sqlite3_column_int64(load, 6)});
                rows.push_back(row);
            }
            sqlite3_reset(load);
        }
        sqlite3_finalize(query);
        benchmark::DoNotOptimize(rows.size());
    }
    sqlite3_finalize(load);
    sqlite3_close(db);
}

} // namespace

// Benchmarks run in the order of registration. The save pair changes the sort order of one note
// type before the retain pair runs, so both retain benchmarks read the rows in that changed state.
BENCHMARK(BM_OpenAndLoadStory_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenAndLoadStory_Plain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveOneColumn_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveOneColumn_Plain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RetainTenThousand_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RetainTenThousand_Plain)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    project();      // the file is made before anything is measured
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
