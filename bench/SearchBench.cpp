// Find over every kind and field group of the feature-sized project beside a
// bare sqlite3 pass over the same columns with the same comparison function
// into plain structs; and Replace All over 500 hits beside the same 500
// updates as bare statements in one transaction (disk syncs off on both
// sides, so the pair measures our work, not the disk).

#include "FeatureProject.h"
#include "SearchEverything.h"

#include "core/Database.h"
#include "core/SearchCondition.h"
#include "core/Story.h"
#include "document/search/ReplaceAll.h"
#include "document/search/SearchFieldCodes.h"
#include "document/search/SearchFind.h"
#include "projectfile/ProjectFile.h"
#include "records/board/BoardEntity.h"
#include "session/ProjectSession.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <sqlite3.h>

#include <memory>
#include <vector>

namespace {

// Times Find and Replace All against hand-written SQLite on one generated project file, which
// main() has written before a benchmark starts. The Search benchmarks go through openProject() and
// the session or story; the Bare ones open their own connection and prepare their statements
// before the timed loop. fiveHundredHits() picks the hits for both replace benchmarks, so the two
// sides update fields chosen by the same rule. Each benchmark reports its number of hits, which
// shows whether a pair did comparable work.
const QString kWord = QStringLiteral("night");

// Made on the first call and kept until the program ends, so all the benchmarks work on the same
// file, including what an earlier one wrote to it.
FeatureProject::TemporaryFile &benchFile()
{
    static FeatureProject::TemporaryFile file;
    return file;
}

// Members are destroyed in reverse order, so the session goes before the file whose story it was
// built from. Keep file declared first.
struct Opened {
    std::unique_ptr<ProjectFile> file;
    std::unique_ptr<ProjectSession> session;
    QString board;
};

// On failure file and session are null and board is empty; callers test file before they use the
// rest.
Opened openProject()
{
    Opened opened;
    opened.file = ProjectFile::open(benchFile().path());
    if (!opened.file)
        return opened;
    // This setting belongs to the connection and is not stored in the file, so it is made at every
    // open, and again on the bare connection of the replace benchmark.
    opened.file->database().exec(QStringLiteral("PRAGMA synchronous = OFF"));
    opened.session = std::make_unique<ProjectSession>(opened.file->story());
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(opened.file->database().handle(),
                       "SELECT BoardUUID FROM tblBoard WHERE DeletedFlag = 0 ORDER BY rowid", -1,
                       &statement, nullptr);
    // Takes the first undeleted board in rowid order; with none, board stays empty. The text is
    // copied into the QString before the finalize below, which ends the life of SQLite's buffer.
    if (sqlite3_step(statement) == SQLITE_ROW)
        opened.board = QString::fromUtf8(
            reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return opened;
}

// The columns Find searches, each with the entity types it is searched for
// (none: the table has no EntityType column).
struct SearchedColumn {
    const char *table;
    const char *key;
    const char *column;
    std::vector<int> entityTypes;
};

// The 45 columns without types give one statement each; the six typed ones give 4 × 6 + 2 × 7 =
// 38, so a bare pass runs 83 statements. The Title of tblSceneLocation and the Description of
// tblEntityTracking are listed twice, and their hits are counted twice.
const SearchedColumn kColumns[] = {
    {"tblLogline", "LoglineUUID", "Logline", {}},
    {"tblBeat", "BeatUUID", "Description", {}},
    {"tblCharacter", "CharacterUUID", "CharacterName", {}},
    {"tblCharacter", "CharacterUUID", "Description", {}},
    {"tblCharacter", "CharacterUUID", "Age", {}},
    {"tblCharacter", "CharacterUUID", "Gender", {}},
    {"tblCharacter", "CharacterUUID", "Wants", {}},
    {"tblCharacter", "CharacterUUID", "Needs", {}},
    {"tblCharacter", "CharacterUUID", "NeedsFixing1", {}},
    {"tblCharacter", "CharacterUUID", "NeedsFixing2", {}},
    {"tblCharacter", "CharacterUUID", "NeedsFixing3", {}},
    {"tblCharacter", "CharacterUUID", "NeedsFixing4", {}},
    {"tblCharacter", "CharacterUUID", "NeedsFixing5", {}},
    {"tblCharacter", "CharacterUUID", "NeedsFixing6", {}},
    {"tblSceneLocation", "SceneLocationUUID", "Title", {}},
    {"tblSceneLocation", "SceneLocationUUID", "Description", {}},
    {"tblSceneLocation", "SceneLocationUUID", "PhysicalLocation", {}},
    {"tblSceneLocation", "SceneLocationUUID", "SignificantFeatures", {}},
    {"tblSceneLocation", "SceneLocationUUID", "History", {}},
    {"tblThing", "ThingUUID", "Title", {}},
    {"tblThing", "ThingUUID", "Description", {}},
    {"tblThing", "ThingUUID", "Purpose", {}},
    {"tblThing", "ThingUUID", "SignificantFeatures", {}},
    {"tblThing", "ThingUUID", "History", {}},
    {"tblRelationship", "RelationshipUUID", "Title", {}},
    {"tblRelationship", "RelationshipUUID", "Description", {}},
    {"tblRelationshipMember", "RelationshipMemberUUID", "Description", {}},
    {"tblSceneCard", "SceneCardUUID", "SceneHeading", {}},
    {"tblSceneCard", "SceneCardUUID", "Description", {}},
    {"tblSceneLocation", "SceneLocationUUID", "Title", {}},
    {"tblSceneCard", "SceneCardUUID", "EmotionalChange", {}},
    {"tblSceneCard", "SceneCardUUID", "Conflict", {}},
    {"tblSceneCard", "SceneCardUUID", "StartDateTime", {}},
    {"tblSceneCard", "SceneCardUUID", "EndDateTime", {}},
    {"tblSceneCardCharacter", "SceneCardCharacterUUID", "Description", {}},
    {"tblSceneCardThing", "SceneCardThingUUID", "Description", {}},
    {"tblSceneCardRelationship", "SceneCardRelationshipUUID", "Description", {}},
    {"tblSetup", "SetupUUID", "Title", {}},
    {"tblSetup", "SetupUUID", "Description", {}},
    {"tblPayoff", "PayoffUUID", "Title", {}},
    {"tblPayoff", "PayoffUUID", "Description", {}},
    {"tblEntityFact", "EntityFactUUID", "Fact", {1, 2, 3, 4, 5, 6}},
    {"tblEntityTracking", "EntityTrackingUUID", "Description", {1, 2, 3, 4, 5, 6}},
    {"tblBoardEntity", "BoardEntityUUID", "Description", {1, 2, 3, 4, 5, 6}},
    {"tblEntityTracking", "EntityTrackingUUID", "Description", {1, 2, 3, 4, 5, 6}},
    {"tblEntityNote", "EntityNoteUUID", "Note", {1, 2, 3, 4, 5, 6, 7}},
    {"tblEntityAttachment", "EntityAttachmentUUID", "Description", {1, 2, 3, 4, 5, 6, 7}},
    {"tblNote", "NoteUUID", "Title", {}},
    {"tblNote", "NoteUUID", "Note", {}},
    {"tblAttachment", "AttachmentUUID", "Title", {}},
    {"tblAttachment", "AttachmentUUID", "Description", {}},
};

struct PlainHit {
    QString key;
    QString text;
    int code;
};

// The text is fetched before its size, so that the byte count is that of the UTF-16 form. Half of
// it is the length in code units: "night" is 10 bytes, 5 units. SQL NULL gives a null QString. The
// copy is needed because the next step may free SQLite's buffer.
QString columnText(sqlite3_stmt *statement, int column)
{
    const auto *text = static_cast<const char16_t *>(sqlite3_column_text16(statement, column));
    return text ? QString::fromUtf16(text, sqlite3_column_bytes16(statement, column) / 2) : QString();
}

void BM_FindEverything_Search(benchmark::State &state)
{
    Opened opened = openProject();
    if (!opened.file) {
        state.SkipWithError("the feature project could not be opened");
        return;
    }
    Story &story = opened.file->story();
    const SearchFind::Options options = searchEverything();
    std::size_t hits = 0;
    // The project is opened and the options are built outside the loop, so only the search and the
    // building of its results are timed.
    for (auto _ : state) {
        const SearchResults found = SearchFind::find({story, story, opened.board}, kWord, options);
        hits = found.size();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = double(hits);
}

void BM_FindEverything_Bare(benchmark::State &state)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(benchFile().path().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    // The function must be registered on this very connection, and before the prepares below:
    // SQLite refuses to prepare a statement that names a function it doesn't know.
    SearchCondition::registerComparison(db);
    struct Prepared {
        sqlite3_stmt *statement;
        int entityType;
    };
    std::vector<Prepared> statements;
    for (const SearchedColumn &c : kColumns) {
        const bool typed = !c.entityTypes.empty();
        // %2 stands twice and one argument fills both places. For the first column this gives
        // SELECT LoglineUUID, Logline FROM tblLogline, with the comparison called on Logline. The
        // type condition, and with it the second parameter, is there only for typed columns.
        const QByteArray sql =
            QStringLiteral("SELECT %1, %2 FROM %3 WHERE DeletedFlag = 0 AND %4(%2, ?)%5")
                .arg(QLatin1String(c.key), QLatin1String(c.column), QLatin1String(c.table),
                     QLatin1String(SearchCondition::kContainsFunction),
                     typed ? QStringLiteral(" AND EntityType = ?") : QString())
                .toUtf8();
        // An untyped column goes round once with type 0, which marks a statement that has no
        // second parameter; 0 can therefore not be used as a real type in kColumns.
        for (int type : typed ? c.entityTypes : std::vector<int>{0}) {
            sqlite3_stmt *statement = nullptr;
            sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
            statements.push_back({statement, type});
        }
    }
    // Bound as SQLITE_STATIC, so SQLite keeps the pointer and doesn't copy: word must stay alive
    // and unchanged until the last step.
    const QByteArray word = kWord.toUtf8();
    std::size_t hits = 0;
    for (auto _ : state) {
        std::vector<PlainHit> found;
        // Counts statements, not columns: a column with six types takes six codes in a row.
        int code = 0;
        for (const Prepared &p : statements) {
            sqlite3_bind_text(p.statement, 1, word.constData(), int(word.size()), SQLITE_STATIC);
            if (p.entityType != 0)
                sqlite3_bind_int(p.statement, 2, p.entityType);
            while (sqlite3_step(p.statement) == SQLITE_ROW)
                found.push_back({columnText(p.statement, 0), columnText(p.statement, 1), code});
            // A statement that has been stepped must be reset before it can be bound again in the
            // next run.
            sqlite3_reset(p.statement);
            ++code;
        }
        hits = found.size();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = double(hits);
    // Statements are finalized first, since sqlite3_close() refuses to close a connection that
    // still has some.
    for (const Prepared &p : statements)
        sqlite3_finalize(p.statement);
    sqlite3_close(db);
}

// 500 hits whose field is the main or sub object's own column.
SearchResults fiveHundredHits(Story &story, const QString &board)
{
    SearchResults editable;
    // Runs a whole Find and keeps its first hits that pass the test, in the order found. A hit
    // with no field, or with a target other than Main or Sub, is passed over. The size is tested
    // after each hit, so the list stops at exactly 500, or ends shorter if the project has fewer.
    for (const SearchResultObject &hit : SearchFind::find({story, story, board}, kWord, searchEverything())) {
        const auto field = SearchFieldCodes::fieldFor(hit.searchField);
        if (field && (field->target == SearchFieldCodes::Target::Main
                      || field->target == SearchFieldCodes::Target::Sub))
            editable.push_back(hit);
        if (editable.size() == 500)
            break;
    }
    return editable;
}

// Each run writes: the replacement changes the word's case every other time.
QString replacementFor(std::int64_t run)
{
    // Run 0 writes "Night", run 1 "night", run 2 "Night" again. The length stays the same, so
    // repeated runs don't make the texts grow.
    return run % 2 == 0 ? QStringLiteral("Night") : kWord;
}

void BM_ReplaceAll500_Search(benchmark::State &state)
{
    Opened opened = openProject();
    if (!opened.file) {
        state.SkipWithError("the feature project could not be opened");
        return;
    }
    // Collected once, before timing; every run is given this same list, so finding the hits is no
    // part of the figure.
    const SearchResults hits = fiveHundredHits(opened.file->story(), opened.board);
    std::int64_t run = 0;
    for (auto _ : state) {
        const ReplaceAll::Outcome outcome =
            ReplaceAll::replaceInHits(*opened.session, hits, kWord, replacementFor(run++));
        benchmark::DoNotOptimize(outcome.changed);
    }
    state.counters["hits"] = double(hits.size());
}

void BM_ReplaceAll500_Bare(benchmark::State &state)
{
    // Holds copies of all an update needs, so that nothing in the timed loop refers to the
    // project, which is closed by then.
    struct Update {
        QByteArray sql;
        QString key;
        QString text;
    };
    std::vector<Update> updates;
    {
        // Lives only in this inner block: the project is closed before the bare connection is
        // opened on the same file.
        Opened opened = openProject();
        if (!opened.file) {
            state.SkipWithError("the feature project could not be opened");
            return;
        }
        for (const SearchResultObject &hit : fiveHundredHits(opened.file->story(), opened.board)) {
            // Used without a test below, because fiveHundredHits() lets through only hits that
            // have a field and whose target is Main or Sub. The choice of record relies on the
            // same rule.
            const auto field = SearchFieldCodes::fieldFor(hit.searchField);
            const auto &record = field->target == SearchFieldCodes::Target::Main ? hit.mainObject
                                                                                  : hit.subObject;
            const TableInfo &table = record->tableInfo();
            // Names can't be bound as parameters, so table and columns are put into the SQL
            // itself, while the new text and the key stay as ? places 1 and 2.
            updates.push_back({QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                                   .arg(table.name(), QLatin1String(field->column),
                                        table.keyColumn())
                                   .toUtf8(),
                               record->uuid(),
                               record->valueText(int(table.columnNumberForColumnName(
                                   QLatin1String(field->column))))});
        }
    }
    sqlite3 *db = nullptr;
    sqlite3_open(benchFile().path().toUtf8().constData(), &db);
    sqlite3_exec(db, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
    // One prepared statement per update, as the record engine keeps its own.
    std::vector<sqlite3_stmt *> statements;
    for (const Update &u : updates) {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db, u.sql.constData(), -1, &statement, nullptr);
        statements.push_back(statement);
    }
    std::int64_t run = 0;
    for (auto _ : state) {
        const QString replacement = replacementFor(run++);
        // Takes the write lock at once instead of at the first update. All the updates of a run
        // share this transaction, so there is one commit per run.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (std::size_t i = 0; i < updates.size(); ++i) {
            // Works on a copy, because replace() changes the string in place. Each run thus starts
            // from the text as first read: "the night" becomes "the Night" in run 0 and "the
            // night" in run 1. Ignoring case also catches words stored as "Night".
            const QByteArray text =
                QString(updates[i].text).replace(kWord, replacement, Qt::CaseInsensitive).toUtf8();
            const QByteArray key = updates[i].key.toUtf8();
            // text and key end with this pass of the loop while the binding outlasts it, so SQLite
            // is told to make its own copy.
            sqlite3_bind_text(statements[i], 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(statements[i], 2, key.constData(), int(key.size()), SQLITE_TRANSIENT);
            sqlite3_step(statements[i]);
            sqlite3_reset(statements[i]);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    state.counters["hits"] = double(updates.size());
    for (sqlite3_stmt *statement : statements)
        sqlite3_finalize(statement);
    sqlite3_close(db);
}

} // namespace

// The library runs benchmarks in the order of registration by default, so both searches read the
// file before the replacements write to it.
BENCHMARK(BM_FindEverything_Search)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindEverything_Bare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAll500_Search)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceAll500_Bare)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The first call to benchFile() makes the file. If it could not be written, the program ends
    // with 1 and runs no benchmark.
    if (!benchFile().written())     // made before anything is measured
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
