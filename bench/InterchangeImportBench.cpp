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

constexpr int kScenes = 190;

// About 2,800 paragraphs in 190 scenes: a heading, action, and exchanges of
// cue, parenthetical and dialogue.
const QByteArray &featureScript()
{
    static const QByteArray bytes = [] {
        ScriptExportModel model;
        for (int s = 0; s < kScenes; ++s) {
            ExportBoardObject object;
            object.boardEntityUUID = QUuid::createUuid().toString(QUuid::WithoutBraces);
            object.entityType = kSceneCardEntityType;
            object.pageNumber = s * 110 / kScenes + 1;
            object.scene.hasActiveVersion = true;
            object.scene.sceneHeading = u"INT. ROOM %1 - DAY"_s.arg(s % 40);
            object.scene.description = u"Scene %1"_s.arg(s);
            auto &p = object.scene.paragraphs;
            p.append({ScriptStyle::SceneHeading, object.scene.sceneHeading});
            p.append({ScriptStyle::Action, u"Somebody walks in and looks around the room for a while."_s});
            for (int e = 0; e < 4; ++e) {
                p.append({ScriptStyle::Character, e % 2 ? u"ANNA"_s : u"BEN (O.S.)"_s});
                if (e == 1)
                    p.append({ScriptStyle::Parenthetical, u"(quietly)"_s});
                p.append({ScriptStyle::Dialogue, u"A line of dialogue that runs on for a little."_s});
                p.append({ScriptStyle::Action, u"They wait."_s});
            }
            model.objects.append(object);
        }
        return FinalDraftWriter::documentBytes(model);
    }();
    return bytes;
}

class NoQuestions : public ImportQuestions
{
public:
    bool askYes(const QString &) override { return true; }
};

class FlatLayout : public ImportBoardLayout
{
public:
    bool pageCountChanged(BeatSheet &, ChangeContext &) override { return true; }
    float leftPercentageForPageNumber(qint64 page) override { return float(page) / 120; }
    QString actUUIDForPageNumber(qint64) override { return {}; }
    float topPercentageForAct(const QString &) override { return 0.1f; }
    QString boardBeatAndPageNumberForPosition(qint64, qint64) override { return {}; }
};

// A new project file with a main story, a beat sheet and a board.
struct NewProject {
    QTemporaryDir dir;
    Database database;
    std::shared_ptr<Story> story;
    std::shared_ptr<BeatSheet> beatSheet = std::make_shared<BeatSheet>();
    std::shared_ptr<Board> board = std::make_shared<Board>();

    NewProject()
    {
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
    ~NewProject()
    {
        story->removeAllObjects();
        story->finalizeAllStoryStatements();
        story.reset();
        database.close();
    }
};

void BM_ImportFeatureScript_Interchange(benchmark::State &state)
{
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
        project.reset();
        state.ResumeTiming();
    }
}

