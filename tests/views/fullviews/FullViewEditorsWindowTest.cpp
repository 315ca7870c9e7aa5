/*
 * Drives the editors and full-view windows of an open project through real clicks, key presses and
 * menu commands, then checks the result both on screen and in the project file. Each test builds a
 * project file, opens it as a document, works on its windows, and reads the stored rows back with
 * SQL. Questions the program asks are caught by a presenter that records them and answers from a
 * queue, so a test must queue its answers before the step that asks. Typing goes to the focused
 * widget, so most steps depend on the right window being active first.
 */
#include "TabStripClicks.h"
#include "DocumentFixture.h"
#include "ShownEditors.h"
#include "StoryWorldObjects.h"
#include "ViewSnapshots.h"

#include "TestSupport.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "controls/AlertViewController.h"
#include "controls/QtColor.h"
#include "document/Document.h"
#include "document/EpisodeWindows.h"
#include "document/DocumentController.h"
#include "viewmodels/beats/BeatSheetCommands.h"
#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "master/MasterData.h"
#include "records/beatsheets/BeatSheet.h"
#include "session/ProjectSession.h"
#include "document/MainWindowController.h"
#include "platform/StringTable.h"
#include "viewmodels/common/CardAppearance.h"
#include "views/beats/BeatSection.h"
#include "views/common/BeatSectionTabViewController.h"
#include "views/cardlists/CardListView.h"
#include "views/cardlists/DividerRowWidget.h"
#include "views/cards/EntityNoteViewController.h"
#include "views/editors/AddEntityNoteViewController.h"
#include "views/editors/EditNoteViewController.h"
#include "views/fullviews/FieldTextEdit.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/FullViewFrame.h"
#include "views/fullviews/FullViewSlider.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/FullViewWindows.h"
#include "views/fullviews/SetupPayoffView.h"
#include "views/common/PopoverEditor.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Two characters of the type "hero" in the project's main story.
const char *kCharacters =
    "DELETE FROM tblCharacterType;"
    "INSERT INTO tblCharacterType (CharacterTypeUUID, Title, SortOrder, DeletedFlag) VALUES "
    "('hero', 'Hero', 1, 0), ('mentor', 'Mentor', 2, 0);"
    "INSERT INTO tblCharacter (CharacterUUID, StoryUUID, CharacterName, CharacterTypeUUID, "
    "SortOrder, DeletedFlag) SELECT v.*, 0 FROM (SELECT 'ann', (SELECT StoryUUID FROM tblStory "
    "LIMIT 1), 'ANN', 'hero', 1 UNION SELECT 'bob', (SELECT StoryUUID FROM tblStory LIMIT 1), "
    "'BOB', 'hero', 2) v;";

