/*
 * Drives the pop-up editors of a document from opening to closing and checks each ending from
 * three sides: the title of the Undo action, the callbacks the owner of the pop-ups hears, and the
 * row read back from the project file. Records are written into the file by SQL before the
 * document is opened, so an editor is opened by kind and uuid through the pop-ups held by the
 * notes section. Every test then edits or dismisses the editor, lets the event loop run, and only
 * then reads results, because closing is finished asynchronously. Many tests trigger Undo half
 * way, both to check it and to restore the row for the steps that follow. The last tests look at
 * geometry: cards in a list, and the controls inside a small editor.
 */
#include "DocumentFixture.h"
#include "WindowDrops.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "controls/ZYLComboBox.h"
#include "core/Story.h"
#include "document/Document.h"
#include "document/ViewController.h"
#include "platform/StringTable.h"
#include "records/scenes/SceneCardCharacter.h"
#include "session/UndoableEdit.h"
#include "views/editors/EditNoteViewController.h"
#include "views/editors/EditRelationshipMemberConflictViewController.h"
#include "views/editors/EditRelationshipMemberViewController.h"
#include "views/editors/EditSetupPayoffEntityViewController.h"
#include "views/boards/BoardsSection.h"
#include "views/cards/EntityNoteViewController.h"
#include "views/cards/RelationshipMemberConflictViewController.h"
#include "views/cards/RelationshipMemberViewController.h"
#include "views/fullviews/RelationshipMemberListView.h"
#include "views/notes/GeneralNotesSection.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>


namespace {

// Passed to the fixture when SetUp makes the project file, so every test in this file runs on the
// same kind of project.
constexpr ProjectKind kMovie{1, 1};
using Kind = EditRequest::Kind;

// The record of each kind, written into the file before the window opens;
// every typed record has a live type of its entity type.
const char *const kRecords = R"SQL(
INSERT INTO tblEntityNote (EntityNoteUUID, EntityType, EntityUUID, EntityNoteTypeUUID, Note)
  VALUES ('en', 1, 'c1', (SELECT EntityNoteTypeUUID FROM tblEntityNoteType
                          WHERE EntityType = 1 AND DeletedFlag = 0 ORDER BY SortOrder LIMIT 1), 'old');
INSERT INTO tblEntityFact (EntityFactUUID, EntityType, EntityUUID, EntityFactTopicUUID, Fact)
  VALUES ('ef', 1, 'c1', (SELECT EntityFactTopicUUID FROM tblEntityFactTopic
                          WHERE EntityType = 1 AND DeletedFlag = 0 ORDER BY SortOrder LIMIT 1), 'old');
INSERT INTO tblEntityTracking (EntityTrackingUUID, EntityType, EntityUUID, EntityTrackingTypeUUID,
                               Description)
  VALUES ('et', 1, 'c1', (SELECT EntityTrackingTypeUUID FROM tblEntityTrackingType
                          WHERE EntityType = 1 AND DeletedFlag = 0 ORDER BY SortOrder LIMIT 1), 'old');
INSERT INTO tblEntityTracking (EntityTrackingUUID, EntityType, EntityUUID, EntityTrackingTypeUUID,
                               Description)
  VALUES ('e10', 10, 'be', 'type-of-the-source', 'old');
INSERT INTO tblEntityTracking (EntityTrackingUUID, EntityType, EntityUUID, EntityTrackingTypeUUID,
                               Description)
  VALUES ('eu', 1, 'c1', 'a-deleted-type', 'old');
INSERT INTO tblNote (NoteUUID, StoryUUID, NoteTypeUUID, Title, Note)
  VALUES ('gn', (SELECT StoryUUID FROM tblStory WHERE StoryGroupUUID = '' LIMIT 1),
          (SELECT NoteTypeUUID FROM tblNoteType WHERE DeletedFlag = 0 ORDER BY SortOrder LIMIT 1),
          'Note title', 'old');
INSERT INTO tblBoardEntity (BoardEntityUUID, BoardUUID, EntityType, EntityUUID, Description)
  VALUES ('be', 'b1', 1, 'c1', 'old');
INSERT INTO tblBoardLabel (BoardLabelUUID, BoardUUID, BoardLabelTypeUUID, Description)
  VALUES ('bl', 'b1', '', 'old');
INSERT INTO tblSceneCardCharacter (SceneCardCharacterUUID, SceneCardUUID, CharacterUUID, Description)
  VALUES ('sc', 's1', 'c1', 'old');
INSERT INTO tblSceneCardRelationship (SceneCardRelationshipUUID, SceneCardUUID, RelationshipUUID,
                                      Description)
  VALUES ('sr', 's1', 'r1', 'old');
INSERT INTO tblSceneCardThing (SceneCardThingUUID, SceneCardUUID, ThingUUID, Description)
  VALUES ('st', 's1', 't1', 'old');
INSERT INTO tblStory (StoryUUID, StoryGroupUUID, Title) VALUES ('ch', 'g1', 'old');
INSERT INTO tblCharacter (CharacterUUID, CharacterName, SortOrder) VALUES ('ca', 'Anna', 1),
  ('cb', 'Ben', 2), ('cc', 'Cleo', 3);
INSERT INTO tblSetup (SetupUUID, Title) VALUES ('su', 'The gun');
INSERT INTO tblSetupEntity (SetupEntityUUID, SetupUUID, EntityUUID, EntityType, Description)
  VALUES ('la', 'su', 'ca', 1, 'holds it'), ('lb', 'su', 'cb', 1, ''), ('ln', 'su', '', 1, '');
INSERT INTO tblRelationshipMemberConflict (RelationshipMemberConflictUUID, RelationshipMemberUUID,
                                           Conflict, Resolution)
  VALUES ('mc', 'm1', 'old', 'old'), ('m2', 'm1', '', ''), ('m3', 'm1', '', ''), ('m4', 'm1', '', ''),
         ('mx', 'mb', 'An old feud', 'A truce');
INSERT INTO tblRelationship (RelationshipUUID, Title) VALUES ('rl', 'Family');
INSERT INTO tblRelationshipMemberType (RelationshipMemberTypeUUID, EntityType, Title, SortOrder)
  VALUES ('mt1', 1, 'Parent', 950), ('mt2', 1, 'Child', 951), ('mtl', 2, 'Home', 952);
INSERT INTO tblRelationshipMember (RelationshipMemberUUID, RelationshipUUID, EntityType, EntityUUID,
                                   RelationshipMemberTypeUUID, Description)
  VALUES ('ma', 'rl', 1, 'ca', 'mt1', ''), ('mb', 'rl', 1, 'cb', 'mt2', 'old'),
         ('mn', 'rl', 1, '', '', '');
INSERT INTO tblBoardLabel (BoardLabelUUID, BoardUUID, BoardLabelTypeUUID, Description,
                           PercentageLeft, PercentageTop, Width, Height, BeatBoardSectionUUID,
                           PageNumber)
  SELECT 'cl', BoardUUID, '', 'canvas label', 0.05, 0.05, 200, 60,
         (SELECT BeatBoardSectionUUID FROM tblBeatBoardSection WHERE DeletedFlag = 0 LIMIT 1), 1
  FROM tblBoard WHERE DeletedFlag = 0;
)SQL";

