// Converting a previous-version project of a feature's size (300 scene cards
// with their scripts, characters, locations, set-ups, notes and attachments)
// beside the plain work it stands for, in the same run: creating a new
// project the same way, then copying the same old rows into the new tables
// with prepared sqlite3 statements in the creation's transaction. The ratio
// of the two is the figure to watch.

#include "master/MasterData.h"
#include "projectfile/ProjectConversion.h"
#include "projectfile/ProjectFileCreator.h"

#include "core/Database.h"
#include "core/Story.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <sqlite3.h>

#include <cstdio>
#include <string>

namespace {

// Two benchmarks turn out one project file per iteration: one calls ProjectConversion::convert,
// the other calls ProjectFileCreator::create with a callback that copies rows by hand. Both use
// the same master file and old-format file, which a shared BenchFiles object makes once in a
// temporary folder before timing starts. The counts below fix how many rows buildOldFile writes,
// and kPlainCopies holds the statement pairs that plainCopy runs over them. A failure while the
// old file is filled ends the program, while a failed result in a measured loop skips that
// benchmark with its message.
constexpr int kSceneCards = 300;
// The script dominates the file: 300 cards with 8 parts each give 2,400 ScriptPart rows, against
// 600 rows for the cards' characters.
constexpr int kScriptPartsPerCard = 8;
constexpr int kCharacters = 40;
constexpr int kLocations = 25;
constexpr int kBeats = 15;
constexpr int kMembersPerCard = 2;
// Payoff i is put on card i * 9, so 30 setups reach card 270. More than 33 would name cards beyond
// the 300 that exist.
constexpr int kSetups = 30;
constexpr int kNotes = 40;
// Attachment i is tied to card i * 7, so 20 of them reach card 140, and up to 42 would still find
// an existing card.
constexpr int kAttachments = 20;
constexpr int kColorCodes = 10;

// Several inserts in buildOldFile give no column names, so the order and number of columns here
// must match their value lists. No foreign keys are declared, which leaves the order of the
// inserts free.
const char *const kOldSchema = R"(
CREATE TABLE Screenplay (ScreenplayTitle TEXT, PageCount INTEGER, Genre TEXT, CreateDate TEXT,
  WindowState INTEGER, ParentWindowHeight INTEGER, ParentWindowWidth INTEGER,
  LogLineSplitterDistance INTEGER, GeneralNotesSplitterDistance INTEGER,
  BeatsSplitterDistance INTEGER, BoardSplitterDistance INTEGER, GeneralNotesHeight INTEGER,
  GeneralNotesWidth INTEGER, BoardWidth INTEGER, BoardHeight INTEGER);
CREATE TABLE Logline (LoglineID INTEGER PRIMARY KEY, Logline TEXT, CurrentLoglineFlag INTEGER);
CREATE TABLE Beat (BeatID INTEGER PRIMARY KEY, BeatNumber INTEGER, Description TEXT);
CREATE TABLE Character (CharacterID INTEGER PRIMARY KEY, CharacterName TEXT, Age TEXT,
  Gender TEXT, Description TEXT, Wants TEXT, Needs TEXT, Notes TEXT,
  NeedsFixing1 TEXT, NeedsFixing1Notes TEXT, NeedsFixing2 TEXT, NeedsFixing2Notes TEXT,
  NeedsFixing3 TEXT, NeedsFixing3Notes TEXT, NeedsFixing4 TEXT, NeedsFixing4Notes TEXT,
  NeedsFixing5 TEXT, NeedsFixing5Notes TEXT, NeedsFixing6 TEXT, NeedsFixing6Notes TEXT);
CREATE TABLE SceneLocation (SceneLocationID INTEGER PRIMARY KEY, Location TEXT,
  Description TEXT, Notes TEXT);
CREATE TABLE SceneCard (SceneCardID INTEGER PRIMARY KEY, Heading TEXT, Description TEXT,
  ColorLegend1ID INTEGER, ColorLegend2ID INTEGER, ColorLegend3ID INTEGER,
  ColorLegend4ID INTEGER, ColorLegend5ID INTEGER, ColorLegend6ID INTEGER,
  BeatCardNumber INTEGER, PercentageHorizontal REAL, PercentageVertical REAL,
  EmotionalChange TEXT, Conflict TEXT, SceneLocationID INTEGER, EmotionalChangeType INTEGER,
  StartDateTime TEXT, EndDateTime TEXT);
CREATE TABLE ScriptElement (ScriptElementID INTEGER PRIMARY KEY, ElementType TEXT);
CREATE TABLE ScriptPart (ScriptPartID INTEGER PRIMARY KEY, SceneCardID INTEGER,
  SortOrder INTEGER, ElementTypeID INTEGER, ScriptText TEXT);
CREATE TABLE SceneCardCharacter (SceneCardCharacterID INTEGER PRIMARY KEY,
  SceneCardID INTEGER, CharacterID INTEGER, Description TEXT);
CREATE TABLE ColorCode (ColorCodeID INTEGER PRIMARY KEY, Description TEXT,
  RedValue INTEGER, GreenValue INTEGER, BlueValue INTEGER, AlphaValue INTEGER);
CREATE TABLE SceneSetup (SceneSetupID INTEGER PRIMARY KEY, SceneSetup TEXT,
  ScenePayoffID INTEGER, SceneCardID INTEGER);
CREATE TABLE ScenePayoff (ScenePayoffID INTEGER PRIMARY KEY, ScenePayoff TEXT,
  SceneCardID INTEGER);
CREATE TABLE StickyNote (StickyNoteID INTEGER PRIMARY KEY, Title TEXT,
  PercentageHorizontal REAL, PercentageVertical REAL, SizeWidth INTEGER, SizeHeight INTEGER,
  Color INTEGER, TextNote TEXT);
CREATE TABLE GreenlightChecklistQuestion (GreenlightChecklistQuestionID INTEGER PRIMARY KEY,
  QuestionNumber INTEGER, Answer TEXT);
CREATE TABLE AttachedObject (AttachedObjectID INTEGER PRIMARY KEY, Title TEXT,
  ObjectType INTEGER, FileName TEXT, PercentageHorizontal REAL, PercentageVertical REAL,
  SizeHeight INTEGER, SizeWidth INTEGER, Color INTEGER, TextDescription TEXT,
  Thumbnail BLOB, AttachedObject BLOB);
CREATE TABLE CharacterObject (CharacterObjectID INTEGER PRIMARY KEY, CharacterID INTEGER,
  AttachedObjectID INTEGER, Description TEXT, PrimaryDisplayFlag INTEGER);
CREATE TABLE SceneLocationObject (SceneLocationObjectID INTEGER PRIMARY KEY,
  SceneLocationID INTEGER, AttachedObjectID INTEGER, Description TEXT,
  PrimaryDisplayFlag INTEGER);
CREATE TABLE SceneCardObject (SceneCardObjectID INTEGER PRIMARY KEY, SceneCardID INTEGER,
  AttachedObjectID INTEGER, Description TEXT, PrimaryDisplayFlag INTEGER);
)";

