// Importing a feature-length Final Draft script into a new project, beside a
// bare QXmlStreamReader pass over the same file plus a plain sqlite3 insert of
// the same rows in one transaction; the ratio of the pair is the figure.

#include "interchange/FinalDraftImport.h"
#include "interchange/FinalDraftWriter.h"
#include "interchange/XMLParsedScript.h"

#include "core/Database.h"
#include "core/Story.h"
#include "core/StoryDatabaseTables.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/board/Board.h"

#include <benchmark/benchmark.h>

#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QUuid>
#include <QXmlStreamReader>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace {

// Each scene gets a heading, an action line and four exchanges of three paragraphs, plus one
// parenthetical, so 2 + 12 + 1 = 15 paragraphs a scene and 190 * 15 = 2,850 in the model.
constexpr int kScenes = 190;

// About 2,800 paragraphs in 190 scenes: a heading, action, and exchanges of
// cue, parenthetical and dialogue.
const QByteArray &featureScript()
{
    // Built on the first call and kept for the whole process. The scenes carry random UUIDs, so
    // building the script again would give other bytes; the static makes both benchmarks read the
    // same ones.
    static const QByteArray bytes = [] {
        ScriptExportModel model;
        for (int s = 0; s < kScenes; ++s) {
            ExportBoardObject object;
            object.boardEntityUUID = QUuid::createUuid().toString(QUuid::WithoutBraces);
            object.entityType = kSceneCardEntityType;
            // Integer division spreads the scenes over pages 1 to 110: scenes 0 and 1 fall on page
            // 1, scene 2 on page 2 (220 / 190 = 1, plus 1) and scene 189 on page 110. With more
            // scenes than pages, some pages hold several cards, which brings the stacking of cards
            // into play.
            object.pageNumber = s * 110 / kScenes + 1;
            object.scene.hasActiveVersion = true;
            // The remainder gives 40 different rooms, so from scene 40 on every heading names a
            // place that has occurred before.
            object.scene.sceneHeading = u"INT. ROOM %1 - DAY"_s.arg(s % 40);
            object.scene.description = u"Scene %1"_s.arg(s);
            auto &p = object.scene.paragraphs;
            // The heading is repeated as the scene's first paragraph. The plain pass below starts
            // a new card and script version only at such a paragraph, so it has to come before the
            // scene's other lines.
            p.append({ScriptStyle::kSceneHeading, object.scene.sceneHeading});
            p.append({ScriptStyle::kAction, u"Somebody walks in and looks around the room for a while."_s});
            for (int e = 0; e < 4; ++e) {
                // Exchanges 0 and 2 go to BEN and 1 and 3 to ANNA: two names in the whole script,
                // each speaking twice in every scene. A character is thus met again both within a
                // scene and across scenes.
                p.append({ScriptStyle::kCharacter, e % 2 ? u"ANNA"_s : u"BEN (O.S.)"_s});
                if (e == 1)
                    p.append({ScriptStyle::kParenthetical, u"(quietly)"_s});
                p.append({ScriptStyle::kDialogue, u"A line of dialogue that runs on for a little."_s});
                p.append({ScriptStyle::kAction, u"They wait."_s});
            }
            model.objects.append(object);
        }
        return FinalDraftWriter::documentBytes(model);
    }();
    return bytes;
}

// Answers yes to whatever the import asks, so that it runs through without a user.
class NoQuestions : public ImportQuestions
{
public:
    bool askYes(const QString &) override { return true; }
};

// Stands in for a real board with fixed arithmetic: the left edge is the page over 120, so page
// 110 gives about 0.917, and the top is 0.1 for any act. The plain pass repeats both formulas by
// hand, so a change here must be made there too.
class FlatLayout : public ImportBoardLayout
{
public:
    bool pageCountChanged(BeatSheet &, ChangeContext &) override { return true; }
    float leftPercentageForPageNumber(qint64 page) override { return float(page) / 120; }
    float topPercentageForAct(const QString &) override { return 0.1f; }
    QString boardBeatAndPageNumberForPosition(qint64, qint64) override { return {}; }
};

// A new project file with a main story, a beat sheet and a board.
struct NewProject {
    // Members are destroyed in reverse order, so the folder, declared first, is removed last,
    // after the database object inside it is gone.
    QTemporaryDir dir;
    Database database;
    std::shared_ptr<Story> story;
    std::shared_ptr<BeatSheet> beatSheet = std::make_shared<BeatSheet>();
    std::shared_ptr<Board> board = std::make_shared<Board>();

