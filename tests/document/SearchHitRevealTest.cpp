/*
 * Shows search hits in an open project and checks that the right view appears with the right word
 * selected. A project is prepared with SQL before it is opened; a test then builds a hit from a
 * field code and a record and shows it with the criteria as a user would type them. Hits on fields
 * are checked by the selection in the field's widget. Hits on notes, facts and board cards end in
 * an editor, for which the fixture puts in a stub and records the request. Rebuilding and
 * selecting take turns of the event loop, so hits go through a helper that waits for both.
 */
#include "TabStripClicks.h"
#include "DocumentFixture.h"

#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "document/BoardWindowCommands.h"
#include "document/Document.h"
#include "document/SearchHitReveal.h"
#include "platform/StringTable.h"
#include "records/SearchResultObject.h"
#include "records/annotations/EntityFact.h"
#include "records/annotations/EntityTracking.h"
#include "records/board/Board.h"
#include "records/beatsheets/Beat.h"
#include "records/board/BoardEntity.h"
#include "records/project/Logline.h"
#include "records/scenes/Note.h"
#include "records/setups/Setup.h"
#include "records/world/Character.h"
#include "records/world/SceneLocation.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "views/beats/TitleLoglineViewController.h"
#include "views/beats/TitlePaneSection.h"
#include "views/boards/BoardsSection.h"
#include "views/fullviews/BeatFullView.h"
#include "views/fullviews/CharacterFullView.h"
#include "views/fullviews/FieldTextEdit.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/FullViewFrame.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/FullViewWindows.h"
#include "views/fullviews/SceneFullView.h"
#include "views/fullviews/SceneFullViewWindow.h"
#include "views/fullviews/SetupPayoffView.h"
#include "views/notes/GeneralNotesSection.h"

#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <sqlite3.h>

// Readable texts in test failures.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

constexpr ProjectKind kMovie{1, 1};

// The current logline holds an "ß" before the word looked for, so that a
// range found in an upper-cased copy ("SS") lands one place too far; ANN's
// fields each hold a word in a letter case of their own.
const char *kProject =
    "UPDATE tblLogline SET Logline = 'A Straße leads to the DOOR' WHERE CurrentLoglineFlag = 1;"
    "INSERT INTO tblCharacterType (CharacterTypeUUID, Title, SortOrder, DeletedFlag) VALUES "
    "('hero', 'Hero', 99, 0);"
    "INSERT INTO tblCharacter (CharacterUUID, StoryUUID, CharacterName, CharacterTypeUUID, Age, "
    "Gender, Wants, Needs, NeedsFixing3, SortOrder, DeletedFlag) VALUES ('ann', "
    "(SELECT StoryUUID FROM tblStory LIMIT 1), 'ANN', 'hero', 'about 40', 'female', "
    "'the Station clock', 'rest', 'a broken STATION', 1, 0);"
    "INSERT INTO tblNote (NoteUUID, StoryUUID, NoteTypeUUID, Title, Note, Width, Height, "
    "DeletedFlag) VALUES ('plan', (SELECT StoryUUID FROM tblStory LIMIT 1), "
    "(SELECT NoteTypeUUID FROM tblNoteType WHERE DeletedFlag = 0 ORDER BY SortOrder LIMIT 1), "
    "'Plan', 'Meet at the STATION at nine', 200, 100, 0);"
    "INSERT INTO tblCharacter (CharacterUUID, StoryUUID, CharacterName, CharacterTypeUUID, Wants, "
    "SortOrder, DeletedFlag) VALUES ('cat', (SELECT StoryUUID FROM tblStory LIMIT 1), 'CAT', "
    "'hero', 'Station', 2, 1);"
    "INSERT INTO tblSetup (SetupUUID, StoryUUID, Title, Description, SortOrder, DeletedFlag) "
    "VALUES ('clue', (SELECT StoryUUID FROM tblStory LIMIT 1), 'The hidden CLUE', "
    "'A clue under the mat', 1, 0);"
    "INSERT INTO tblSceneLocation (SceneLocationUUID, StoryUUID, Title, PhysicalLocation, "
    "History, SortOrder, DeletedFlag) VALUES ('yard', (SELECT StoryUUID FROM tblStory LIMIT 1), "
    "'YARD', 'behind the Mill', 'built as a MILL', 1, 0);"
    "UPDATE tblBeat SET Description = 'Hero finds the MAP' WHERE BeatUUID = "
    "(SELECT BeatUUID FROM tblBeat WHERE DeletedFlag = 0 ORDER BY rowid LIMIT 1);";