// One kind: its request, the record, the column the editor writes, its undo
// titles and whether dismissing a new one deletes it.
struct KindCase {
    // Shown only in the trace of a failing check, together with the name of the ending.
    const char *name;
    Kind kind;
    // Must match a row inserted by kRecords. The same row goes through all four endings, so each
    // ending has to leave it as it found it.
    const char *uuid;
    const char *table;
    // Table, key and column names are pasted into the SQL text as they stand, so they have to be
    // plain SQL names.
    const char *key;
    const char *column;
    // A key for localizedString, not the text itself; the expected menu title is "Undo " followed
    // by the string looked up for it.
    const char *undoTitle;
    const char *deleteTitle;    // "" when dismissing keeps it
    // Read before and after an ending to show that editing the text leaves the record's type
    // alone.
    const char *typeColumn;     // "" without a type
};

// Eleven rows cover ten kinds, since Tracking appears twice: 'et' belongs to an entity of type 1,
// while 'e10' belongs to the board entity 'be' through entity type 10. A new row needs a matching
// record in kRecords whose edited column is filled and whose DeletedFlag starts at 0.
const KindCase kKinds[] = {
    {"board entity", Kind::BoardEntity, "be", "tblBoardEntity", "BoardEntityUUID", "Description",
     "EDITINGBOARDENTITY", "", ""},
    {"board label", Kind::BoardLabel, "bl", "tblBoardLabel", "BoardLabelUUID", "Description",
     "EDITINGBOARDLABEL", "", "BoardLabelTypeUUID"},
    {"entity fact", Kind::EntityFact, "ef", "tblEntityFact", "EntityFactUUID", "Fact",
     "EDITINGENTITYFACT", "DELETEENTITYFACT", "EntityFactTopicUUID"},
    {"entity note", Kind::EntityNote, "en", "tblEntityNote", "EntityNoteUUID", "Note",
     "EDITINGENTITYNOTE", "DELETEENTITYNOTE", "EntityNoteTypeUUID"},
    {"tracking entry", Kind::Tracking, "et", "tblEntityTracking", "EntityTrackingUUID",
     "Description", "EDITINGTRACKING", "DELETEENTITYTRACKING", "EntityTrackingTypeUUID"},
    {"board card's tracking copy", Kind::Tracking, "e10", "tblEntityTracking",
     "EntityTrackingUUID", "Description", "EDITINGTRACKING", "DELETEENTITYTRACKING",
     "EntityTrackingTypeUUID"},
    {"general note", Kind::Note, "gn", "tblNote", "NoteUUID", "Note", "EDITINGNOTE", "",
     "NoteTypeUUID"},
    {"scene character", Kind::SceneCharacter, "sc", "tblSceneCardCharacter",
     "SceneCardCharacterUUID", "Description", "EDITINGSCENECHARACTER", "DELETESCENECHARACTER", ""},
    {"scene relationship", Kind::SceneRelationship, "sr", "tblSceneCardRelationship",
     "SceneCardRelationshipUUID", "Description", "EDITINGSCENERELATIONSHIP",
     "DELETESCENERELATIONSHIP", ""},
    {"scene thing", Kind::SceneThing, "st", "tblSceneCardThing", "SceneCardThingUUID",
     "Description", "EDITINGSCENETHING", "DELETESCENETHING", ""},
    {"chapter title", Kind::Chapter, "ch", "tblStory", "StoryUUID", "Title", "CHANGECHAPTERTITLE",
     "", ""},
};

// Close means a click on the Done button, Escape means the key typed in the edited field. New and
// old differ only in the isNew flag of the request; the record in the file is the same one.
enum class Ending { CloseChanged, CloseUnchanged, EscapeNew, EscapeOld };

struct EndingCase {
    const char *name;
    Ending ending;
};

// The endings of one kind run in this order on one row. With 'old' stored, the first writes 'old
// and more' and undoes it, the second stores nothing, the third may mark the row deleted and
// undoes that, and the fourth therefore still finds a live row holding 'old'.
const EndingCase kEndings[] = {
    {"close changed", Ending::CloseChanged},
    {"close unchanged", Ending::CloseUnchanged},
    {"escape new", Ending::EscapeNew},
    {"escape old", Ending::EscapeOld},
};

