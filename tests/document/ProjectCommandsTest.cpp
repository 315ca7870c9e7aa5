/*
 * Drives an opened project through the application's menus, its toolbar and the document's own
 * objects, and checks what each command leaves behind. Every test builds its own fixture, writes a
 * project file, opens it and calls windowBecameKey before it uses the menus. A check then compares
 * up to three things: rows read back from the file by SQL, the index of the undo stack, and the
 * widgets on show. Values to compare against are read just before the command, so the tests do not
 * depend on what a new project contains. An undone insert stays in its table as a deleted row,
 * which is why counts filter on DeletedFlag and some dumps leave tables out.
 */
#include "DocumentFixture.h"
#include "TableDump.h"
#include "ViewSnapshots.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "app/preferences/PreferenceListWindow.h"
#include "app/preferences/Preferences.h"
#include "core/Story.h"
#include "document/Document.h"
#include "document/SectionLayout.h"
#include "document/menus/DocumentMenus.h"
#include "document/DocumentController.h"
#include "document/MainWindowController.h"
#include "viewmodels/storyworld/StoryWorldCommands.h"
#include "document/menus/TypeMenus.h"
#include "platform/StringTable.h"
#include "records/beatsheets/BeatSheetStyle.h"
#include "records/picklists/CharacterType.h"
#include "records/project/Logline.h"
#include "session/ProjectSession.h"
#include "undo/ProjectUndoStack.h"
#include "views/cardlists/PreferenceListView.h"
#include "views/cardlists/PreferenceTitleSheet.h"
#include "views/fullviews/FullViewWindows.h"
#include "views/notes/GeneralNotesSection.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

constexpr ProjectKind kMovie{1, 1};

// Three character types of sort orders 2, 1 and 3, each with one character
// numbered through the types in type order.
const QString kThreeTypes = QStringLiteral(
    "UPDATE tblCharacterType SET DeletedFlag = 1;"
    "UPDATE tblCharacter SET DeletedFlag = 1;"
    "INSERT INTO tblCharacterType (CharacterTypeUUID, StoryUUID, Title, IndicatorColor, SortOrder,"
    " DeletedFlag) VALUES ('TYPE-B', '', 'Second', '', 2, 0), ('TYPE-A', '', 'First', '', 1, 0),"
    " ('TYPE-C', '', 'Third', '', 3, 0);"
    "INSERT INTO tblCharacter (CharacterUUID, StoryUUID, CharacterName, SortOrder,"
    " CharacterTypeUUID, DeletedFlag) SELECT 'CHAR-' || t.Title, s.StoryUUID, t.Title, t.SortOrder,"
    " t.CharacterTypeUUID, 0 FROM tblCharacterType t, tblStory s WHERE t.DeletedFlag = 0;");

// The file without the view settings that windows write when they open.
QString dumpOf(const QString &path, const QStringList &leftOut = {})
{
    // The filter works on lines of the dump and looks for a name anywhere in the line, so a row
    // whose text merely mentions one of these names is left out of the comparison too. Tables
    // named in leftOut are handed to tableDump and need no filtering here.
    QStringList lines = tableDump(path, leftOut).split(QLatin1Char('\n'));
    // View settings: the full views' choices and frames, and where an editor
    // closed (an open editor is ended before the next opens).
    lines.removeIf([](const QString &line) {
        return line.contains("QMKLastFullViewSelected") || line.contains("QMKDetailView")
               || line.contains("BoundsPercentages");
    });
    return lines.join(QLatin1Char('\n'));
}

// Finds the action by its object name, not its visible text, so the result does not depend on the
// language. Returns null when no action has the name; callers that use the result directly rely on
// the identifier being present.
QAction *toolbarItem(Document *document, const QString &identifier)
{
    for (QAction *action : document->mainWindowController()->tbMainToolbar()->actions()) {
        if (action->objectName() == identifier)
            return action;
    }
    return nullptr;
}

// The position in the undo stack, not the number of commands kept in it: a command moves it from 5
// to 6, an undo back to 5 and a redo to 6 again. Comparing it before and after therefore shows
// both that a command was one step and that a refused one was none.
int undoSteps(Document *document)
{
    return document->session()->undoStack().stack().index();
}

// Clicks the toolbar item's button in the window; false when the window shows
// no enabled button for it.
bool clickToolbarItem(Document *document, const char *identifier)
{
    QAction *item = toolbarItem(document, QLatin1String(identifier));
    QWidget *button =
        item ? document->mainWindowController()->tbMainToolbar()->widgetForAction(item) : nullptr;
    // A missing item, an item without a widget, a button the toolbar has no room for and a
    // disabled button all end here. Tests use the false result to prove that a button is off, so
    // no click may be sent in these cases.
    if (!button || !button->isVisible() || !button->isEnabled())
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    // True means that the click was delivered. Whether the command did its work is for the caller
    // to check.
    return true;
}