    // The order matters: the tables must exist before the main story's row is inserted, the shared
    // story is then created from that database, and the beat sheet and board are inserted through
    // that story.
    NewProject()
    {
        // The plain pass builds the same path from the folder and this file name, so the two names
        // must stay equal.
        database.open(dir.filePath(u"bench.qmkiv"_s));
        StoryDatabaseTables::createTablesInDatabase(database);
        StoryDatabaseTables::updateTablesInDatabase(database);
        Story main;
        main.setTitle(u"Bench"_s);
        main.setDatabaseVersion(StoryDatabaseTables::kCurrentVersion);
        main.setStoryFileType(1);
        main.setProjectType(1);
        ChangeContext none;
        main.insertIntoDatabase(database, true, none);
        story = Story::createWithDatabase(database);
        beatSheet->setPageCount(110);
        beatSheet->insertIntoDatabase(*story, true, none);
        board->setBoardWidth(4000);
        board->setBoardHeight(2000);
        board->insertIntoDatabase(*story, true, none);
    }
    ~NewProject() { close(); }

    // Closes the file's connection; the file stays until the project goes.
    void close()
    {
        // The story pointer doubles as the open flag. A second call, such as the destructor's
        // after an explicit close, returns here.
        if (!story)
            return;
        story->removeAllObjects();
        // SQLite does not fully close a connection that still has prepared statements, so the
        // story's are finalized, and the story let go, before the database is closed.
        story->finalizeAllStoryStatements();
        story.reset();
        database.close();
    }
};

// The rows of the seven tables that the import writes.
qint64 importedRowCount(sqlite3 *db)
{
    qint64 rows = 0;
    for (const char *table : {"tblSceneCard", "tblBoardEntity", "tblScriptVersion",
                              "tblScriptVersionParagraph", "tblSceneLocation", "tblCharacter",
                              "tblSceneCardCharacter"}) {
        sqlite3_stmt *count = nullptr;
        // A table name cannot be bound as a parameter, so it is joined into the text; the names
        // come only from the fixed list above.
        const QByteArray sql = "SELECT count(*) FROM " + QByteArray(table);
        // A table that cannot be read adds nothing to the sum, so it shows up as a lower row count
        // and not as an error.
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &count, nullptr) == SQLITE_OK
            && sqlite3_step(count) == SQLITE_ROW)
            rows += sqlite3_column_int64(count, 0);
        sqlite3_finalize(count);
    }
    return rows;
}

// Each pass imports into a fresh project, so no pass finds the places or characters of an earlier
// one. Creating the project, counting its rows and removing it are kept out of the time; parsing
// the script and writing the records are both in it.
void BM_ImportFeatureScript_Interchange(benchmark::State &state)
{
    qint64 rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto project = std::make_unique<NewProject>();
        state.ResumeTiming();

        XMLParsedScript script(featureScript(), true);
        script.main();
        FlatLayout layout;
        NoQuestions questions;
        FinalDraftImportTarget target{*project->story, *project->story, *project->board,
                                      project->beatSheet.get(), layout};
        ChangeContext none;
        const InterchangeResult result =
            FinalDraftImport::finishXMLImport(script, target, questions, none);
        if (!result.ok)
            state.SkipWithError("the import failed");

        state.PauseTiming();
        // Counted while the project is still open, since the handle belongs to its database. The
        // value is overwritten on each pass, so the counter shows the rows of one import and not a
        // sum over passes.
        rows = importedRowCount(project->database.handle());
        project.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
}