// Google Test makes a new object of this class for each test, so the counters and the list of
// deleted uuids start empty every time. The class stands in an unnamed namespace, whose names stay
// visible to the test that follows its closing brace.
class NoteEditorWindow : public ::testing::Test
{
protected:
    // A fatal failure in here keeps the test body from running, so the tests may use document and
    // undo without checking them again.
    void SetUp() override
    {
        file = fixture.completedProjectFile(kMovie, QStringLiteral("Editors"));
        // The rows have to be in the file before it is opened below, so that the document loads
        // them like any stored record.
        ASSERT_TRUE(executeOnFile(file, kRecords));
        document = fixture.open(file);
        ASSERT_NE(document, nullptr);
        document->windowBecameKey();
        // The action is fetched once and kept; its text is read again whenever a test needs the
        // title of the step now on top. It belongs to the application's menus and must not be
        // deleted here.
        undo = fixture.app().menus().action(MenuItem::mnuEUndo);
        ASSERT_NE(document->sections().notesSection, nullptr);
        // Taken by reference: the callbacks have to be set on the section's own object, the same
        // one that open() uses later.
        EditPopovers &popovers = document->sections().notesSection->popovers();
        // Counting the calls, and not just keeping the flags, lets a test tell one report from
        // none or two. The flags hold the values of the latest call.
        popovers.finished = [this](const EditRequest &, bool changed, bool typeChanged) {
            ++finishedCalls;
            lastChanged = changed;
            lastTypeChanged = typeChanged;
        };
        // Collects the uuids in the order of deletion, so the newest one is at the end of the
        // list.
        popovers.deleted = [this](const EditRequest &, const QString &uuid) { deleted << uuid; };
    }

    // The default suits the kinds edited by EditNoteViewController; set-up links, conflicts and
    // relationship members name their own class as the template argument.
    template <class Editor = EditNoteViewController>
    Editor *open(Kind kind, const QString &uuid, bool isNew)
    {
        // Only kind, uuid and isNew are set; whatever else a request holds keeps its default.
        EditRequest request;
        request.kind = kind;
        request.uuid = uuid;
        request.isNew = isNew;
        // The cast gives null when the pop-up is of another class than Editor, so the null check
        // after each call also proves that the kind led to the expected editor.
        return qobject_cast<Editor *>(document->sections().notesSection->popovers().open(request));
    }

    // Reads the project file and not the objects in memory, so a match proves that the change was
    // stored.
    QString value(const QString &sql) const { return fileValue(file, sql); }
    QString placement() const
    {
        // The inner query picks the story with a blank group, which leaves out chapters such as
        // 'ch' in group 'g1', since these are rows of tblStory too.
        return value(QStringLiteral("SELECT SettingValue FROM tblSetting WHERE SettingKey = "
                                    "'QMKLastEditNoteBoundsPercentages' AND StoryUUID = "
                                    "(SELECT StoryUUID FROM tblStory WHERE StoryGroupUUID = '')"));
    }
    // Runs the event loop for a few milliseconds, so that posted events and deferred deletes are
    // handled. Results of a close, an Escape or an undo are read after it; an editor that has
    // finished must not be used through a plain pointer from then on.
    static void settle() { QTest::qWait(5); }

    DocumentFixture fixture;
    QString file;
    Document *document = nullptr;
    QAction *undo = nullptr;
    int finishedCalls = 0;
    // Keeps its value between editors, so a check of it means something only together with a rise
    // of finishedCalls.
    bool lastChanged = false;
    bool lastTypeChanged = false;
    QStringList deleted;
};

// Every kind, closed with a change, closed without one, dismissed when new
// and when old: the step on the Edit menu, what the owner hears, the row in
// the file and the stored place.
TEST_F(NoteEditorWindow, TenKindsByFourEndings)
{
    // One window serves all 44 passes, eleven records by four endings. Everything compared later
    // is therefore read afresh at the top of each pass instead of being assumed.
    for (const KindCase &k : kKinds) {
        for (const EndingCase &e : kEndings) {
            SCOPED_TRACE(std::string(k.name) + ", " + e.name);
            // For the board entity this becomes: SELECT Description FROM tblBoardEntity WHERE
            // BoardEntityUUID = 'be'.
            const QString sqlValue = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '%4'")
                                         .arg(QLatin1String(k.column), QLatin1String(k.table),
                                              QLatin1String(k.key), QLatin1String(k.uuid));
            const QString deletedFlag = QStringLiteral("SELECT DeletedFlag FROM %1 WHERE %2 = '%3'")
                                            .arg(QLatin1String(k.table), QLatin1String(k.key),
                                                 QLatin1String(k.uuid));
            // The test looks at the first character of the name, so a kind without a type column
            // gets an empty query, and the two places that would run it skip it.
            const QString typeSql =
                *k.typeColumn ? QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '%4'")
                                    .arg(QLatin1String(k.typeColumn), QLatin1String(k.table),
                                         QLatin1String(k.key), QLatin1String(k.uuid))
                              : QString();
            const QString typeBefore = typeSql.isEmpty() ? QString() : value(typeSql);
            const QString before = value(sqlValue);
            // Has to be read before the editor opens: the endings that file no step must leave
            // exactly this title on the menu.
            const QString undoBefore = undo->text();
            const QString placeBefore = placement();
            const int callsBefore = finishedCalls;
            const bool isNew = e.ending == Ending::EscapeNew;

            // A QPointer turns null when the object it watches is destroyed, which is what the
            // check at the end of the pass relies on. A plain pointer would keep its old address
            // and could not show that the owner let the editor go.
            QPointer<EditNoteViewController> editor = open(k.kind, QLatin1String(k.uuid), isNew);
            ASSERT_NE(editor, nullptr);
            if (e.ending == Ending::CloseChanged) {
                // Built from the stored text so that it is sure to differ from it: 'old' becomes
                // 'old and more'.
                const QString edited = before + QStringLiteral(" and more");
                // A chapter is edited by its title in a line edit, the other kinds by their text
                // in the note field.
                if (k.kind == Kind::Chapter)
                    editor->titleField()->setText(edited);
                else
                    editor->noteField()->setPlainText(edited);
                // Clicks the real button, found by its object name, so the wiring from the button
                // to the close is tested as well.
                QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("cmdDone")),
                                  Qt::LeftButton);
                settle();
                // Checked before Undo is triggered below, which takes the same value back to what
                // it was.
                EXPECT_EQ(value(sqlValue), edited);
                EXPECT_TRUE(lastChanged);
                EXPECT_FALSE(lastTypeChanged);
                EXPECT_EQ(undo->text(),
                          QStringLiteral("Undo ") + localizedString(QLatin1String(k.undoTitle)));
                // Besides testing the undo, this puts the row back for the next ending; without it
                // the following passes would start from the edited text.
                undo->trigger();
                settle();
                EXPECT_EQ(value(sqlValue), before);
            } else if (e.ending == Ending::CloseUnchanged) {
                QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("cmdDone")),
                                  Qt::LeftButton);
                settle();
                EXPECT_EQ(value(sqlValue), before);
                EXPECT_FALSE(lastChanged);
                EXPECT_EQ(undo->text(), undoBefore);
                if (k.kind != Kind::Chapter) {
                    // Only the start and a minimum length are compared, so the check does not
                    // depend on the exact numbers that a window size leads to. Chapters are left
                    // out of it.
                    EXPECT_TRUE(placement().startsWith(QLatin1String("0.1")) && placement().size() > 20)
                        << placement().toStdString();
                }
            } else {
                // Escape typed in the field the user edits reaches the popup.
                QWidget *field = k.kind == Kind::Chapter
                                     ? static_cast<QWidget *>(editor->titleField())
                                     : editor->noteField();
                // The key goes to the field and not to the editor, since that is where the focus
                // is while somebody types.
                QTest::keyClick(field, Qt::Key_Escape);
                settle();
                EXPECT_FALSE(lastChanged);
                // Dismissing stores no place, unlike closing. The text compared is the one left by
                // the earlier passes.
                EXPECT_EQ(placement(), placeBefore);
                // Both conditions are needed: a new entity fact has a delete title and is removed,
                // a new board entity has none and stays, and an old record of either kind stays.
                const bool removes = isNew && *k.deleteTitle;
                EXPECT_EQ(value(deletedFlag), removes ? QStringLiteral("1") : QStringLiteral("0"));
                if (removes) {
                    // value() gives an empty string for an index out of range, so an empty list,
                    // where the index is -1, fails the comparison instead of stopping the program.
                    EXPECT_EQ(deleted.value(deleted.size() - 1), QLatin1String(k.uuid));
                    EXPECT_EQ(undo->text(), QStringLiteral("Undo ")
                                                + localizedString(QLatin1String(k.deleteTitle)));
                    // Brings the record back to life. The next ending opens the same uuid as an
                    // old record and expects its flag to be 0.
                    undo->trigger();
                    settle();
                    EXPECT_EQ(value(deletedFlag), QStringLiteral("0"));
                } else {
                    EXPECT_EQ(undo->text(), undoBefore);
                }
            }
            // Holds for all four endings: the owner hears of a dismissal just as of a close, once
            // for each editor, and the undo steps above add no call.
            EXPECT_EQ(finishedCalls, callsBefore + 1);
            EXPECT_EQ(editor, nullptr);     // let go by its owner
            if (!typeSql.isEmpty()) {
                // Read after the undo as well, so neither the edit nor its reversal may touch the
                // type.
                EXPECT_EQ(value(typeSql), typeBefore);      // no kind changed its type here
            }
        }
    }
}