// Changes the file over a connection of its own and has to run before the document opens it, so
// that the document loads the changed rows. sqlite3_exec takes a chain of statements and stops at
// the first that fails, so one bad statement fails the whole call.
void runSql(const QString &path, const QString &sql)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Understands line edits and plain text edits. Null or another widget gives "<no field>", which
// matches no expected text, so a missing field cannot pass for one with an empty selection.
QString selectedIn(QWidget *field)
{
    if (auto *line = qobject_cast<QLineEdit *>(field))
        return line->selectedText();
    if (auto *text = qobject_cast<QPlainTextEdit *>(field))
        return text->textCursor().selectedText();
    return QStringLiteral("<no field>");
}

// Stands in for every editor the window opens; the factory records what
// each was opened for, and the test ends each one itself.
class RecordingEditor final : public PopoverEditor
{
public:
    using PopoverEditor::PopoverEditor;
};

// Carries the same name as the class it tests, which is why the helper below reaches that class
// with a leading "::".
class SearchHitReveal : public ::testing::Test
{
protected:
    // The order matters: create the file, change it, then open it. The fatal assertions leave only
    // this function, so a test goes on after a failure here.
    void openProject(const QString &name, const QString &sql = {})
    {
        file = fixture.completedProjectFile(kMovie, name);
        // The test's own statements come after the common ones, so they can build on those rows.
        runSql(file, QString::fromUtf8(kProject) + sql);
        document = fixture.open(file);
        ASSERT_NE(document, nullptr);
        document->windowBecameKey();
        ASSERT_NE(document->sections().notesSection, nullptr);
        ASSERT_NE(document->sections().fullViews, nullptr);
        // The factory is set on the notes section, yet the tests for facts and board cards read
        // the same list of requests: their editors come through these popovers too.
        document->sections().notesSection->popovers().setFactory(
            [this](QWidget *parent, const EditRequest &request) {
                requests.push_back(request);
                return new RecordingEditor(parent);
            });
    }

    // Dereferences without a check, so it may be used only after openProject has succeeded.
    Story &story() const { return *document->thisStory(); }
    template <class T>
    SearchResultObject hit(int code, const QString &uuid,
                           std::shared_ptr<BaseDatabaseObject> sub = nullptr) const
    {
        // Finds records flagged as deleted too, which the test with the deleted character 'cat'
        // needs. A missing record is reported but not fatal, as the function has to return a hit.
        // The optional second record is the one found beneath the first, such as a fact or a card.
        std::shared_ptr<T> record = records<T>(*document->currentStory()).getForUUID(uuid);
        EXPECT_NE(record, nullptr) << uuid.toStdString();
        return {&story(), code, record, std::move(sub)};
    }
    SearchResultObject loglineHit() const
    {
        // The logline's UUID is made with the project, so it is looked up by its flag. Code 1
        // stands for the logline's text.
        return hit<Logline>(1, fileValue(file, QStringLiteral(
                                   "SELECT LoglineUUID FROM tblLogline WHERE CurrentLoglineFlag = 1")));
    }
    // Shows the hit and lets the window's rebuild and the selection after it run.
    void show(const SearchResultObject &shown, const QString &criteria)
    {
        ::SearchHitReveal::show(*document, shown, criteria);
        // One round is not enough, since the selection follows the rebuild. The short wait lets
        // timers fire that were started in the first round, and the second settle finishes what
        // they set off.
        ASSERT_TRUE(fixture.settle());
        QTest::qWait(5);
        ASSERT_TRUE(fixture.settle());
    }
    void closeEditor()
    {
        // Ends the editor through its own signal, as if the user had finished, and does nothing
        // when none is open. The short wait afterwards lets the event loop clean up before the
        // next hit is shown.
        if (PopoverEditor *editor = document->sections().notesSection->popovers().editor())
            emit editor->doneEditing(false, false);
        QTest::qWait(1);
    }
    // Null while the title section is hidden or has no pane. The section is looked up on each
    // call, because showing a hit can bring it back.
    QLineEdit *logline() const
    {
        TitlePaneSection *section = document->sections().titlePaneSection;
        return section && section->pane() ? section->pane()->txtLogline() : nullptr;
    }
    // Goes from the kind to its window, its object view and its pane, and gives null at the first
    // one missing. The cast also gives null for a pane of another class, so a null result means
    // either no window or the wrong view.
    template <class View = CharacterFullView>
    View *paneOf(FullViewKind kind = FullViewKind::Character) const
    {
        FullViewWindow *window = document->sections().fullViews->window(kind);
        FullObjectViewController *view = window ? window->objectView() : nullptr;
        return view ? dynamic_cast<View *>(view->pane()) : nullptr;
    }
    CharacterFullView *characterView() const { return paneOf(); }

