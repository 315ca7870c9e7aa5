#include "TabStripClicks.h"
#include "DocumentFixture.h"
#include "TableDump.h"
#include "ShownEditors.h"
#include "ViewSnapshots.h"
#include "TestSupport.h"
#include "WindowDrops.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "app/preferences/PreferenceListWindow.h"
#include "app/preferences/Preferences.h"
#include "controls/DatePickerDialog.h"
#include "controls/ThemeAppliers.h"
#include "platform/NotificationCenter.h"
#include "views/cardlists/CardListView.h"
#include "controls/DragPayload.h"
#include "controls/CustomImageView.h"
#include "controls/AlertViewController.h"
#include "document/Document.h"
#include "document/VisitedObjectStack.h"
#include "document/DocumentController.h"
#include "platform/ImageHelpers.h"
#include "platform/StringTable.h"
#include "core/Story.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/scenes/SceneCard.h"
#include "records/picklists/CharacterType.h"
#include "records/picklists/EntityNoteType.h"
#include "records/world/Character.h"
#include "records/world/SceneLocation.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "viewmodels/script/ScriptElements.h"
#include "views/beats/BeatSection.h"
#include "views/beats/BeatSheetSelectorViewController.h"
#include "views/beats/TitleLoglineViewController.h"
#include "views/beats/TitlePaneSection.h"
#include "views/boards/BoardsSection.h"
#include "controls/CustomTextField.h"
#include "views/boards/BoardViewController.h"
#include "views/cards/SceneCardViewController.h"
#include "views/boards/ScriptCommands.h"
#include "viewmodels/fullviews/WindowFrameText.h"
#include "views/common/NextPrevViewController.h"
#include "views/editors/AddEntityNoteViewController.h"
#include "views/fullviews/FieldTextEdit.h"
#include "views/fullviews/FullViewSliderItem.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/FullViewWindows.h"
#include "viewmodels/fullviews/SceneViewLayout.h"
#include "views/fullviews/SceneFullView.h"
#include "views/fullviews/SceneFullViewWindow.h"
#include "views/notes/EditPopovers.h"
#include "views/notes/GeneralNotesSection.h"
#include "views/script/ScriptTextEdit.h"
#include "controls/ZYLComboBox.h"
#include "viewmodels/cardlists/CardListModel.h"
#include "views/common/CardRowWidget.h"

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QTabBar>
#include <QUrl>
#include <QDateTimeEdit>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QSet>
#include <QSplitter>
#include <QPushButton>
#include <QLineEdit>
#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace ScriptElements;

