#include "TabStripClicks.h"
#include "DocumentFixture.h"
#include "ShownEditors.h"
#include "ViewSnapshots.h"
#include "ListRowDrags.h"
#include "TypedLineFields.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "controls/DropDecision.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "document/MainWindowController.h"
#include "platform/StringTable.h"
#include "viewmodels/cardlists/CardListModel.h"
#include "views/cardlists/CardListView.h"
#include "views/common/CardRowWidget.h"
#include "views/editors/AddEntityNoteViewController.h"
#include "views/fullviews/BeatFullView.h"
#include "views/fullviews/FieldTextEdit.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/FullViewWindows.h"
#include "views/fullviews/SetupPayoffView.h"
#include "views/notes/EditPopovers.h"
#include "records/beatsheets/BeatSheetSection.h"
#include "records/setups/Setup.h"
#include "records/setups/SetupEntity.h"
#include "records/world/Character.h"
#include "session/ProjectSession.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

constexpr ProjectKind kMovie{1, 1};

// S1 is linked to P1; S2 and P2 are free.
const char *kSetups =
    "INSERT INTO tblSetup (SetupUUID, StoryUUID, Title, Description, PayoffUUID, SortOrder, "
    "DeletedFlag) SELECT 'S' || n, (SELECT StoryUUID FROM tblStory LIMIT 1), "
    "CASE n WHEN 1 THEN 'GUN' ELSE 'LETTER' END, 'planted', CASE n WHEN 1 THEN 'P1' ELSE '' END, "
    "n, 0 FROM (SELECT 1 AS n UNION SELECT 2);"
    "INSERT INTO tblPayoff (PayoffUUID, StoryUUID, Title, Description, SortOrder, DeletedFlag) "
    "SELECT 'P' || n, (SELECT StoryUUID FROM tblStory LIMIT 1), "
    "CASE n WHEN 1 THEN 'SHOT' ELSE 'READ' END, 'answered', n, 0 FROM "
    "(SELECT 1 AS n UNION SELECT 2);"
    // A beat sheet of one beat, whose scene card shares its description.
    "INSERT INTO tblBeatSheetStyle (BeatSheetStyleUUID, StoryUUID, Title, DefaultPageCount, "
    "DeletedFlag) SELECT 'style', StoryUUID, 'MINE', 10, 0 FROM tblStory LIMIT 1;"
    "INSERT INTO tblBeatSheetSection (BeatSheetSectionUUID, BeatSheetStyleUUID, Title, "
    "StartingPageNumber, EndingPageNumber, SortOrder, DeletedFlag) VALUES "
    "('section', 'style', 'OPENING', 1, 10, 1, 0);"
    "INSERT INTO tblBeatSheet (BeatSheetUUID, StoryUUID, BeatSheetStyleUUID, PageCount, Title, "
    "DeletedFlag) SELECT 'sheet', StoryUUID, 'style', 10, 'MINE', 0 FROM tblStory LIMIT 1;"
    "INSERT INTO tblBeat (BeatUUID, BeatSheetUUID, BeatSheetSectionUUID, Description, DeletedFlag) "
    "VALUES ('beat', 'sheet', 'section', 'old', 0);"
    "INSERT INTO tblSceneCard (SceneCardUUID, StoryUUID, BeatUUID, Description, DeletedFlag) "
    "SELECT 'card', StoryUUID, 'beat', 'old', 0 FROM tblStory LIMIT 1;"
    "INSERT INTO tblCharacter (CharacterUUID, StoryUUID, CharacterName, DeletedFlag) "
    "SELECT 'ann', StoryUUID, 'ANN', 0 FROM tblStory LIMIT 1;";

class SetupPayoffWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        file = fixture.projectFile(kMovie, QStringLiteral("SetupPayoffs"),
                                   QString::fromLatin1(kSetups));
        document = fixture.open(file);
        ASSERT_NE(document, nullptr);
        document->windowBecameKey();
        undo = fixture.app().menus().action(MenuItem::mnuEUndo);
        redo = fixture.app().menus().action(MenuItem::mnuERedo);
        fixture.controller().setQuestionPresenter(
            [this](const QString &title, const QString &, QWidget *,
                   SectionHost::Answered answered) {
                questions << title;
                answered(answers.isEmpty() ? 1 : answers.takeFirst());
            });
    }

    FullObjectViewController *open(FullViewKind kind, const QString &uuid)
    {
        if (!document->sections().fullViews->open(kind, uuid))
            return nullptr;
        return document->sections().fullViews->window(kind)->objectView();
    }
    SetupPayoffView *setupPayoffView(FullViewKind kind, const QString &uuid)
    {
        FullObjectViewController *view = open(kind, uuid);
        return view ? dynamic_cast<SetupPayoffView *>(view->pane()) : nullptr;
    }
    QString value(const QString &sql) const { return fileValue(file, sql); }
    QString payoffOf(const char *setup) const
    {
        return value(QStringLiteral("SELECT PayoffUUID FROM tblSetup WHERE SetupUUID = '%1'")
                         .arg(QLatin1String(setup)));
    }
    // Types into a multi-line field and moves the focus on, ending its edit.
    static void type(FieldTextEdit *field, const QString &text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        field->endEditing();
    }

    DocumentFixture fixture;
    QString file;
    Document *document = nullptr;
    QAction *undo = nullptr;
    QAction *redo = nullptr;
    QStringList questions;
    QList<int> answers;
};

} // namespace