// The item of the window's menu bar at the path of outlet names.
QAction *menuBarItem(Document *document, const QStringList &path)
{
    // Walks down one level for each name: the search starts among the bar's headings, and each
    // match supplies the items for the next name. An empty path gives null.
    QList<QAction *> items = document->mainWindowController()->menuBar()->actions();
    QAction *found = nullptr;
    for (const QString &name : path) {
        found = nullptr;
        for (QAction *item : items) {
            if (item->objectName() == name)
                found = item;
        }
        if (!found)
            return nullptr;
        // An item without a submenu leaves an empty list, so a path that goes on below it finds
        // nothing and returns null at the next name.
        items = found->menu() ? found->menu()->actions() : QList<QAction *>();
    }
    return found;
}

// The key of the live row of the table with the highest sort order.
QString lastOf(const QString &path, const char *table, const char *key)
{
    // Names of tables and columns cannot be bound as SQL values, so they are put into the text.
    // Right after an add this gives the new row, because an add takes the highest sort order; with
    // equal orders the row returned would be arbitrary.
    return fileValue(path, QStringLiteral("SELECT %1 FROM %2 WHERE DeletedFlag = 0 ORDER BY"
                                          " SortOrder DESC LIMIT 1")
                               .arg(QLatin1String(key), QLatin1String(table)));
}

// What the window's views show equals what they show built afresh from the file.
std::string staleViews(Document &document)
{
    // The snapshot has to come before the rebuild, which replaces what the window shows; taken
    // afterwards, both sides would be fresh and a stale view would go unnoticed. An empty result
    // means no difference.
    const QStringList shown = ViewSnapshots::window(document);
    ViewSnapshots::rebuild(document);
    return ViewSnapshots::difference(shown, ViewSnapshots::window(document));
}

} // namespace

// Follows one add from the type submenu through undo and redo. Adding a character in the middle of
// the list also moves the later ones, so the test checks that the insert and the renumbering are
// done, undone and redone together.
TEST(ProjectCommands, TypeEntriesGoBySortOrderAndAnAddIsOneStepThatUndoesTheRenumbering)
{
    DocumentFixture fixture;
    const QString path = fixture.projectFile(kMovie, QStringLiteral("Types"), kThreeTypes);
    Document *document = fixture.open(path);
    ASSERT_NE(document, nullptr);
    // Called directly, so the test need not wait for the platform to give the window focus. The
    // application's menus are read next and are expected to be this document's.
    document->windowBecameKey();
    MenuRegistry &menus = fixture.app().menus();

    QMenu *types = menus.submenu(MenuItem::mnuSCharacters);
    ASSERT_NE(types, nullptr);
    // Compares the pointers: the application's menu shows the very submenu the document built, not
    // another one with equal entries.
    EXPECT_EQ(types, document->menus().typeMenus().submenu(TypeMenus::Family::Characters));
    const QString add = localizedString(QStringLiteral("ADD"));
    QStringList titles;
    QList<int> tags;
    for (QAction *entry : types->actions()) {
        titles << entry->text();
        tags << entry->data().toInt();
    }
    // The rows were inserted as Second, First, Third, so a list in insertion order would fail
    // here.
    EXPECT_EQ(titles, QStringList({add + " First", add + " Second", add + " Third"}));
    // A tag is the entry's place in the sorted list counted from 0, not the type's sort order,
    // which runs from 1 to 3. The same number is what chooseType takes further down.
    EXPECT_EQ(tags, QList<int>({0, 1, 2}));

    // An undone insert leaves its row deleted: the characters compare by their live rows.
    const QString liveCharacters = QStringLiteral(
        "SELECT group_concat(CharacterUUID || ':' || SortOrder) FROM (SELECT * FROM tblCharacter"
        " WHERE DeletedFlag = 0 ORDER BY CharacterUUID)");
    // Two comparisons together cover the file: the dump for the other tables, and the live
    // characters with their sort orders for tblCharacter.
    const QString before = dumpOf(path, {QStringLiteral("tblCharacter")});
    const QString charactersBefore = fileValue(path, liveCharacters);
    const int steps = undoSteps(document);
    types->actions()[1]->trigger();                   // the type of sort order 2
    EXPECT_EQ(undoSteps(document), steps + 1);
    // The new character's name is empty, which tells it from CHAR-Second of the same type. It goes
    // in behind that one: the orders First 1, Second 2, Third 3 become First 1, Second 2, new 3,
    // Third 4.
    EXPECT_EQ(fileValue(path, "SELECT SortOrder FROM tblCharacter WHERE DeletedFlag = 0 AND"
                              " CharacterTypeUUID = 'TYPE-B' AND CharacterName = ''"),
              "3");
    EXPECT_EQ(fileValue(path, "SELECT SortOrder FROM tblCharacter WHERE CharacterUUID = 'CHAR-Third'"),
              "4");
    EXPECT_EQ(fileValue(path, "SELECT SortOrder FROM tblCharacter WHERE CharacterUUID = 'CHAR-First'"),
              "1");
    // The new character is shown in its full-view window.
    if (FullViewWindows::hasView(FullViewKind::Character)) {
        EXPECT_NE(document->sections().fullViews->window(FullViewKind::Character), nullptr);
    }

    menus.perform(MenuItem::mnuEUndo);
    EXPECT_EQ(dumpDifference(before, dumpOf(path, {QStringLiteral("tblCharacter")})).toStdString(),
              "");
    EXPECT_EQ(fileValue(path, liveCharacters), charactersBefore);
    // Redo has to repeat the renumbering as well as the insert; with the insert alone, CHAR-Third
    // would still be at 3 and share that order with the new character.
    menus.perform(MenuItem::mnuERedo);
    EXPECT_EQ(fileValue(path, "SELECT SortOrder FROM tblCharacter WHERE CharacterUUID = 'CHAR-Third'"),
              "4");

    // A tag outside the list, and a type deleted since the menu was built, add nothing.
    const int afterRedo = undoSteps(document);
    // The three entries have the tags 0 to 2, so 3 and -1 are the nearest values outside on either
    // side.
    document->menus().chooseType(TypeMenus::Family::Characters, 3);
    document->menus().chooseType(TypeMenus::Family::Characters, -1);
    std::shared_ptr<CharacterType> third =
        records<CharacterType>(*document->currentStory()).getForUUID(QStringLiteral("TYPE-C"));
    ASSERT_TRUE(third);
    // The flag is set on the record object with no save and no menu pass in between, so tag 2 is
    // still within the menu's list while the type behind it is deleted. chooseType must therefore
    // look at the type's state and not only at the range of the tag.
    third->setDeletedFlag(1);
    document->menus().chooseType(TypeMenus::Family::Characters, 2);
    third->setDeletedFlag(0);
    EXPECT_EQ(undoSteps(document), afterRedo);
}