namespace {

constexpr ProjectKind kMovie{1, 1};

class SceneFullViewWindow_ : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fixture.controller().setFileOpener([this](const QString &path) {
            opened << path;
            return true;
        });
        file = fixture.completedProjectFile(kMovie, u"Scenes"_s);
        document = fixture.open(file);
        ASSERT_NE(document, nullptr);
        document->windowBecameKey();
        ASSERT_NE(document->boards(), nullptr);
        Board *board = document->boards()->currentBoard();
        ASSERT_NE(board, nullptr);
        ASSERT_FALSE(board->boardEntities.empty());
        entity = board->boardEntities[0]->uuid();
        card = board->boardEntities[0]->entityUUID();
    }

    SceneFullView *openScene()
    {
        if (!document->sections().fullViews->open(FullViewKind::SceneCard, entity))
            return nullptr;
        SceneFullViewWindow *window = document->sections().fullViews->sceneWindow();
        return window ? window->sceneView() : nullptr;
    }
    // The card's stored paragraphs in order, "code:text" joined by "|".
    QString storedScript() const
    {
        return fileValue(file, u"SELECT group_concat(p, '|') FROM (SELECT ParagraphStyle || ':' "
                               "|| ParagraphText AS p FROM tblScriptVersionParagraph WHERE "
                               "DeletedFlag = 0 AND ScriptVersionUUID IN (SELECT "
                               "ScriptVersionUUID FROM tblScriptVersion WHERE SceneCardUUID = '"_s
                                   + card + u"' AND ActiveFlag = 1 AND DeletedFlag = 0) ORDER BY "
                                            "SortOrder)"_s);
    }
    QString cardValue(const QString &column) const
    {
        return fileValue(file, u"SELECT "_s + column + u" FROM tblSceneCard WHERE SceneCardUUID = '"_s
                                   + card + u"'"_s);
    }
    QString heading() const
    {
        return fileValue(file, u"SELECT SceneHeading FROM tblSceneCard WHERE SceneCardUUID = '"_s
                                   + card + u"'"_s);
    }

    // Drags the mime data over the widget and drops it, as the desktop does.
    static void drop(QWidget *target, QMimeData *mime)
    {
        const QPoint point(5, 5);
        QDragEnterEvent enter(point, Qt::CopyAction | Qt::LinkAction, mime, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDragMoveEvent move(point, Qt::CopyAction | Qt::LinkAction, mime, Qt::LeftButton,
                            Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QDropEvent dropped(QPointF(point), Qt::CopyAction | Qt::LinkAction, mime, Qt::LeftButton,
                           Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
        delete mime;
    }
    // Writes a small picture of the colour into the fixture's folder and
    // drops the file on the target.
    void dropPicture(QWidget *target, Qt::GlobalColor colour, const QString &name)
    {
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(colour);
        const QString path = fixture.path(name);
        ASSERT_TRUE(picture.save(path));
        auto *files = new QMimeData;
        files->setUrls({QUrl::fromLocalFile(path)});
        drop(target, files);
    }
    QString count(const QString &table, const QString &where) const
    {
        return fileValue(file, u"SELECT count(*) FROM "_s + table + u" WHERE DeletedFlag = 0 AND "_s
                                   + where + u" = '"_s + card + u"'"_s);
    }

    DocumentFixture fixture;
    QString file;
    Document *document = nullptr;
    QString entity;
    QString card;
    QStringList opened;
};

} // namespace

// Keys typed into the script choose the elements; the export writes what was
// typed while the window is open, and closing the window stores the rest.
TEST_F(SceneFullViewWindow_, TypedScriptIsStoredAndExported)
{
    SceneFullView *view = openScene();
    ASSERT_NE(view, nullptr);
    ScriptTextEdit *editor = view->scriptEditor();
    ASSERT_EQ(editor->toPlainText(), QString());
    editor->setFocus();
    QTest::keyClicks(editor, u"int. house"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClick(editor, Qt::Key_Tab);
    QTest::keyClicks(editor, u"bob"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, u"Hello there."_s);
    EXPECT_EQ(editor->toPlainText(), u"INT. HOUSE\nBOB\nHello there."_s);
    EXPECT_EQ(view->script().model().codes(), (std::vector<int>{kSceneHeading, kCharacter, kDialogue}));
    EXPECT_EQ(view->elementCombo()->currentIndex(), 3);
    EXPECT_TRUE(view->saveButton()->isVisibleTo(view->view()));
    EXPECT_EQ(storedScript(), QString());               // typing alone writes nothing

    const QString out = fixture.path(u"out.txt"_s);
    document->sections().boardsSection->scriptCommands().exportToTextFile(out);
    QFile exported(out);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QByteArray bytes = exported.readAll();
    EXPECT_TRUE(bytes.contains("INT. HOUSE")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("Hello there."));
    EXPECT_EQ(storedScript(), u"1:INT. HOUSE|3:BOB|31:Hello there."_s);

    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, u"He leaves."_s);
    document->sections().fullViews->sceneWindow()->close();
    EXPECT_EQ(storedScript(), u"1:INT. HOUSE|3:BOB|31:Hello there.|2:He leaves."_s);
}

// "(" on an empty dialogue line starts a parenthetical; Return after it goes on in dialogue.
TEST_F(SceneFullViewWindow_, ReturnAfterAParentheticalGoesOnInDialogue)
{
    SceneFullView *view = openScene();
    ASSERT_NE(view, nullptr);
    ScriptTextEdit *editor = view->scriptEditor();
    editor->setFocus();
    QTest::keyClicks(editor, u"int. house"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClick(editor, Qt::Key_Tab);
    QTest::keyClicks(editor, u"bob"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, u"(quietly)"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, u"Go."_s);
    EXPECT_EQ(view->script().model().codes(),
              (std::vector<int>{kSceneHeading, kCharacter, kParenthetical, kDialogue}));
    EXPECT_EQ(view->elementCombo()->currentText(), u"Dialogue"_s);
}

// Edit > Undo with typing pending stores it as a step and undoes that step:
// the editor shows the script as it was, and Redo brings the typing back.
TEST_F(SceneFullViewWindow_, UndoWithTypingPendingStoresItFirst)
{
    SceneFullView *view = openScene();
    ASSERT_NE(view, nullptr);
    ScriptTextEdit *editor = view->scriptEditor();
    editor->setFocus();
    QTest::keyClicks(editor, u"ext. road"_s);
    fixture.app().menus().perform(MenuItem::mnuEUndo);
    EXPECT_EQ(storedScript(), QString());
    EXPECT_EQ(editor->toPlainText(), QString());
    EXPECT_FALSE(view->script().hasPendingChanges());
    fixture.app().menus().perform(MenuItem::mnuERedo);
    EXPECT_EQ(storedScript(), u"1:EXT. ROAD"_s);
    EXPECT_EQ(editor->toPlainText(), u"EXT. ROAD\n"_s);
}

// A committed heading is one step; after Edit > Undo the field shows the old
// heading, and leaving the field later stores nothing again.
TEST_F(SceneFullViewWindow_, UndoneHeadingIsNotWrittenBack)
{
    SceneFullView *view = openScene();
    ASSERT_NE(view, nullptr);
    const QString old = heading();
    QLineEdit *field = view->headingField();
    EXPECT_EQ(field->text(), old.toUpper());              // shown as it would be typed
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, u"int. attic"_s);
    EXPECT_EQ(field->text(), u"INT. ATTIC"_s);           // upper-cased as typed
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(heading(), u"INT. ATTIC"_s);
    EXPECT_TRUE(document->sections().fullViews->sceneWindow()->windowTitle().endsWith(u" - Scenes - INT. ATTIC"_s));

    fixture.app().menus().perform(MenuItem::mnuEUndo);
    EXPECT_EQ(heading(), old);
    EXPECT_EQ(field->text(), old.toUpper());
    view->scriptEditor()->setFocus();
    field->setFocus();
    view->scriptEditor()->setFocus();
    view->storePendingEdits();
    EXPECT_EQ(heading(), old);
    EXPECT_TRUE(document->session()->canRedo());        // no new step was filed
}

// A location added elsewhere is offered by the combo; the card keeps its own.
TEST_F(SceneFullViewWindow_, TheLocationComboFollowsLocationsAddedElsewhere)
{
    SceneFullView *view = openScene();
    ASSERT_NE(view, nullptr);
    const int index = view->locationCombo()->currentIndex();
    {
        UndoableEdit edit(*document->session(), u"ADDLOCATION"_s);
        SceneLocation location;
        location.setTitle(u"ZOO"_s);
        location.setStoryUUID(document->session()->project().uuid());
        ASSERT_TRUE(location.insertIntoDatabase(document->session()->project(), true, edit.context()));
        ASSERT_TRUE(edit.commit());
    }
    EXPECT_GE(view->locationCombo()->findText(u"ZOO"_s), 0);
    EXPECT_EQ(view->locationCombo()->currentIndex() < 0, index < 0);
}

// With the focus in the location combo and nothing typed, a partner's
// rename of the card's location shows at once, and Tab leaves the combo
// without asking to add the old name: nothing is written.
TEST_F(SceneFullViewWindow_, APartnersLocationShowsInTheFocusedComboAndIsNotAskedAbout)
{
    ASSERT_TRUE(applyPartnersBatch(
        *document->session(), file,
        "INSERT INTO tblSceneLocation (SceneLocationUUID, StoryUUID, Title, DeletedFlag) SELECT "
        "'partner-place', StoryUUID, 'DOCK', 0 FROM tblStory LIMIT 1",
        SceneLocation::kTableNumber, u"partner-place"_s, RecordChange::Inserted));
    const QByteArray chosen = (u"UPDATE tblSceneCard SET SceneLocationUUID = 'partner-place' "
                               "WHERE SceneCardUUID = '"_s + card + u"'"_s).toUtf8();
    ASSERT_TRUE(applyPartnersBatch(*document->session(), file, chosen.constData(),
                                   SceneCard::kTableNumber, card, RecordChange::Updated));
    SceneFullView *view = openScene();
    ASSERT_NE(view, nullptr);
    SceneFullViewWindow *window = document->sections().fullViews->sceneWindow();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QLineEdit *field = view->locationCombo()->lineEdit();
    ASSERT_EQ(field->text(), u"DOCK"_s);
    QTest::mouseClick(field, Qt::LeftButton);
    ASSERT_TRUE(field->hasFocus());

    ASSERT_TRUE(applyPartnersBatch(
        *document->session(), file,
        "UPDATE tblSceneLocation SET Title = 'HARBOUR' WHERE SceneLocationUUID = 'partner-place'",
        SceneLocation::kTableNumber, u"partner-place"_s, RecordChange::Updated));
    EXPECT_EQ(field->text(), u"HARBOUR"_s);
    const QString received = tableDump(file);
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_FALSE(field->hasFocus());
    EXPECT_EQ(view->dateAlert(), nullptr);
    EXPECT_EQ(tableDump(file), received);
    EXPECT_EQ(field->text(), u"HARBOUR"_s);
}

// A new location's name left with Return or Tab is asked about beside the
// combo: Yes adds it (one step) and chooses it, No puts the card's own back.
TEST_F(SceneFullViewWindow_, ANewLocationNameIsAskedAboutAtReturnAndTab)
{
    SceneFullView *view = openScene();
    ASSERT_NE(view, nullptr);
    SceneFullViewWindow *window = document->sections().fullViews->sceneWindow();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const struct {
        const char *name;
        Qt::Key key;
        int button;
        bool added;
    } cases[] = {{"docks", Qt::Key_Return, 2, false}, {"pier", Qt::Key_Tab, 1, true},
                 {"harbour", Qt::Key_Return, 1, true}};
    for (const auto &c : cases) {
        const QString before = cardValue(u"SceneLocationUUID"_s);
        QLineEdit *field = view->locationCombo()->lineEdit();
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QLatin1String(c.name));
        QTest::keyClick(field, c.key);
        AlertViewController *question = view->dateAlert();
        ASSERT_NE(question, nullptr) << c.name;
        EXPECT_EQ(question->alertName(), u"addLocation"_s);
        EXPECT_EQ(question->info(), QString::fromLatin1(c.name).toUpper());
        ASSERT_TRUE(clickAlertButton(question, c.button));
        const QString title = QString::fromLatin1(c.name).toUpper();
        EXPECT_EQ(fileValue(file, u"SELECT count(*) FROM tblSceneLocation WHERE Title = '"_s + title
                                      + u"' AND DeletedFlag = 0"_s),
                  c.added ? u"1"_s : u"0"_s)
            << c.name;
        if (c.added) {
            EXPECT_EQ(view->locationCombo()->currentText(), title);
            EXPECT_EQ(fileValue(file, u"SELECT Title FROM tblSceneLocation WHERE "
                                      "SceneLocationUUID = '"_s
                                          + cardValue(u"SceneLocationUUID"_s) + u"'"_s),
                      title);
        } else {
            EXPECT_EQ(cardValue(u"SceneLocationUUID"_s), before);
        }
    }
}