// A new scene member's first text belongs to the step that added it: the
// close reports a change and files no step of its own, and one undo takes
// the member and its text back.
TEST_F(NoteEditorWindow, NewSceneMemberSavesWithoutAStep)
{
    auto member = std::make_shared<SceneCardCharacter>();
    {
        // The block ends the edit before the editor is opened; the insertion is then a finished
        // step of its own on the Edit menu.
        UndoableEdit edit(*document->session(), QStringLiteral("Add Scene Character"));
        member->setSceneCardUUID(QStringLiteral("s1"));
        member->setCharacterUUID(QStringLiteral("cc"));
        ASSERT_TRUE(member->insertIntoDatabase(edit.project(), true, edit.context()));
        ASSERT_TRUE(edit.commit());
    }
    // Read after the commit, so this is the title of the step that added the member, and it must
    // still be there once the text is saved.
    const QString undoBefore = undo->text();
    // The request says new, which together with the adding step on top makes the text join that
    // step.
    EditNoteViewController *editor = open(Kind::SceneCharacter, member->uuid(), true);
    ASSERT_NE(editor, nullptr);
    editor->noteField()->setPlainText(QStringLiteral("at the door"));
    editor->close();
    settle();
    EXPECT_TRUE(lastChanged);
    EXPECT_EQ(undo->text(), undoBefore);
    // Joins both columns into one string, so a single comparison covers them: 'at the door|0' is a
    // live row with its text.
    const QString stored = QStringLiteral("SELECT Description || '|' || DeletedFlag FROM "
                                          "tblSceneCardCharacter WHERE SceneCardCharacterUUID = '%1'")
                               .arg(member->uuid());
    EXPECT_EQ(value(stored), QStringLiteral("at the door|0"));
    undo->trigger();
    settle();
    // One undo changed both parts. The row itself remains in the table and is marked deleted, and
    // its description is blank and not NULL, since joining a NULL would have made the whole result
    // NULL.
    EXPECT_EQ(value(stored), QStringLiteral("|1"));
}

// A board card's copy of a tracking entry shows no type combo box, passes
// the blank-type check and keeps its source's type.
TEST_F(NoteEditorWindow, BoardCardTrackingCopyKeepsItsType)
{
    EditNoteViewController *editor = open(Kind::Tracking, QStringLiteral("e10"), false);
    ASSERT_NE(editor, nullptr);
    // A missing combo box is a null pointer here, so code that handles editors of every kind has
    // to check before using it.
    EXPECT_EQ(editor->typeCombo(), nullptr);
    editor->noteField()->setPlainText(QStringLiteral("new"));
    editor->close();
    settle();
    EXPECT_TRUE(lastChanged);
    EXPECT_FALSE(lastTypeChanged);
    // The stored type is no uuid of a type that kRecords adds; it has to survive the save letter
    // for letter.
    EXPECT_EQ(value(QStringLiteral("SELECT EntityTrackingTypeUUID FROM tblEntityTracking "
                                   "WHERE EntityTrackingUUID = 'e10'")),
              QStringLiteral("type-of-the-source"));
}