void exec(sqlite3 *db, const char *sql)
{
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// The style code of a paragraph type, as the import stores it.
int styleOfType(const QString &type)
{
    static const QHash<QString, int> styles = {
        {u"Scene Heading"_s, 1}, {u"Action"_s, 2},      {u"Character"_s, 3},
        {u"Transition"_s, 4},    {u"Dialogue"_s, 31},   {u"Parenthetical"_s, 32},
    };
    // A type outside the table counts as Action, code 2.
    return styles.value(type, 2);
}

// One pass of the reader over the file, and the same rows as the import, with
// the same values in every column: per scene a scene card, its board entity
// (placed as the import's flat layout places it) and script version, a
// location for a new place and a link per speaking character; a character per
// new name; and one row per paragraph.
void BM_ImportFeatureScript_PlainReaderAndSqlite(benchmark::State &state)
{
    qint64 paragraphCount = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The project file stays (its folder with it); only its connection closes.
        auto project = std::make_unique<NewProject>();
        const QByteArray path = project->dir.filePath(u"bench.qmkiv"_s).toUtf8();
        // The UUIDs are copied out before the close below, which lets the story go. The rows
        // inserted later refer to them.
        const QByteArray storyUUID = project->story->storyUUID().toUtf8();
        const QByteArray boardUUID = project->board->boardUUID().toUtf8();
        project->close();
        state.ResumeTiming();

        struct Paragraph {
            QString type;
            QString text;
            int page = 0;
            QString title;
        };
        std::vector<Paragraph> paragraphs;
        QXmlStreamReader reader(featureScript());
        while (!reader.atEnd()) {
            // Text runs are added to the latest paragraph, so one split over several Text elements
            // is joined again. Scene properties go to the latest paragraph as well, which gives a
            // heading its page and title. Either element is ignored before the first paragraph.
            if (reader.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (reader.name() == u"Paragraph")
                paragraphs.push_back({reader.attributes().value(u"Type"_s).toString(), {}, 0, {}});
            else if (reader.name() == u"Text" && !paragraphs.empty())
                paragraphs.back().text += reader.readElementText();
            else if (reader.name() == u"SceneProperties" && !paragraphs.empty()) {
                paragraphs.back().page = reader.attributes().value(u"Page"_s).toInt();
                paragraphs.back().title = reader.attributes().value(u"Title"_s).toString();
            }
        }
        paragraphCount = qint64(paragraphs.size());

        sqlite3 *db = nullptr;
        sqlite3_open(path.constData(), &db);
        // Without the explicit transaction SQLite would commit after every insert, and the time
        // would be mostly that of the commits.
        exec(db, "BEGIN");
        sqlite3_stmt *card = nullptr, *entity = nullptr, *version = nullptr, *line = nullptr;
        sqlite3_stmt *location = nullptr, *character = nullptr, *link = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO tblSceneCard (SceneCardUUID, StoryUUID, SceneHeading, "
                               "SceneLocationUUID, Description, StartDateTime, EndDateTime) "
                               "VALUES (?, ?, ?, ?, ?, '0001-01-01 00:00:00', "
                               "'0001-01-01 00:00:00')", -1, &card, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO tblSceneLocation (SceneLocationUUID, StoryUUID, Title, "
                               "SortOrder) VALUES (?, ?, ?, ?)", -1, &location, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO tblCharacter (CharacterUUID, StoryUUID, CharacterName, "
                               "SortOrder) VALUES (?, ?, ?, ?)", -1, &character, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO tblSceneCardCharacter (SceneCardCharacterUUID, "
                               "SceneCardUUID, CharacterUUID) VALUES (?, ?, ?)", -1, &link, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO tblBoardEntity (BoardEntityUUID, BoardUUID, EntityType, "
                               "EntityUUID, PercentageLeft, PercentageTop, Width, Height, "
                               "PageNumber, OnBoardFlag) VALUES (?, ?, 7, ?, ?, ?, 250, 175, ?, 1)",
                           -1, &entity, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO tblScriptVersion (ScriptVersionUUID, SceneCardUUID, "
                               "ActiveFlag, Title) VALUES (?, ?, 1, 'Initial Version')", -1,
                           &version, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO tblScriptVersionParagraph (ScriptVersionParagraphUUID, "
                               "ScriptVersionUUID, ParagraphStyle, ParagraphText, SortOrder) "
                               "VALUES (?, ?, ?, ?, ?)", -1, &line, nullptr);
        QHash<QString, QByteArray> locations;
        QHash<QString, QByteArray> characters;
        // The last spot used on each page, from which the page's next card is shifted.
        QHash<int, std::pair<float, float>> lastPlaceOfPage;
        // The characters already linked to the current card; emptied at each heading.
        QSet<QByteArray> linked;
        QByteArray cardUUID;
        QByteArray versionUUID;
        int sortOrder = 0;
        auto bindText = [](sqlite3_stmt *s, int i, const QByteArray &t) {
            // SQLITE_TRANSIENT makes SQLite take its own copy. Many callers pass a temporary, such
            // as a fresh UUID or the result of toUtf8(), that is gone before the statement is
            // stepped.
            sqlite3_bind_text(s, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        };
        auto uuid = [] { return QUuid::createUuid().toByteArray(QUuid::WithoutBraces); };
        for (const Paragraph &p : paragraphs) {
            const int style = styleOfType(p.type);
            // Cues are put in upper case before the name is taken from them, so cues that differ
            // only in case give one character. The same upper-case text is stored in the
            // paragraph's row.
            const QString text = style == 3 ? p.text.toUpper() : p.text;
            if (style == 3) {
                // The character is named without the cue's extension.
                const QString name = text.section(u" ("_s, 0, 0);
                // operator[] adds an empty entry for a new name, and the empty value marks it as
                // not yet inserted. The entry is already counted in size(), so sort orders start
                // at 1. For "BEN (O.S.)" the name is "BEN".
                QByteArray &characterUUID = characters[name];
                if (characterUUID.isEmpty()) {
                    characterUUID = uuid();
                    bindText(character, 1, characterUUID);
                    bindText(character, 2, storyUUID);
                    bindText(character, 3, name.toUtf8());
                    sqlite3_bind_int(character, 4, int(characters.size()));
                    sqlite3_step(character);
                    sqlite3_reset(character);
                }
                // BEN's second cue in a scene finds his UUID here and adds no link, so a scene of
                // the model gets two links for its four cues.
                if (!linked.contains(characterUUID)) {
                    linked.insert(characterUUID);
                    bindText(link, 1, uuid());
                    bindText(link, 2, cardUUID);
                    bindText(link, 3, characterUUID);
                    sqlite3_step(link);
                    sqlite3_reset(link);
                }
            }
            if (style == 1) {
                // "INT. ROOM 5 - DAY" becomes "ROOM 5 - DAY" after the first ". " and then "ROOM
                // 5" before the " - ". A heading without ". " yields an empty place, and all such
                // headings share one location.
                const QString place = p.text.section(u". "_s, 1).section(u" - "_s, 0, 0);
                QByteArray &locationUUID = locations[place];
                if (locationUUID.isEmpty()) {
                    locationUUID = uuid();
                    bindText(location, 1, locationUUID);
                    bindText(location, 2, storyUUID);
                    bindText(location, 3, place.toUtf8());
                    sqlite3_bind_int(location, 4, int(locations.size()));
                    sqlite3_step(location);
                    sqlite3_reset(location);
                }
                // From here the card and version UUIDs belong to the new scene; the cues and lines
                // that follow use them until the next heading.
                linked.clear();
                cardUUID = uuid();
                bindText(card, 1, cardUUID);
                bindText(card, 2, storyUUID);
                bindText(card, 3, p.text.toUtf8());
                bindText(card, 4, locationUUID);
                bindText(card, 5, p.title.toUtf8());
                sqlite3_step(card);
                sqlite3_reset(card);
                // Cards of one page are stacked slightly apart, as the import places them.
                auto spot = lastPlaceOfPage.find(p.page);
                // The first card of page 1 lies at left 1 / 120, about 0.0083, and top 0.1; the
                // second at about 0.0133 and 0.105. The shift is computed in double and then
                // narrowed to float.
                if (spot == lastPlaceOfPage.end())
                    spot = lastPlaceOfPage.insert(p.page, {float(p.page) / 120, 0.1f});
                else
                    *spot = {float(double(spot->first) + 0.005), float(double(spot->second) + 0.005)};
                bindText(entity, 1, uuid());
                bindText(entity, 2, boardUUID);
                bindText(entity, 3, cardUUID);
                sqlite3_bind_double(entity, 4, double(spot->first));
                sqlite3_bind_double(entity, 5, double(spot->second));
                sqlite3_bind_int(entity, 6, p.page);
                sqlite3_step(entity);
                sqlite3_reset(entity);
                versionUUID = uuid();
                bindText(version, 1, versionUUID);
                bindText(version, 2, cardUUID);
                sqlite3_step(version);
                sqlite3_reset(version);
                // Numbering restarts with each version. The heading's own row is written just
                // below, after its version exists, and gets sort order 1.
                sortOrder = 0;
            }
            bindText(line, 1, uuid());
            bindText(line, 2, versionUUID);
            sqlite3_bind_int(line, 3, style);
            bindText(line, 4, text.toUtf8());
            sqlite3_bind_int(line, 5, ++sortOrder);
            sqlite3_step(line);
            sqlite3_reset(line);
        }
        // sqlite3_close refuses a connection with statements left open, so all seven are finalized
        // first.
        for (sqlite3_stmt *s : {card, entity, version, line, location, character, link})
            sqlite3_finalize(s);
        // The commit is inside the measured time, as it is part of writing the rows.
        exec(db, "COMMIT");

        state.PauseTiming();
        rows = importedRowCount(db);
        // The connection is closed before the project goes, because the project's folder, with
        // this file in it, is removed along with it.
        sqlite3_close(db);
        project.reset();
        state.ResumeTiming();
    }
    state.counters["paragraphs"] = double(paragraphCount);
    // If the file holds just the model's paragraphs, the loop writes 2,850 of them, three rows for
    // each of 190 scenes, 380 links, 40 places and 2 characters: 3,842 rows. The pair can be
    // compared only while both benchmarks report the same count.
    state.counters["rows"] = double(rows);
}

} // namespace

// Both run in one process and report in the same unit, so the two times can be divided directly.
BENCHMARK(BM_ImportFeatureScript_Interchange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportFeatureScript_PlainReaderAndSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