// The picker buttons open the date picker on the card; Save stores the date
// as one step and the field shows it, a start after the end shows the alert
// and is stored all the same, Clear empties it and Cancel changes nothing.
TEST_F(SceneFullViewWindow_, DatePickersStoreTheirAnswersAsSteps)
{
    using Date = SceneFullViewPresenter::DateField;
    SceneFullView *view = openScene();
    ASSERT_NE(view, nullptr);
    const QString startBefore = cardValue(u"StartDateTime"_s);
    const auto answer = [view](Date which, const QDateTime &date, const char *button) {
        view->datePickerButton(which)->click();
        DatePickerDialog *picker = view->datePicker();
        ASSERT_NE(picker, nullptr);
        EXPECT_TRUE(picker->isVisible());
        if (date.isValid())
            picker->datePicker()->setDateTime(date);
        picker->findChild<QPushButton *>(QLatin1String(button))->click();
        EXPECT_EQ(view->datePicker(), nullptr);
    };
    QUndoStack &stack = document->session()->undoStack().stack();
    const int steps = stack.count();
    answer(Date::End, QDateTime(QDate(2024, 5, 3), QTime(18, 0)), "cmdSave");
    EXPECT_EQ(view->presenter().card()->endDateTime(), u"05/03/2024 18:00:00"_s);
    EXPECT_EQ(view->view()->findChild<QLabel *>(u"txtEndDateTime"_s)->text(),
              view->presenter().dateText(Date::End));
    EXPECT_EQ(view->dateAlert(), nullptr);
    answer(Date::Start, QDateTime(QDate(2024, 6, 1), QTime(9, 0)), "cmdSave");
    EXPECT_EQ(view->presenter().card()->startDateTime(), u"06/01/2024 09:00:00"_s);
    ASSERT_NE(view->dateAlert(), nullptr);
    EXPECT_EQ(view->dateAlert()->message(), localizedString(u"STARTDATEBEFOREENDDATE"_s));
    view->dateAlert()->alertPanelButtonClicked(1);
    EXPECT_EQ(view->dateAlert(), nullptr);
    EXPECT_EQ(stack.count(), steps + 2);
    EXPECT_EQ(stack.undoText(), localizedString(u"SCENECHANGE"_s));

    answer(Date::Start, QDateTime(), "cmdCancel");
    EXPECT_EQ(stack.count(), steps + 2);
    answer(Date::Start, QDateTime(), "cmdClear");
    EXPECT_EQ(view->presenter().card()->startDateTime(), QString());
    EXPECT_EQ(stack.count(), steps + 3);

    fixture.app().menus().perform(MenuItem::mnuEUndo);
    fixture.app().menus().perform(MenuItem::mnuEUndo);
    EXPECT_EQ(cardValue(u"StartDateTime"_s), startBefore);
    EXPECT_EQ(view->view()->findChild<QLabel *>(u"txtStartDateTime"_s)->text(),
              view->presenter().dateText(Date::Start));
}

// A press on a slider card goes onto the visited-object stack; the back
// button steps down it again, to an earlier scene in this window and to an
// object of another kind in that kind's window.
TEST_F(SceneFullViewWindow_, SliderPressesGoOntoTheBackButtonsStack)
{
    const QString beat =
        fileValue(file, u"SELECT BeatUUID FROM tblBeat WHERE DeletedFlag = 0 LIMIT 1"_s);
    ASSERT_FALSE(beat.isEmpty());
    VisitedObjectStack::addEntity(*document->currentStory(), *document->thisStory(), 1, beat);
    SceneFullView *view = openScene();
    ASSERT_NE(view, nullptr);
    SceneFullViewWindow *window = document->sections().fullViews->sceneWindow();
    const auto &items = window->sliderItems();
    ASSERT_GE(items.size(), 2u);
    const QString first = items[0]->uuid();
    const QString second = items[1]->uuid();
    const auto newest = [&] {
        const std::vector<VisitedItem> stack = static_cast<WindowState &>(*document).visitedItems();
        return stack.empty() ? QString()
                             : QString::number(stack.back().objectType) + u'|'
                                   + stack.back().objectUUID;
    };

    window->showEntity(first);
    QTest::mouseClick(items[1], Qt::LeftButton);
    QTest::mouseClick(items[0], Qt::LeftButton);
    EXPECT_EQ(view->boundUUID(), first);
    EXPECT_EQ(newest(), u"8|"_s + first);
    const std::size_t depth = static_cast<WindowState &>(*document).visitedItems().size();
    QTest::mouseClick(items[0], Qt::LeftButton);            // the scene shown: no entry
    EXPECT_EQ(static_cast<WindowState &>(*document).visitedItems().size(), depth);
    EXPECT_TRUE(window->backButton()->isVisibleTo(window));

    QTest::mouseClick(window->backButton(), Qt::LeftButton);
    EXPECT_EQ(view->boundUUID(), second);
    EXPECT_EQ(newest(), u"8|"_s + second);
    EXPECT_TRUE(window->backButton()->isVisibleTo(window));

    // The beat below the scenes opens in the beats' window.
    QTest::mouseClick(window->backButton(), Qt::LeftButton);
    EXPECT_EQ(newest(), u"1|"_s + beat);
    EXPECT_NE(document->sections().fullViews->window(FullViewKind::Beat), nullptr);
    EXPECT_FALSE(window->backButton()->isVisibleTo(window));
    EXPECT_EQ(view->boundUUID(), second);
}