// A free pay-off chosen in the list is linked after Yes as one step; Edit >
// Undo takes it back and the view shows the list again; unlinking is a step too.
TEST_F(SetupPayoffWindows, LinkAndUnlinkWithUndo)
{
    SetupPayoffView *view = setupPayoffView(FullViewKind::Setup, QStringLiteral("S2"));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->partnerList()->isVisibleTo(view->view()));
    EXPECT_FALSE(view->subTitle()->isVisibleTo(view->view()));
    CardListModel *partners = view->partnerList()->model();
    ASSERT_EQ(partners->rows().size(), 1u) << "P1 is taken";
    EXPECT_EQ(partners->row(0).uuid, QStringLiteral("P2"));

    view->partnerList()->selectRow(0);          // No
    EXPECT_EQ(questions, QStringList{localizedString("LINKPAYOFF")});
    EXPECT_EQ(payoffOf("S2"), QString());
    answers << 2;
    view->partnerList()->selectRow(0);
    EXPECT_EQ(payoffOf("S2"), QStringLiteral("P2"));
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString("LINKPAYOFF"));
    EXPECT_EQ(view->subTitle()->text(), QStringLiteral("READ"));
    EXPECT_TRUE(view->subTitle()->isVisibleTo(view->view()));
    EXPECT_FALSE(view->partnerList()->isVisibleTo(view->view()));

    undo->trigger();
    EXPECT_EQ(payoffOf("S2"), QString());
    EXPECT_TRUE(view->partnerList()->isVisibleTo(view->view()));
    redo->trigger();
    EXPECT_EQ(view->subTitle()->text(), QStringLiteral("READ"));

    answers << 2;
    QTest::mouseClick(view->unlinkButton(), Qt::LeftButton);
    EXPECT_EQ(payoffOf("S2"), QString());
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString("REMOVEDLINKEDPAYOFF"));
    EXPECT_TRUE(view->partnerList()->isVisibleTo(view->view()));
    undo->trigger();
    EXPECT_EQ(payoffOf("S2"), QStringLiteral("P2"));
    EXPECT_TRUE(view->unlinkButton()->isVisibleTo(view->view()));
}

// A set-up offered in a pay-off's list but linked elsewhere before the Yes
// is not linked a second time.
TEST_F(SetupPayoffWindows, APartnerLinkedMeanwhileIsRefused)
{
    SetupPayoffView *payoffView = setupPayoffView(FullViewKind::Payoff, QStringLiteral("P2"));
    ASSERT_NE(payoffView, nullptr);
    CardListModel *partners = payoffView->partnerList()->model();
    const int row = partners->indexOf(QStringLiteral("Setup"), QStringLiteral("S2"));
    ASSERT_GE(row, 0);
    document->currentStory()->connection()->exec(QStringLiteral(
        "INSERT INTO tblPayoff (PayoffUUID, StoryUUID, Title, SortOrder, DeletedFlag) SELECT 'P9', "
        "StoryUUID, 'OTHER', 9, 0 FROM tblStory LIMIT 1"));
    fixture.controller().setQuestionPresenter(
        [this](const QString &, const QString &, QWidget *, SectionHost::Answered answered) {
            // While the question is up, S2 takes another pay-off in a set-up view.
            SetupPayoffPresenter other(*document->session(), *document->thisStory(),
                                       SetupPayoffPresenter::Use::Setup);
            other.bind(QStringLiteral("S2"));
            EXPECT_EQ(other.link(QStringLiteral("P9")), EditOutcome::Changed);
            answered(2);
        });
    payoffView->partnerList()->selectRow(row);
    EXPECT_EQ(payoffOf("S2"), QStringLiteral("P9"));
    EXPECT_FALSE(payoffView->presenter().isLinked());
    // The other link is the only step.
    undo->trigger();
    EXPECT_EQ(payoffOf("S2"), QString());
    EXPECT_FALSE(undo->isEnabled());
}

// The partner's fields follow undo too, so that a later commit of the own
// fields does not write the undone partner text back.
TEST_F(SetupPayoffWindows, PartnerFieldsFollowUndo)
{
    SetupPayoffView *view = setupPayoffView(FullViewKind::Payoff, QStringLiteral("P1"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->subTitle()->text(), QStringLiteral("GUN"));
    type(view->subDescription(), QStringLiteral("on the wall"));
    EXPECT_EQ(value("SELECT Description FROM tblSetup WHERE SetupUUID = 'S1'"),
              QStringLiteral("on the wall"));
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString("CHANGEDPAYOFF"));

    undo->trigger();
    EXPECT_EQ(view->subDescription()->toPlainText(), QStringLiteral("planted"));
    type(view->mainDescription(), QStringLiteral("in the last act"));
    EXPECT_EQ(value("SELECT Description FROM tblPayoff WHERE PayoffUUID = 'P1'"),
              QStringLiteral("in the last act"));
    EXPECT_EQ(value("SELECT Description FROM tblSetup WHERE SetupUUID = 'S1'"),
              QStringLiteral("planted"));

    // A title typed in lower case shows and is stored upper-cased.
    view->subTitle()->setFocus();
    view->subTitle()->selectAll();
    QTest::keyClicks(view->subTitle(), QStringLiteral("rifle"));
    EXPECT_EQ(view->subTitle()->text(), QStringLiteral("RIFLE"));
    QTest::keyClick(view->subTitle(), Qt::Key_Return);
    EXPECT_EQ(value("SELECT Title FROM tblSetup WHERE SetupUUID = 'S1'"), QStringLiteral("RIFLE"));
}

