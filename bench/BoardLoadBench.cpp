// Loading one board as the project window does (its cards, sequences, labels
// and filter entities retained into the board's lists, and the layout holders
// of its acts and sections), beside a plain sqlite3 loop that reads the same
// rows into plain structs in the same run.

#include "BoardBenchProject.h"

#include "core/Database.h"
#include "core/Story.h"
#include "core/StoryDatabaseTables.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/board/Board.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

using namespace BoardBenchProject;

// The beat sheet's acts and board sections, as the plain loop holds them.
struct BeatSheetLists {
    // Filled once by the constructor and only read afterwards; the measured loop takes just the
    // UUIDs from both lists.
    Board::References<Act> acts;
    Board::References<BeatBoardSection> sections;
    BeatSheetLists()
    {
        for (int a = 0; a < kActs; ++a) {
            auto act = std::make_shared<Act>();
            act->setActUUID(key("ac000000", a));
            acts.push_back(act);
            // Section numbers run on across the acts, so no two sections share a key: with 4
            // sections per act, section 1 of act 2 would get number 2 * 4 + 1 = 9.
            for (int s = 0; s < kSectionsPerAct; ++s) {
                auto section = std::make_shared<BeatBoardSection>();
                section->setBeatBoardSectionUUID(key("5e000000", a * kSectionsPerAct + s));
                section->setActUUID(act->actUUID());
                sections.push_back(section);
            }
        }
    }
};

// Measures one whole load and release of a board through the record layer. Opening the database,
// making the story and configuring the beat sheet stay outside the loop.
void BM_LoadBoard_Engine(benchmark::State &state)
{
    Database database;
    database.open(BoardBenchProject::path(), Database::Mode::ReadWrite);
    auto story = Story::createWithDatabase(database);
    // Configured once, as the project window holds the beat sheet on show.
    Retained<BeatSheet> sheet = records<BeatSheet>(*story).retainForUUID(beatSheetUUID());
    // The order of the tests matters: the sheet is configured only once it is held, and its
    // sections are asked for only after that. A sheet without sections counts as a failure too,
    // since the layout holders would then cost nothing.
    if (!sheet || !sheet->configureBeatSheet() || sheet->beatBoardSections().empty()) {
        state.SkipWithError("the beat sheet could not be read");
        return;
    }
    for (auto _ : state) {
        // A new board each turn, so no list carries over from the turn before. It is given nothing
        // but its UUID before the load.
        Board board;
        board.setBoardUUID(boardUUID());
        board.loadAllRelatedEntitiesUsingBeatSheet(*story, sheet.shared());
        benchmark::DoNotOptimize(board.boardEntities.size() + board.blotboxEntities.size());
        // The release is timed as well, as the plain loop's vectors are freed inside its measured
        // turn. The filter entities are given back by a call of their own.
        board.cleanHouse(*story);
        records<BoardFilterEntity>(*story).release(board.boardFilterEntities, false);
    }
    // Teardown goes from the holder down: the sheet's contents, the hold on the sheet, the story's
    // objects and last its statements, all while the database object is still alive.
    sheet->cleanHouse();
    sheet.release();
    story->removeAllObjects();
    story->finalizeAllStoryStatements();
}