// A double click on an attachment or a scene link asks for its editor over
// the project window; a character linked from the bar is one step and opens
// the new link's editor.
TEST_F(SceneFullViewWindow_, ListRowsAndAddedLinksOpenTheirEditors)
{
    std::vector<EditRequest> opened;
    QPointer<PopoverEditor> editor;
    document->sections().notesSection->popovers().setFactory(
        [&](QWidget *parent, const EditRequest &request) {
            opened.push_back(request);
            editor = new PopoverEditor(parent);
            return editor.data();
        });
    const auto closeEditor = [&] {
        if (editor)
            emit editor->doneEditing(false, false);
    };
    RecordList<CharacterType> types;
    ASSERT_TRUE(records<CharacterType>(*document->currentStory()).retainAll(types));
    ASSERT_FALSE(types.records().empty());
    auto zed = std::make_shared<Character>();
    zed->setCharacterName(u"ZED"_s);
    zed->setCharacterTypeUUID(types.records().front()->uuid());
    ChangeContext none;
    ASSERT_TRUE(zed->insertIntoDatabase(*document->currentStory(), true, none));
    SceneFullView *view = openScene();
    ASSERT_NE(view, nullptr);

    dropPicture(view->view(), Qt::green, u"green.png"_s);
    const QString attachment = fileValue(file, u"SELECT EntityAttachmentUUID FROM "
                                               "tblEntityAttachment WHERE DeletedFlag = 0 AND "
                                               "EntityUUID = '"_s + card + u"'"_s);
    ASSERT_FALSE(attachment.isEmpty());
    CardListView *list = view->view()->findChild<CardListView *>();
    ASSERT_NE(list, nullptr);
    int row = list->model()->indexOf(u"EntityAttachment"_s, attachment);
    ASSERT_GE(row, 0);
    QTest::mouseDClick(list->rowWidget(row)->widget(), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].kind, EditRequest::Kind::Attachment);
    EXPECT_EQ(opened[0].uuid, attachment);
    closeEditor();

    clickTab(view->tabStrip(), 2);                           // characters
    AddEntityNoteViewController *bar = view->chooser();
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(bar->view()->isHidden());
    ASSERT_EQ(bar->chooser().mode(), 21);
    ASSERT_GT(bar->chooser().rows().size(), 0);
    bar->comboBox()->setSelectedIndex(0);
    const QString character = bar->chooser().uuidAt(0);
    QUndoStack &stack = document->session()->undoStack().stack();
    const int steps = stack.count();
    QTest::mouseClick(bar->addButton(), Qt::LeftButton);
    const QString link = fileValue(file, u"SELECT SceneCardCharacterUUID FROM "
                                         "tblSceneCardCharacter WHERE DeletedFlag = 0 AND "
                                         "SceneCardUUID = '"_s + card + u"' AND CharacterUUID = '"_s
                                             + character + u"'"_s);
    ASSERT_FALSE(link.isEmpty());
    EXPECT_EQ(stack.count(), steps + 1);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].kind, EditRequest::Kind::SceneCharacter);
    EXPECT_EQ(opened[1].uuid, link);
    EXPECT_TRUE(opened[1].isNew);
    closeEditor();

    fixture.settle();
    row = list->model()->indexOf(u"SceneCardCharacter"_s, link);
    ASSERT_GE(row, 0);
    ASSERT_TRUE(list->rowWidget(row)->widget()->isVisible());
    // Near the card's corner, away from its text.
    QTest::mouseDClick(list->rowWidget(row)->widget(), Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[2].kind, EditRequest::Kind::SceneCharacter);
    EXPECT_EQ(opened[2].uuid, link);
    EXPECT_FALSE(opened[2].isNew);
    closeEditor();
}

// Text dropped from another program on the view becomes a note on the notes
// tab; an image file dropped on the picture becomes the primary image; each
// is one step that Edit > Undo takes back.
TEST_F(SceneFullViewWindow_, DropsOnTheViewAndPictureAreSteps)
{
    SceneFullView *view = openScene();
    ASSERT_NE(view, nullptr);
    const QImage kindPicture = view->picture()->image();
    const QString notesBefore = count(u"tblEntityNote"_s, u"EntityUUID"_s);
    QUndoStack &stack = document->session()->undoStack().stack();
    const int steps = stack.count();

    auto *text = new QMimeData;
    text->setText(u"A note from elsewhere"_s);
    drop(view->view(), text);
    EXPECT_EQ(view->tabStrip()->currentSectionSelected(), 0);
    EXPECT_EQ(count(u"tblEntityNote"_s, u"EntityUUID"_s).toInt(), notesBefore.toInt() + 1);
    EXPECT_EQ(stack.count(), steps + 1);

    dropPicture(view->picture(), Qt::red, u"red.png"_s);
    EXPECT_EQ(view->tabStrip()->currentSectionSelected(), 1);                 // attachments
    EXPECT_EQ(count(u"tblEntityAttachment"_s, u"EntityUUID"_s), u"1"_s);
    EXPECT_EQ(stack.count(), steps + 2);
    EXPECT_NE(view->picture()->image(), kindPicture);
    EXPECT_EQ(view->picture()->image().pixelColor(4, 4), QColor(Qt::red));

    // Our own object strings are refused on the view.
    drop(view->view(), DragPayload::mimeDataForStrings({u"Character:"_s + card}));
    EXPECT_EQ(stack.count(), steps + 2);

    fixture.app().menus().perform(MenuItem::mnuEUndo);
    EXPECT_EQ(count(u"tblEntityAttachment"_s, u"EntityUUID"_s), u"0"_s);
    EXPECT_EQ(view->picture()->image(), kindPicture);
}

// A scene without a picture, opened by a double click on its board card,
// shows the application's scene picture in its picture spot, as the window
// draws it.
TEST_F(SceneFullViewWindow_, ASceneWithoutAPictureShowsTheScenePicture)
{
    BoardViewController *canvas = document->sections().boardsSection->canvas();
    ASSERT_NE(canvas, nullptr);
    SceneCardViewController *card = nullptr;
    for (CardViewController *each : canvas->cardsOf(entity))
        card = card ? card : qobject_cast<SceneCardViewController *>(each);
    ASSERT_NE(card, nullptr);
    QTest::mouseDClick(card->titleBar(), Qt::LeftButton, {}, QPoint(20, 5));
    fixture.settle();
    SceneFullViewWindow *window = document->sections().fullViews->sceneWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_EQ(window->sceneView()->boundUUID(), entity);
    const QImage stock = ImageHelpers::applicationImage(u"tbScene"_s);
    ASSERT_FALSE(stock.isNull());
    CustomImageView *spot = window->sceneView()->picture();
    EXPECT_EQ(spot->image(), stock);
    // The spot's pixels in the window are not all of one colour.
    const QImage shown = window->grab(QRect(spot->mapTo(window, QPoint()), spot->size())).toImage();
    bool drawn = false;
    for (int y = 0; y < shown.height() && !drawn; ++y) {
        for (int x = 0; x < shown.width() && !drawn; ++x)
            drawn = shown.pixel(x, y) != shown.pixel(0, 0);
    }
    EXPECT_TRUE(drawn);
    ViewSnapshots::expectEveryWindowShowsTheFile(fixture, file, *document, "the scene opened");
}