// A title stored with Return, the view's own or its partner's, comes back as
// the row the view follows: the writer's cursor and typing stay as they were.
TEST_F(SetupPayoffWindows, ATitleStoredWithReturnKeepsTheCursorWhereTheWriterLeftIt)
{
    SetupPayoffView *view = setupPayoffView(FullViewKind::Payoff, QStringLiteral("P1"));
    ASSERT_NE(view, nullptr);
    FullViewWindow *window = document->sections().fullViews->window(FullViewKind::Payoff);
    typeHomeAndReturn(view->mainTitle(), QStringLiteral("bang"));
    EXPECT_EQ(value("SELECT Title FROM tblPayoff WHERE PayoffUUID = 'P1'"), QStringLiteral("BANG"));
    EXPECT_TRUE(keptAsTyped(view->mainTitle()));
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" - BANG")));
    typeHomeAndReturn(view->subTitle(), QStringLiteral("rifle"));
    EXPECT_EQ(value("SELECT Title FROM tblSetup WHERE SetupUUID = 'S1'"), QStringLiteral("RIFLE"));
    EXPECT_TRUE(keptAsTyped(view->subTitle()));
}

// Leaving a set-up whose title was cleared is refused and the title put back.
TEST_F(SetupPayoffWindows, ABlankTitleKeepsTheWindowOpen)
{
    SetupPayoffView *view = setupPayoffView(FullViewKind::Setup, QStringLiteral("S1"));
    ASSERT_NE(view, nullptr);
    FullViewWindow *window = document->sections().fullViews->window(FullViewKind::Setup);
    view->mainTitle()->setFocus();
    view->mainTitle()->clear();
    QTest::keyClick(view->mainTitle(), Qt::Key_Return);
    EXPECT_EQ(value("SELECT Title FROM tblSetup WHERE SetupUUID = 'S1'"), QStringLiteral("GUN"));
    EXPECT_FALSE(window->closeWhenAllowed());
    EXPECT_FALSE(document->okToClose());
    EXPECT_TRUE(fixture.messages.last().endsWith(localizedString("BLANKSETUP")));
    EXPECT_EQ(view->mainTitle()->text(), QStringLiteral("GUN"));
    EXPECT_TRUE(window->closeWhenAllowed());
}

// With the beat and scene card sync on, a beat's description reaches its
// scene card in the same step: one Edit > Undo restores both.
TEST_F(SetupPayoffWindows, BeatSyncIsUndoneInOneStep)
{
    const QString beat = QStringLiteral("beat");
    FullObjectViewController *objectView = open(FullViewKind::Beat, beat);
    ASSERT_NE(objectView, nullptr);
    auto *view = dynamic_cast<BeatFullView *>(objectView->pane());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->beatField()->toPlainText(), QStringLiteral("old"));
    EXPECT_EQ(view->titleLabel()->text(), QStringLiteral("OPENING (1-10)"));

    type(view->beatField(), QStringLiteral("new"));
    EXPECT_EQ(value(QStringLiteral("SELECT Description FROM tblBeat WHERE BeatUUID = '%1'").arg(beat)),
              QStringLiteral("new"));
    EXPECT_EQ(value("SELECT Description FROM tblSceneCard WHERE SceneCardUUID = 'card'"),
              QStringLiteral("new"));
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString("BEATCHANGED"));

    undo->trigger();
    EXPECT_EQ(value(QStringLiteral("SELECT Description FROM tblBeat WHERE BeatUUID = '%1'").arg(beat)),
              QStringLiteral("old"));
    EXPECT_EQ(value("SELECT Description FROM tblSceneCard WHERE SceneCardUUID = 'card'"),
              QStringLiteral("old"));
    EXPECT_EQ(view->beatField()->toPlainText(), QStringLiteral("old"));
    EXPECT_FALSE(undo->isEnabled());
}

// Changed reminders are one step, then the question whether to copy them to
// the master file; a section the master file lacks is told, not copied.
TEST_F(SetupPayoffWindows, RemindersAskAboutTheMasterFile)
{
    FullObjectViewController *objectView = open(FullViewKind::Beat, QStringLiteral("beat"));
    ASSERT_NE(objectView, nullptr);
    auto *view = dynamic_cast<BeatFullView *>(objectView->pane());
    ASSERT_NE(view, nullptr);
    const bool hasLogline =
        value("SELECT COUNT(*) FROM tblLogline WHERE CurrentLoglineFlag = 1 AND DeletedFlag = 0")
        != QLatin1String("0");
    EXPECT_EQ(view->loglineField()->isEnabled(), hasLogline);

    answers << 2;
    type(view->remindersField(), QStringLiteral("open on a face"));
    EXPECT_EQ(value("SELECT UserDescription FROM tblBeatSheetSection WHERE "
                    "BeatSheetSectionUUID = 'section'"),
              QStringLiteral("open on a face"));
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString("BEATREMINDERSUPDATE"));
    EXPECT_EQ(questions, QStringList{localizedString("UPDATEMASTERPREFERENCES")});
    ASSERT_FALSE(fixture.messages.isEmpty());
    EXPECT_TRUE(fixture.messages.last().endsWith(localizedString("NOMASTERBEATSHEETSECTION")));
    undo->trigger();
    EXPECT_EQ(view->remindersField()->toPlainText(), QString());
}

// Text dropped on a pay-off's view becomes a note of the pay-off, one step.
TEST_F(SetupPayoffWindows, DroppedTextBecomesANote)
{
    SetupPayoffView *view = setupPayoffView(FullViewKind::Payoff, QStringLiteral("P2"));
    ASSERT_NE(view, nullptr);
    clickTab(view->tabStrip(), 3);
    EXPECT_EQ(view->customViewRequestsIfDroppedStringIsValid(nullptr, QStringLiteral("Character:c1"),
                                                             true),
              std::optional<int>(DropDecision::None));
    view->customViewReceivedDroppedTextString(nullptr, QStringLiteral("read aloud"), {});
    EXPECT_EQ(view->tabStrip()->currentSectionSelected(), 0);
    EXPECT_EQ(value("SELECT EntityType FROM tblEntityNote WHERE Note = 'read aloud' AND "
                    "EntityUUID = 'P2' AND DeletedFlag = 0"),
              QStringLiteral("6"));
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString("ADDENTITYNOTE"));
}