// Runs the plain add commands from one table of cases, undoing each before the next, then checks a
// relationship, whose add writes two rows.
TEST(ProjectCommands, EachAddCommandIsOneStepAndOpensTheNewObject)
{
    DocumentFixture fixture;
    const QString path = fixture.projectFile(kMovie, QStringLiteral("Adds"));
    Document *document = fixture.open(path);
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    MenuRegistry &menus = fixture.app().menus();
    // Ties a command to the table it writes and the full view it opens. The queries below expect
    // the table to have the columns DeletedFlag and SortOrder, so a case added here needs both.
    const struct {
        MenuItem item;
        const char *table;
        FullViewKind kind;
    } kAdds[] = {
        {MenuItem::mnuSLAddLocation, "tblSceneLocation", FullViewKind::SceneLocation},
        {MenuItem::mnuSTAddThing, "tblThing", FullViewKind::Thing},
        {MenuItem::mnuSSAddSetup, "tblSetup", FullViewKind::Setup},
        {MenuItem::mnuSPAddPayoff, "tblPayoff", FullViewKind::Payoff},
    };
    for (const auto &add : kAdds) {
        SCOPED_TRACE(add.table);
        const QString count = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DeletedFlag = 0")
                                  .arg(QLatin1String(add.table));
        const QString maxOrder = QStringLiteral("SELECT MAX(SortOrder) FROM %1 WHERE DeletedFlag = 0")
                                     .arg(QLatin1String(add.table));
        const int live = fileValue(path, count).toInt();
        // toInt gives 0 for text that is not a number, so a table without live rows expects its
        // first object at sort order 1. With live orders up to 3, the new one must be at 4.
        const int highest = fileValue(path, maxOrder).toInt();
        const int steps = undoSteps(document);
        EXPECT_TRUE(menus.validateItem(add.item));
        menus.perform(add.item);
        EXPECT_EQ(undoSteps(document), steps + 1);
        EXPECT_EQ(fileValue(path, count).toInt(), live + 1);
        EXPECT_EQ(fileValue(path, maxOrder).toInt(), highest + 1);
        if (FullViewWindows::hasView(add.kind)) {
            EXPECT_NE(document->sections().fullViews->window(add.kind), nullptr);
        }
        menus.perform(MenuItem::mnuEUndo);
        // The undone row may stay in the table as deleted; only the live count has to return to
        // its old value.
        EXPECT_EQ(fileValue(path, count).toInt(), live);
    }

    // A relationship with a first member: both rows in one step.
    const QString type = fileValue(path, "SELECT RelationshipTypeUUID FROM tblRelationshipType"
                                         " WHERE DeletedFlag = 0 ORDER BY SortOrder LIMIT 1");
    ASSERT_FALSE(type.isEmpty());
    const int steps = undoSteps(document);
    // Called on the commands object, so no menu is involved. MEMBER is a made-up key that the test
    // only expects to find again in the member row, with 1 as its entity type. The result is the
    // new relationship's key, which the queries below use.
    const QString added =
        document->storyWorld()->addRelationshipOfType(type, QStringLiteral("MEMBER"), 1);
    ASSERT_FALSE(added.isEmpty());
    EXPECT_EQ(undoSteps(document), steps + 1);
    EXPECT_EQ(fileValue(path, QStringLiteral("SELECT EntityType || '|' || EntityUUID || '|' ||"
                                             " SortOrder FROM tblRelationshipMember WHERE"
                                             " RelationshipUUID = '%1'").arg(added)),
              "1|MEMBER|1");
    menus.perform(MenuItem::mnuEUndo);
    // The undo marks the member's row as deleted and does not remove it, so the row can still be
    // read and its flag is 1.
    EXPECT_EQ(fileValue(path, QStringLiteral("SELECT DeletedFlag FROM tblRelationshipMember WHERE"
                                             " RelationshipUUID = '%1'").arg(added)),
              "1");
}