void exec(sqlite3 *db, const char *sql)
{
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// One pass of the reader over the file, and the same rows as the import: per
// scene a scene card, its board entity and script version, a location for a
// new place and a link per speaking character; a character per new name; and
// one row per paragraph.
void BM_ImportFeatureScript_PlainReaderAndSqlite(benchmark::State &state)
{
    qint64 paragraphCount = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto project = std::make_unique<NewProject>();
        const QByteArray path = project->dir.filePath(u"bench.qmkiv"_s).toUtf8();
        project.reset();
        state.ResumeTiming();

        struct Paragraph {
            QString type;
            QString text;
        };
        std::vector<Paragraph> paragraphs;
        QXmlStreamReader reader(featureScript());
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (reader.name() == u"Paragraph")
                paragraphs.push_back({reader.attributes().value(u"Type"_s).toString(), {}});
            else if (reader.name() == u"Text" && !paragraphs.empty())
                paragraphs.back().text += reader.readElementText();
        }
        paragraphCount = qint64(paragraphs.size());

        sqlite3 *db = nullptr;
        sqlite3_open(path.constData(), &db);
        exec(db, "BEGIN");
        sqlite3_stmt *card = nullptr, *entity = nullptr, *version = nullptr, *line = nullptr;
        sqlite3_stmt *location = nullptr, *character = nullptr, *link = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO tblSceneCard (SceneCardUUID, SceneHeading, Description, "
                               "SceneLocationUUID) VALUES (?, ?, ?, ?)", -1, &card, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO tblSceneLocation (SceneLocationUUID, Title) VALUES (?, ?)",
                           -1, &location, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO tblCharacter (CharacterUUID, CharacterName) VALUES (?, ?)",
                           -1, &character, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO tblSceneCardCharacter (SceneCardCharacterUUID, "
                               "SceneCardUUID, CharacterUUID) VALUES (?, ?, ?)", -1, &link, nullptr);
        QHash<QString, QByteArray> locations;
        QHash<QString, QByteArray> characters;
        QSet<QByteArray> linked;
        QByteArray cardUUID;
        sqlite3_prepare_v2(db, "INSERT INTO tblBoardEntity (BoardEntityUUID, EntityType, EntityUUID, "
                               "PageNumber, OnBoardFlag) VALUES (?, 7, ?, ?, 1)", -1, &entity, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO tblScriptVersion (ScriptVersionUUID, SceneCardUUID, "
                               "ActiveFlag) VALUES (?, ?, 1)", -1, &version, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO tblScriptVersionParagraph (ScriptVersionParagraphUUID, "
                               "ScriptVersionUUID, ParagraphStyle, ParagraphText, SortOrder) "
                               "VALUES (?, ?, ?, ?, ?)", -1, &line, nullptr);
        QByteArray versionUUID;
        int sortOrder = 0;
        auto bindText = [](sqlite3_stmt *s, int i, const QByteArray &t) {
            sqlite3_bind_text(s, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        };
        auto uuid = [] { return QUuid::createUuid().toByteArray(QUuid::WithoutBraces); };
        for (const Paragraph &p : paragraphs) {
            if (p.type == u"Character") {
                QByteArray &characterUUID = characters[p.text];
                if (characterUUID.isEmpty()) {
                    characterUUID = uuid();
                    bindText(character, 1, characterUUID);
                    bindText(character, 2, p.text.toUtf8());
                    sqlite3_step(character);
                    sqlite3_reset(character);
                }
                if (!linked.contains(characterUUID)) {
                    linked.insert(characterUUID);
                    bindText(link, 1, uuid());
                    bindText(link, 2, cardUUID);
                    bindText(link, 3, characterUUID);
                    sqlite3_step(link);
                    sqlite3_reset(link);
                }
            }
            if (p.type == u"Scene Heading") {
                const QString place = p.text.section(u". "_s, 1).section(u" - "_s, 0, 0);
                QByteArray &locationUUID = locations[place];
                if (locationUUID.isEmpty()) {
                    locationUUID = uuid();
                    bindText(location, 1, locationUUID);
                    bindText(location, 2, place.toUtf8());
                    sqlite3_step(location);
                    sqlite3_reset(location);
                }
                linked.clear();
                cardUUID = uuid();
                bindText(card, 1, cardUUID);
                bindText(card, 2, p.text.toUtf8());
                bindText(card, 3, QByteArray());
                bindText(card, 4, locationUUID);
                sqlite3_step(card);
                sqlite3_reset(card);
                bindText(entity, 1, uuid());
                bindText(entity, 2, cardUUID);
                sqlite3_bind_int(entity, 3, 1);
                sqlite3_step(entity);
                sqlite3_reset(entity);
                versionUUID = uuid();
                bindText(version, 1, versionUUID);
                bindText(version, 2, cardUUID);
                sqlite3_step(version);
                sqlite3_reset(version);
                sortOrder = 0;
            }
            bindText(line, 1, uuid());
            bindText(line, 2, versionUUID);
            sqlite3_bind_int(line, 3, 2);
            bindText(line, 4, p.text.toUtf8());
            sqlite3_bind_int(line, 5, ++sortOrder);
            sqlite3_step(line);
            sqlite3_reset(line);
        }
        for (sqlite3_stmt *s : {card, entity, version, line, location, character, link})
            sqlite3_finalize(s);
        exec(db, "COMMIT");
        sqlite3_close(db);
    }
    state.counters["paragraphs"] = double(paragraphCount);
}

} // namespace

BENCHMARK(BM_ImportFeatureScript_Interchange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportFeatureScript_PlainReaderAndSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