// Holds the project fixture and the record of the questions asked. Tests push button numbers into
// the answers before they trigger a question, and afterwards compare the texts and the windows
// that were recorded.
class WindowEditors : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The presenter replies at once, inside the call that asks, so no dialog waits for a click
        // and the tested command has its answer before it returns to the test.
        fixture.controller().setQuestionPresenter(
            [this](const QString &title, const QString &message, QWidget *window,
                   SectionHost::Answered answered) {
                // Text and window are stored before the reply, because the reply may run code that
                // asks again. Recorded this way, the entries keep the order in which the questions
                // were asked.
                questions << title + QStringLiteral(": ") + message;
                questionWindows << window;
                // An empty queue gives button 1. With 2 and 2 queued, the first two questions get
                // 2 and a third would get 1, so a question no test expected is never answered with
                // the 2 that confirms a deletion.
                answered(answers.isEmpty() ? 1 : answers.takeFirst());
            });
    }

    // Opens the characters window through View > Characters of the key window.
    FullViewWindow *charactersWindow(Document &document)
    {
        // Makes this document the key one before the menu command, since the command names no
        // document. With a series and an episode both open, this decides whose window opens.
        document.windowBecameKey();
        fixture.app().menus().perform(MenuItem::mnuVDCharacters);
        FullViewWindow *window = document.sections().fullViews->window(FullViewKind::Character);
        // Callers must check for null: a kind with nothing to show opens no window.
        if (!window)
            return nullptr;
        // A fixed size gives the clicks that follow the same layout in each test that uses this
        // helper.
        window->resize(1100, 760);
        window->activateWindow();
        // Focus checks and typing need an active window. ASSERT macros can't be used in a function
        // that returns a value, so the failure is recorded here and the window is still returned.
        if (!QTest::qWaitForWindowActive(window))
            ADD_FAILURE() << "the window did not become active";
        return window;
    }

    // The visible note editors over the window.
    static std::vector<EditNoteViewController *> noteEditors(QWidget *window)
    {
        // The search goes through all descendants of the window, so an editor shown as a separate
        // top-level window without this parent would not be counted.
        std::vector<EditNoteViewController *> shown;
        for (EditNoteViewController *editor : window->findChildren<EditNoteViewController *>()) {
            // A closed editor may remain a child until it is destroyed, so hidden ones are passed
            // over; otherwise a count of 1 could turn into 2 after one editor replaces another.
            if (editor->isVisible())
                shown.push_back(editor);
        }
        return shown;
    }

    // Shows the first tab's list and presses the + in its top row. The return type is void because
    // the ASSERT macros return from the function; a failure here ends only this helper, and the
    // test itself carries on.
    static void pressNotesAdd(FullViewFrame &frame)
    {
        clickTab(frame.tabStrip(), 0);
        CardListView *list = frame.list();
        ASSERT_NE(list, nullptr);
        ASSERT_GT(list->model()->rowCount(), 0);
        // Row 0 must be the notes divider. For another kind of row widget the cast gives null, and
        // the check stops the helper before the button is looked up.
        auto *divider = qobject_cast<DividerRowWidget *>(list->rowWidget(0)->widget());
        ASSERT_NE(divider, nullptr);
        QTest::mouseClick(divider->findChild<QPushButton *>(QStringLiteral("cmdAdd")),
                          Qt::LeftButton);
    }

    // Whether the beat section's characters list of the window shows the character.
    static bool listsCharacter(Document &document, const QString &uuid)
    {
        // This is not a pure query: it switches the project window's beat section to its
        // characters tab and leaves it there. A test that needs the full view active afterwards
        // has to activate it again.
        BeatSection &section = *document.sections().beatSection;
        QTest::mouseClick(section.tabStrip()->button(2), Qt::LeftButton);
        CardListView *list = section.list();
        // A missing list counts as not listing the character, so a true result is the stronger
        // proof of the two.
        return list && list->model()->indexOf(QStringLiteral("Character"), uuid) >= 0;
    }

    // Reads from the file at the path rather than from the session's objects, so a match shows
    // that the change was really stored.
    QString value(const QString &path, const QString &sql) const { return fileValue(path, sql); }

    DocumentFixture fixture;
    // Each entry is the title, a colon and the message, so a test can recognise a question by the
    // start of its text.
    QStringList questions;
    // Runs parallel to the questions: entry 0 is the window over which question 0 was asked.
    QList<QWidget *> questionWindows;
    // Button numbers, taken from the front, one for each question.
    QList<int> answers;
};

} // namespace

// The writer adds a note from the notes divider of a character's full view:
// its editor opens over that window with the typing in its note, a second
// press ends it (saved) rather than stacking another, and Done stores the
// second. Story > Delete Character asks over the full view and deletes the
// character, which the project window's list lets go; Undo brings it back.
TEST_F(WindowEditors, ANoteTypedInACharactersWindowAndTheCharacterDeletedFromIt)
{
    const QString path = fixture.projectFile({1, 1}, QStringLiteral("Notes"),
                                             QString::fromLatin1(kCharacters));
    Document *document = fixture.open(path);
    ASSERT_NE(document, nullptr);
    FullViewWindow *window = charactersWindow(*document);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->menuBar()->actions().isEmpty());
    // Ann has sort order 1 and is the one shown first; the notes typed below are therefore
    // expected on her record.
    ASSERT_EQ(window->objectView()->shownUUID(), QStringLiteral("ann"));
    FullViewFrame &frame = *window->objectView()->fullView();

    pressNotesAdd(frame);
    std::vector<EditNoteViewController *> editors = noteEditors(window);
    ASSERT_EQ(editors.size(), 1u);
    // The editor lies inside the full view's window instead of being a window of its own or
    // opening over the project window.
    EXPECT_EQ(editors[0]->window(), window);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // The focus has to be inside the editor already, because the typing is sent to whichever
    // widget has it, with no click into the note first.
    EXPECT_TRUE(editors[0]->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("a scar"));

    // The first editor is still open with its text typed and Done not pressed. This press has to
    // store "a scar" and close that editor before the new one takes its place.
    pressNotesAdd(frame);
    // Runs the event loop briefly so that work posted by the press is finished before the editors
    // are counted.
    QTest::qWait(5);
    editors = noteEditors(window);
    ASSERT_EQ(editors.size(), 1u);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("a limp"));
    QTest::mouseClick(editors[0]->findChild<QPushButton *>(QStringLiteral("cmdDone")),
                      Qt::LeftButton);
    // The inner query sorts by text, so the expected value does not depend on which note was
    // stored first: "a limp" comes before "a scar" although it was typed second.
    EXPECT_EQ(value(path, "SELECT group_concat(Note, '|') FROM (SELECT Note FROM tblEntityNote "
                          "WHERE EntityUUID = 'ann' AND DeletedFlag = 0 ORDER BY Note)"),
              QStringLiteral("a limp|a scar"));
    ViewSnapshots::expectEveryWindowShowsTheFile(fixture, path, *document, "the notes");

    // Proves that the list shows ann before the deletion; without this the later check that she is
    // gone could pass on a list that never had her.
    ASSERT_TRUE(listsCharacter(*document, QStringLiteral("ann")));
    // The check above clicked in the project window, so the full view is brought back to the
    // front. The delete command and its question are meant for this window.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    frame.nameField()->setFocus();
    // Button 2 confirms the deletion. It must be queued before the menu command, because the
    // question is asked and answered within that call.
    answers << 2;
    fixture.app().menus().perform(MenuItem::mnuSCDeleteCharacter);
    // The count runs from the start of the test, so it also shows that adding and ending the two
    // notes asked nothing.
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith(localizedString("DELETECURRENTOBJECT")));
    EXPECT_EQ(questionWindows[0], window);
    // Deleting sets a flag and keeps the row, so Undo can bring the character back by returning
    // the flag to 0.
    EXPECT_EQ(value(path, "SELECT DeletedFlag FROM tblCharacter WHERE CharacterUUID = 'ann'"), "1");
    // With ann gone the window stays open and moves on to the character that is left.
    EXPECT_EQ(window->objectView()->shownUUID(), QStringLiteral("bob"));
    EXPECT_FALSE(listsCharacter(*document, QStringLiteral("ann")));

    fixture.app().menus().perform(MenuItem::mnuEUndo);
    EXPECT_EQ(value(path, "SELECT DeletedFlag FROM tblCharacter WHERE CharacterUUID = 'ann'"), "0");
    EXPECT_TRUE(listsCharacter(*document, QStringLiteral("ann")));
}