// Follows the beats section through hide, undo, a refused toggle and a reveal, watching three
// things that must agree: the flag in the file, the undo index and the wording of the menu item.
TEST(ProjectCommands, ShowHideIsOneStepAndIsRefusedWhileASectionFillsTheWindow)
{
    DocumentFixture fixture;
    const QString path = fixture.projectFile(kMovie, QStringLiteral("Sections"));
    Document *document = fixture.open(path);
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    MenuRegistry &menus = fixture.app().menus();
    const QString beats = QStringLiteral("SELECT BeatSectionShowing FROM tblStory");
    ASSERT_EQ(fileValue(path, beats), "1");
    // The item's text names what choosing it would do next: hide while the section is showing,
    // show once it is hidden.
    EXPECT_EQ(menus.action(MenuItem::mnuVHideBeats)->text(),
              localizedString(QStringLiteral("HIDEBEATSSECTION")));

    // The toolbar's pop-up offers the hide entry of each shown section.
    std::unique_ptr<QMenu> popUp = document->sectionLayout().showHidePopUp();
    ASSERT_EQ(popUp->actions().size(), 4);
    // Entries count from 0 and section numbers from 1: the beats are entry 1 here and section 2 in
    // showHideSection and revealSection below.
    EXPECT_EQ(popUp->actions()[1]->text(), localizedString(QStringLiteral("HIDEBEATSSECTION")));

    const int steps = undoSteps(document);
    menus.perform(MenuItem::mnuVHideBeats);
    EXPECT_EQ(undoSteps(document), steps + 1);
    EXPECT_EQ(fileValue(path, beats), "0");
    // The flag is already in the file when the command returns, while the menu's text is read only
    // after the window has settled.
    ASSERT_TRUE(fixture.settle());
    EXPECT_EQ(menus.action(MenuItem::mnuVHideBeats)->text(),
              localizedString(QStringLiteral("SHOWBEATSSECTION")));
    menus.perform(MenuItem::mnuEUndo);
    EXPECT_EQ(fileValue(path, beats), "1");
    ASSERT_TRUE(fixture.settle());

    // The board fills the window: show/hide is refused with a message; the
    // full-view pop-up offers restore as its fifth entry.
    menus.perform(MenuItem::mnuVFullBoard);
    ASSERT_TRUE(fixture.settle());
    EXPECT_EQ(fileValue(path, "SELECT SectionInFullView FROM tblStory"), "3");
    EXPECT_EQ(document->sectionLayout().fullViewPopUp()->actions().size(), 5);
    // Dumped after the board has filled the window, because that itself writes SectionInFullView.
    // Any difference found later then comes from the refused toggle.
    const QString before = dumpOf(path);
    const int stepsBefore = undoSteps(document);
    // Emptied first, so that the one message counted below can only be the refusal.
    fixture.messages.clear();
    document->sectionLayout().showHideSection(2);
    EXPECT_EQ(undoSteps(document), stepsBefore);
    EXPECT_EQ(dumpOf(path), before);
    EXPECT_EQ(fixture.messages.size(), 1);
    // Number 5 is the pop-up's restore entry. It brings SectionInFullView from 3 back to 0, and
    // the pop-up loses that entry again, going from five to four.
    document->sectionLayout().fullViewSection(5);
    ASSERT_TRUE(fixture.settle());
    EXPECT_EQ(fileValue(path, "SELECT SectionInFullView FROM tblStory"), "0");
    EXPECT_EQ(document->sectionLayout().fullViewPopUp()->actions().size(), 4);

    // An undo or a search reveals a hidden section without a step or an alert.
    menus.perform(MenuItem::mnuVHideBeats);
    ASSERT_TRUE(fixture.settle());
    // Read after the hide, which is a step of its own. The reveal writes the same flag to the file
    // as the menu command would, but the index must stay where it is.
    const int revealFrom = undoSteps(document);
    fixture.messages.clear();
    document->sectionLayout().revealSection(2);
    EXPECT_EQ(fileValue(path, beats), "1");
    EXPECT_EQ(undoSteps(document), revealFrom);
    EXPECT_TRUE(fixture.messages.isEmpty());
    ASSERT_TRUE(fixture.settle());
}