    DocumentFixture fixture;
    QString file;
    Document *document = nullptr;
    // Grows over a whole test and is not cleared in between, so later checks look at the next
    // index or at an unchanged size.
    std::vector<EditRequest> requests;
};

// A logline hit while a full view is open and the title section hidden: the
// full view closes, the section comes back without an undo step, and the
// quoted phrase's first word is selected where it stands in the original
// text, whatever its letter case.
TEST_F(SearchHitReveal, LoglineHitShowsTheTitlePaneWithTheWordSelected)
{
    openProject(QStringLiteral("Logline"), QStringLiteral("UPDATE tblStory SET TitleSectionShowing = 0;"));
    // Confirms the starting point: with the section hidden there is no field, so the one found
    // later was brought back by the hit.
    ASSERT_EQ(logline(), nullptr);
    ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::Character, QStringLiteral("ann")));
    // Taken after the full view was opened, so a difference later could come only from showing the
    // hit.
    const bool couldUndo = document->session()->canUndo();

    // The logline does not contain "door way" as a phrase, so this shows that the first word alone
    // is looked for.
    show(loglineHit(), QStringLiteral("\"door way\""));
    EXPECT_EQ(document->sections().fullViews->window(FullViewKind::Character), nullptr);
    EXPECT_EQ(story().titleSectionShowing(), 1);
    // The flag is checked in the file as well as in the story, since the change has to be stored
    // although it makes no undo step.
    EXPECT_EQ(fileValue(file, QStringLiteral("SELECT TitleSectionShowing FROM tblStory")), "1");
    EXPECT_EQ(document->session()->canUndo(), couldUndo);
    ASSERT_NE(logline(), nullptr);
    EXPECT_EQ(logline()->selectedText(), QStringLiteral("DOOR"));
    // In "A Straße leads to the DOOR" the word starts at index 22. Upper-casing turns "ß" into
    // "SS" and would move it to 23.
    EXPECT_EQ(logline()->selectionStart(), 22);
}

// What the title pane selects for the criteria and the field's text now.
TEST_F(SearchHitReveal, LoglineSelectionFollowsTheCriteriaAndTheFieldsText)
{
    openProject(QStringLiteral("LoglineCases"));
    ASSERT_NE(logline(), nullptr);
    // The order of the criteria decides, not the order in the text: "DOOR+leads" selects "DOOR"
    // although "leads" stands before it. An empty expected text means that nothing may be
    // selected.
    const struct {
        const char *name;
        const char *criteria;
        const char *fieldText;      // typed over the field first; null: as stored
        const char *selected;
    } cases[] = {
        {"words apart: the first", "the door", nullptr, "the"},
        {"joined by plus: the first part", "DOOR+leads", nullptr, "DOOR"},
        {"after the sharp s", "leads", nullptr, "leads"},
        {"edited since the search", "door", "A window", ""},
        {"emptied criteria", "", nullptr, ""},
    };
    const QString stored = logline()->text();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case sets the field, either to its own text or back to the stored one, so the text
        // typed for one case does not reach the next.
        logline()->setText(c.fieldText ? QString::fromUtf8(c.fieldText) : stored);
        // Each case starts without a selection, so one seen after the hit was made by the hit.
        logline()->deselect();
        // The hit stays the same in all cases. With "A window" typed over the field, the stored
        // logline still holds the word but the field does not, and the empty selection shows that
        // the field's present text counts.
        show(loglineHit(), QString::fromUtf8(c.criteria));
        EXPECT_EQ(logline()->selectedText(), QString::fromUtf8(c.selected));
    }
    logline()->setText(stored);
}