// Ends the program with the statement's text when an insert fails, so that no benchmark ever runs
// on a half-filled old file.
void run(Database &database, const QString &sql, const SqlValues &values)
{
    if (!database.run(sql, values))
        qFatal("%s", qPrintable(sql));
}

// Fills the old file with rows computed from their index alone, without random numbers, so that
// two runs measure the same content. IDs count from 1, and links between tables are made by
// arithmetic on those IDs.
void buildOldFile(const QString &path)
{
    Database old;
    // The explicit BEGIN puts the thousands of inserts into one transaction. Without it SQLite
    // would commit after each insert, and the set-up would take far longer.
    if (!old.open(path) || !old.exec(QString::fromLatin1(kOldSchema))
        || !old.exec(QStringLiteral("BEGIN")))
        qFatal("cannot build the old file");
    const QString text = QStringLiteral("Some words of the writer's, long enough to be real text.");
    run(old,
        QStringLiteral("INSERT INTO Screenplay VALUES ('Feature', 110, 'DRAMA', "
                       "'2010-01-02 03:04:05', 101111, 700, 900, 25, 50, 75, 100, 300, 400, "
                       "3000, 1000)"),
        {});
    // Five loglines are written, and the first alone carries the current flag.
    for (int i = 1; i <= 5; ++i)
        run(old, QStringLiteral("INSERT INTO Logline VALUES (?, ?, ?)"), {i, text, i == 1 ? 1 : 0});
    for (int i = 1; i <= kBeats; ++i)
        run(old, QStringLiteral("INSERT INTO Beat VALUES (?, ?, ?)"), {i, i, text});
    // Columns left out here, such as Wants and Needs, stay NULL. That gives plainCopy's branch for
    // NULL values real work, since it selects both of these columns for each character.
    for (int i = 1; i <= kCharacters; ++i)
        run(old,
            QStringLiteral("INSERT INTO Character (CharacterID, CharacterName, Age, Description, "
                           "Notes, NeedsFixing1, NeedsFixing1Notes) VALUES (?, ?, '30', ?, ?, ?, ?)"),
            {i, QStringLiteral("Character %1").arg(i), text, text, text, text});
    for (int i = 1; i <= kLocations; ++i)
        run(old, QStringLiteral("INSERT INTO SceneLocation VALUES (?, ?, ?, ?)"),
            {i, QStringLiteral("Location %1").arg(i), text, text});
    // The factors keep the colour parts within a byte: code 10 gets 100, 200 and 50. With more
    // than 12 codes the green value, i * 20, would pass 255.
    for (int i = 1; i <= kColorCodes; ++i)
        run(old, QStringLiteral("INSERT INTO ColorCode VALUES (?, ?, ?, ?, ?, 255)"),
            {i, QStringLiteral("Colour %1").arg(i), i * 10, i * 20, i * 5});
    // These four IDs are the ones the script parts below refer to through (p % 4) + 1, so the two
    // have to change together.
    run(old, QStringLiteral("INSERT INTO ScriptElement VALUES (1, 'Scene Heading'), (2, 'Action'), "
                            "(3, 'Character'), (4, 'Dialogue')"),
        {});
    for (int i = 1; i <= kSceneCards; ++i) {
        // The remainders spread the cards over the other tables, and the added 1 turns a remainder
        // into an ID that exists. Card 17 gets colour 8, beat 3 and location 18, and card 300
        // wraps round to 1 for all three. Positions repeat every 30 cards, because i % 30 also
        // settles i % 10.
        run(old,
            QStringLiteral("INSERT INTO SceneCard VALUES (?, ?, ?, ?, 0, 0, 0, 0, 0, ?, ?, ?, ?, ?, "
                           "?, 1, '2011-03-04 05:06:07', '')"),
            {i, QStringLiteral("INT. PLACE %1").arg(i), text, (i % kColorCodes) + 1,
             (i % kBeats) + 1, double(i % 30) / 30.0, double(i % 10) / 10.0, text, text,
             (i % kLocations) + 1});
        // Parts 1 to 8 take the element types 2, 3, 4, 1 and then the same again, so each card has
        // two parts of each type.
        for (int p = 1; p <= kScriptPartsPerCard; ++p)
            run(old, QStringLiteral("INSERT INTO ScriptPart (SceneCardID, SortOrder, ElementTypeID, "
                                    "ScriptText) VALUES (?, ?, ?, ?)"),
                {i, p, (p % 4) + 1, text});
        // Neighbouring characters join a card, wrapping at the end of the list: card 39 gets
        // characters 40 and 1. The two differ as long as a card has no more members than there are
        // characters.
        for (int m = 0; m < kMembersPerCard; ++m)
            run(old, QStringLiteral("INSERT INTO SceneCardCharacter (SceneCardID, CharacterID, "
                                    "Description) VALUES (?, ?, ?)"),
                {i, ((i + m) % kCharacters) + 1, text});
    }
    // Setup i belongs to card i * 3 and points to payoff i on card i * 9, so a pair always spans
    // two cards. Setup 30, for example, links card 90 to card 270.
    for (int i = 1; i <= kSetups; ++i) {
        run(old, QStringLiteral("INSERT INTO ScenePayoff VALUES (?, ?, ?)"), {i, text, i * 9});
        run(old, QStringLiteral("INSERT INTO SceneSetup VALUES (?, ?, ?, ?)"), {i, text, i, i * 3});
    }
    for (int i = 1; i <= kNotes; ++i)
        run(old, QStringLiteral("INSERT INTO StickyNote VALUES (?, 'Note', 0.2, 0.3, 200, 100, ?, ?)"),
            {i, (i % 10) + 1, text});
    for (int i = 1; i <= 10; ++i)
        run(old, QStringLiteral("INSERT INTO GreenlightChecklistQuestion VALUES (?, ?, '1')"), {i, i});
    // Each attachment carries 44,000 bytes in its two blobs, about 880 kB over all 20, so that
    // copying large values is part of what is measured as well as copying many small rows.
    const QByteArray thumbnail(4000, 't');
    const QByteArray object(40000, 'o');
    for (int i = 1; i <= kAttachments; ++i) {
        run(old,
            QStringLiteral("INSERT INTO AttachedObject VALUES (?, 'Picture', 1, 'p.jpg', 0.1, 0.2, "
                           "148, 311, ?, ?, ?, ?)"),
            {i, (i % 10) + 1, text, thumbnail, object});
        run(old, QStringLiteral("INSERT INTO SceneCardObject (SceneCardID, AttachedObjectID, "
                                "Description, PrimaryDisplayFlag) VALUES (?, ?, ?, 0)"),
            {i * 7, i, text});
    }
    // The commit makes the rows visible to the connections that the benchmarks open later, and the
    // close is checked so that no connection of this function stays on the file.
    if (!old.exec(QStringLiteral("COMMIT")) || !old.close())
        qFatal("cannot build the old file");
}