// Switches the read-only state on the open story and back, and checks that items that write follow
// it in both directions.
TEST(ProjectCommands, AReadOnlyProjectDisablesItsWritingItems)
{
    DocumentFixture fixture;
    Document *document = fixture.open(fixture.projectFile(kMovie, QStringLiteral("ReadOnly")));
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    MenuRegistry &menus = fixture.app().menus();
    EXPECT_TRUE(menus.validateItem(MenuItem::mnuSLAddLocation));
    EXPECT_TRUE(toolbarItem(document, QStringLiteral("tbShowHide"))->isEnabled());
    EXPECT_FALSE(menus.validateItem(MenuItem::mnuBDeleteCurrentBoard));   // one board

    // Only the story object is marked; the file's permissions stay as they are. The pass that
    // follows carries the state over to the menu and toolbar actions, so each change of the flag
    // needs its own call of configure.
    document->currentStory()->setFileIsReadOnly(true);
    document->menus().configure(true);
    // The item that holds the submenu is disabled itself, which puts the entries inside it out of
    // reach together.
    EXPECT_FALSE(menus.action(MenuItem::mnuSLocations)->isEnabled());
    EXPECT_FALSE(menus.action(MenuItem::mnuSCharacters)->isEnabled());
    EXPECT_FALSE(toolbarItem(document, QStringLiteral("tbCharacterAdd"))->isEnabled());
    EXPECT_FALSE(menus.validateItem(MenuItem::mnuSLLBlankLogline));
    // Showing and hiding sections stays available in a read-only project, so the whole toolbar
    // must not be switched off at once.
    EXPECT_TRUE(toolbarItem(document, QStringLiteral("tbShowHide"))->isEnabled());
    document->currentStory()->setFileIsReadOnly(false);
    document->menus().configure(true);
    EXPECT_TRUE(menus.action(MenuItem::mnuSLocations)->isEnabled());
}

// Two note types and two attachment types, each pair of sort orders 2 and 1.
const QString kNoteAndAttachmentTypes = QStringLiteral(
    "UPDATE tblNoteType SET DeletedFlag = 1;"
    "UPDATE tblAttachmentType SET DeletedFlag = 1;"
    "INSERT INTO tblNoteType (NoteTypeUUID, StoryUUID, Title, SortOrder, DeletedFlag) VALUES"
    " ('NOTE-B', '', 'Second', 2, 0), ('NOTE-A', '', 'First', 1, 0);"
    "INSERT INTO tblAttachmentType (AttachmentTypeUUID, StoryUUID, Title, SortOrder, DeletedFlag)"
    " VALUES ('FILE-B', '', 'Scripts', 2, 0), ('FILE-A', '', 'Pictures', 1, 0);");