// A hit on one of a character's own fields opens the character's window with
// the first criteria word selected in that field; a needs-fixing hit turns
// the strip to its text first.
TEST_F(SearchHitReveal, CharacterHitsSelectInTheirField)
{
    openProject(QStringLiteral("Character"));
    // The expected texts keep the letter case of the stored data, not of the criteria: "FEMALE"
    // selects "female". Two unquoted words, as in "station clock", select only the first,
    // "Station".
    const struct {
        int code;
        const char *criteria;
        std::function<QWidget *(CharacterFullView &)> field;
        const char *selected;
    } cases[] = {
        {4, "ann", [](CharacterFullView &v) { return v.nameField(); }, "ANN"},
        {6, "40", [](CharacterFullView &v) { return v.ageField(); }, "40"},
        {7, "FEMALE", [](CharacterFullView &v) { return v.genderField(); }, "female"},
        {8, "station clock", [](CharacterFullView &v) { return v.field(1); }, "Station"},
        {9, "Rest", [](CharacterFullView &v) { return v.field(2); }, "rest"},
        {12, "station", [](CharacterFullView &v) { return v.field(3); }, "STATION"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        show(hit<Character>(c.code, QStringLiteral("ann")), QString::fromUtf8(c.criteria));
        // Fetched again for each case, because showing a hit may replace the view.
        CharacterFullView *view = characterView();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->boundUUID(), QStringLiteral("ann"));
        EXPECT_EQ(selectedIn(c.field(*view)), QString::fromUtf8(c.selected));
        // The word for code 12 is stored in NeedsFixing3, the text that the strip counts as
        // section 2. The field alone would not prove that the strip was turned.
        if (c.code == 12) {
            EXPECT_EQ(view->needsFixingStrip()->currentSectionSelected(), 2);
        }
    }
}

// The beat, set-up and location views select in their own fields. A hit on an object
// deleted since the search opens its kind's view on another object and
// selects nothing there.
TEST_F(SearchHitReveal, OtherFullViewHitsSelectInTheirFieldOnly)
{
    openProject(QStringLiteral("FullViews"));
    // The beat comes with the project and has a UUID of its own, so it is found by the description
    // that the common SQL has given it.
    const QString beat = fileValue(file, QStringLiteral(
        "SELECT BeatUUID FROM tblBeat WHERE Description = 'Hero finds the MAP'"));
    show(hit<Beat>(2, beat), QStringLiteral("map"));
    BeatFullView *beatView = paneOf<BeatFullView>(FullViewKind::Beat);
    ASSERT_NE(beatView, nullptr);
    EXPECT_EQ(selectedIn(beatView->beatField()), QStringLiteral("MAP"));

    // The leading "::" is needed because testing::Test has a member named Setup, which hides the
    // record class inside a test.
    show(hit<::Setup>(68, QStringLiteral("clue")), QStringLiteral("clue"));
    SetupPayoffView *setupView = paneOf<SetupPayoffView>(FullViewKind::Setup);
    ASSERT_NE(setupView, nullptr);
    EXPECT_EQ(selectedIn(setupView->mainTitle()), QStringLiteral("CLUE"));
    // The view pointer from the hit before is used again, which relies on the window keeping its
    // pane for a second hit on the same object. The title holds "CLUE" and the description "clue",
    // so the letter case tells which field was selected.
    show(hit<::Setup>(69, QStringLiteral("clue")), QStringLiteral("clue"));
    EXPECT_EQ(selectedIn(setupView->mainDescription()), QStringLiteral("clue"));

    // The frame's fields follow the kind's name code: 24 the second, 26 the fourth.
    show(hit<SceneLocation>(24, QStringLiteral("yard")), QStringLiteral("mill"));
    FullViewFrame *yard = paneOf<FullViewFrame>(FullViewKind::SceneLocation);
    ASSERT_NE(yard, nullptr);
    // The two location texts hold the same word as "Mill" and "MILL", so a selection in the wrong
    // field would show in the comparison.
    EXPECT_EQ(selectedIn(yard->field(1)), QStringLiteral("Mill"));
    show(hit<SceneLocation>(26, QStringLiteral("yard")), QStringLiteral("mill"));
    EXPECT_EQ(selectedIn(yard->field(3)), QStringLiteral("MILL"));

    // The record of 'cat' still exists but is flagged as deleted, like an object removed after the
    // search had listed it.
    show(hit<Character>(8, QStringLiteral("cat")), QStringLiteral("station"));
    ASSERT_NE(characterView(), nullptr);
    EXPECT_NE(characterView()->boundUUID(), QStringLiteral("cat"));
    // ANN's text in this field also contains "Station". An empty selection therefore shows that
    // the word is not looked for in an object that only takes the place of the deleted one.
    EXPECT_EQ(selectedIn(characterView()->field(1)), QString());
}