// The plain copy: each old table's rows read with one statement and written
// with one prepared insert, the first placeholder taking a new key (or the old
// ID in decimal) and the rest the old row's further columns in order.
struct PlainCopy {
    // Column 0 has to be the old row's integer ID, because plainCopy reads it as the key and
    // starts its loop over the other columns at 1.
    const char *select;
    const char *insert;
    // Needed where several copies feed one table. Both note copies from Character and the one from
    // SceneLocation write to tblEntityNote, and old IDs would give the key 1 three times.
    bool newKey;
};

// One old table may feed several new ones: SceneCard is read three times, for the card, its place
// on the board and its script version. With the counts above the selects return 4,310 rows, 2,400
// of them script paragraphs. Links between the new rows are not looked up; a column such as
// SceneCardUUID is given the story's UUID.
const PlainCopy kPlainCopies[] = {
    {"SELECT LoglineID, Logline, CurrentLoglineFlag FROM Logline",
     "INSERT INTO tblLogline (LoglineUUID, StoryUUID, Logline, CurrentLoglineFlag) "
     "VALUES (?1, $story, ?2, ?3)", false},
    {"SELECT BeatID, Description FROM Beat",
     "INSERT INTO tblBeat (BeatUUID, BeatSheetUUID, Description) VALUES (?1, $story, ?2)", true},
    {"SELECT CharacterID, CharacterName, Age, Description, Wants, Needs, NeedsFixing1 "
     "FROM Character",
     "INSERT INTO tblCharacter (CharacterUUID, StoryUUID, CharacterName, Age, Description, Wants, "
     "Needs, NeedsFixing1) VALUES (?1, $story, ?2, ?3, ?4, ?5, ?6, ?7)", true},
    {"SELECT CharacterID, Notes FROM Character",
     "INSERT INTO tblEntityNote (EntityNoteUUID, EntityType, EntityUUID, Note) "
     "VALUES (?1, 1, $story, ?2)", true},
    {"SELECT CharacterID, NeedsFixing1Notes FROM Character",
     "INSERT INTO tblEntityNote (EntityNoteUUID, EntityType, EntityUUID, Note) "
     "VALUES (?1, 1, $story, ?2)", true},
    {"SELECT SceneLocationID, Location, Description FROM SceneLocation",
     "INSERT INTO tblSceneLocation (SceneLocationUUID, StoryUUID, Title, Description) "
     "VALUES (?1, $story, ?2, ?3)", true},
    {"SELECT SceneLocationID, Notes FROM SceneLocation",
     "INSERT INTO tblEntityNote (EntityNoteUUID, EntityType, EntityUUID, Note) "
     "VALUES (?1, 2, $story, ?2)", true},
    {"SELECT SceneCardID, Heading, Description, EmotionalChange, Conflict, StartDateTime "
     "FROM SceneCard",
     "INSERT INTO tblSceneCard (SceneCardUUID, StoryUUID, SceneHeading, Description, "
     "EmotionalChange, Conflict, StartDateTime) VALUES (?1, $story, ?2, ?3, ?4, ?5, ?6)", true},
    {"SELECT SceneCardID, PercentageHorizontal, PercentageVertical FROM SceneCard",
     "INSERT INTO tblBoardEntity (BoardEntityUUID, BoardUUID, EntityType, EntityUUID, "
     "PercentageLeft, PercentageTop, Width, Height, OnBoardFlag) "
     "VALUES (?1, $story, 7, $story, ?2, ?3, 250, 175, 1)", true},
    {"SELECT SceneCardID FROM SceneCard",
     "INSERT INTO tblScriptVersion (ScriptVersionUUID, SceneCardUUID, ActiveFlag, Title) "
     "VALUES (?1, $story, 1, 'Initial Version')", true},
    {"SELECT ScriptPartID, ScriptText, SortOrder FROM ScriptPart ORDER BY SceneCardID, SortOrder",
     "INSERT INTO tblScriptVersionParagraph (ScriptVersionParagraphUUID, ScriptVersionUUID, "
     "ParagraphText, SortOrder) VALUES (?1, $story, ?2, ?3)", true},
    {"SELECT SceneCardCharacterID, Description FROM SceneCardCharacter",
     "INSERT INTO tblSceneCardCharacter (SceneCardCharacterUUID, SceneCardUUID, CharacterUUID, "
     "Description) VALUES (?1, $story, $story, ?2)", false},
    {"SELECT ColorCodeID, Description FROM ColorCode",
     "INSERT INTO tblColorCode (ColorCodeUUID, StoryUUID, Title, FillColor) "
     "VALUES ('c' || ?1, $story, ?2, '1|2|3|255')", false},
    {"SELECT SceneSetupID, SceneSetup, ScenePayoffID FROM SceneSetup",
     "INSERT INTO tblSetup (SetupUUID, StoryUUID, Description, PayoffUUID) "
     "VALUES (?1, $story, ?2, ?3)", false},
    {"SELECT SceneSetupID FROM SceneSetup",
     "INSERT INTO tblBoardEntitySetup (BoardEntitySetupUUID, BoardEntityUUID, SetupUUID) "
     "VALUES (?1, $story, $story)", true},
    {"SELECT ScenePayoffID, ScenePayoff FROM ScenePayoff",
     "INSERT INTO tblPayoff (PayoffUUID, StoryUUID, Description) VALUES (?1, $story, ?2)", false},
    {"SELECT ScenePayoffID FROM ScenePayoff",
     "INSERT INTO tblBoardEntityPayoff (BoardEntityPayoffUUID, BoardEntityUUID, PayoffUUID) "
     "VALUES (?1, $story, $story)", true},
    {"SELECT StickyNoteID, Title, TextNote, PercentageHorizontal, PercentageVertical, SizeWidth, "
     "SizeHeight FROM StickyNote",
     "INSERT INTO tblNote (NoteUUID, StoryUUID, Title, Note, PercentageLeft, PercentageTop, Width, "
     "Height) VALUES (?1, $story, ?2, ?3, ?4, ?5, ?6, ?7)", false},
    {"SELECT GreenlightChecklistQuestionID, QuestionNumber, Answer FROM GreenlightChecklistQuestion",
     "INSERT INTO tblGreenlightChecklistQuestion (GreenlightChecklistQuestionUUID, StoryUUID, "
     "QuestionNumber, Answer) VALUES (?1, $story, ?2, ?3)", true},
    {"SELECT AttachedObjectID, Title, FileName, TextDescription, Thumbnail, AttachedObject "
     "FROM AttachedObject",
     "INSERT INTO tblAttachment (AttachmentUUID, StoryUUID, Title, FileName, Description, "
     "Thumbnail, AttachmentObject) VALUES (?1, $story, ?2, ?3, ?4, ?5, ?6)", false},
    {"SELECT SceneCardObjectID, AttachedObjectID, Description FROM SceneCardObject",
     "INSERT INTO tblEntityAttachment (EntityAttachmentUUID, EntityType, EntityUUID, "
     "AttachmentUUID, Description) VALUES (?1, 7, $story, ?2, ?3)", true},
};