// A new primary image is announced for the scene: the scene view and the
// scene's card on the board both show it, and both follow its undo and redo.
TEST_F(SceneFullViewWindow_, APrimaryImageShowsOnTheBoardsCardAndFollowsUndo)
{
    SceneFullView *view = openScene();
    ASSERT_NE(view, nullptr);
    SceneCardViewController *boardCard = nullptr;
    for (CardViewController *placed : document->sections().boardsSection->canvas()->controls()) {
        auto *scene = qobject_cast<SceneCardViewController *>(placed);
        if (scene && placed->boardEntity() && placed->boardEntity()->uuid() == entity)
            boardCard = scene;
    }
    ASSERT_NE(boardCard, nullptr);
    const auto cardShowsPicture = [&] {
        return boardCard->picture() && !boardCard->picture()->isHidden();
    };
    ASSERT_FALSE(cardShowsPicture());
    const QImage kindPicture = view->picture()->image();

    dropPicture(view->picture(), Qt::blue, u"blue.png"_s);
    EXPECT_TRUE(cardShowsPicture());
    EXPECT_EQ(view->picture()->image().pixelColor(4, 4), QColor(Qt::blue));

    fixture.app().menus().perform(MenuItem::mnuEUndo);
    EXPECT_FALSE(cardShowsPicture());
    EXPECT_EQ(view->picture()->image(), kindPicture);
    fixture.app().menus().perform(MenuItem::mnuERedo);
    EXPECT_TRUE(cardShowsPicture());
    EXPECT_EQ(view->picture()->image().pixelColor(4, 4), QColor(Qt::blue));
}

namespace {

// Records the theme calls of the scene view.
class SceneThemeCalls final : public ThemeAppliers::Applier
{
public:
    QStringList calls;
    void customView(QWidget *view, int kind) override { note("view", view, kind); }
    void background(QWidget *, int) override {}
    void controlContainer(QWidget *view, int kind) override { note("container", view, kind); }
    void border(QWidget *view, int kind) override { note("border", view, kind); }
    void actColors(QWidget *) override {}
    void colorsForCustomView(QWidget *, const QString &, const QString &) override {}
    void noteControl(QWidget *, const QString &, const QString &) override {}
    bool showToolTips() override { return false; }

private:
    void note(const char *what, QWidget *view, int kind)
    {
        if (view && kind == 9)
            calls << QLatin1String(what) + u' ' + view->objectName();
    }
};

} // namespace

// A theme change colours the view, its panes, its list column and the
// location combo as scene cards, and the script's pane stays grey; a zoom
// change scales the texts and columns and makes the stored tab's list again.
TEST_F(SceneFullViewWindow_, TheViewFollowsTheThemeAndTheZoom)
{
    SceneThemeCalls applier;
    ThemeAppliers::setApplier(&applier);
    SceneFullView *view = openScene();
    ASSERT_NE(view, nullptr);
    applier.calls.clear();
    NotificationCenter::shared().post(Notice::ThemeChanged, QString());
    for (const QString &call : {u"view fullSceneView"_s, u"view pane0"_s, u"view pane1"_s,
                                u"border vLists"_s, u"container vLists"_s, u"view cmbLocation"_s})
        EXPECT_TRUE(applier.calls.contains(call)) << call.toStdString();
    QWidget *lower = view->splitter()->widget(1);
    EXPECT_EQ(lower->palette().color(QPalette::Window), QColor(85, 85, 85));
    ThemeAppliers::setApplier(nullptr);

    clickTab(view->tabStrip(), 2);                           // characters
    const QPointer<CardListView> before = view->view()->findChild<CardListView *>();
    ASSERT_FALSE(before.isNull());
    const qreal size = view->headingField()->font().pointSizeF();
    Story &story = *document->thisStory();
    const float zoom = story.zoomPercentage();
    story.setZoomPercentage(1.5f);
    document->sections().fullViews->zoomPercentageChanged();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_DOUBLE_EQ(view->headingField()->font().pointSizeF(), size / zoom * 1.5);
    EXPECT_DOUBLE_EQ(view->scriptEditor()->scale(), 1.2 * 1.5);
    EXPECT_NEAR(view->listColumn()->width(), 456, 1.0);
    EXPECT_NEAR(view->scriptEditor()->width(), 1101.6, 1.0);
    EXPECT_TRUE(before.isNull());                                   // the old list went
    const CardListView *list = view->view()->findChild<CardListView *>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->model()->displayType(), 21);
    story.setZoomPercentage(zoom);
    document->sections().fullViews->zoomPercentageChanged();
}

// The slider lists the scenes on the board in reading order with the shown
// one marked; a card's press and the next and previous controls show other
// scenes. Closing stores the window's frame, and the window opens there again.
TEST_F(SceneFullViewWindow_, SliderOfTheBoardsScenesAndStoredFrame)
{
    SceneFullView *view = openScene();
    ASSERT_NE(view, nullptr);
    SceneFullViewWindow *window = document->sections().fullViews->sceneWindow();
    Board *board = document->boards()->currentBoard();
    QStringList onBoard;
    for (const auto &placed : board->boardEntities) {
        if (placed->entityType() == 7 && placed->onBoardFlag() == 1)
            onBoard << placed->uuid();
    }
    ASSERT_GE(onBoard.size(), 2);
    const auto &items = window->sliderItems();
    ASSERT_EQ(int(items.size()), onBoard.size());
    QStringList slider;
    for (const FullViewSliderItem *item : items)
        slider << item->uuid();
    EXPECT_EQ(QSet<QString>(slider.begin(), slider.end()),
              QSet<QString>(onBoard.begin(), onBoard.end()));
    EXPECT_TRUE(items.back()->isLastControl());
    EXPECT_EQ(window->findChild<QLabel *>(u"lblTitle"_s)->text(),
              localizedString(u"SCENESFROM"_s) + u' ' + board->title());

    window->showEntity(slider[0]);
    EXPECT_FALSE(window->stepControl(false)->enabled());
    EXPECT_TRUE(window->stepControl(true)->enabled());
    emit window->stepControl(true)->wantsToSelectObjectFor(NextPrevViewController::Next);
    EXPECT_EQ(view->boundUUID(), slider[1]);
    QTest::mouseClick(items[0], Qt::LeftButton);
    EXPECT_EQ(view->boundUUID(), slider[0]);

    window->move(100, 120);
    window->resize(600, 400);
    const QString stored = window->frameText();
    ASSERT_TRUE(WindowFrameText::parse(stored));
    window->close();
    fixture.settle();
    EXPECT_EQ(fileValue(file, u"SELECT SettingValue FROM tblSetting WHERE SettingKey = "
                              "'QMKDetailViewScenesWindow'"_s),
              stored);
    ASSERT_NE(openScene(), nullptr);
    EXPECT_EQ(document->sections().fullViews->sceneWindow()->size(), QSize(600, 400));
}