// A scene hit opens the scenes' window on the card: its texts select the
// word, a note, member or attachment hit turns to that tab.
TEST_F(SearchHitReveal, SceneHitsSelectInTheirFieldOrShowTheirTab)
{
    // The update has no condition and changes every scene card, so the texts are there whichever
    // card the loop below picks.
    openProject(QStringLiteral("Scene"),
                QStringLiteral("UPDATE tblSceneCard SET SceneHeading = 'INT. OLD STATION', "
                               "Description = 'The train is late', EmotionalChange = 'calm to "
                               "Fear', Conflict = 'Ann against the GUARD';"));
    Board *board = document->boards() ? document->boards()->currentBoard() : nullptr;
    ASSERT_NE(board, nullptr);
    QString card;
    // Keeps the first entity of type 7. The check for an empty UUID does the work of a break.
    for (const std::shared_ptr<BoardEntity> &entity : board->boardEntities) {
        if (entity->entityType() == 7 && card.isEmpty())
            card = entity->uuid();
    }
    ASSERT_FALSE(card.isEmpty());
    // A row without a field function is a tab case; its criteria "x" plays no part in the check.
    // The empty function is what the branch below tests for.
    const struct {
        int code;
        const char *criteria;
        std::function<QWidget *(SceneFullView &)> field;     // none: a tab
        const char *selected;
        const char *tab;
    } cases[] = {
        {54, "station", [](SceneFullView &v) { return v.headingField(); }, "STATION", nullptr},
        {55, "LATE", [](SceneFullView &v) { return v.descriptionField(); }, "late", nullptr},
        {62, "x", nullptr, nullptr, "NOTES"},
        {63, "x", nullptr, nullptr, "CHARACTERS"},
        {66, "x", nullptr, nullptr, "ATTACHMENTS"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        show(hit<BoardEntity>(c.code, card), QString::fromUtf8(c.criteria));
        SceneFullViewWindow *window = document->sections().fullViews->sceneWindow();
        SceneFullView *view = window ? window->sceneView() : nullptr;
        ASSERT_NE(view, nullptr);
        // The view is bound to the UUID of the card on the board, the same record that the hit was
        // built from.
        EXPECT_EQ(view->boundUUID(), card);
        if (c.field) {
            EXPECT_EQ(selectedIn(c.field(*view)), QString::fromUtf8(c.selected));
        } else {
            // The tab is recognised by its tooltip, taken from the same string table as the
            // expected text, so the check depends neither on the tab's index nor on the language.
            QPushButton *shown = view->tabStrip()->buttonForTab(view->tabStrip()->currentSectionSelected());
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->toolTip(), localizedString(QString::fromLatin1(c.tab)));
        }
    }
}

// A fact hit turns the character's strip to the facts and opens the fact's
// editor with the word to select.
TEST_F(SearchHitReveal, AnnotationHitOpensItsEditorOnItsTab)
{
    openProject(QStringLiteral("Fact"));
    // Inserted after the project was opened. Entity type 1 together with the UUID 'ann' ties the
    // fact to that character.
    std::shared_ptr<EntityFact> fact = inserted<EntityFact>(story(), [](EntityFact &f) {
        f.setEntityType(1);
        f.setEntityUUID(QStringLiteral("ann"));
        f.setFact(QStringLiteral("Lost the key"));
    });
    ASSERT_NE(fact, nullptr);
    // The hit names the character as its main record and the fact as the one beneath it: the first
    // decides which window opens, the second which editor.
    show(hit<Character>(16, QStringLiteral("ann"), fact), QStringLiteral("KEY"));
    ASSERT_NE(characterView(), nullptr);
    EXPECT_EQ(characterView()->tabStrip()->currentSectionSelected(), 5);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, EditRequest::Kind::EntityFact);
    EXPECT_EQ(requests[0].uuid, fact->uuid());
    // The request carries the word as it was typed, "KEY", although the fact says "key". Finding
    // it regardless of case is left to the editor.
    EXPECT_EQ(requests[0].selectText, QStringLiteral("KEY"));
    EXPECT_EQ(requests[0].searchField, 16);
    closeEditor();
}