// A tracking entry whose type is not in its list selects none, so closing
// asks for a type instead of retyping it; nothing is saved meanwhile.
TEST_F(NoteEditorWindow, UnknownTypeAsksBeforeClosing)
{
    EditNoteViewController *editor = open(Kind::Tracking, QStringLiteral("eu"), false);
    ASSERT_NE(editor, nullptr);
    // Guards the next check: with an empty list, an index of -1 would prove nothing about the
    // unknown type.
    ASSERT_GT(editor->typeCombo()->items().size(), 0);
    EXPECT_EQ(editor->typeCombo()->selectedIndex(), -1);
    editor->noteField()->setPlainText(QStringLiteral("changed"));
    editor->close();
    settle();
    ASSERT_NE(editor->alert(), nullptr);
    EXPECT_EQ(editor->alert()->alertName(), QStringLiteral("messageOnly"));
    // The refused close does not count as an ending, so the editor is still alive and the pointer
    // may be used further down.
    EXPECT_EQ(finishedCalls, 0);
    EXPECT_EQ(value(QStringLiteral("SELECT Description FROM tblEntityTracking "
                                   "WHERE EntityTrackingUUID = 'eu'")),
              QStringLiteral("old"));
    // Escape gets out although the type is still missing, as the question is asked on closing
    // only. This is the one report the owner receives.
    editor->escape();
    settle();
    EXPECT_EQ(finishedCalls, 1);
}

// Typing a new type name asks; YES stores it last, selects it and files its
// own step; the record then closes with the new type.
TEST_F(NoteEditorWindow, NewTypeNameIsAskedForAndAddedLast)
{
    EditNoteViewController *editor = open(Kind::EntityNote, QStringLiteral("en"), false);
    ASSERT_NE(editor, nullptr);
    const int typesBefore = editor->typeCombo()->items().size();
    // Calls the handler directly, in place of typing the name into the combo box.
    editor->zylComboBoxNewItemEntered(editor->typeCombo(), QStringLiteral("Brand New Type"));
    ASSERT_NE(editor->alert(), nullptr);
    EXPECT_EQ(editor->alert()->alertName(), QStringLiteral("newEntityNoteType"));
    ASSERT_TRUE(clickAlertButton(editor->alert(), 1));
    EXPECT_EQ(editor->typeCombo()->items().size(), typesBefore + 1);
    // The count before is also the index of the item added at the end: with five types, the new
    // one is the sixth and has index 5.
    EXPECT_EQ(editor->typeCombo()->selectedIndex(), typesBefore);
    // Checked while the editor is still open, so the step seen is the one for the type and not one
    // for the note.
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString(QStringLiteral("ADDENTITYNOTETYPE")));
    // The comparison is done inside the query and gives 1 when the new type holds the highest
    // order of the whole table, deleted types included.
    EXPECT_EQ(value(QStringLiteral("SELECT SortOrder = (SELECT MAX(SortOrder) FROM tblEntityNoteType) "
                                   "FROM tblEntityNoteType WHERE Title = 'Brand New Type'")),
              QStringLiteral("1"));
    editor->close();
    settle();
    // The note's text was not touched in this test, so the change of type alone is enough to count
    // as a change.
    EXPECT_TRUE(lastChanged);
    EXPECT_TRUE(lastTypeChanged);
    EXPECT_EQ(value(QStringLiteral("SELECT t.Title FROM tblEntityNote n JOIN tblEntityNoteType t "
                                   "ON t.EntityNoteTypeUUID = n.EntityNoteTypeUUID "
                                   "WHERE n.EntityNoteUUID = 'en'")),
              QStringLiteral("Brand New Type"));
}

// Dragging the background moves the popup inside the window's content,
// pinned to an edge it is dragged past; the corner grip resizes it.
TEST_F(NoteEditorWindow, DragsMoveAndResizeInsideTheContent)
{
    EditNoteViewController *editor = open(Kind::EntityNote, QStringLiteral("en"), false);
    ASSERT_NE(editor, nullptr);
    QWidget *content = editor->parentWidget();
    QWidget *root = editor->rootView();
    // A point in the middle near the top edge, chosen to hit the background and not a control.
    const QPoint background(editor->width() / 2, 4);
    QTest::mousePress(root, Qt::LeftButton, {}, background);
    // 5000 points lie far beyond both edges, so the result is the corner (0, 0) whatever the size
    // or the starting place of the pop-up. Positions are relative to the root view; the release
    // stays far outside even after the pop-up has moved.
    QTest::mouseMove(root, background + QPoint(-5000, -5000));
    QTest::mouseRelease(root, Qt::LeftButton, {}, background + QPoint(-5000, -5000));
    EXPECT_EQ(editor->pos(), QPoint(0, 0));

    const QSize before = editor->size();
    // Four points in from the bottom right, within the corner grip. The pop-up lies at the top
    // left after the first drag, which leaves it room to grow to the right.
    const QPoint corner(editor->width() - 4, editor->height() - 4);
    QTest::mousePress(root, Qt::LeftButton, {}, corner);
    // Mixes a legal and an impossible change: the width takes its 30 points, while the height is
    // kept, so each direction is judged separately.
    QTest::mouseMove(root, corner + QPoint(30, -5000));
    QTest::mouseRelease(root, Qt::LeftButton, {}, corner + QPoint(30, -5000));
    EXPECT_EQ(editor->width(), before.width() + 30);
    EXPECT_EQ(editor->height(), before.height());     // below the minimum: kept
    EXPECT_LE(editor->x() + editor->width(), content->width() + 30);
    editor->escape();
    settle();
}