// Checks the place of a new note as well as the undo steps, then an attachment made from a chosen
// file, a cancelled choice and tags outside the lists.
TEST(ProjectCommands, NoteAndAttachmentEntriesAddAtTheVisibleCentreOfTheNotesBoardAsOneStep)
{
    DocumentFixture fixture;
    const QString path =
        fixture.projectFile(kMovie, QStringLiteral("NoteTypes"), kNoteAndAttachmentTypes);
    Document *document = fixture.open(path);
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    MenuRegistry &menus = fixture.app().menus();
    const QString add = localizedString(QStringLiteral("ADD"));
    const auto titlesOf = [](QMenu *menu) {
        QStringList titles;
        for (QAction *entry : menu->actions())
            titles << entry->text();
        return titles;
    };
    QMenu *notes = menus.submenu(MenuItem::mnuSNotes);
    QMenu *attachments = menus.submenu(MenuItem::mnuSAttachments);
    ASSERT_NE(notes, nullptr);
    ASSERT_NE(attachments, nullptr);
    EXPECT_EQ(titlesOf(notes), QStringList({add + " First", add + " Second"}));
    EXPECT_EQ(titlesOf(attachments), QStringList({add + " Pictures", add + " Scripts"}));

    // The free layout scrolled down: the note's top is the visible centre less
    // half a new card's height, not the board's origin.
    GeneralNotesSection *section = document->sections().notesSection;
    ASSERT_NE(section, nullptr);
    section->layoutSelected(1);
    ASSERT_TRUE(fixture.settle());
    // The board and its viewport must have their final sizes before they are measured and resized
    // below.
    QApplication::processEvents();
    ASSERT_NE(section->board(), nullptr);
    QScrollArea *scroll = section->scrollArea();
    // The board is made tall enough to scroll. A scroll bar limits its value to its range, so on a
    // board no taller than the viewport the 400 would be cut to 0; the assertion below stops the
    // test if that happens.
    section->board()->view()->resize(scroll->viewport()->width(), 3000);
    scroll->verticalScrollBar()->setValue(400);
    ASSERT_EQ(scroll->verticalScrollBar()->value(), 400);
    const double zoom = document->thisStory()->zoomPercentage();
    // For a viewport 600 high at zoom 1 this is 400 + 300 - 74 = 626. At zoom 1.25 the card is 185
    // high and its top is at 400 + 300 - 92.5 = 607.5.
    const double expectedTop = 400 + scroll->viewport()->height() * 0.5 - 148 * zoom * 0.5;

    const QString liveNotes = QStringLiteral(
        "SELECT group_concat(NoteTypeUUID) FROM tblNote WHERE DeletedFlag = 0");
    // Both tables are left out because undone adds leave deleted rows in them. Notes and
    // attachments are checked by queries on their live rows.
    const QString before = dumpOf(path, {QStringLiteral("tblNote"), QStringLiteral("tblAttachment")});
    const QString notesBefore = fileValue(path, liveNotes);
    const int steps = undoSteps(document);
    notes->actions()[1]->trigger();
    EXPECT_EQ(undoSteps(document), steps + 1);
    // NOTE-B was created for this test, so only the note just added can have this type.
    const QString added = fileValue(path, "SELECT NoteUUID FROM tblNote WHERE DeletedFlag = 0 AND"
                                          " NoteTypeUUID = 'NOTE-B'");
    ASSERT_FALSE(added.isEmpty());
    // The file keeps the top as a share of the board's height: 626 on a board 3000 high is about
    // 0.2087. Multiplying by the current height gives points again, so the board must not be
    // resized between the add and this line; the tolerance of one point allows for rounding.
    const double top = fileValue(path, QStringLiteral("SELECT PercentageTop FROM tblNote WHERE"
                                                      " NoteUUID = '%1'").arg(added))
                           .toDouble()
                       * section->board()->view()->height();
    EXPECT_NEAR(top, expectedTop, 1.0);
    menus.perform(MenuItem::mnuEUndo);
    EXPECT_EQ(fileValue(path, liveNotes), notesBefore);

    // An attachment from the chosen file; a cancelled panel adds nothing.
    const QString file = fixture.path(QStringLiteral("outline.txt"));
    {
        // The inner block ends the file object's life, which closes the file and writes out its
        // text before the attachment is made from it.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("Act one");
    }
    // The answers are used in order: the file goes to the first panel, opened by the Scripts
    // entry, and the empty string to the second, opened by Pictures, where it stands for a cancel.
    fixture.dialogs().answers = QStringList{file, QString()};
    const int attachmentSteps = undoSteps(document);
    attachments->actions()[1]->trigger();
    EXPECT_EQ(undoSteps(document), attachmentSteps + 1);
    EXPECT_EQ(fileValue(path, "SELECT COUNT(*) FROM tblAttachment WHERE DeletedFlag = 0 AND"
                              " AttachmentTypeUUID = 'FILE-B'"),
              "1");
    attachments->actions()[0]->trigger();
    EXPECT_EQ(undoSteps(document), attachmentSteps + 1);
    // One undo is enough to remove the attachment. Had the cancelled panel added a step, this undo
    // would take back that step and leave the count at 1.
    menus.perform(MenuItem::mnuEUndo);
    EXPECT_EQ(fileValue(path, "SELECT COUNT(*) FROM tblAttachment WHERE DeletedFlag = 0"), "0");
    EXPECT_EQ(dumpDifference(before, dumpOf(path, {QStringLiteral("tblNote"),
                                                    QStringLiteral("tblAttachment")}))
                  .toStdString(),
              "");

    // A tag outside the list adds nothing.
    document->menus().chooseType(TypeMenus::Family::Notes, 2);
    // Each list has two entries with the tags 0 and 1. The index compared below is the one before
    // the attachment, because the add has been undone by now.
    document->menus().chooseType(TypeMenus::Family::Attachments, -1);
    EXPECT_EQ(undoSteps(document), attachmentSteps);
}

// The entries of a Story menu list, separators left out.
QStringList entriesOf(MenuItem item)
{
    QStringList titles;
    // Asks for the submenu on every call, so a test sees the current one even when a pass has
    // replaced the menu object since the last call. An item without a submenu gives an empty list.
    const QMenu *menu = AppDelegate::shared()->menus().submenu(item);
    for (const QAction *action : menu ? menu->actions() : QList<QAction *>()) {
        if (!action->isSeparator())
            titles << action->text();
    }
    return titles;
}