// Files and images dropped on a set-up's view become its attachments, each one
// step, on the attachments tab; the view takes drops from the desktop at all.
TEST_F(SetupPayoffWindows, DroppedFilesAndImagesBecomeAttachments)
{
    SetupPayoffView *view = setupPayoffView(FullViewKind::Setup, QStringLiteral("S1"));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->view()->acceptDrops());
    EXPECT_EQ(view->customViewRequestsIfDroppedFileIsValid(nullptr, QStringLiteral("x"), true),
              std::optional<int>(DropDecision::Copy));
    EXPECT_EQ(view->customViewRequestsIfTIFFIsValidWithDraggingEntered(nullptr, true),
              std::optional<int>(DropDecision::Link));
    const QString path = fixture.path(QStringLiteral("plan.txt"));
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("the plan");
    out.close();
    const auto attached = [this] {
        return value("SELECT group_concat(SortOrder || ':' || PrimaryImageFlag, '|') FROM "
                     "(SELECT * FROM tblEntityAttachment WHERE EntityUUID = 'S1' AND "
                     "EntityType = 5 AND DeletedFlag = 0 ORDER BY SortOrder)");
    };
    view->customViewReceivedDroppedFile(nullptr, path, {});
    EXPECT_EQ(view->tabStrip()->currentSectionSelected(), 1);
    EXPECT_EQ(attached(), QStringLiteral("1:0"));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    view->customViewReceivedDroppedTIFF(nullptr, image, {});
    EXPECT_EQ(attached(), QStringLiteral("1:0|2:0"));
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString("ADDATTACHMENT"));
    undo->trigger();
    undo->trigger();
    EXPECT_EQ(attached(), QString());
}

// A new link to an object is one step at the end of the linked objects;
// undoing it while the list is shown takes its row away.
TEST_F(SetupPayoffWindows, AddingALinkedObjectAndUndoingIt)
{
    SetupPayoffView *view = setupPayoffView(FullViewKind::Setup, QStringLiteral("S1"));
    ASSERT_NE(view, nullptr);
    CardListModel *linked = view->linkedList()->model();
    EXPECT_EQ(linked->rows().size(), 0u);
    view->addLink(1);
    ASSERT_EQ(linked->rows().size(), 1u);
    EXPECT_EQ(value("SELECT EntityType || '/' || SortOrder FROM tblSetupEntity WHERE "
                    "SetupUUID = 'S1' AND DeletedFlag = 0"),
              QStringLiteral("1/1"));
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString("LINKSETUPENTITY"));
    undo->trigger();
    EXPECT_EQ(linked->rows().size(), 0u);
}

// A read-only file takes no edit: the fields are disabled.
TEST_F(SetupPayoffWindows, ReadOnlyFilesDisableTheFields)
{
    document->currentStory()->setFileIsReadOnly(true);
    SetupPayoffView *view = setupPayoffView(FullViewKind::Setup, QStringLiteral("S1"));
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->mainTitle()->isEnabled());
    EXPECT_FALSE(view->subDescription()->isEnabled());
    EXPECT_FALSE(view->unlinkButton()->isEnabled());
    FullObjectViewController *beatView = open(FullViewKind::Beat, QStringLiteral("beat"));
    ASSERT_NE(beatView, nullptr);
    auto *beat = dynamic_cast<BeatFullView *>(beatView->pane());
    ASSERT_NE(beat, nullptr);
    EXPECT_FALSE(beat->beatField()->isEnabled());
    EXPECT_FALSE(beat->remindersField()->isEnabled());
    EXPECT_FALSE(beat->loglineField()->isEnabled());
    document->currentStory()->setFileIsReadOnly(false);
}

// The chooser above the linked objects offers the four kinds: a kind of which
// nothing is left says so and stores nothing; a character left is linked as
// one step and its link's editor opens.
TEST_F(SetupPayoffWindows, TheLinkChooserLinksAKindThatHasObjectsLeft)
{
    ASSERT_EQ(value("SELECT count(*) FROM tblThing WHERE DeletedFlag = 0"), QStringLiteral("0"));
    SetupPayoffView *view = setupPayoffView(FullViewKind::Setup, QStringLiteral("S1"));
    ASSERT_NE(view, nullptr);
    AddEntityNoteViewController *chooser = view->linkChooser();
    ASSERT_NE(chooser, nullptr);
    ASSERT_EQ(chooser->chooser().rows().size(), 4);
    const QString links =
        QStringLiteral("SELECT count(*) FROM tblSetupEntity WHERE SetupUUID = 'S1' AND "
                       "DeletedFlag = 0");

    // Things: there are none in the project.
    chooser->zylComboBoxSelectedItemAtIndex(chooser->comboBox(), 2);
    chooser->addItem();
    EXPECT_NE(chooser->alert(), nullptr);
    EXPECT_EQ(value(links), QStringLiteral("0"));

    chooser->zylComboBoxSelectedItemAtIndex(chooser->comboBox(), 0);   // characters
    ASSERT_FALSE(chooser->addButton()->isHidden());
    chooser->addItem();
    EXPECT_EQ(value(links), QStringLiteral("1"));
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString("LINKSETUPENTITY"));
    EXPECT_NE(view->popovers().editor(), nullptr);
}