// A set-up linking Anna and Ben: Anna's link offers everyone but Ben with
// Anna chosen; a new link offers only Cleo, asks for a choice before it
// closes, and is dropped again by Escape in one step.
TEST_F(NoteEditorWindow, SetupLinkEditorOffersTheObjectsNotLinkedYet)
{
    using Link = EditSetupPayoffEntityViewController;
    Link *editor = open<Link>(Kind::SetupEntity, QStringLiteral("la"), false);
    ASSERT_NE(editor, nullptr);
    // A copy of the list as offered on opening; the index set further down is looked up in it.
    const QStringList items = editor->entityCombo()->items();
    EXPECT_FALSE(items.contains(QStringLiteral("Ben")));
    ASSERT_TRUE(items.contains(QStringLiteral("Anna")));
    ASSERT_TRUE(items.contains(QStringLiteral("Cleo")));
    // The index is turned back into its text, so the check does not depend on where Anna stands in
    // the list.
    EXPECT_EQ(items.value(editor->entityCombo()->selectedIndex()), QStringLiteral("Anna"));
    // Only the index is set and the test calls no selection handler, unlike in the member test
    // further down.
    editor->entityCombo()->setSelectedIndex(int(items.indexOf(QStringLiteral("Cleo"))));
    editor->close();
    settle();
    EXPECT_TRUE(lastChanged);
    EXPECT_TRUE(lastTypeChanged);       // the linked object changed
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString(QStringLiteral("CHANGEDSETUPENTITY")));
    EXPECT_EQ(value(QStringLiteral("SELECT EntityUUID FROM tblSetupEntity WHERE SetupEntityUUID = 'la'")),
              QStringLiteral("cc"));
    // The rest of the test needs this undo: with Anna linked again, Cleo is the one character
    // left. Without it Cleo would be taken and Anna would be offered instead.
    undo->trigger();
    settle();
    EXPECT_EQ(value(QStringLiteral("SELECT EntityUUID FROM tblSetupEntity WHERE SetupEntityUUID = 'la'")),
              QStringLiteral("ca"));

    Link *fresh = open<Link>(Kind::SetupEntity, QStringLiteral("ln"), true);
    ASSERT_NE(fresh, nullptr);
    // Compares the whole list, so an extra entry, such as an already linked character, fails as
    // well.
    EXPECT_EQ(fresh->entityCombo()->items(), QStringList{QStringLiteral("Cleo")});
    EXPECT_EQ(fresh->entityCombo()->selectedIndex(), -1);
    // Taken now because the first editor has already reported; only calls from the new link should
    // count from here.
    const int calls = finishedCalls;
    fresh->close();
    ASSERT_NE(fresh->alert(), nullptr);
    EXPECT_EQ(fresh->alert()->message(), localizedString(QStringLiteral("MUSTSELECTCHARACTER")));
    EXPECT_EQ(finishedCalls, calls);
    // Sent while the alert is up; the editor must still accept it and end exactly once.
    QTest::keyClick(fresh, Qt::Key_Escape);
    settle();
    EXPECT_EQ(finishedCalls, calls + 1);
    EXPECT_EQ(deleted.value(deleted.size() - 1), QStringLiteral("ln"));
    EXPECT_EQ(value(QStringLiteral("SELECT DeletedFlag FROM tblSetupEntity WHERE SetupEntityUUID = 'ln'")),
              QStringLiteral("1"));
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString(QStringLiteral("DELETEDSETUPENTITY")));
}