// A note of the character shows on its type's colours; its ✎ opens the
// note's editor over the characters window, as a double click does.
TEST_F(WindowEditors, ANoteCardShowsItsTypesColoursAndItsEditButtonOpensItsEditor)
{
    // The statements run in order, so ann exists before her note is added. The note takes its
    // colours from the type 'scars'; it has none of its own.
    const QString path = fixture.projectFile(
        {1, 1}, QStringLiteral("NoteCard"),
        QString::fromLatin1(kCharacters)
            + QStringLiteral(
                "INSERT INTO tblEntityNoteType (EntityNoteTypeUUID, EntityType, Title, FillColor, "
                "TextColor, SortOrder, DeletedFlag) VALUES ('scars', 1, 'Scars', '10|20|30|255', "
                "'200|100|50|255', 0, 0);"
                "INSERT INTO tblEntityNote (EntityNoteUUID, EntityType, EntityUUID, "
                "EntityNoteTypeUUID, Note, SortOrder, DeletedFlag) VALUES "
                "('n-ann', 1, 'ann', 'scars', 'a scar', 1, 0);"));
    Document *document = fixture.open(path);
    ASSERT_NE(document, nullptr);
    FullViewWindow *window = charactersWindow(*document);
    ASSERT_NE(window, nullptr);
    FullViewFrame &frame = *window->objectView()->fullView();
    clickTab(frame.tabStrip(), 0);
    // Lets pending events from the tab change run before the list and its row widgets are looked
    // up.
    QCoreApplication::processEvents();
    CardListView *list = frame.list();
    ASSERT_NE(list, nullptr);
    EntityNoteViewController *card = nullptr;
    // The divider and other rows may come before the note, so the row is found by its UUID. The
    // loop ends once a card is found; a row widget of another class leaves the pointer null and
    // fails the check below.
    for (int row = 0; row < list->model()->rowCount() && !card; ++row) {
        if (list->model()->row(row).uuid == QStringLiteral("n-ann"))
            card = dynamic_cast<EntityNoteViewController *>(list->rowWidget(row));
    }
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->textLabel()->text(), QStringLiteral("a scar"));
    // The stored text '10|20|30|255' is red, green, blue and alpha. QColor(10, 20, 30) has alpha
    // 255 by default, so the two are equal in all four parts.
    EXPECT_EQ(card->fillColour(), QColor(10, 20, 30));
    EXPECT_EQ(card->textColour(), QColor(200, 100, 50));
    ASSERT_TRUE(card->editButton()->isVisibleTo(window));

    QTest::mouseClick(card->editButton(), Qt::LeftButton);
    std::vector<EditNoteViewController *> editors = noteEditors(window);
    ASSERT_EQ(editors.size(), 1u);
    EXPECT_EQ(editors[0]->window(), window);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(editors[0]->isAncestorOf(QApplication::focusWidget()));
    // The editor opens on the existing note with its text filled in, not on an empty new one.
    EXPECT_EQ(editors[0]->noteField()->toPlainText(), QStringLiteral("a scar"));
}