// While a new link's editor waits for the writer to choose its object, the
// tab's notes chooser and the link chooser add nothing: the waiting editor
// comes forward and the last step is still the link's.
TEST_F(SetupPayoffWindows, AddsWaitWhileTheLinkEditorAsksFirst)
{
    SetupPayoffView *view = setupPayoffView(FullViewKind::Setup, QStringLiteral("S1"));
    ASSERT_NE(view, nullptr);
    AddEntityNoteViewController *links = view->linkChooser();
    ASSERT_NE(links, nullptr);
    links->zylComboBoxSelectedItemAtIndex(links->comboBox(), 0);      // characters
    QTest::mouseClick(links->addButton(), Qt::LeftButton);
    PopoverEditor *waiting = view->popovers().editor();
    ASSERT_NE(waiting, nullptr);
    const QString step = undo->text();
    ASSERT_EQ(step, QStringLiteral("Undo ") + localizedString("LINKSETUPENTITY"));
    const QString counts = QStringLiteral(
        "SELECT (SELECT count(*) FROM tblEntityNote WHERE DeletedFlag = 0) || '|' || "
        "(SELECT count(*) FROM tblSetupEntity WHERE DeletedFlag = 0)");
    const QString before = value(counts);
    clickTab(view->tabStrip(), 0);
    AddEntityNoteViewController *notes = view->tabChooser();
    ASSERT_NE(notes, nullptr);
    notes->zylComboBoxSelectedItemAtIndex(notes->comboBox(), 0);
    for (AddEntityNoteViewController *chooser : {notes, links}) {
        QTest::mouseClick(chooser->addButton(), Qt::LeftButton);
        fixture.settle();
        EXPECT_EQ(value(counts), before) << chooser->chooser().mode();
        EXPECT_EQ(undo->text(), step) << chooser->chooser().mode();
        const std::vector<PopoverEditor *> shown = shownEditors();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0], waiting);
    }
}

// The beat window's notes: the chooser's + and a double click on the new
// note's row each open the note's editor over the beat window, in front of
// the project window, with the typing in the note.
TEST_F(SetupPayoffWindows, TheBeatWindowsNoteEditorsOpenOverIt)
{
    FullObjectViewController *beatView = open(FullViewKind::Beat, QStringLiteral("beat"));
    ASSERT_NE(beatView, nullptr);
    auto *beat = dynamic_cast<BeatFullView *>(beatView->pane());
    ASSERT_NE(beat, nullptr);
    QWidget *window = beat->view()->window();
    ASSERT_NE(window, document->mainWindowController());
    document->mainWindowController()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(document->mainWindowController()));
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const auto expectEditorHere = [&](const char *how) -> PopoverEditor * {
        QTest::qWait(20);
        const std::vector<PopoverEditor *> editors = shownEditors();
        EXPECT_EQ(editors.size(), 1u) << how;
        if (editors.size() != 1)
            return nullptr;
        EXPECT_EQ(editors[0]->window(), window) << how;
        EXPECT_EQ(QApplication::activeWindow(), window) << how;
        EXPECT_TRUE(editors[0]->isAncestorOf(QApplication::focusWidget())) << how;
        return editors[0];
    };
    AddEntityNoteViewController *notes = beat->noteChooser();
    ASSERT_NE(notes, nullptr);
    notes->zylComboBoxSelectedItemAtIndex(notes->comboBox(), 0);
    QTest::mouseClick(notes->addButton(), Qt::LeftButton);
    PopoverEditor *editor = expectEditorHere("the chooser's +");
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("a beat note"));
    QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("cmdDone")), Qt::LeftButton);
    fixture.settle();
    ASSERT_TRUE(shownEditors().empty());
    const QString note = value("SELECT EntityNoteUUID FROM tblEntityNote WHERE EntityUUID = "
                               "'beat' AND Note = 'a beat note' AND DeletedFlag = 0");
    ASSERT_FALSE(note.isEmpty());

    CardListView &list = *beat->notesList();
    const int row = list.model()->indexOf(QStringLiteral("EntityNote"), note);
    ASSERT_GE(row, 0);
    QWidget *card = list.rowWidget(row)->widget();
    QTest::mouseDClick(card, Qt::LeftButton, {}, QPoint(10, card->height() - 6));
    editor = expectEditorHere("a double click");
    ASSERT_NE(editor, nullptr);
    QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("cmdDone")), Qt::LeftButton);
    fixture.settle();
}

// The notes, facts and tracking tabs show a chooser of their types (the
// other tabs none): a note of the chosen type is one step and opens its
// editor. The beat view's notes have the same chooser.
TEST_F(SetupPayoffWindows, TabChoosersAddNotesAsSteps)
{
    // Adds a note of the chooser's first type: one note of the object, one step.
    const auto addFirstNote = [this](AddEntityNoteViewController *chooser, const QString &uuid,
                                     int entityType) {
        chooser->zylComboBoxSelectedItemAtIndex(chooser->comboBox(), 0);
        chooser->addItem();
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblEntityNote WHERE EntityUUID = "
                                       "'%1' AND EntityType = %2 AND DeletedFlag = 0")
                            .arg(uuid)
                            .arg(entityType)),
                  QStringLiteral("1"));
        EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString("ADDENTITYNOTE"));
    };
    SetupPayoffView *view = setupPayoffView(FullViewKind::Setup, QStringLiteral("S2"));
    ASSERT_NE(view, nullptr);
    clickTab(view->tabStrip(), 1);
    EXPECT_EQ(view->tabChooser(), nullptr);
    clickTab(view->tabStrip(), 3);
    ASSERT_NE(view->tabChooser(), nullptr);
    EXPECT_EQ(view->tabChooser()->chooser().mode(), 19);
    clickTab(view->tabStrip(), 0);
    AddEntityNoteViewController *chooser = view->tabChooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->chooser().mode(), 9);
    ASSERT_FALSE(chooser->chooser().rows().isEmpty());
    EXPECT_GE(view->tabList()->geometry().top(), chooser->view()->geometry().bottom());
    addFirstNote(chooser, QStringLiteral("S2"), 5);
    EXPECT_NE(view->popovers().editor(), nullptr);

    FullObjectViewController *beatView = open(FullViewKind::Beat, QStringLiteral("beat"));
    ASSERT_NE(beatView, nullptr);
    auto *beat = dynamic_cast<BeatFullView *>(beatView->pane());
    ASSERT_NE(beat, nullptr);
    AddEntityNoteViewController *notes = beat->noteChooser();
    ASSERT_NE(notes, nullptr);
    ASSERT_FALSE(notes->chooser().rows().isEmpty());
    addFirstNote(notes, QStringLiteral("beat"), 8);
    EXPECT_NE(beat->popovers().editor(), nullptr);
}

