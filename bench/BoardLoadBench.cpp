// Loading one board as the project window does (its cards, sequences, labels
// and filter entities retained into the board's lists, and the layout holders
// of its acts and sections), beside a plain sqlite3 loop that reads the same
// rows into plain structs in the same run.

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

constexpr int kSceneCards = 300;
constexpr int kOnBoard = 260;        // the rest wait in the holding area
constexpr int kSequences = 20;
constexpr int kLabels = 30;
constexpr int kFilters = 20;
constexpr int kActs = 4;
constexpr int kSectionsPerAct = 2;
const QString kBoardUUID = QStringLiteral("00000000-0000-0000-0000-0000000b0a7d");
const QString kStyleUUID = QStringLiteral("00000000-0000-0000-0000-00000005791e");
const QString kBeatSheetUUID = QStringLiteral("00000000-0000-0000-0000-0000000b5ee7");
constexpr int kPagesPerSection = 10;

QString key(const char *kind, int i)
{
    return QStringLiteral("%1-0000-0000-0000-%2").arg(QLatin1String(kind)).arg(i, 12, 10, QLatin1Char('0'));
}

// A project file holding the board and its rows, made once per run.
class BenchProject
{
public:
    BenchProject()
    {
        m_path = m_dir.filePath(QStringLiteral("board.qmkiv"));
        Database database;
        database.open(m_path);
        StoryDatabaseTables::createTablesInDatabase(database);
        StoryDatabaseTables::updateTablesInDatabase(database);
        Story main;
        main.setTitle(QStringLiteral("Bench"));
        main.setDatabaseVersion(StoryDatabaseTables::kCurrentVersion);
        ChangeContext none;
        main.insertIntoDatabase(database, true, none);
        auto story = Story::createWithDatabase(database);
        database.exec(QStringLiteral("BEGIN"));
        insertBeatSheet(*story);
        Board board;
        board.setBoardUUID(kBoardUUID);
        board.setEntityUUID(kBeatSheetUUID);
        board.setTitle(QStringLiteral("Main"));
        board.setBoardWidth(2000);
        board.setBoardHeight(880);
        board.insertIntoDatabase(*story, false, none);
        for (int i = 0; i < kSceneCards; ++i) {
            BoardEntity card;
            card.setBoardEntityUUID(key("e0000000", i));
            card.setBoardUUID(kBoardUUID);
            card.setEntityType(7);
            card.setEntityUUID(key("5c000000", i));
            card.setOnBoardFlag(i < kOnBoard ? 1 : 2);
            card.setPercentageLeft(float(i % 20) / 20.0f);
            card.setPercentageTop(float(i / 20) / 15.0f);
            card.setWidth(250);
            card.setHeight(175);
            card.setDescription(QStringLiteral("Scene %1").arg(i));
            card.setBeatBoardSectionUUID(key("5e000000", i % (kActs * kSectionsPerAct)));
            card.setPageNumber(i / 3);
            card.insertIntoDatabase(*story, false, none);
        }
        for (int i = 0; i < kSequences; ++i) {
            BoardSequence sequence;
            sequence.setBoardSequenceUUID(key("5e900000", i));
            sequence.setBoardUUID(kBoardUUID);
            sequence.setTitle(QStringLiteral("Sequence %1").arg(i));
            sequence.setOnBoardFlag(i % 4 == 0 ? 2 : 1);
            sequence.setPercentageLeft(0.5f);
            sequence.setPercentageTop(float(i) / 20.0f);
            sequence.setWidth(250);
            sequence.setHeight(175);
            sequence.insertIntoDatabase(*story, false, none);
        }
        for (int i = 0; i < kLabels; ++i) {
            BoardLabel label;
            label.setBoardLabelUUID(key("1abe1000", i));
            label.setBoardUUID(kBoardUUID);
            label.setDescription(QStringLiteral("Label %1").arg(i));
            label.setPercentageLeft(float(i) / 30.0f);
            label.setWidth(250);
            label.setHeight(60);
            label.insertIntoDatabase(*story, false, none);
        }
        for (int i = 0; i < kFilters; ++i) {
            BoardFilterEntity filter;
            filter.setBoardFilterEntityUUID(key("f0000000", i));
            filter.setBoardUUID(kBoardUUID);
            filter.setEntityType(1 + i % 7);
            filter.setEntityUUID(key("0b000000", i));
            filter.insertIntoDatabase(*story, false, none);
        }
        database.exec(QStringLiteral("COMMIT"));
        story->removeAllObjects();
        story->finalizeAllStoryStatements();
        story.reset();
        database.close();
    }
    QString path() const { return m_path; }

private:
    // The board's beat sheet at its style's page count: four acts of two board
    // sections each.
    static void insertBeatSheet(Story &story)
    {
        ChangeContext none;
        const qint64 lastPage = kActs * kSectionsPerAct * kPagesPerSection;
        BeatSheetStyle style;
        style.setBeatSheetStyleUUID(kStyleUUID);
        style.insertIntoDatabase(story, false, none);
        BeatSheetSection beat;
        beat.setBeatSheetSectionUUID(key("5ec00000", 0));
        beat.setBeatSheetStyleUUID(kStyleUUID);
        beat.setStartingPageNumber(1);
        beat.setEndingPageNumber(lastPage);
        beat.insertIntoDatabase(story, false, none);
        for (int a = 0; a < kActs; ++a) {
            Act act;
            act.setActUUID(key("ac000000", a));
            act.setSortOrder(a + 1);
            act.insertIntoDatabase(story, false, none);
            for (int s = 0; s < kSectionsPerAct; ++s) {
                const int index = a * kSectionsPerAct + s;
                BeatBoardSection section;
                section.setBeatBoardSectionUUID(key("5e000000", index));
                section.setBeatSheetStyleUUID(kStyleUUID);
                section.setActUUID(act.actUUID());
                section.setStartingPageNumber(index * kPagesPerSection + 1);
                section.setEndingPageNumber((index + 1) * kPagesPerSection);
                section.setSortOrder(index + 1);
                section.insertIntoDatabase(story, false, none);
            }
        }
        BeatSheet sheet;
        sheet.setBeatSheetUUID(kBeatSheetUUID);
        sheet.setBeatSheetStyleUUID(kStyleUUID);
        sheet.setPageCount(lastPage);
        sheet.insertIntoDatabase(story, false, none);
    }