// A pass after no write keeps the submenus it built. The Story menu's lists
// follow their rows, whichever window or partner wrote them: a type added in
// the pick-list window shows at once and goes with its undo, and a partner's
// type, beat-sheet style and logline show at once, with no pass asked for.
TEST(ProjectCommands, TheStoryMenusListsFollowTheirRows)
{
    DocumentFixture fixture;
    fixture.controller().install();
    const QString path = fixture.completedProjectFile(kMovie, QStringLiteral("Passes"));
    // Written before the project is opened, so the session and the menus start from these three
    // types.
    ASSERT_TRUE(executeOnFile(path, kThreeTypes.toUtf8().constData()));
    Document *document = fixture.open(path);
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    MenuRegistry &menus = fixture.app().menus();
    QMenu *types = menus.submenu(MenuItem::mnuSCharacters);
    ASSERT_NE(types, nullptr);
    document->menus().configure(true);
    // Compares the pointers, since equal titles would not show whether the submenu had been kept
    // or built again.
    EXPECT_EQ(menus.submenu(MenuItem::mnuSCharacters), types);
    const QString add = localizedString(QStringLiteral("ADD")) + u' ';
    const QStringList three{add + "First", add + "Second", add + "Third"};
    ASSERT_EQ(entriesOf(MenuItem::mnuSCharacters), three);

    // Project > Character Types, its add button and title sheet.
    menus.perform(MenuItem::mnuQMKPCharacterTypes);
    PreferenceListWindow *list = fixture.controller().preferences().listWindow();
    ASSERT_NE(list, nullptr);
    QTest::mouseClick(list->addButton(), Qt::LeftButton);
    PreferenceTitleSheet *sheet = list->list()->titleSheet();
    ASSERT_NE(sheet, nullptr);
    sheet->textField()->setText(QStringLiteral("Fourth"));
    sheet->save();
    // Read straight after the save with no settling or menu pass between, so the list must already
    // be up to date by the time save returns.
    EXPECT_EQ(entriesOf(MenuItem::mnuSCharacters), three + QStringList{add + "Fourth"});
    menus.perform(MenuItem::mnuEUndo);
    EXPECT_EQ(entriesOf(MenuItem::mnuSCharacters), three);
    list->close();

    ProjectSession &session = *document->session();
    // Plays a partner's change: the statement is applied to the file, and the session is told the
    // table, the key, the kind of change and, for an update, the changed columns. The key and
    // column must match the statement, or the session would be told of a different change from the
    // one in the file.
    ASSERT_TRUE(applyPartnersBatch(session, path,
                                   "UPDATE tblCharacterType SET Title = 'Zeroth' WHERE "
                                   "CharacterTypeUUID = 'TYPE-A'",
                                   CharacterType::kTableNumber, QStringLiteral("TYPE-A"),
                                   RecordChange::Updated, {CharacterType::TitleColumn}));
    // Only the title changed and the sort order stayed 1, so Zeroth takes First's place at the
    // head of the list.
    EXPECT_EQ(entriesOf(MenuItem::mnuSCharacters),
              (QStringList{add + "Zeroth", add + "Second", add + "Third"}));

    // Taken before the insert, so the test expects one entry more than there were and needs no
    // fixed number of styles.
    const QStringList styles = entriesOf(MenuItem::mnuSBSBlankBeatSheet);
    ASSERT_TRUE(applyPartnersBatch(session, path,
                                   "INSERT INTO tblBeatSheetStyle (BeatSheetStyleUUID, Title, "
                                   "DeletedFlag) VALUES ('STYLE-P', 'Partner''s style', 0)",
                                   BeatSheetStyle::kTableNumber, QStringLiteral("STYLE-P"),
                                   RecordChange::Inserted));
    EXPECT_EQ(entriesOf(MenuItem::mnuSBSBlankBeatSheet).size(), styles.size() + 1);
    EXPECT_TRUE(entriesOf(MenuItem::mnuSBSBlankBeatSheet).contains(QStringLiteral("Partner's style")));

    // Held in a local variable because c_str points into it and must stay valid throughout the
    // call below. The doubled apostrophe is SQL's way of writing one inside a quoted text.
    const std::string logline =
        QStringLiteral("INSERT INTO tblLogline (LoglineUUID, StoryUUID, Logline, "
                       "CurrentLoglineFlag, DeletedFlag) VALUES ('LOG-P', '%1', "
                       "'A partner''s logline', 0, 0)")
            .arg(document->thisStory()->storyUUID())
            .toStdString();
    ASSERT_TRUE(applyPartnersBatch(session, path, logline.c_str(), LoglineRecord::kTableNumber,
                                   QStringLiteral("LOG-P"), RecordChange::Inserted));
    // Looks for a part of the text, so the exact wording of the entry is left open while a second
    // copy of the logline would still be noticed.
    EXPECT_EQ(entriesOf(MenuItem::mnuSLLMyOtherLoglines).filter(QStringLiteral("partner")).size(), 1);
    EXPECT_TRUE(menus.action(MenuItem::mnuSLLMyOtherLoglines)->isEnabled());
}