// A set-up's or pay-off's linked object dragged within the list of links
// moves there in one step "Reorder", the links numbered in their new order;
// Undo and Redo show the old and the new order.
TEST_F(SetupPayoffWindows, LinksDraggedWithinTheListAreReordered)
{
    const struct {
        FullViewKind kind;
        const char *owner;
        const char *table;
        const char *key;
        const char *ownerKey;
        const char *recordClass;
    } lists[] = {
        {FullViewKind::Setup, "S2", "tblSetupEntity", "SetupEntityUUID", "SetupUUID", "SetupEntity"},
        {FullViewKind::Payoff, "P2", "tblPayoffEntity", "PayoffEntityUUID", "PayoffUUID",
         "PayoffEntity"},
    };
    for (const auto &list : lists) {
        SCOPED_TRACE(list.recordClass);
        const QString table = QLatin1String(list.table), key = QLatin1String(list.key);
        const QString owner = QLatin1String(list.owner), ownerKey = QLatin1String(list.ownerKey);
        ASSERT_TRUE(executeOnFile(file, qPrintable(QStringLiteral(
            "INSERT INTO %1 (%2, %3, EntityType, EntityUUID, SortOrder, DeletedFlag) VALUES "
            "('a', '%4', 1, 'ann', 1, 0), ('b', '%4', 1, '', 2, 0), ('c', '%4', 1, '', 3, 0);")
            .arg(table, key, ownerKey, owner))));
        const QString order = QStringLiteral(
            "SELECT group_concat(k, ',') FROM (SELECT %1 || ':' || SortOrder AS k FROM %2 WHERE "
            "%3 = '%4' AND DeletedFlag = 0 ORDER BY SortOrder)").arg(key, table, ownerKey, owner);
        SetupPayoffView *view = setupPayoffView(list.kind, owner);
        ASSERT_NE(view, nullptr);
        CardListView &links = *view->linkedList();
        const auto shown = [&links] {
            QStringList keys;
            for (const CardListRow &row : links.model()->rows())
                keys << row.uuid;
            return keys.join(u',');
        };
        ASSERT_EQ(shown(), QStringLiteral("a,b,c"));
        const QString before = value(order);

        ASSERT_TRUE(dragRowWithinList(links, 0, 3));        // the first to the end
        EXPECT_EQ(value(order), QStringLiteral("b:1,c:2,a:3"));
        EXPECT_EQ(shown(), QStringLiteral("b,c,a"));
        EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString(QStringLiteral("Reorder")));
        undo->trigger();
        QApplication::processEvents();
        EXPECT_EQ(value(order), before);
        EXPECT_EQ(shown(), QStringLiteral("a,b,c"));
        redo->trigger();
        QApplication::processEvents();
        EXPECT_EQ(shown(), QStringLiteral("b,c,a"));
    }
}