// A conflict: an existing one's change is one step; a new one's first texts
// join the step that added it when that step is on top, and are a step of
// their own here, where the file had the row before (they count as a change
// only when written); Escape drops a new one in one step and keeps an old one.
TEST_F(NoteEditorWindow, ConflictEditorEndings)
{
    using Conflict = EditRelationshipMemberConflictViewController;
    // One opening of the conflict editor and what has to be true after it. The text is put into
    // the field in every case, also before an Escape.
    struct Case {
        const char *name;
        const char *uuid;
        bool isNew;
        bool escape;
        const char *text;
        bool changed;
        const char *step;       // "" when the Edit menu keeps its step
        const char *deletedFlag;
    };
    // The order matters for the titles, because a case without a step expects the title left by
    // the case before it. 'mc' is used twice: first changed and closed, at the end dismissed, when
    // it must stay alive.
    const Case cases[] = {
        {"existing, changed", "mc", false, false, "they fight", true,
         "CHANGEDRELATIONSHIPMEMBERCONFLICT", "0"},
        {"new, closed empty", "m2", true, false, "", false, "", "0"},
        {"new, closed with text", "m3", true, false, "a rival", true,
         "CHANGEDRELATIONSHIPMEMBERCONFLICT", "0"},
        {"new, dismissed", "m4", true, true, "", false, "DELETERELATIONSHIPMEMBERCONFLICT", "1"},
        {"existing, dismissed", "mc", false, true, "", false, "", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString undoBefore = undo->text();
        Conflict *editor = open<Conflict>(Kind::MemberConflict, QLatin1String(c.uuid), c.isNew);
        ASSERT_NE(editor, nullptr);
        // Counted for each case, so every ending has to report exactly once, whether it saved,
        // changed nothing or deleted.
        const int calls = finishedCalls;
        editor->conflictField()->setPlainText(QLatin1String(c.text));
        if (c.escape)
            editor->escape();
        else
            editor->close();
        settle();
        EXPECT_EQ(finishedCalls, calls + 1);
        EXPECT_EQ(lastChanged, c.changed);
        // The first character decides: a case with a step expects its title, any other the title
        // read before the editor opened.
        EXPECT_EQ(undo->text(), *c.step ? QStringLiteral("Undo ") + localizedString(QLatin1String(c.step))
                                        : undoBefore);
        EXPECT_EQ(value(QStringLiteral("SELECT DeletedFlag FROM tblRelationshipMemberConflict "
                                       "WHERE RelationshipMemberConflictUUID = '%1'")
                            .arg(QLatin1String(c.uuid))),
                  QLatin1String(c.deletedFlag));
        // Text typed before an Escape is not stored, so the stored conflict is compared only for
        // the cases that close.
        if (!c.escape) {
            EXPECT_EQ(value(QStringLiteral("SELECT Conflict FROM tblRelationshipMemberConflict "
                                           "WHERE RelationshipMemberConflictUUID = '%1'")
                                .arg(QLatin1String(c.uuid))),
                      QLatin1String(c.text));
        }
    }
}

// A relationship of Anna and Ben: Ben's member offers everyone but Anna with
// Ben chosen; a new member offers neither. A member type of locations typed
// in another case asks nothing; No to a new name selects the first type.
TEST_F(NoteEditorWindow, MemberEditorOffersAndEndings)
{
    using Member = EditRelationshipMemberViewController;
    // This editor keeps its place under a setting key of its own, separate from the one that
    // placement() reads.
    const QString placementSql = QStringLiteral(
        "SELECT SettingValue FROM tblSetting WHERE SettingKey = "
        "'QMKLastEditRelationshipMemberBoundsPercentages' AND StoryUUID = "
        "(SELECT StoryUUID FROM tblStory WHERE StoryGroupUUID = '')");
    Member *ben = open<Member>(Kind::RelationshipMember, QStringLiteral("mb"), false);
    ASSERT_NE(ben, nullptr);
    QStringList items = ben->memberCombo()->items();
    EXPECT_FALSE(items.contains(QStringLiteral("Anna")));
    EXPECT_EQ(items.value(ben->memberCombo()->selectedIndex()), QStringLiteral("Ben"));
    EXPECT_EQ(ben->typeCombo()->items().value(ben->typeCombo()->selectedIndex()),
              QStringLiteral("Child"));
    // 'Home' is a member type for entity type 2 and Ben is of type 1, so it must not be offered to
    // him.
    EXPECT_FALSE(ben->typeCombo()->items().contains(QStringLiteral("Home")));
    const QString undoBefore = undo->text();
    // Choosing Ben again changes nothing: no step, nothing reported.
    ben->zylComboBoxSelectedItemAtIndex(ben->memberCombo(), ben->memberCombo()->selectedIndex());
    ben->close();
    settle();
    EXPECT_FALSE(lastChanged);
    EXPECT_EQ(undo->text(), undoBefore);
    // Closing stores the place even when the member itself was not changed.
    EXPECT_TRUE(value(placementSql).startsWith(QLatin1String("0.1")));

    ben = open<Member>(Kind::RelationshipMember, QStringLiteral("mb"), false);
    ASSERT_NE(ben, nullptr);
    const int parent = int(ben->typeCombo()->items().indexOf(QStringLiteral("Parent")));
    ben->typeCombo()->setSelectedIndex(parent);
    // Setting the index is followed by a direct call of the selection handler, which stands in for
    // a choice made by the user.
    ben->zylComboBoxSelectedItemAtIndex(ben->typeCombo(), parent);
    ben->close();
    settle();
    EXPECT_TRUE(lastChanged);
    EXPECT_TRUE(lastTypeChanged);
    EXPECT_EQ(undo->text(),
              QStringLiteral("Undo ") + localizedString(QStringLiteral("CHANGEDRELATIONSHIPMEMBER")));
    // Puts Ben's type back from 'mt1' to 'mt2', the value the next check reads from the file.
    undo->trigger();
    settle();
    EXPECT_EQ(value(QStringLiteral("SELECT RelationshipMemberTypeUUID FROM tblRelationshipMember "
                                   "WHERE RelationshipMemberUUID = 'mb'")),
              QStringLiteral("mt2"));

    Member *fresh = open<Member>(Kind::RelationshipMember, QStringLiteral("mn"), true);
    ASSERT_NE(fresh, nullptr);
    items = fresh->memberCombo()->items();
    EXPECT_FALSE(items.contains(QStringLiteral("Anna")));
    EXPECT_FALSE(items.contains(QStringLiteral("Ben")));
    ASSERT_TRUE(items.contains(QStringLiteral("Cleo")));
    EXPECT_EQ(fresh->memberCombo()->selectedIndex(), -1);
    // Same letters as 'Home' but in capitals, and a type of another entity type: the name counts
    // as known, so no question about adding it appears.
    fresh->zylComboBoxNewItemEntered(fresh->typeCombo(), QStringLiteral("HOME"));
    EXPECT_EQ(fresh->alert(), nullptr);
    fresh->close();
    ASSERT_NE(fresh->alert(), nullptr);
    // Neither a member nor a type has been chosen at this point, and the editor asks for the
    // member first.
    EXPECT_EQ(fresh->alert()->message(), localizedString(QStringLiteral("MUSTSELECTCHARACTER")));
    const int cleo = int(items.indexOf(QStringLiteral("Cleo")));
    fresh->memberCombo()->setSelectedIndex(cleo);
    // With the member settled, the next close gets as far as the missing type and shows a
    // different message.
    fresh->zylComboBoxSelectedItemAtIndex(fresh->memberCombo(), cleo);
    fresh->close();
    ASSERT_NE(fresh->alert(), nullptr);
    EXPECT_EQ(fresh->alert()->message(), localizedString(QStringLiteral("MUSTSELECTMEMBERTYPE")));
    // Moves the selection away from the first type, so that the index 0 expected after the answer
    // No can only come from that answer.
    fresh->typeCombo()->setSelectedIndex(1);
    fresh->zylComboBoxNewItemEntered(fresh->typeCombo(), QStringLiteral("Cousin"));
    ASSERT_NE(fresh->alert(), nullptr);
    EXPECT_EQ(fresh->alert()->alertName(), QStringLiteral("newMemberType"));
    ASSERT_TRUE(clickAlertButton(fresh->alert(), 2));
    EXPECT_EQ(fresh->typeCombo()->selectedIndex(), 0);
    const int calls = finishedCalls;
    // Typed in the description field, it has to reach the pop-up from there, although the member
    // was already chosen.
    QTest::keyClick(fresh->descriptionField(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(finishedCalls, calls + 1);
    EXPECT_EQ(deleted.value(deleted.size() - 1), QStringLiteral("mn"));
    EXPECT_EQ(undo->text(),
              QStringLiteral("Undo ") + localizedString(QStringLiteral("DELETERELATIONSHIPMEMBER")));
}

// A double click on a label of the board canvas opens its note editor.
TEST_F(NoteEditorWindow, CanvasLabelOpensItsEditor)
{
    BoardsSection *boards = document->sections().boardsSection;
    ASSERT_NE(boards, nullptr);
    ASSERT_NE(boards->canvas(), nullptr);
    EntityNoteViewController *label = nullptr;
    // The canvas holds cards of several classes, so each is cast first and then matched by the
    // uuid of its board label, which may be absent.
    for (CardViewController *card : boards->canvas()->controls()) {
        if (auto *shown = qobject_cast<EntityNoteViewController *>(card);
            shown && shown->boardLabel() && shown->boardLabel()->uuid() == QLatin1String("cl"))
            label = shown;
    }
    ASSERT_NE(label, nullptr);
    QTest::mouseDClick(label->view(), Qt::LeftButton, {}, QPoint(10, 10));
    settle();
    // The double click happened on the board, yet the editor turns up in the pop-ups of the notes
    // section: both sections share that one object.
    auto *editor = qobject_cast<EditNoteViewController *>(
        document->sections().notesSection->popovers().editor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->editing().kind(), NoteKind::BoardLabel);
    // Proves that the editor loaded the record of the clicked label, not just that some editor
    // opened.
    EXPECT_EQ(editor->noteField()->toPlainText(), QStringLiteral("canvas label"));
    editor->escape();
    settle();
}

// A member card is its picture with its margins and 10 points, plus its
// description; the list sets a conflict's card in under its member's.
TEST_F(NoteEditorWindow, MemberAndConflictCards)
{
    QWidget *content = document->documentViewController();
    RelationshipMemberList members(*document->session());
    ASSERT_TRUE(members.load(QStringLiteral("rl")));
    // The lambda returns by value, so each card is given a copy of its row.
    const auto rowOf = [&members](const char *uuid) {
        return members.rows().at(std::size_t(members.indexOf(QLatin1String(uuid))));
    };
    RelationshipMemberViewController anna(content);
    anna.show(rowOf("ma"));
    EXPECT_EQ(anna.nameLabel()->text(), QStringLiteral("Anna"));
    EXPECT_EQ(anna.typeLabel()->text(), QStringLiteral("Parent"));
    // With a blank description the card ends 10 points below the picture part, which takes 80: 80
    // + 10 = 90.
    EXPECT_EQ(anna.configureForWidth(300), 90);
    EXPECT_FALSE(anna.pictureView()->pixmap().isNull());       // the kind's stock picture

    RelationshipMemberViewController ben(content);
    ben.show(rowOf("mb"));
    // Replaces the short stored text by one too long for a single line at the narrow width used
    // next.
    ben.descriptionLabel()->setText(QStringLiteral("one two three four five six seven eight "
                                                   "nine ten eleven twelve thirteen fourteen"));
    const int height = ben.configureForWidth(120);
    // The card is 80 + description + 10 high, so being higher than 90 plus one line means that the
    // text wrapped onto more than one line.
    EXPECT_GT(height, 90 + ben.descriptionLabel()->fontMetrics().height());
    EXPECT_EQ(ben.descriptionLabel()->geometry().top(), 80);
    // QRect::bottom() is the last row inside the rectangle, one less than top plus height, hence
    // the + 1. A description 48 high would reach from 80 to 128 and make the card 138 high.
    EXPECT_EQ(ben.descriptionLabel()->geometry().bottom() + 1 + 10, height);

    RelationshipMemberListView list(*document->session(), *document->thisStory(), content);
    list.resize(500, 400);
    list.showRelationship(QStringLiteral("rl"));
    // Anna, Ben and his conflict, the new member.
    ASSERT_EQ(list.rowWidgets().size(), 4u);
    // Index 2 follows from the order of the rows, in which a member's conflicts come directly
    // after the member.
    auto *conflict = list.rowWidgets()[2]->findChild<QWidget *>(
        QStringLiteral("RelationshipMemberConflictViewController"));
    ASSERT_NE(conflict, nullptr);
    EXPECT_EQ(conflict->x(), 84);
    auto *text = conflict->findChild<QLabel *>(QStringLiteral("lblConflict"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("An old feud"));
    auto *resolution = conflict->findChild<QLabel *>(QStringLiteral("lblResolution"));
    ASSERT_NE(resolution, nullptr);
    EXPECT_EQ(resolution->y(), text->geometry().bottom() + 1 + 4);
    // The space below the resolution equals the space above the conflict. With a text at y 6 and
    // 20 high, the resolution starts at 30; if that is 20 high too, the card is 56 high.
    EXPECT_EQ(conflict->height(), resolution->geometry().bottom() + 1 + text->y());
}

} // namespace

// The chapter's title editor opens at its smallest size with its heading,
// title and buttons whole inside it, none squeezed below a line of text.
TEST_F(NoteEditorWindow, TheChapterTitleEditorShowsItsControlsWhole)
{
    EditNoteViewController *editor = open(Kind::Chapter, QStringLiteral("ch"), false);
    ASSERT_NE(editor, nullptr);
    // Lets pending layout work finish, since the geometry is read straight away below.
    settle();
    QWidget *root = editor->rootView();
    const QRect inside = root->rect();
    // Takes direct children only: geometry() is relative to the parent, so for a widget nested
    // deeper a comparison with the root's rectangle would mean nothing.
    for (QWidget *control : root->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        // Controls that this kind of record does not use are hidden and may have any geometry, so
        // they are not measured.
        if (control->isHidden())
            continue;
        SCOPED_TRACE(control->objectName().toStdString());
        EXPECT_TRUE(inside.contains(control->geometry()));
        // A line of its text fits: the popup is not squeezed below its design.
        EXPECT_GE(control->height(), control->fontMetrics().height());
        if (auto *label = qobject_cast<QLabel *>(control)) {
            // A label narrower than its size hint would cut off its text.
            EXPECT_GE(label->width(), label->sizeHint().width());
        }
    }
    // The loop skips hidden controls and would pass without these two, so they are checked by
    // themselves.
    EXPECT_FALSE(editor->titleField()->isHidden());
    EXPECT_FALSE(editor->findChild<QPushButton *>(QStringLiteral("cmdDone"))->isHidden());
}