    QTemporaryDir m_dir;
    QString m_path;
};

BenchProject &project()
{
    static BenchProject shared;
    return shared;
}

// The beat sheet's acts and board sections, as the plain loop holds them.
struct BeatSheetLists {
    Board::References<Act> acts;
    Board::References<BeatBoardSection> sections;
    BeatSheetLists()
    {
        for (int a = 0; a < kActs; ++a) {
            auto act = std::make_shared<Act>();
            act->setActUUID(key("ac000000", a));
            acts.push_back(act);
            for (int s = 0; s < kSectionsPerAct; ++s) {
                auto section = std::make_shared<BeatBoardSection>();
                section->setBeatBoardSectionUUID(key("5e000000", a * kSectionsPerAct + s));
                section->setActUUID(act->actUUID());
                sections.push_back(section);
            }
        }
    }
};

void BM_LoadBoard_Engine(benchmark::State &state)
{
    Database database;
    database.open(project().path(), Database::Mode::ReadWrite);
    auto story = Story::createWithDatabase(database);
    // Configured once, as the project window holds the beat sheet on show.
    Retained<BeatSheet> sheet = records<BeatSheet>(*story).retainForUUID(kBeatSheetUUID);
    if (!sheet || !sheet->configureBeatSheet() || sheet->beatBoardSections().empty()) {
        state.SkipWithError("the beat sheet could not be read");
        return;
    }
    for (auto _ : state) {
        Board board;
        board.setBoardUUID(kBoardUUID);
        board.loadAllRelatedEntitiesUsingBeatSheet(*story, sheet.shared());
        benchmark::DoNotOptimize(board.boardEntities.size() + board.blotboxEntities.size());
        board.cleanHouse(*story);
        records<BoardFilterEntity>(*story).release(board.boardFilterEntities, false);
    }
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
    sqlite3_open_v2(project().path().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    const BeatSheetLists lists;
    auto text = [](sqlite3_stmt *s, int c) {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, c)),
                                 sqlite3_column_bytes(s, c));
    };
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
    auto prepare = [db](const char *sql) {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
        return statement;
    };
    sqlite3_stmt *loadEntity = prepare(
        "SELECT BoardEntityUUID,DeletedFlag,BoardUUID,EntityType,EntityUUID,PercentageLeft,"
        "PercentageTop,Width,Height,Description,BeatBoardSectionUUID,PageNumber,OnBoardFlag,"
        "SceneCardBoardEntityUUID,TrackingVisibleFlag FROM tblBoardEntity WHERE BoardEntityUUID=?");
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
    const QByteArray board = kBoardUUID.toUtf8();

    // Runs a key query of the board and loads each row by key with read.
    auto readKeys = [&](const char *sql, sqlite3_stmt *load, auto read) {
        sqlite3_stmt *query = prepare(sql);
        sqlite3_bind_text(query, 1, board.constData(), int(board.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(query) == SQLITE_ROW) {
            const QByteArray rowKey = text(query, 0).toUtf8();
            sqlite3_bind_text(load, 1, rowKey.constData(), int(rowKey.size()), SQLITE_TRANSIENT);
            if (sqlite3_step(load) == SQLITE_ROW)
                read(load);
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
        readKeys("SELECT BoardEntityUUID FROM tblBoardEntity WHERE BoardUUID = ? AND OnBoardFlag = 1 "
                 "AND DeletedFlag = 0",
                 loadEntity, entityInto(onBoard));
        readKeys("SELECT BoardEntityUUID FROM tblBoardEntity WHERE BoardUUID = ? AND OnBoardFlag = 2 "
                 "AND DeletedFlag = 0",
                 loadEntity, entityInto(holding));
        readKeys("SELECT BoardLabelUUID FROM tblBoardLabel WHERE BoardUUID = ? AND DeletedFlag = 0",
                 loadLabel, [&](sqlite3_stmt *s) {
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
    for (sqlite3_stmt *statement : {loadEntity, loadSequence, loadLabel, loadFilter})
        sqlite3_finalize(statement);
    sqlite3_close(db);
}

} // namespace

BENCHMARK(BM_LoadBoard_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadBoard_Plain)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    project();      // the file is made before anything is measured
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