// In a set-up's and a pay-off's window, a double click on a linked object's
// row and on a note's row, and each card's ✎, open the row's editor in that
// window, alone and focused; its Done stores what was typed and the row
// shows it.
TEST_F(SetupPayoffWindows, EveryRowAndEditButtonOpensItsEditorInTheWindow)
{
    ASSERT_TRUE(executeOnFile(file,
        "INSERT INTO tblSetupEntity (SetupEntityUUID, SetupUUID, EntityType, EntityUUID, "
        "Description, SortOrder, DeletedFlag) VALUES ('se', 'S2', 1, 'ann', '', 1, 0);"
        "INSERT INTO tblPayoffEntity (PayoffEntityUUID, PayoffUUID, EntityType, EntityUUID, "
        "Description, SortOrder, DeletedFlag) VALUES ('pe', 'P2', 1, 'ann', '', 1, 0);"
        "INSERT INTO tblEntityNote (EntityNoteUUID, EntityType, EntityUUID, EntityNoteTypeUUID, "
        "Note, SortOrder, DeletedFlag) SELECT 'sn', 5, 'S2', EntityNoteTypeUUID, 'old', 1, 0 "
        "FROM tblEntityNoteType WHERE EntityType = 5 AND DeletedFlag = 0 ORDER BY SortOrder "
        "LIMIT 1;"));
    const struct {
        const char *name;
        FullViewKind kind;
        const char *owner;
        const char *uuid;
        bool onTab;             // the row is on the notes tab, not among the links
        bool byButton;          // the card's ✎ rather than a double click
        const char *stored;     // where the typing lands
    } cases[] = {
        {"set-up link, double click", FullViewKind::Setup, "S2", "se", false, false,
         "SELECT Description FROM tblSetupEntity WHERE SetupEntityUUID = 'se'"},
        {"set-up link, edit button", FullViewKind::Setup, "S2", "se", false, true,
         "SELECT Description FROM tblSetupEntity WHERE SetupEntityUUID = 'se'"},
        {"pay-off link, double click", FullViewKind::Payoff, "P2", "pe", false, false,
         "SELECT Description FROM tblPayoffEntity WHERE PayoffEntityUUID = 'pe'"},
        {"set-up note, double click", FullViewKind::Setup, "S2", "sn", true, false,
         "SELECT Note FROM tblEntityNote WHERE EntityNoteUUID = 'sn'"},
        {"set-up note, edit button", FullViewKind::Setup, "S2", "sn", true, true,
         "SELECT Note FROM tblEntityNote WHERE EntityNoteUUID = 'sn'"},
    };
    int typed = 0;
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        // The project window lists the set-ups or the pay-offs.
        ASSERT_TRUE(clickTab(document->sections().beatSection->tabStrip(),
                             test.kind == FullViewKind::Setup ? 5 : 6));
        SetupPayoffView *view = setupPayoffView(test.kind, QLatin1String(test.owner));
        ASSERT_NE(view, nullptr);
        QWidget *window = view->view()->window();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        if (test.onTab) {
            clickTab(view->tabStrip(), 0);
        }
        CardListView &list = test.onTab ? *view->tabList() : *view->linkedList();
        const int row = list.model()->indexOf(test.onTab ? QStringLiteral("EntityNote")
                                                         : test.kind == FullViewKind::Setup
                                                             ? QStringLiteral("SetupEntity")
                                                             : QStringLiteral("PayoffEntity"),
                                              QLatin1String(test.uuid));
        ASSERT_GE(row, 0);
        QWidget *card = list.rowWidget(row)->widget();
        if (test.byButton) {
            auto *edit = card->findChild<QAbstractButton *>(QStringLiteral("cmdEdit"));
            ASSERT_NE(edit, nullptr);
            ASSERT_TRUE(edit->isVisibleTo(window));
            QTest::mouseClick(edit, Qt::LeftButton);
        } else {
            QTest::mouseDClick(card, Qt::LeftButton, {}, QPoint(10, card->height() - 6));
        }
        const std::vector<PopoverEditor *> editors = shownEditors();
        ASSERT_EQ(editors.size(), 1u);
        EXPECT_EQ(editors[0]->window(), window);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        ASSERT_TRUE(editors[0]->isAncestorOf(QApplication::focusWidget()));
        const QString text = QStringLiteral(" typed %1").arg(++typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::mouseClick(editors[0]->findChild<QPushButton *>(QStringLiteral("cmdDone")),
                          Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(shownEditors().empty());
        EXPECT_TRUE(value(QLatin1String(test.stored)).endsWith(text));
        ViewSnapshots::expectEveryWindowShowsTheFile(fixture, file, *document, test.name);
    }
}

// The writer types into a field of a set-up's window and at once clicks a
// chooser's +: that one click ends the field's edit (stored) and still adds
// what it was aimed at, in its editor.
TEST_F(SetupPayoffWindows, AClickThatEndsATypedEditStillDoesWhatItWasAimedAt)
{
    SetupPayoffView *view = setupPayoffView(FullViewKind::Setup, QStringLiteral("S2"));
    ASSERT_NE(view, nullptr);
    QWidget *window = view->view()->window();
    const struct {
        const char *name;
        bool inTitle;           // the title, else the description
        bool linkChooser;       // the linked objects' chooser, else the notes tab's
        const char *added;
    } cases[] = {
        {"description, link +", false, true,
         "SELECT count(*) FROM tblSetupEntity WHERE SetupUUID = 'S2' AND DeletedFlag = 0"},
        {"title, link +", true, true,
         "SELECT count(*) FROM tblSetupEntity WHERE SetupUUID = 'S2' AND DeletedFlag = 0"},
        {"description, notes +", false, false,
         "SELECT count(*) FROM tblEntityNote WHERE EntityUUID = 'S2' AND DeletedFlag = 0"},
        {"title, notes +", true, false,
         "SELECT count(*) FROM tblEntityNote WHERE EntityUUID = 'S2' AND DeletedFlag = 0"},
    };
    int typed = 0;
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        clickTab(view->tabStrip(), 0);
        const int before = value(QLatin1String(test.added)).toInt();
        QWidget *field = test.inTitle ? static_cast<QWidget *>(view->mainTitle())
                                      : static_cast<QWidget *>(view->mainDescription());
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, 5));
        const QString text = QStringLiteral("Z%1").arg(++typed);
        QTest::keyClicks(field, text);
        AddEntityNoteViewController *chooser = test.linkChooser ? view->linkChooser()
                                                                : view->tabChooser();
        ASSERT_NE(chooser, nullptr);
        chooser->zylComboBoxSelectedItemAtIndex(chooser->comboBox(), 0);
        clickAsTheWriterDoes(chooser->addButton());
        EXPECT_TRUE(value(QStringLiteral("SELECT %1 FROM tblSetup WHERE SetupUUID = 'S2'")
                              .arg(test.inTitle ? QStringLiteral("Title")
                                                : QStringLiteral("Description")))
                        .contains(text, Qt::CaseInsensitive));
        EXPECT_GE(value(QLatin1String(test.added)).toInt(), before + 1);
        const std::vector<PopoverEditor *> editors = shownEditors();
        ASSERT_EQ(editors.size(), 1u);
        EXPECT_EQ(editors[0]->window(), window);
        // A new link is left with Cancel: its Done asks for its object first.
        QTest::mouseClick(editors[0]->findChild<QPushButton *>(
                              test.linkChooser ? QStringLiteral("cmdEscape")
                                               : QStringLiteral("cmdDone")),
                          Qt::LeftButton);
        QTest::qWait(5);
        EXPECT_TRUE(shownEditors().empty());
    }
}