namespace {

// Clicks the alert's button of the caption key; false when it has none.
bool answerAlert(AlertViewController *alert, const char *captionKey)
{
    return clickAlertButton(alert, localizedString(QString::fromLatin1(captionKey)));
}

bool onBoard(Document &document, const QString &boardEntityUUID)
{
    Board *board = document.boards() ? document.boards()->currentBoard() : nullptr;
    if (!board)
        return false;
    return std::any_of(board->boardEntities.begin(), board->boardEntities.end(),
                       [&](const auto &placed) { return placed->uuid() == boardEntityUUID; });
}

} // namespace

// The window's + asks whether the new scene goes before or after the one
// shown: Cancel adds nothing, After adds one that the window then shows and
// the board places. The trash asks before deleting the scene shown; Yes
// deletes it (one step), the window shows the scene that followed it and
// the board lets the card go; Undo brings it back. Close closes the window.
TEST_F(SceneFullViewWindow_, TheAddTrashAndCloseButtonsOfTheWindow)
{
    ASSERT_NE(openScene(), nullptr);
    SceneFullViewWindow *window = document->sections().fullViews->sceneWindow();
    window->resize(1200, 800);
    ASSERT_TRUE(window->addButton()->isVisibleTo(window));
    EXPECT_EQ(window->trash()->text(), localizedString(u"FULLVIEWTRASH"_s));
    const auto liveScenes = [this] {
        return fileValue(file, u"SELECT count(*) FROM tblSceneCard WHERE DeletedFlag = 0"_s);
    };
    const QString before = liveScenes();
    const std::size_t sliderBefore = window->sliderItems().size();

    QTest::mouseClick(window->addButton(), Qt::LeftButton);
    ASSERT_NE(window->alert(), nullptr);
    EXPECT_EQ(window->alert()->title(), localizedString(u"ADDSCENE"_s));
    ASSERT_TRUE(answerAlert(window->alert(), "CANCEL"));
    EXPECT_EQ(liveScenes(), before);

    QTest::mouseClick(window->addButton(), Qt::LeftButton);
    ASSERT_TRUE(answerAlert(window->alert(), "AFTER"));
    fixture.settle();
    EXPECT_EQ(liveScenes().toInt(), before.toInt() + 1);
    const QString added = window->sceneView()->boundUUID();
    EXPECT_NE(added, entity);
    EXPECT_TRUE(onBoard(*document, added));
    EXPECT_EQ(window->sliderItems().size(), sliderBefore + 1);

    // The new scene goes: the window shows the one after it, if any, else the last.
    const auto &items = window->sliderItems();
    qsizetype at = -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i]->uuid() == added)
            at = qsizetype(i);
    }
    ASSERT_GE(at, 0);
    const QString next = std::size_t(at + 1) < items.size() ? items[std::size_t(at + 1)]->uuid()
                                                            : items[std::size_t(at - 1)]->uuid();
    QTest::mouseClick(window->trash(), Qt::LeftButton);
    ASSERT_NE(window->alert(), nullptr);
    EXPECT_EQ(window->alert()->message(),
              localizedString(u"AREYOUSUREYOUWANTTODELETE"_s) + u' '
                  + localizedString(u"THISSCENE"_s) + u'?');
    ASSERT_TRUE(answerAlert(window->alert(), "NO"));
    EXPECT_EQ(liveScenes().toInt(), before.toInt() + 1);
    QTest::mouseClick(window->trash(), Qt::LeftButton);
    ASSERT_TRUE(answerAlert(window->alert(), "YES"));
    fixture.settle();
    EXPECT_EQ(liveScenes(), before);
    EXPECT_EQ(window->sceneView()->boundUUID(), next);
    EXPECT_EQ(window->sliderItems().size(), sliderBefore);
    EXPECT_FALSE(onBoard(*document, added));
    QAction *undo = fixture.app().menus().action(MenuItem::mnuEUndo);
    EXPECT_EQ(undo->text(), u"Undo "_s + localizedString(u"DELETEOBJECT"_s));
    undo->trigger();
    fixture.settle();
    EXPECT_EQ(liveScenes().toInt(), before.toInt() + 1);
    EXPECT_EQ(window->sliderItems().size(), sliderBefore + 1);

    QPointer<SceneFullViewWindow> shown = window;
    QTest::mouseClick(window->closeButton(), Qt::LeftButton);
    fixture.settle();
    EXPECT_EQ(document->sections().fullViews->sceneWindow(), nullptr);
    EXPECT_TRUE(shown.isNull() || !shown->isVisible());
}

// A single click on a colour label opens the project's scene colour codes
// (after the double-click interval, so that a double click still empties it).
TEST_F(SceneFullViewWindow_, AColourLabelClickedOpensTheSceneColourCodes)
{
    SceneFullView *view = openScene();
    ASSERT_NE(view, nullptr);
    document->sections().fullViews->sceneWindow()->resize(1200, 800);
    QTest::mouseClick(view->colorLabel(1), Qt::LeftButton);
    PreferenceListWindow *codes = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        codes = fixture.controller().preferences().listWindow();
        return codes && codes->isVisible();
    }));
    EXPECT_EQ(codes->findChild<QLabel *>(u"lblTitle"_s)->text(),
              localizedString(u"SCENECOLORCODES"_s));
}

// The scene window names the project as its title pane does, and its page
// label follows a new page count typed in the beat section, and their undo.
TEST_F(SceneFullViewWindow_, TheTitleAndPageFollowTheProjectTitleAndPageCount)
{
    // The scene furthest on: its page moves with the page count.
    const QString last = fileValue(file, u"SELECT BoardEntityUUID FROM tblBoardEntity WHERE "
                                         "EntityType = 7 AND DeletedFlag = 0 ORDER BY PageNumber "
                                         "DESC LIMIT 1"_s);
    ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::SceneCard, last));
    SceneFullViewWindow *window = document->sections().fullViews->sceneWindow();
    ASSERT_NE(window, nullptr);
    SceneFullView *view = window->sceneView();
    QLabel *page = view->view()->findChild<QLabel *>(u"lblPage"_s);
    ASSERT_NE(page, nullptr);
    const QString storedPage = u"SELECT PageNumber FROM tblBoardEntity WHERE BoardEntityUUID = '%1'"_s.arg(last);
    ASSERT_EQ(page->text(), fileValue(file, storedPage));
    const auto typeInto = [](CustomTextField *field, const QString &text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        QApplication::processEvents();
    };

    typeInto(document->sections().titlePaneSection->pane()->txtTitle(), u"Night Train"_s);
    ASSERT_EQ(fileValue(file, u"SELECT Title FROM tblStory"_s), u"Night Train"_s);
    EXPECT_TRUE(window->windowTitle().startsWith(u"Night Train - Scenes - "_s))
        << window->windowTitle().toStdString();
    fixture.app().menus().perform(MenuItem::mnuEUndo);
    EXPECT_FALSE(window->windowTitle().startsWith(u"Night Train"_s));

    const QString before = page->text();
    typeInto(document->sections().beatSection->selector()->txtPages(), u"1500"_s);
    ASSERT_NE(fileValue(file, storedPage), before);
    EXPECT_EQ(page->text(), fileValue(file, storedPage));
    fixture.app().menus().perform(MenuItem::mnuEUndo);
    QApplication::processEvents();
    EXPECT_EQ(page->text(), before);
}