// A window the writer closes stores "0" for its kind; one open when the
// project closes stores "1", and the project opens with it again, showing
// the object it showed.
TEST_F(WindowEditors, WindowsOpenAtClosingReopenWithTheProject)
{
    const QString path = fixture.projectFile({1, 1}, QStringLiteral("Reopened"),
                                             QString::fromLatin1(kCharacters));
    // The same query is read twice: after the window is closed by hand, and after the project
    // closes with the window open.
    const QString showing = QStringLiteral(
        "SELECT SettingValue FROM tblSetting WHERE SettingKey = 'QMKFullViewCharactersShowing'");
    Document *document = fixture.open(path);
    ASSERT_NE(document, nullptr);
    FullViewWindow *window = charactersWindow(*document);
    ASSERT_NE(window, nullptr);
    FullViewSlider *slider = window->objectView()->slider();
    ASSERT_EQ(window->objectView()->sliderItems().size(), 2u);
    // Card indexes start at 0, so card 1 is bob. Moving away from ann, who is shown by default,
    // lets the later checks tell a remembered object from the first one.
    QTest::mouseClick(slider, Qt::LeftButton, {}, slider->cardRect(1).center());
    ASSERT_EQ(window->objectView()->shownUUID(), QStringLiteral("bob"));
    QTest::mouseClick(window->objectView()->closeButton(), Qt::LeftButton);
    // Closing finishes through the event loop; the window is looked up and the setting read only
    // after that.
    fixture.settle();
    EXPECT_EQ(document->sections().fullViews->window(FullViewKind::Character), nullptr);
    EXPECT_EQ(value(path, showing), QStringLiteral("0"));

    window = charactersWindow(*document);
    ASSERT_NE(window, nullptr);
    // Within the same session the new window comes back to bob, the object shown when the earlier
    // one was closed.
    EXPECT_EQ(window->objectView()->shownUUID(), QStringLiteral("bob"));
    MainWindowController *main = document->mainWindowController();
    main->close();
    // The project window asks through its own alert, not through the presenter, so the button is
    // pressed on the alert directly and the queued answers play no part.
    ASSERT_NE(main->closeAlert(), nullptr);
    main->closeAlert()->alertPanelButtonClicked(2);         // "Yes"
    fixture.settle();
    // The project must be closed before the setting is read and the same file is opened again.
    ASSERT_FALSE(document->hasProject());
    EXPECT_EQ(value(path, showing), QStringLiteral("1"));

    Document *reopened = fixture.open(path);
    ASSERT_NE(reopened, nullptr);
    fixture.settle();
    // No menu command is given after reopening, so a window found here was opened by the project
    // itself from the stored setting.
    FullViewWindow *again = reopened->sections().fullViews->window(FullViewKind::Character);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(again->objectView()->shownUUID(), QStringLiteral("bob"));
}

// In a novel by chapter a double click on a chapter's row of the beat
// section opens its title editor over the project window; Done stores the
// typed title.
TEST_F(WindowEditors, AChaptersRowOpensItsTitleEditor)
{
    const QString path = fixture.completedProjectFile({4, 3}, QStringLiteral("Chapters"));
    Document *document = fixture.open(path);
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    CardListView *list = document->sections().beatSection->list();
    ASSERT_NE(list, nullptr);
    // Stays -1 when no chapter row is found, which the check after the loop turns into a failure
    // before the index is used.
    int chapter = -1;
    for (int row = 0; row < list->model()->rowCount() && chapter < 0; ++row) {
        // Chapters are rows of the record class Story, and their titles are stored in tblStory;
        // that is the table queried at the end.
        if (list->model()->row(row).recordClass == QStringLiteral("Story"))
            chapter = row;
    }
    ASSERT_GE(chapter, 0);
    // Taken before the edit, so that the stored title is looked up by the chapter's identity and
    // not by its place in the list.
    const QString uuid = list->model()->row(chapter).uuid;
    ASSERT_NE(list->rowWidget(chapter), nullptr);
    QTest::mouseDClick(list->rowWidget(chapter)->widget(), Qt::LeftButton);
    QWidget *main = document->mainWindowController();
    std::vector<EditNoteViewController *> editors = noteEditors(main);
    ASSERT_EQ(editors.size(), 1u);
    EXPECT_EQ(editors[0]->window(), main);
    QLineEdit *title = editors[0]->titleField();
    ASSERT_TRUE(title->isVisibleTo(editors[0]));
    EXPECT_EQ(QApplication::focusWidget(), title);
    // Typing replaces a selection. Without it the new words would be added to the chapter's old
    // title and the exact comparison below would fail.
    title->selectAll();
    QTest::keyClicks(title, QStringLiteral("The Storm"));
    QTest::mouseClick(editors[0]->findChild<QPushButton *>(QStringLiteral("cmdDone")),
                      Qt::LeftButton);
    EXPECT_EQ(value(path, QStringLiteral("SELECT Title FROM tblStory WHERE StoryUUID = '%1'").arg(uuid)),
              QStringLiteral("The Storm"));
    // The list's model must show the new title at the same row: a new title does not move the
    // chapter.
    EXPECT_EQ(CardListModel::titleOf(list->model()->row(chapter)), QStringLiteral("The Storm"));
    ViewSnapshots::expectEveryWindowShowsTheFile(fixture, path, *document, "the chapter's title");
}