// A partner's batch reaches the open views: the beat's section reminders
// written there show in the beat's view, and a link of S2 to P2 made there
// shows P2 as S2's partner in place of the list of free pay-offs.
TEST_F(SetupPayoffWindows, RemindersAndLinksFollowAPartnersBatch)
{
    FullObjectViewController *objectView = open(FullViewKind::Beat, QStringLiteral("beat"));
    ASSERT_NE(objectView, nullptr);
    auto *beat = dynamic_cast<BeatFullView *>(objectView->pane());
    ASSERT_NE(beat, nullptr);
    ASSERT_TRUE(applyPartnersBatch(*document->session(), file,
                                   "UPDATE tblBeatSheetSection SET UserDescription = 'a face' "
                                   "WHERE BeatSheetSectionUUID = 'section'",
                                   BeatSheetSection::kTableNumber, QStringLiteral("section"),
                                   RecordChange::Updated, {BeatSheetSection::UserDescriptionColumn}));
    EXPECT_EQ(beat->remindersField()->toPlainText(), QStringLiteral("a face"));

    SetupPayoffView *view = setupPayoffView(FullViewKind::Setup, QStringLiteral("S2"));
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->partnerList()->isVisibleTo(view->view()));
    ASSERT_TRUE(applyPartnersBatch(*document->session(), file,
                                   "UPDATE tblSetup SET PayoffUUID = 'P2' WHERE SetupUUID = 'S2'",
                                   Setup::kTableNumber, QStringLiteral("S2"), RecordChange::Updated,
                                   {Setup::PayoffUUIDColumn}));
    EXPECT_TRUE(view->presenter().isLinked());
    EXPECT_FALSE(view->partnerList()->isVisibleTo(view->view()));
    ASSERT_TRUE(view->subTitle()->isVisibleTo(view->view()));
    EXPECT_EQ(view->subTitle()->text(), QStringLiteral("READ"));
}

// A linked object's card among the set-up's links shows the object's name
// as it is renamed, here by a partner's batch.
TEST_F(SetupPayoffWindows, ALinkedObjectsCardShowsItsRename)
{
    ASSERT_TRUE(executeOnFile(file,
        "INSERT INTO tblSetupEntity (SetupEntityUUID, SetupUUID, EntityType, EntityUUID, "
        "Description, SortOrder, DeletedFlag) VALUES ('se', 'S2', 1, 'ann', '', 1, 0);"));
    SetupPayoffView *view = setupPayoffView(FullViewKind::Setup, QStringLiteral("S2"));
    ASSERT_NE(view, nullptr);
    const auto cardTexts = [view] {
        CardRowWidget *row = view->linkedList()->rowWidget(0);
        return row && row->widget() ? ViewSnapshots::shownTexts(row->widget()).join(u'|') : QString();
    };
    ASSERT_TRUE(cardTexts().contains(QStringLiteral("ANN"))) << cardTexts().toStdString();
    ASSERT_TRUE(applyPartnersBatch(*document->session(), file,
                                   "UPDATE tblCharacter SET CharacterName = 'BETH' WHERE CharacterUUID = 'ann'",
                                   Character::kTableNumber, QStringLiteral("ann"), RecordChange::Updated,
                                   {Character::CharacterNameColumn}));
    EXPECT_TRUE(cardTexts().contains(QStringLiteral("BETH"))) << cardTexts().toStdString();
}

// The link chooser's "+" follows the links and the objects written anywhere:
// the only character linked by a partner's batch leaves none to offer, and
// the character deleted after its link was taken back offers none either, as
// the window opened afresh shows them.
TEST_F(SetupPayoffWindows, TheLinkChoosersAddFollowsAPartnersLinksAndObjects)
{
    SetupPayoffView *view = setupPayoffView(FullViewKind::Setup, QStringLiteral("S2"));
    ASSERT_NE(view, nullptr);
    QWidget *add = view->linkChooser()->addButton();
    ASSERT_TRUE(add->isVisibleTo(view->view())) << "ANN is left to link";

    ASSERT_TRUE(applyPartnersBatch(*document->session(), file,
                                   "INSERT INTO tblSetupEntity (SetupEntityUUID, SetupUUID, EntityType, "
                                   "EntityUUID, Description, SortOrder, DeletedFlag) VALUES "
                                   "('se', 'S2', 1, 'ann', '', 1, 0)",
                                   SetupEntity::kTableNumber, QStringLiteral("se"),
                                   RecordChange::Inserted));
    EXPECT_EQ(view->linkedList()->model()->rows().size(), 1u);
    EXPECT_FALSE(add->isVisibleTo(view->view())) << "ANN is linked";
    ViewSnapshots::expectEveryWindowShowsTheFile(fixture, file, *document, "ANN linked");

    ASSERT_TRUE(applyPartnersBatch(*document->session(), file,
                                   "UPDATE tblSetupEntity SET DeletedFlag = 1 WHERE SetupEntityUUID = 'se'",
                                   SetupEntity::kTableNumber, QStringLiteral("se"),
                                   RecordChange::Deleted));
    EXPECT_TRUE(add->isVisibleTo(view->view())) << "ANN is free again";
    ASSERT_TRUE(applyPartnersBatch(*document->session(), file,
                                   "UPDATE tblCharacter SET DeletedFlag = 1 WHERE CharacterUUID = 'ann'",
                                   Character::kTableNumber, QStringLiteral("ann"),
                                   RecordChange::Deleted));
    EXPECT_FALSE(add->isVisibleTo(view->view())) << "no character is left";
    ViewSnapshots::expectEveryWindowShowsTheFile(fixture, file, *document, "ANN deleted");
}