// Board-card hits: the card's note and a tracking entry under the card open
// their editors over the canvas with the word; any full view closes. In the
// list view nothing opens.
TEST_F(SearchHitReveal, BoardCardHitsShowTheCardOnTheCanvasOnly)
{
    openProject(QStringLiteral("Board"));
    BoardsSection *section = document->sections().boardsSection;
    ASSERT_NE(section, nullptr);
    Board *board = section->boards() ? section->boards()->currentBoard() : nullptr;
    ASSERT_NE(board, nullptr);
    // The card belongs to the current board and stands on it, with the character as its entity, so
    // a hit on either record can lead to it.
    std::shared_ptr<BoardEntity> card = inserted<BoardEntity>(story(), [board](BoardEntity &c) {
        c.setBoardUUID(board->uuid());
        c.setEntityType(1);
        c.setEntityUUID(QStringLiteral("ann"));
        c.setOnBoardFlag(1);
        c.setPercentageLeft(0.5f);
        c.setPercentageTop(0.5f);
        c.setWidth(250);
        c.setHeight(70);
        c.setDescription(QStringLiteral("Meet at the STATION"));
    });
    // The entry has no text and no link of its own. Only the hit built below pairs it with the
    // card, and its editor is requested although the word does not occur in it.
    std::shared_ptr<EntityTracking> entry = inserted<EntityTracking>(story(), [](EntityTracking &) {});
    ASSERT_NE(card, nullptr);
    ASSERT_NE(entry, nullptr);
    // The card was inserted past the section, so the section has to load again before the canvas
    // can show it.
    section->reload();
    // A full view is open beforehand, so that its absence after the hit proves that the hit closed
    // it.
    ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::Character, QStringLiteral("ann")));

    show(hit<Character>(18, QStringLiteral("ann"), card), QStringLiteral("station"));
    EXPECT_EQ(document->sections().fullViews->window(FullViewKind::Character), nullptr);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, EditRequest::Kind::BoardEntity);
    EXPECT_EQ(requests[0].uuid, card->uuid());
    EXPECT_EQ(requests[0].selectText, QStringLiteral("station"));
    closeEditor();

    // Here the card is the main record and the tracking entry the one beneath it. The request has
    // to name the entry and not the card.
    show(hit<BoardEntity>(19, card->uuid(), entry), QStringLiteral("late"));
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].kind, EditRequest::Kind::Tracking);
    EXPECT_EQ(requests[1].uuid, entry->uuid());
    closeEditor();

    // Layout 2 is the list view, in which the same hit as before has to open no editor.
    ASSERT_TRUE(document->sections().boardCommands->selectLayout(2));
    ASSERT_TRUE(fixture.settle());
    ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::Character, QStringLiteral("ann")));
    show(hit<Character>(18, QStringLiteral("ann"), card), QStringLiteral("station"));
    // Still the two requests from the canvas, so the list view added none, while the check below
    // shows that the full view was closed all the same.
    EXPECT_EQ(requests.size(), 2u);
    EXPECT_EQ(document->sections().fullViews->window(FullViewKind::Character), nullptr);
}

// A general note's hit shows the hidden notes section and opens the note's
// editor with the word.
TEST_F(SearchHitReveal, NoteHitShowsTheNoteOnTheNotesBoard)
{
    openProject(QStringLiteral("Note"),
                QStringLiteral("UPDATE tblStory SET GeneralNotesSectionShowing = 0;"));
    // The plus joins two words of the note, and only the first, "station", is passed on to the
    // editor.
    show(hit<Note>(89, QStringLiteral("plan")), QStringLiteral("station+nine"));
    EXPECT_EQ(story().generalNotesSectionShowing(), 1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, EditRequest::Kind::Note);
    EXPECT_EQ(requests[0].uuid, QStringLiteral("plan"));
    EXPECT_EQ(requests[0].selectText, QStringLiteral("station"));
    // The request also carries the hit's field code unchanged, so the editor can tell in which
    // field the word was found.
    EXPECT_EQ(requests[0].searchField, 89);
    closeEditor();
}

} // namespace