// The scene's note and attachment rows open their editor in the scene's
// window, alone and focused, and dragged onto the window's trash they are
// asked about and deleted (the attachment only unlinked by Remove) as one
// step each, which Undo takes back. On the boards tab, another scene's
// card's ✎ and a double click on its row show that scene in the window.
TEST_F(SceneFullViewWindow_, NoteAndAttachmentRowsOpenHereAndDragToTheTrash)
{
    ASSERT_TRUE(executeOnFile(file, qPrintable(
        u"INSERT INTO tblEntityNote (EntityNoteUUID, EntityType, EntityUUID, EntityNoteTypeUUID, "
        "Note, SortOrder, DeletedFlag) SELECT 'sn', 7, '"_s + card + u"', EntityNoteTypeUUID, "
        "'a storm', 1, 0 FROM tblEntityNoteType WHERE EntityType = 7 AND DeletedFlag = 0 "
        "ORDER BY SortOrder LIMIT 1;"_s)));
    SceneFullView *view = openScene();
    ASSERT_NE(view, nullptr);
    SceneFullViewWindow *window = document->sections().fullViews->sceneWindow();
    window->resize(1200, 800);
    QAction *undo = fixture.app().menus().action(MenuItem::mnuEUndo);
    dropPicture(view->view(), Qt::green, u"green.png"_s);
    const QString attachment = fileValue(file, u"SELECT EntityAttachmentUUID FROM "
                                               "tblEntityAttachment WHERE DeletedFlag = 0 AND "
                                               "EntityUUID = '"_s + card + u"'"_s);
    ASSERT_FALSE(attachment.isEmpty());
    const struct {
        const char *recordClass;
        qint64 tab;             // the tab id
        QString uuid;
        const char *table;
        const char *key;
        const char *title;
        const char *yes;
    } rows[] = {
        {"EntityNote", 0, u"sn"_s, "tblEntityNote", "EntityNoteUUID", "DELETEENTITYNOTE", "YES"},
        {"EntityAttachment", 1, attachment, "tblEntityAttachment", "EntityAttachmentUUID",
         "DELETEENTITYATTACHMENT", "REMOVE"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.recordClass);
        // Back in the window after the last question's popover.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        ASSERT_TRUE(clickTab(view->tabStrip(), row.tab));
        CardListView *list = view->list();
        ASSERT_NE(list, nullptr);
        const auto shownAt = [&] {
            return list->model()->indexOf(QLatin1String(row.recordClass), row.uuid);
        };
        ASSERT_GE(shownAt(), 0);
        QTest::mouseDClick(list->rowWidget(shownAt())->widget(), Qt::LeftButton, {}, QPoint(3, 3));
        const std::vector<PopoverEditor *> editors = shownEditors();
        ASSERT_EQ(editors.size(), 1u);
        EXPECT_EQ(editors[0]->window(), window);
        EXPECT_TRUE(editors[0]->isAncestorOf(QApplication::focusWidget()));
        QTest::mouseClick(editors[0]->findChild<QPushButton *>(u"cmdDone"_s), Qt::LeftButton);
        fixture.settle();
        ASSERT_TRUE(shownEditors().empty());
        ViewSnapshots::expectEveryWindowShowsTheFile(fixture, file, *document, row.recordClass);

        const QString live = u"SELECT DeletedFlag FROM %1 WHERE %2 = '%3'"_s.arg(
            QLatin1String(row.table), QLatin1String(row.key), row.uuid);
        ASSERT_TRUE(dropStrings(window->trash(), {list->model()->dragString(shownAt())}));
        ASSERT_NE(window->alert(), nullptr);
        EXPECT_EQ(window->alert()->title(), localizedString(QLatin1String(row.title)));
        ASSERT_TRUE(answerAlert(window->alert(), row.yes));
        fixture.settle();
        EXPECT_EQ(fileValue(file, live), u"1"_s);
        EXPECT_LT(shownAt(), 0);
        undo->trigger();
        fixture.settle();
        EXPECT_EQ(fileValue(file, live), u"0"_s);
        EXPECT_GE(shownAt(), 0);
    }

    // The boards tab lists the board's cards: another scene's opens here, by
    // its card's ✎ and by a double click on its row.
    ASSERT_TRUE(clickTab(view->tabStrip(), 6));
    fixture.settle();
    const auto otherScene = [&](const QString &shown) {
        CardListModel *board = view->list()->model();
        EXPECT_EQ(board->displayType(), 35);
        for (int row = 0; row < board->rowCount(); ++row) {
            const auto *placed = dynamic_cast<const BoardEntity *>(board->row(row).record.get());
            if (placed && placed->entityType() == BoardEntity::kSceneCardType
                && placed->uuid() != shown)
                return row;
        }
        return -1;
    };
    int other = otherScene(entity);
    ASSERT_GE(other, 0) << "the board holds a second scene";
    const QString second = view->list()->model()->row(other).uuid;
    auto *edit = view->list()->rowWidget(other)->widget()->findChild<QAbstractButton *>(
        u"cmdEdit"_s);
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isVisibleTo(window));
    QTest::mouseClick(edit, Qt::LeftButton);
    fixture.settle();
    ASSERT_EQ(window->sceneView()->boundUUID(), second);
    other = otherScene(second);
    ASSERT_GE(other, 0);
    const QString third = view->list()->model()->row(other).uuid;
    QTest::mouseDClick(view->list()->rowWidget(other)->widget(), Qt::LeftButton, {}, QPoint(3, 3));
    fixture.settle();
    EXPECT_EQ(window->sceneView()->boundUUID(), third);
}