// The toolbar's buttons and the menu bar's items run the commands of the
// window's sections: an add through a button, through the Story menu and
// through a type submenu the button pops up opens the new object in its full
// view, and the show/hide and holding-area buttons act on the sections.
TEST(ProjectCommands, ToolbarButtonsAndMenuBarItemsRunTheSectionsCommands)
{
    DocumentFixture fixture;
    const QString path = fixture.projectFile(kMovie, QStringLiteral("Toolbar"), kThreeTypes);
    Document *document = fixture.open(path);
    ASSERT_NE(document, nullptr);
    MainWindowController *window = document->mainWindowController();
    // A toolbar hides buttons that do not fit, and clickToolbarItem refuses a hidden button, so a
    // narrow window would fail this test for the wrong reason.
    window->resize(1800, window->height());        // every toolbar button in view
    document->windowBecameKey();
    ASSERT_TRUE(fixture.settle());
    // Searches the lines of the view's snapshot for the object's key; one line containing it is
    // enough to count as shown.
    const auto shownInFullView = [document](FullViewKind kind, const QString &uuid) {
        return !ViewSnapshots::fullView(*document, kind).filter(uuid).isEmpty();
    };

    // Location from the toolbar, then Story > Locations > Add Location from the menu bar.
    const QString firstLocation = lastOf(path, "tblSceneLocation", "SceneLocationUUID");
    ASSERT_TRUE(clickToolbarItem(document, "tbLocationAdd"));
    const QString fromToolbar = lastOf(path, "tblSceneLocation", "SceneLocationUUID");
    ASSERT_NE(fromToolbar, firstLocation);
    EXPECT_TRUE(shownInFullView(FullViewKind::SceneLocation, fromToolbar));
    QAction *addLocation = menuBarItem(
        document, {QStringLiteral("mnuStory"), QStringLiteral("mnuSLocations"),
                   QStringLiteral("mnuSLAddLocation")});
    ASSERT_NE(addLocation, nullptr);
    ASSERT_TRUE(addLocation->isEnabled());
    const int steps = undoSteps(document);
    addLocation->trigger();
    EXPECT_EQ(undoSteps(document), steps + 1);
    const QString fromMenu = lastOf(path, "tblSceneLocation", "SceneLocationUUID");
    ASSERT_NE(fromMenu, fromToolbar);
    EXPECT_TRUE(shownInFullView(FullViewKind::SceneLocation, fromMenu));
    // The location added first must still be there: the second add joins it in the full view and
    // does not take its place.
    EXPECT_TRUE(shownInFullView(FullViewKind::SceneLocation, fromToolbar));

    // The character button pops the type submenu up; its entry adds a character of the type.
    ASSERT_TRUE(clickToolbarItem(document, "tbCharacterAdd"));
    // The click returns while the menu is still open, which lets the test find it as the active
    // pop-up. The cast gives null if nothing popped up.
    auto *types = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types, fixture.app().menus().submenu(MenuItem::mnuSCharacters));
    ASSERT_EQ(types->actions().size(), 3);
    types->actions()[0]->trigger();
    // Triggering an entry from code does not close its menu. Left open, it could be taken for the
    // Show/Hide pop-up that is looked up in the same way below.
    types->close();
    // The empty name tells the new character from CHAR-First, which has the same type.
    const QString character = fileValue(path, "SELECT CharacterUUID FROM tblCharacter WHERE"
                                              " DeletedFlag = 0 AND CharacterTypeUUID = 'TYPE-A'"
                                              " AND CharacterName = ''");
    ASSERT_FALSE(character.isEmpty());
    EXPECT_TRUE(shownInFullView(FullViewKind::Character, character));
    ASSERT_TRUE(fixture.settle());
    EXPECT_EQ(staleViews(*document), "");

    // Show/Hide pops up an entry per section; the holding-area button shows
    // the hidden holding area, and is off while it shows.
    ASSERT_TRUE(clickToolbarItem(document, "tbShowHide"));
    auto *sections = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(sections, nullptr);
    EXPECT_EQ(sections->actions().size(), 4);
    sections->close();
    const QString holdingArea = QStringLiteral("SELECT BlotboxSectionShowing FROM tblStory");
    // The holding area may start out shown. In that case its button must refuse the click, and the
    // menu command hides the area, so both ways reach the button's check from the hidden state.
    if (fileValue(path, holdingArea) == "1") {
        EXPECT_FALSE(clickToolbarItem(document, "tbBlotbox"));
        fixture.app().menus().perform(MenuItem::mnuVHideBlotbox);
        ASSERT_TRUE(fixture.settle());
    }
    ASSERT_EQ(fileValue(path, holdingArea), "0");
    ASSERT_TRUE(clickToolbarItem(document, "tbBlotbox"));
    ASSERT_TRUE(fixture.settle());
    EXPECT_EQ(fileValue(path, holdingArea), "1");
    EXPECT_FALSE(toolbarItem(document, QStringLiteral("tbBlotbox"))->isEnabled());
}