// The characters' slider cards take their type's indicator colour, and their
// edge lines the theme's character label colour.
TEST_F(WindowEditors, SliderCardsShowTheirTypesColour)
{
    // The update comes after the inserts, as it needs the 'hero' row to exist. Both characters
    // have that type, so one change must colour both cards.
    const QString path = fixture.projectFile(
        {1, 1}, QStringLiteral("SliderColours"),
        QString::fromLatin1(kCharacters)
            + QStringLiteral("UPDATE tblCharacterType SET IndicatorColor = '10|200|30|255' "
                             "WHERE CharacterTypeUUID = 'hero';"));
    Document *document = fixture.open(path);
    ASSERT_NE(document, nullptr);
    FullViewWindow *window = charactersWindow(*document);
    ASSERT_NE(window, nullptr);
    const std::vector<FullViewSlider::Card> &cards = window->objectView()->sliderItems();
    ASSERT_EQ(cards.size(), 2u);
    for (const FullViewSlider::Card &card : cards)
        EXPECT_EQ(card.fill, QColor(10, 200, 30)) << card.title.toStdString();
    const QString lines = CardAppearance::themeColorText(QStringLiteral("QMKCharacterLabelColor"));
    // An empty theme text would make the comparison below meaningless, so the theme has to supply
    // a colour first.
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(window->objectView()->slider()->lineColour(), QtColor::fromColorString(lines));
}

// The beats window lists the beats of the sheet of the beat it opens, under
// that sheet's title: a beat of another sheet brings that sheet's beats.
TEST_F(WindowEditors, TheBeatsWindowListsTheSheetOfTheBeatOpened)
{
    const QString path = fixture.completedProjectFile({1, 1}, QStringLiteral("TwoSheets"));
    Document *document = fixture.open(path);
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    Story &project = document->session()->project();
    // Must be read before the second sheet is added: the query names no sheet, so with two live
    // ones it could not tell them apart.
    const QString first = value(path, "SELECT BeatSheetUUID FROM tblBeatSheet WHERE DeletedFlag = 0");
    ASSERT_FALSE(first.isEmpty());
    MasterData &master = *fixture.app().masterData();
    // Adds a sheet beside the first one, in a style chosen with the first as its model, and gives
    // back its UUID.
    const QString second = BeatSheetCommands::addBlank(
        *document->session(), *document->thisStory(),
        BeatSheetCommands::styleForNewBeatSheet(project, QString(), first, master), master);
    ASSERT_FALSE(second.isEmpty());
    // Distinct titles are saved on both sheets before the window opens, so the title it shows
    // tells which sheet it has taken.
    for (const auto &[uuid, name] : {std::pair{first, QStringLiteral("First")},
                                     std::pair{second, QStringLiteral("Second")}}) {
        const auto sheet = records<BeatSheet>(project).getForUUID(uuid);
        ASSERT_NE(sheet, nullptr);
        sheet->setTitle(name);
        ASSERT_TRUE(sheet->quickSave());
    }
    // The beats stored for a sheet, in UUID order. The slider's UUIDs are sorted as well, so the
    // comparison is about which beats are listed and not about their order on screen.
    const auto beatsOf = [&](const QString &sheet) {
        return value(path, QStringLiteral("SELECT group_concat(BeatUUID) FROM (SELECT BeatUUID FROM "
                                          "tblBeat WHERE DeletedFlag = 0 AND BeatSheetUUID = '%1' "
                                          "ORDER BY BeatUUID)").arg(sheet))
            .split(QLatin1Char(','));
    };
    const QStringList firstBeats = beatsOf(first);
    const QStringList secondBeats = beatsOf(second);
    ASSERT_FALSE(secondBeats.isEmpty());
    // Looks the window up on each call, so it holds no pointer from before a later open and can be
    // used after both.
    const auto shownBeats = [&] {
        QStringList uuids;
        for (const FullViewSlider::Card &card :
             document->sections().fullViews->window(FullViewKind::Beat)->objectView()->sliderItems())
            uuids << card.uuid;
        uuids.sort();
        return uuids;
    };
    // Searches only the view's direct children, so a label of the same name deeper inside is not
    // taken for the window's title.
    const auto title = [&] {
        return document->sections().fullViews->window(FullViewKind::Beat)->objectView()->view()
            ->findChild<QLabel *>(QStringLiteral("lblTitle"), Qt::FindDirectChildrenOnly)->text();
    };

    // The second sheet is opened first. The next open then finds a beats window already showing
    // another sheet and has to replace its beats and its title, not just fill an empty window.
    ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::Beat, secondBeats.front()));
    EXPECT_EQ(shownBeats(), secondBeats);
    EXPECT_EQ(title(), QStringLiteral("Second"));
    ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::Beat, firstBeats.front()));
    EXPECT_EQ(shownBeats(), firstBeats);
    EXPECT_EQ(title(), QStringLiteral("First"));
    EXPECT_EQ(document->sections().fullViews->window(FullViewKind::Beat)->objectView()->shownUUID(),
              firstBeats.front());
}