// The writer types into a field of the scene's window and at once clicks a
// +: that one click ends the field's edit (stored) and still does what it
// was aimed at (the notes chooser's adds a note in its editor, the window's
// asks where the new scene goes).
TEST_F(SceneFullViewWindow_, AClickThatEndsATypedEditStillDoesWhatItWasAimedAt)
{
    SceneFullView *view = openScene();
    ASSERT_NE(view, nullptr);
    SceneFullViewWindow *window = document->sections().fullViews->sceneWindow();
    window->resize(1200, 800);
    const struct {
        const char *name;
        bool inHeading;         // the heading, else the description
        bool windowAdd;         // the window's +, else the notes chooser's
    } cases[] = {
        {"description, notes +", false, false},
        {"heading, notes +", true, false},
        {"description, window +", false, true},
    };
    int typed = 0;
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        ASSERT_TRUE(clickTab(view->tabStrip(), 0));
        const QString notes = count(u"tblEntityNote"_s, u"EntityUUID"_s);
        QWidget *field = test.inHeading ? static_cast<QWidget *>(view->headingField())
                                        : static_cast<QWidget *>(view->descriptionField());
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(5, 5));
        const QString text = u"Y%1"_s.arg(++typed);
        QTest::keyClick(field, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(field, text);
        QWidget *plus = nullptr;
        if (test.windowAdd) {
            plus = window->addButton();
        } else {
            ASSERT_NE(view->chooser(), nullptr);
            view->chooser()->comboBox()->setSelectedIndex(0);
            plus = view->chooser()->addButton();
        }
        clickAsTheWriterDoes(plus);
        fixture.settle();
        EXPECT_TRUE(cardValue(test.inHeading ? u"SceneHeading"_s : u"Description"_s)
                        .contains(text, Qt::CaseInsensitive));
        if (test.windowAdd) {
            ASSERT_NE(window->alert(), nullptr);
            EXPECT_EQ(window->alert()->title(), localizedString(u"ADDSCENE"_s));
            ASSERT_TRUE(answerAlert(window->alert(), "CANCEL"));
        } else {
            EXPECT_EQ(count(u"tblEntityNote"_s, u"EntityUUID"_s).toInt(), notes.toInt() + 1);
            const std::vector<PopoverEditor *> editors = shownEditors();
            ASSERT_EQ(editors.size(), 1u);
            QTest::mouseClick(editors[0]->findChild<QPushButton *>(u"cmdDone"_s), Qt::LeftButton);
            fixture.settle();
        }
    }
}

// The chooser of the scene view's notes tab follows the note types: one a
// partner's batch adds for scenes is offered at once.
TEST_F(SceneFullViewWindow_, TheNotesChooserFollowsAPartnersNoteType)
{
    SceneFullView *view = openScene();
    ASSERT_NE(view, nullptr);
    AddEntityNoteViewController *bar = nullptr;
    for (int tab = 0; tab <= 6 && !bar; ++tab) {
        if (!clickTab(view->tabStrip(), tab))
            continue;
        QCoreApplication::processEvents();
        if (view->chooser() && view->chooser()->chooser().mode() == AddEntityChooser::EntityNoteTypes)
            bar = view->chooser();
    }
    ASSERT_NE(bar, nullptr);
    ASSERT_FALSE(bar->comboBox()->items().contains(u"From a partner"_s));
    ASSERT_TRUE(applyPartnersBatch(
        *document->session(), file,
        "INSERT INTO tblEntityNoteType (EntityNoteTypeUUID, StoryUUID, EntityType, Title, "
        "SortOrder, DeletedFlag) SELECT 'partner-type', StoryUUID, 7, 'From a partner', 999, 0 "
        "FROM tblStory WHERE StoryGroupUUID = '' LIMIT 1",
        EntityNoteType::kTableNumber, u"partner-type"_s, RecordChange::Inserted));
    EXPECT_EQ(view->chooser(), bar);
    EXPECT_TRUE(bar->comboBox()->items().contains(u"From a partner"_s));
}

// As the window first shows, with no resize, the upper pane takes its stored
// share of the view's height (the default half) and lays its fields out in
// it: the description has room for several lines, and every field ends
// inside the pane. Opened again, it does the same.
TEST_F(SceneFullViewWindow_, TheUpperPaneOpensAtItsShareOfTheView)
{
    for (int opening = 1; opening <= 3; ++opening) {
        SCOPED_TRACE(opening);
        SceneFullView *view = openScene();
        ASSERT_NE(view, nullptr);
        QWidget *window = view->view()->window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QTest::qWait(20);
        const QList<int> sizes = view->splitter()->sizes();
        ASSERT_FALSE(sizes.isEmpty());
        // The share the last closing stored, the default half at first.
        const double share = fileValue(file, u"SELECT SettingValue FROM tblSetting WHERE "
                                             "SettingKey = 'QMKFullSceneSplitterPercentage' "
                                             "ORDER BY rowid LIMIT 1"_s).toDouble();
        EXPECT_NEAR(share, 0.5, 0.01);
        const int shown = view->view()->height();
        EXPECT_NEAR(sizes[0], std::max(share * shown, SceneViewLayout::kUpperPaneMinimum), 1.0)
            << shown;
        QWidget *pane = view->splitter()->widget(0);
        FieldTextEdit *description = view->descriptionField();
        EXPECT_GE(description->height(), 3 * description->fontMetrics().lineSpacing());
        for (QWidget *field : {static_cast<QWidget *>(view->headingField()),
                               static_cast<QWidget *>(description)}) {
            EXPECT_LE(field->geometry().bottom(), pane->height()) << field->objectName().toStdString();
            EXPECT_LE(field->geometry().right(), pane->width()) << field->objectName().toStdString();
        }
        EXPECT_EQ(description->geometry().right() + 1 + 8, pane->width());
        window->close();
        fixture.settle();
    }
}

// What the window shows follows the scene as the writer edits it: a picture
// dropped on the scene view shows on the scene's slider card too, and goes
// again with its undo; the window's title follows the heading's undo.
TEST_F(SceneFullViewWindow_, TheSliderCardAndTitleFollowTheScene)
{
    SceneFullView *view = openScene();
    ASSERT_NE(view, nullptr);
    SceneFullViewWindow *window = document->sections().fullViews->sceneWindow();
    const auto sliderCard = [&]() -> FullViewSliderItem * {
        for (FullViewSliderItem *item : window->sliderItems()) {
            if (item->uuid() == entity)
                return item;
        }
        return nullptr;
    };
    ASSERT_NE(sliderCard(), nullptr);
    const QImage kindPicture = sliderCard()->picture();

    dropPicture(view->picture(), Qt::blue, u"blue.png"_s);
    ASSERT_NE(sliderCard(), nullptr);
    EXPECT_EQ(sliderCard()->picture().pixelColor(4, 4), QColor(Qt::blue));
    fixture.app().menus().perform(MenuItem::mnuEUndo);
    EXPECT_EQ(sliderCard()->picture(), kindPicture);

    const QString old = heading();
    QLineEdit *field = view->headingField();
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, u"int. attic"_s);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(window->windowTitle().endsWith(u" - Scenes - INT. ATTIC"_s));
    fixture.app().menus().perform(MenuItem::mnuEUndo);
    EXPECT_TRUE(window->windowTitle().endsWith(u" - Scenes - "_s + old))
        << window->windowTitle().toStdString();
}