// Runs the pairs in table order and stops at the first failure. It neither begins nor commits a
// transaction, so the rows belong to whatever transaction the project connection has open, and
// what was written before a failure is left for the caller to deal with.
bool plainCopy(sqlite3 *old, sqlite3 *project, const std::string &story)
{
    for (const PlainCopy &copy : kPlainCopies) {
        // Both start as null because the second prepare is skipped when the first fails, and
        // sqlite3_finalize accepts a null statement and does nothing.
        sqlite3_stmt *read = nullptr;
        sqlite3_stmt *write = nullptr;
        bool ok = sqlite3_prepare_v2(old, copy.select, -1, &read, nullptr) == SQLITE_OK
                  && sqlite3_prepare_v2(project, copy.insert, -1, &write, nullptr) == SQLITE_OK;
        const int story_ = ok ? sqlite3_bind_parameter_index(write, "$story") : 0;
        while (ok && sqlite3_step(read) == SQLITE_ROW) {
            // Made afresh for each row and destroyed at the end of the pass, while the statement
            // keeps its bindings across a reset. SQLITE_TRANSIENT below makes SQLite take its own
            // copy, so no binding is left pointing at freed memory.
            std::string key;
            if (copy.newKey)
                key = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
            else
                key = std::to_string(sqlite3_column_int64(read, 0));
            sqlite3_bind_text(write, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
            // A select that returns nothing but the ID, such as the one for tblScriptVersion,
            // never enters this loop.
            for (int column = 1; column < sqlite3_column_count(read); ++column) {
                // An old NULL is written as the empty text, as the conversion does.
                if (sqlite3_column_type(read, column) == SQLITE_NULL)
                    sqlite3_bind_text(write, column + 1, "", 0, SQLITE_STATIC);
                else
                    sqlite3_bind_value(write, column + 1, sqlite3_column_value(read, column));
            }
            if (story_)
                sqlite3_bind_text(write, story_, story.c_str(), int(story.size()), SQLITE_STATIC);
            // An insert returns no rows, so success is SQLITE_DONE and not SQLITE_OK. Anything
            // else ends the loop through ok.
            ok = sqlite3_step(write) == SQLITE_DONE;
            // A statement that has been stepped must be reset before it is bound again; otherwise
            // the next row's sqlite3_bind calls would be refused.
            sqlite3_reset(write);
        }
        // The messages are read before the statements are finalized, since later calls on a
        // connection can replace its last message. Both are printed because either side may have
        // failed.
        if (!ok)
            fprintf(stderr, "plain copy failed: %s / %s\n", sqlite3_errmsg(old),
                    sqlite3_errmsg(project));
        // Both are finalized on the failing path too. A statement left open would make the
        // caller's sqlite3_close return SQLITE_BUSY and keep the old file open.
        sqlite3_finalize(read);
        sqlite3_finalize(write);
        if (!ok)
            return false;
    }
    return true;
}

// Owns the folder in which all files of the run lie. The folder member is built before the
// constructor's body runs, so the paths are usable there, and its destructor removes the folder
// with whatever is left in it.
class BenchFiles
{
public:
    BenchFiles()
    {
        MasterData::open(masterPath());     // a new master file with the default lists
        buildOldFile(oldPath());
    }

    QString masterPath() const { return m_dir.filePath(QStringLiteral("master.qmkma")); }
    QString oldPath() const { return m_dir.filePath(QStringLiteral("feature.qmksf")); }
    QString path(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// The object is built on the first call and lives until the program exits, so both benchmarks get
// the same paths and the old file is built once.
BenchFiles &files()
{
    static BenchFiles shared;
    return shared;
}

// The request is filled once, outside the loop, so the time covers the conversion alone.
void BM_ConvertProject_Engine(benchmark::State &state)
{
    ProjectConversion::Request request;
    request.oldPath = files().oldPath();
    request.path = files().path(QStringLiteral("engine.qmkiv"));
    request.masterDataPath = files().masterPath();
    for (auto _ : state) {
        const ProjectConversion::Result result = ProjectConversion::convert(request);
        if (!result.ok) {
            // SkipWithError does not leave a range-based loop by itself, hence the break.
            state.SkipWithError(qPrintable(result.message));
            break;
        }
        state.PauseTiming();
        // Each iteration writes to the same path, so the result is removed before the next one
        // starts. The timer is paused so that the deletion does not count.
        QFile::remove(request.path);
        state.ResumeTiming();
    }
}

// Follows the same steps as the engine's benchmark, with the same master file and the same untimed
// removal, so that the two times can be divided by each other.
void BM_ConvertProject_CreatePlusPlainCopy(benchmark::State &state)
{
    ProjectFileCreator::Request request;
    request.path = files().path(QStringLiteral("plain.qmkiv"));
    request.masterDataPath = files().masterPath();
    // sqlite3_open_v2 takes UTF-8. The callback holds this array by reference, so it has to stay
    // alive for as long as create is called in the loop.
    const QByteArray oldPath = files().oldPath().toUtf8();
    request.completeProject = [&oldPath](Story &project, MasterData &) {
        sqlite3 *old = nullptr;
        // The file is opened and closed within the callback, so that cost is part of the measured
        // time. Read-only access leaves the old rows unchanged for the next iteration. The return
        // value is not examined here: after a failed open the first prepare in plainCopy fails and
        // gives false.
        sqlite3_open_v2(oldPath.constData(), &old, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                        nullptr);
        // Writing through the project's own connection, and not a second one, lets the rows join
        // the transaction already open on it.
        const bool ok =
            plainCopy(old, project.connection()->handle(), project.storyUUID().toStdString());
        sqlite3_close(old);
        return ok;
    };
    for (auto _ : state) {
        const ProjectFileCreator::Result result = ProjectFileCreator::create(request);
        if (!result.ok) {
            state.SkipWithError(qPrintable(result.message));
            break;
        }
        state.PauseTiming();
        QFile::remove(request.path);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_ConvertProject_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertProject_CreatePlusPlainCopy)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // If the old file cannot be built, the program ends here, before any figure is printed.
    files();        // the master and old files are made before anything is measured
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