// In an episode window "+" adds a character of the shown one's type to the
// project's main story; left without a name and deleted on closing, it
// leaves no live row. The View menu's kinds without objects say so.
TEST_F(WindowEditors, AnEpisodeWindowAddsToTheMainStory)
{
    // The second story is inserted after the characters. When their LIMIT 1 lookup runs, 'S-2'
    // does not exist yet, so they cannot land in it.
    const QString path = fixture.projectFile(
        {3, 3}, QStringLiteral("Saga"),
        QString::fromLatin1(kCharacters)
            + QStringLiteral("INSERT INTO tblStory (StoryUUID, StoryGroupUUID, Title, "
                             "StoryFileType, ProjectType, WritingStyle) VALUES "
                             "('S-2', 'G-1', 'Book Two', 1, 3, 2);"));
    Document *series = fixture.open(path);
    ASSERT_NE(series, nullptr);
    // Read from ann's row, which gives the main story's UUID without the test having to know it.
    const QString mainStory =
        value(path, "SELECT StoryUUID FROM tblCharacter WHERE CharacterUUID = 'ann'");
    Document *episode = series->episodes().open(QStringLiteral("S-2"));
    ASSERT_NE(episode, nullptr);
    ASSERT_TRUE(fixture.settle());

    episode->windowBecameKey();
    // The file has no things, so the command must open no window and give a message instead.
    fixture.app().menus().perform(MenuItem::mnuVDThings);
    EXPECT_EQ(episode->sections().fullViews->window(FullViewKind::Thing), nullptr);
    ASSERT_FALSE(fixture.messages.isEmpty());
    EXPECT_EQ(fixture.messages.last(),
              localizedString("DETAILVIEW") + QStringLiteral(": ") + localizedString("NOTHINGS"));

    // Opened from the episode, yet it shows the characters of the main story; the added one must
    // therefore go there and not to 'S-2'.
    FullViewWindow *window = charactersWindow(*episode);
    ASSERT_NE(window, nullptr);
    QTest::mouseClick(window->objectView()->addButton(), Qt::LeftButton);
    const QString added = window->objectView()->shownUUID();
    ASSERT_NE(added, QStringLiteral("ann"));
    // Joins both columns into one value, for example the main story's UUID followed by "|hero", so
    // one comparison checks the story and the type copied from the shown character.
    EXPECT_EQ(value(path, QStringLiteral("SELECT StoryUUID || '|' || CharacterTypeUUID FROM "
                                         "tblCharacter WHERE CharacterUUID = '%1'")
                              .arg(added)),
              mainStory + QStringLiteral("|hero"));
    // Ann, bob and the new one.
    EXPECT_EQ(window->objectView()->sliderItems().size(), 3u);

    // Closing leads to two questions, one after the other, so both answers have to be queued
    // beforehand. With only one queued, the second question would get the default 1.
    answers << 2 << 2;                          // delete the nameless one: Yes, Yes
    window->closeWhenAllowed();
    ASSERT_EQ(questions.size(), 2);
    EXPECT_EQ(questionWindows[0], window);
    EXPECT_TRUE(questions[1].startsWith(localizedString("DELETECURRENTOBJECT")));
    // Counts live rows only, so the check holds whether the row was removed or merely flagged as
    // deleted.
    EXPECT_EQ(value(path, QStringLiteral("SELECT count(*) FROM tblCharacter WHERE "
                                         "CharacterUUID = '%1' AND DeletedFlag = 0")
                              .arg(added)),
              "0");
    // The series window is another document window on the same project, and its list must not keep
    // the deleted character either.
    EXPECT_FALSE(listsCharacter(*series, added));
}