// The same reads: per table the key query, then one load by key per row, each
// value converted to the type a record holds, and the same layout holders.
void BM_LoadBoard_Plain(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(BoardBenchProject::path().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // Built before the loop, as the engine's sheet is, so that only copying the UUIDs into layout
    // holders is timed.
    const BeatSheetLists lists;
    // Copies the column into a QString, because SQLite's pointer is good only until the statement
    // is stepped, reset or finalized. A NULL column comes out as an empty string.
    auto text = [](sqlite3_stmt *s, int c) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, c)),
                                 sqlite3_column_bytes(s, c));
    };
    // The fields are grouped by type (texts, integers, floats), not in the order of the SELECT.
    // The rows are built by position, so moving a field here means moving its value in entityInto
    // too.
    struct Entity {
        QString uuid, board, entity, description, section, sceneCard;
        qint64 deleted, type, width, height, page, onBoard, tracking;
        float left, top;
    };
    struct Sequence {
        QString uuid, board, title, description, type, section;
        qint64 deleted, page, onBoard, width, height;
        float left, top;
    };
    struct Label {
        QString uuid, board, type, description, section;
        qint64 deleted, width, height, page;
        float left, top;
    };
    struct Filter {
        QString uuid, board, entity;
        qint64 deleted, type;
    };
    // The caller owns the statement: readKeys finalizes its key queries itself, the four loads are
    // finalized after the loop.
    auto prepare = [db](const char *sql) {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        return statement;
    };
    // Prepared once and reused for each row. The readers below address these columns by position
    // from 0: PercentageLeft is 5, TrackingVisibleFlag is 14. A column added in the middle shifts
    // the numbers after it.
    sqlite3_stmt *loadEntity = prepare(
        "SELECT BoardEntityUUID,DeletedFlag,BoardUUID,EntityType,EntityUUID,PercentageLeft,"
        "PercentageTop,Width,Height,Description,BeatBoardSectionUUID,PageNumber,OnBoardFlag,"
        "SceneCardBoardEntityUUID,TrackingVisibleFlag FROM tblBoardEntity WHERE BoardEntityUUID=?");
    // The positions differ from the entity's: here the percentages are columns 9 and 10, and width
    // and height 11 and 12.
    sqlite3_stmt *loadSequence = prepare(
        "SELECT BoardSequenceUUID,DeletedFlag,BoardUUID,Title,Description,SequenceTypeUUID,"
        "BeatBoardSectionUUID,PageNumber,OnBoardFlag,PercentageLeft,PercentageTop,Width,Height "
        "FROM tblBoardSequence WHERE BoardSequenceUUID=?");
    sqlite3_stmt *loadLabel = prepare(
        "SELECT BoardLabelUUID,DeletedFlag,BoardUUID,BoardLabelTypeUUID,Description,"
        "PercentageLeft,PercentageTop,Width,Height,BeatBoardSectionUUID,PageNumber "
        "FROM tblBoardLabel WHERE BoardLabelUUID=?");
    sqlite3_stmt *loadFilter = prepare(
        "SELECT BoardFilterEntityUUID,DeletedFlag,BoardUUID,EntityType,EntityUUID "
        "FROM tblBoardFilterEntity WHERE BoardFilterEntityUUID=?");
    const QByteArray board = boardUUID().toUtf8();

    // Runs a key query of the board and loads each row by key with read.
    auto readKeys = [&](const char *sql, sqlite3_stmt *load, auto read) {
        // Prepared and finalized on each call, so the cost of compiling the key query is part of
        // the measured time, unlike that of the loads.
        sqlite3_stmt *query = prepare(sql);
        sqlite3_bind_text(query, 1, board.constData(), int(board.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(query) == SQLITE_ROW) {
            const QByteArray rowKey = text(query, 0).toUtf8();
            // rowKey is gone at the end of this turn, so SQLITE_TRANSIENT makes SQLite keep its
            // own copy. Parameters count from 1, columns from 0.
            sqlite3_bind_text(load, 1, rowKey.constData(), int(rowKey.size()), SQLITE_TRANSIENT);
            // A key whose row is not found adds nothing to the list.
            if (sqlite3_step(load) == SQLITE_ROW)
                read(load);
            // Without the reset the next bind on this statement would be refused, as it has
            // already been stepped.
            sqlite3_reset(load);
        }
        sqlite3_finalize(query);
    };
    auto real = [](sqlite3_stmt *s, int c) { return float(sqlite3_column_double(s, c)); };
    auto integer = [](sqlite3_stmt *s, int c) { return sqlite3_column_int64(s, c); };

    for (auto _ : state) {
        std::vector<Act_Data> actsData;
        std::vector<BeatBoardSection_Data> sectionsData;
        for (const auto &act : lists.acts)
            actsData.push_back({act->actUUID(), 0, 0});
        for (const auto &section : lists.sections)
            sectionsData.push_back({section->beatBoardSectionUUID(), 0, 0});
        std::vector<std::shared_ptr<Entity>> onBoard, holding;
        std::vector<std::shared_ptr<Sequence>> sequences, holdingSequences;
        std::vector<std::shared_ptr<Label>> labels;
        std::vector<std::shared_ptr<Filter>> filters;
        // Makes a reader that appends to the given list, so that one row layout serves both the
        // board and the holding list. The reader keeps a reference to the list, which must outlive
        // the readKeys call.
        auto entityInto = [&](std::vector<std::shared_ptr<Entity>> &into) {
            return [&into, &text, &real, &integer](sqlite3_stmt *s) {
                into.push_back(std::make_shared<Entity>(Entity{
                    text(s, 0), text(s, 2), text(s, 4), text(s, 9), text(s, 10), text(s, 13),
                    integer(s, 1), integer(s, 3), integer(s, 7), integer(s, 8), integer(s, 11),
                    integer(s, 12), integer(s, 14), real(s, 5), real(s, 6)}));
            };
        };
        auto sequenceInto = [&](std::vector<std::shared_ptr<Sequence>> &into) {
            return [&into, &text, &real, &integer](sqlite3_stmt *s) {
                into.push_back(std::make_shared<Sequence>(Sequence{
                    text(s, 0), text(s, 2), text(s, 3), text(s, 4), text(s, 5), text(s, 6),
                    integer(s, 1), integer(s, 7), integer(s, 8), integer(s, 11), integer(s, 12),
                    real(s, 9), real(s, 10)}));
            };
        };
        // OnBoardFlag splits the cards: 1 goes to the board's list, 2 to the holding list. Rows
        // with another value are not read, nor are deleted ones.
        readKeys("SELECT BoardEntityUUID FROM tblBoardEntity WHERE BoardUUID = ? AND OnBoardFlag = 1 "
                 "AND DeletedFlag = 0",
                 loadEntity, entityInto(onBoard));
        readKeys("SELECT BoardEntityUUID FROM tblBoardEntity WHERE BoardUUID = ? AND OnBoardFlag = 2 "
                 "AND DeletedFlag = 0",
                 loadEntity, entityInto(holding));
        readKeys("SELECT BoardLabelUUID FROM tblBoardLabel WHERE BoardUUID = ? AND DeletedFlag = 0",
                 loadLabel, [&](sqlite3_stmt *s) {
                     // The section is column 9 but the fourth text after the key, and the page
                     // number is column 10, ahead of the percentages in columns 5 and 6.
                     labels.push_back(std::make_shared<Label>(Label{
                         text(s, 0), text(s, 2), text(s, 3), text(s, 4), text(s, 9),
                         integer(s, 1), integer(s, 7), integer(s, 8), integer(s, 10), real(s, 5),
                         real(s, 6)}));
                 });
        readKeys("SELECT BoardSequenceUUID FROM tblBoardSequence WHERE BoardUUID = ? "
                 "AND OnBoardFlag = 1 AND DeletedFlag = 0",
                 loadSequence, sequenceInto(sequences));
        readKeys("SELECT BoardSequenceUUID FROM tblBoardSequence WHERE BoardUUID = ? "
                 "AND OnBoardFlag = 2 AND DeletedFlag = 0",
                 loadSequence, sequenceInto(holdingSequences));
        readKeys("SELECT BoardFilterEntityUUID FROM tblBoardFilterEntity WHERE BoardUUID = ? "
                 "AND DeletedFlag = 0",
                 loadFilter, [&](sqlite3_stmt *s) {
                     filters.push_back(std::make_shared<Filter>(Filter{
                         text(s, 0), text(s, 2), text(s, 4), integer(s, 1), integer(s, 3)}));
                 });
        benchmark::DoNotOptimize(onBoard.size() + holding.size());
        benchmark::DoNotOptimize(sectionsData.size() + labels.size() + filters.size());
    }
    // All statements must go before the connection: sqlite3_close refuses to close while one is
    // still unfinalized.
    for (sqlite3_stmt *statement : {loadEntity, loadSequence, loadLabel, loadFilter})
        sqlite3_finalize(statement);
    sqlite3_close(db);
}

} // namespace

BENCHMARK(BM_LoadBoard_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadBoard_Plain)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    // No widgets are made here, so the core application is enough.
    QCoreApplication app(argc, argv);
    BoardBenchProject::path();      // the file is made before anything is measured
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