// At 1000 by 700 points the list column ends at 692; the history field of a
// thing ends 2 above it, a location's 1 above.
TEST_F(WindowEditors, TheHistoryFieldEndsAboveTheListColumn)
{
    const QString path = fixture.projectFile(
        {1, 1}, QStringLiteral("History"),
        QStringLiteral("INSERT INTO tblThing (ThingUUID, StoryUUID, Title, SortOrder, DeletedFlag) "
                       "VALUES ('lamp', (SELECT StoryUUID FROM tblStory LIMIT 1), 'LAMP', 1, 0);"
                       "INSERT INTO tblSceneLocation (SceneLocationUUID, StoryUUID, Title, "
                       "SortOrder, DeletedFlag) VALUES ('pier', (SELECT StoryUUID FROM tblStory "
                       "LIMIT 1), 'PIER', 1, 0);"));
    Document *document = fixture.open(path);
    ASSERT_NE(document, nullptr);
    // The expected edges follow from the column's end: 692 - 2 = 690 for the thing and 692 - 1 =
    // 691 for the location.
    const struct {
        FullViewKind kind;
        const char *uuid;
        qreal bottom;
    } cases[] = {{FullViewKind::Thing, "lamp", 690}, {FullViewKind::SceneLocation, "pier", 691}};
    for (const auto &c : cases) {
        ASSERT_TRUE(document->sections().fullViews->open(c.kind, QLatin1String(c.uuid)));
        FullViewFrame *frame = document->sections().fullViews->window(c.kind)->objectView()->fullView();
        ASSERT_NE(frame, nullptr);
        frame->view()->resize(1000, 700);
        // QRect::bottom() is the last row inside the rectangle, one less than its edge. A field
        // whose bottom() is 689 ends at 690, hence the + 1.
        EXPECT_EQ(frame->field(3)->geometry().bottom() + 1, c.bottom) << c.uuid;
    }
}

// The writer types into a field of a character's window and at once clicks
// the notes divider's + or the window's +: that one click ends the field's
// edit (stored) and still does what it was aimed at.
TEST_F(WindowEditors, AClickThatEndsATypedEditStillDoesWhatItWasAimedAt)
{
    const QString path = fixture.projectFile({1, 1}, QStringLiteral("FirstClick"),
                                             QString::fromLatin1(kCharacters));
    Document *document = fixture.open(path);
    ASSERT_NE(document, nullptr);
    FullViewWindow *window = charactersWindow(*document);
    ASSERT_NE(window, nullptr);
    FullObjectViewController &objectView = *window->objectView();
    FullViewFrame &frame = *objectView.fullView();
    // Counts live characters; compared before and after a press on the window's + to show that
    // exactly one was added.
    const QString characters = QStringLiteral(
        "SELECT count(*) FROM tblCharacter WHERE DeletedFlag = 0");
    const struct {
        const char *name;
        bool inName;            // the name field, else the first text field
        int plus;               // 0 the notes divider's, 1 the window's, 2 the chooser's
    } cases[] = {
        {"text field, notes +", false, 0},
        {"name, notes +", true, 0},
        {"text field, window +", false, 1},
        {"text field, chooser +", false, 2},
        {"name, chooser +", true, 2},
    };
    int typed = 0;
    // The cases share one window and build on each other: once the window's + has been pressed,
    // the following cases work on the newly added character. Each pass therefore reads the shown
    // object and the count again.
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_TRUE(clickTab(frame.tabStrip(), 0));
        QCoreApplication::processEvents();
        // Kept from before the click, because the window's + changes what is shown while the typed
        // text belongs to the earlier character.
        const QString shown = objectView.shownUUID();
        const QString before = value(path, characters);
        QWidget *field = test.inName ? static_cast<QWidget *>(frame.nameField())
                                     : static_cast<QWidget *>(frame.field(0));
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, 5));
        // A different text in each pass, X1 to X5, so a check cannot be met by what an earlier
        // case stored.
        const QString text = QStringLiteral("X%1").arg(++typed);
        QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(field, text);
        QWidget *plus = nullptr;
        if (test.plus == 1) {
            plus = objectView.addButton();
        } else if (test.plus == 2) {
            ASSERT_NE(frame.chooser(), nullptr);
            // The chooser's + adds an entry of the chosen type, so a row is selected before it is
            // pressed.
            frame.chooser()->comboBox()->setSelectedIndex(0);
            plus = frame.chooser()->addButton();
        } else {
            auto *divider = qobject_cast<DividerRowWidget *>(frame.list()->rowWidget(0)->widget());
            ASSERT_NE(divider, nullptr);
            plus = divider->findChild<QPushButton *>(QStringLiteral("cmdAdd"));
        }
        ASSERT_NE(plus, nullptr);
        // The field still has the focus and its text has not been committed. Nothing ends the edit
        // beforehand, so this single click has to do both jobs.
        clickAsTheWriterDoes(plus);
        // Looks for the text within the stored value, as the field may already have held
        // something, and ignores case. The name field is stored in CharacterName, the first text
        // field in Description.
        EXPECT_TRUE(value(path, QStringLiteral("SELECT %1 FROM tblCharacter WHERE "
                                               "CharacterUUID = '%2'")
                                    .arg(test.inName ? QStringLiteral("CharacterName")
                                                     : QStringLiteral("Description"),
                                         shown))
                        .contains(text, Qt::CaseInsensitive));
        if (test.plus == 1) {
            EXPECT_EQ(value(path, characters).toInt(), before.toInt() + 1);
            EXPECT_NE(objectView.shownUUID(), shown);
        } else {
            const std::vector<EditNoteViewController *> editors = noteEditors(window);
            ASSERT_EQ(editors.size(), 1u);
            // Closes the editor so that the next case starts with none open and its count of 1 is
            // its own.
            QTest::mouseClick(editors[0]->findChild<QPushButton *>(QStringLiteral("cmdDone")),
                              Qt::LeftButton);
            QTest::qWait(5);
        }
    }
}

// A fact or a tracking entry added with its tab's + in a thing's, a
// location's, a relationship's or a set-up's window: its editor opens in that
// window, alone and focused; the typing and Done store it, and every window,
// the project window's lists and board among them, shows the file.
TEST_F(WindowEditors, FactAndTrackingEditorsOpenHereAndTheirDoneReachesEveryWindow)
{
    const QString path = fixture.completedProjectFile({1, 1}, QStringLiteral("Annotations"));
    // The objects are written to the file before it is opened, so the session loads them with the
    // rest of the project.
    ASSERT_TRUE(executeOnFile(path, StoryWorldObjects::kOnePerKind));
    Document *document = fixture.open(path);
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    const struct {
        const char *name;
        FullViewKind kind;
        const char *uuid;
        int tab;                // the tab id of the kind's strip
        // Only the start of a query: the object's UUID and the deleted flag are added where it is
        // used.
        const char *stored;     // the typed texts of the object's entries
    } cases[] = {
        {"thing fact", FullViewKind::Thing, "th", 5, "SELECT group_concat(Fact) FROM tblEntityFact"},
        {"location tracking", FullViewKind::SceneLocation, "lo", 6,
         "SELECT group_concat(Description) FROM tblEntityTracking"},
        {"relationship fact", FullViewKind::Relationship, "rel", 4,
         "SELECT group_concat(Fact) FROM tblEntityFact"},
        {"relationship tracking", FullViewKind::Relationship, "rel", 5,
         "SELECT group_concat(Description) FROM tblEntityTracking"},
        {"set-up tracking", FullViewKind::Setup, "su", 4,
         "SELECT group_concat(Description) FROM tblEntityTracking"},
    };
    int typed = 0;
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        // No window is closed between cases, so the two relationship cases use the same kind of
        // window in turn, and the later comparisons cover the windows opened earlier too.
        ASSERT_TRUE(document->sections().fullViews->open(test.kind, QLatin1String(test.uuid)));
        FullViewWindow *window = document->sections().fullViews->window(test.kind);
        ASSERT_NE(window, nullptr);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        FullObjectViewController &objects = *window->objectView();
        AddEntityNoteViewController *chooser = nullptr;
        // A set-up is shown in a pane with its own tab strip and chooser, while the other kinds
        // use the full view's frame. The cast decides where both are taken from.
        if (auto *setup = dynamic_cast<SetupPayoffView *>(objects.pane())) {
            ASSERT_TRUE(clickTab(setup->tabStrip(), test.tab));
            chooser = setup->tabChooser();
        } else {
            ASSERT_TRUE(clickTab(objects.fullView()->tabStrip(), test.tab));
            chooser = objects.fullView()->chooser();
        }
        ASSERT_NE(chooser, nullptr);
        // Index 0 is selected next, so the chooser must offer at least one type.
        ASSERT_FALSE(chooser->chooser().rows().isEmpty());
        chooser->comboBox()->setSelectedIndex(0);
        // The selection handler is called directly after the index is set, so the chooser handles
        // the type as picked before its + is pressed.
        chooser->zylComboBoxSelectedItemAtIndex(chooser->comboBox(), 0);
        QTest::mouseClick(chooser->addButton(), Qt::LeftButton);
        // Asks for the shown editors without naming a window, so one left open elsewhere would
        // raise the count. The next check ties the single editor to this window.
        const std::vector<PopoverEditor *> editors = shownEditors();
        ASSERT_EQ(editors.size(), 1u);
        EXPECT_EQ(editors[0]->window(), window);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        ASSERT_TRUE(editors[0]->isAncestorOf(QApplication::focusWidget()));
        const QString text = QStringLiteral("typed %1").arg(++typed);
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::mouseClick(editors[0]->findChild<QPushButton *>(QStringLiteral("cmdDone")),
                          Qt::LeftButton);
        fixture.settle();
        EXPECT_TRUE(shownEditors().empty());
        // For the first case this becomes "SELECT group_concat(Fact) FROM tblEntityFact WHERE
        // EntityUUID = 'th' AND DeletedFlag = 0". The result joins all live entries of the object,
        // so the numbered text is searched for within it.
        EXPECT_TRUE(value(path, QStringLiteral("%1 WHERE EntityUUID = '%2' AND DeletedFlag = 0")
                                    .arg(QLatin1String(test.stored), QLatin1String(test.uuid)))
                        .contains(text));
        ViewSnapshots::expectEveryWindowShowsTheFile(fixture, path, *document, test.name);
    }
}
