#include "TabStripClicks.h"
#include "DocumentFixture.h"
#include "ListRowDrags.h"
#include "ShownEditors.h"
#include "ViewSnapshots.h"
#include "WindowPicture.h"
#include "WindowDrops.h"

#include "TableDump.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "controls/AlertViewController.h"
#include "controls/ThemeAppliers.h"
#include "platform/NotificationCenter.h"
#include "document/Document.h"
#include "document/menus/DocumentMenus.h"
#include "views/beats/BeatAreaCommands.h"
#include "document/DocumentController.h"
#include "document/MainWindowController.h"
#include "document/VisitedObjectStack.h"
#include "document/menus/BeatSheetMenus.h"
#include "platform/StringTable.h"
#include "session/ProjectSession.h"
#include "views/beats/BeatSection.h"
#include "views/common/BeatSectionTabViewController.h"
#include "views/cardlists/CardListView.h"
#include "views/cardlists/DividerRowWidget.h"
#include "views/cardlists/PlainCardRow.h"
#include "views/cards/ObjectCardFactory.h"
#include "views/notes/GeneralNotesSection.h"
#include "views/common/NextPrevViewController.h"
#include "views/fullviews/FieldTextEdit.h"
#include "views/editors/AddEntityNoteViewController.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/FullViewFrame.h"
#include "views/fullviews/FullViewSlider.h"
#include "views/fullviews/FullViewSliderItem.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/FullViewWindows.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/annotations/EntityTracking.h"
#include "views/boards/BoardViewController.h"
#include "views/boards/BoardsSection.h"
#include "views/cards/CharacterViewController.h"
#include "views/cards/TrackingItems.h"
#include "records/world/SceneLocation.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "viewmodels/fullviews/SliderLayout.h"
#include "viewmodels/fullviews/WindowFrameText.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QBuffer>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QMenu>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QHelpEvent>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr ProjectKind kMovie{1, 1};

// Five things, T1 to T5 in slider order, and two locations.
const char *kObjects =
    "INSERT INTO tblThing (ThingUUID, StoryUUID, Title, SortOrder, DeletedFlag) "
    "SELECT 'thing-' || n, (SELECT StoryUUID FROM tblStory LIMIT 1), 'T' || n, n, 0 FROM "
    "(SELECT 1 AS n UNION SELECT 2 UNION SELECT 3 UNION SELECT 4 UNION SELECT 5);"
    "INSERT INTO tblSceneLocation (SceneLocationUUID, StoryUUID, Title, SortOrder, DeletedFlag) "
    "SELECT 'location-' || n, (SELECT StoryUUID FROM tblStory LIMIT 1), 'L' || n, n, 0 FROM "
    "(SELECT 1 AS n UNION SELECT 2);"
    "INSERT INTO tblEntityNote (EntityNoteUUID, EntityType, EntityUUID, EntityNoteTypeUUID, Note, "
    "SortOrder, DeletedFlag) SELECT 'note-1', 3, 'thing-1', COALESCE((SELECT EntityNoteTypeUUID "
    "FROM tblEntityNoteType WHERE EntityType = 3 AND DeletedFlag = 0 ORDER BY SortOrder DESC "
    "LIMIT 1), ''), 'brass', 1, 0;";

// The file without the view settings the windows write as they go (the
// object last shown, the visited objects, the tab, the frames), which undo
// leaves alone.
QString dumpOf(const QString &path)
{
    QStringList lines = tableDump(path).split(QLatin1Char('\n'));
    lines.removeIf([](const QString &line) {
        return line.contains(QLatin1String("QMKLastFullViewSelected"))
            || line.contains(QLatin1String("QMKFullObjectViewStack"))
            || line.contains(QLatin1String("TabSectionSelected"))
            || line.contains(QLatin1String("QMKDetailView"));
    });
    return lines.join(QLatin1Char('\n'));
}

class FullViewWindows_ : public ::testing::Test
{
protected:
    void SetUp() override
    {
        file = fixture.projectFile(kMovie, QStringLiteral("FullViews"), QString::fromLatin1(kObjects));
        document = fixture.open(file);
        ASSERT_NE(document, nullptr);
        document->windowBecameKey();
        undo = fixture.app().menus().action(MenuItem::mnuEUndo);
        redo = fixture.app().menus().action(MenuItem::mnuERedo);
        ASSERT_NE(document->sections().fullViews, nullptr);
        fixture.controller().setQuestionPresenter(
            [this](const QString &title, const QString &message, QWidget *,
                   SectionHost::Answered answered) {
                questions << title + QStringLiteral(": ") + message;
                answered(answers.isEmpty() ? 1 : answers.takeFirst());
            });
    }

    // Opens the things window on a thing, as a double click on its card does.
    FullViewWindow *openThing(const QString &uuid)
    {
        if (!document->sections().fullViews->open(FullViewKind::Thing, uuid))
            return nullptr;
        return document->sections().fullViews->window(FullViewKind::Thing);
    }
    FullViewFrame *frameOf(FullViewWindow *window) { return window->objectView()->fullView(); }
    // A new location HARBOUR with a card of its own in the first column of
    // the board the window shows; nullptr when either could not be written.
    static std::shared_ptr<BoardEntity> locationOnShownBoard(Document &withBoard,
                                                             SceneLocation &location)
    {
        Story &project = *withBoard.currentStory();
        Board *shown = withBoard.boards() ? withBoard.boards()->currentBoard() : nullptr;
        if (!shown || shown->beatBoardSections.empty())
            return nullptr;
        ChangeContext none;
        location.setTitle(QStringLiteral("HARBOUR"));
        location.setStoryUUID(withBoard.thisStory()->uuid());
        if (!location.insertIntoDatabase(project, true, none))
            return nullptr;
        auto card = std::make_shared<BoardEntity>();
        card->setBoardUUID(shown->boardUUID());
        card->setEntityType(2);
        card->setEntityUUID(location.uuid());
        card->setOnBoardFlag(1);
        card->setWidth(300);
        card->setHeight(70);
        card->setBeatBoardSectionUUID(shown->beatBoardSections.front()->uuid());
        if (!card->insertIntoDatabase(project, true, none)
            || !records<BoardEntity>(project).addToCache(card, shown->boardEntities))
            return nullptr;
        return card;
    }
    QString value(const QString &sql) const { return fileValue(file, sql); }

    DocumentFixture fixture;
    QString file;
    Document *document = nullptr;
    QAction *undo = nullptr;
    QAction *redo = nullptr;
    QStringList questions;
    QList<int> answers;         // the buttons the questions are answered with
};

} // namespace

// A double click on a thing card in the beat section's things list opens the
// things window on that thing, with its siblings along the slider.
TEST_F(FullViewWindows_, DoubleClickingACardOpensItsKindsWindow)
{
    BeatSection &section = *document->sections().beatSection;
    QTest::mouseClick(section.tabStrip()->button(4), Qt::LeftButton);
    ASSERT_EQ(section.beatListDisplayType(), std::optional<int>(3));
    CardListView *list = section.list();
    ASSERT_NE(list, nullptr);
    const int row = list->model()->indexOf(QStringLiteral("Thing"), QStringLiteral("thing-3"));
    ASSERT_GE(row, 0);
    ASSERT_NE(list->rowWidget(row), nullptr);
    QTest::mouseDClick(list->rowWidget(row)->widget(), Qt::LeftButton);
    FullViewWindow *window = document->sections().fullViews->window(FullViewKind::Thing);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->objectView()->shownUUID(), QStringLiteral("thing-3"));
    EXPECT_EQ(frameOf(window)->nameField()->text(), QStringLiteral("T3"));
    EXPECT_EQ(window->objectView()->sliderItems().size(), 5u);
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" - Things - T3")));
    // One window per kind: opening again brings it forward on the other thing.
    EXPECT_EQ(openThing(QStringLiteral("thing-1")), window);
    EXPECT_EQ(window->objectView()->shownUUID(), QStringLiteral("thing-1"));
    // A sequence that is not there opens no window.
    EXPECT_FALSE(document->sections().fullViews->open(FullViewKind::Sequence, QStringLiteral("gone")));
    EXPECT_EQ(document->sections().fullViews->sequenceWindow(), nullptr);
}

// A name typed in lower case is stored in upper case as one step; Edit > Undo
// shows the old name in the field again, and Redo the new one.
TEST_F(FullViewWindows_, TypingANameAndPressingTabIsOneStep)
{
    FullViewWindow *window = openThing(QStringLiteral("thing-2"));
    ASSERT_NE(window, nullptr);
    QLineEdit *name = frameOf(window)->nameField();
    const QString before = dumpOf(file);
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("lantern"));
    EXPECT_EQ(name->text(), QStringLiteral("LANTERN"));
    EXPECT_EQ(frameOf(window)->boundUUID(), QStringLiteral("thing-2"));
    QTest::keyClick(name, Qt::Key_Tab);
    frameOf(window)->endEditing();
    EXPECT_EQ(value("SELECT Title FROM tblThing WHERE ThingUUID = 'thing-2'"),
              QStringLiteral("LANTERN"));
    ASSERT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString("THINGTITLECHANGE"));
    // The rename hint, and the window title with the new name.
    ASSERT_FALSE(fixture.messages.isEmpty());
    EXPECT_TRUE(fixture.messages.last().endsWith(localizedString("CHANGETHINGNAMEFINDREPLACE")));
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" - Things - LANTERN")));
    EXPECT_EQ(window->objectView()->sliderItems()[1].title, QStringLiteral("LANTERN"));
    undo->trigger();
    EXPECT_EQ(dumpOf(file), before);
    EXPECT_EQ(name->text(), QStringLiteral("T2"));
    redo->trigger();
    EXPECT_EQ(name->text(), QStringLiteral("LANTERN"));
    // A duplicate is refused: nothing is stored and the window stays open.
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("t4"));
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(value("SELECT Title FROM tblThing WHERE ThingUUID = 'thing-2'"),
              QStringLiteral("LANTERN"));
    EXPECT_TRUE(fixture.messages.last().endsWith(localizedString("THINGTITLEEXISTS")));
    EXPECT_FALSE(window->closeWhenAllowed());
    EXPECT_EQ(document->sections().fullViews->window(FullViewKind::Thing), window);
    EXPECT_FALSE(document->okToClose());
    // An accepted name lifts it.
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("rope"));
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_TRUE(document->okToClose());
}

// The fields under the name are one step per ended edit; binding another
// thing first stores the edit in progress into the thing it was typed for.
TEST_F(FullViewWindows_, AFieldEditIsStoredInTheThingItWasTypedFor)
{
    FullViewWindow *window = openThing(QStringLiteral("thing-1"));
    ASSERT_NE(window, nullptr);
    FieldTextEdit *purpose = frameOf(window)->field(1);
    purpose->setFocus();
    QTest::keyClicks(purpose, QStringLiteral("lights the way"));
    window->objectView()->stepNext(true);
    EXPECT_EQ(window->objectView()->shownUUID(), QStringLiteral("thing-2"));
    EXPECT_EQ(value("SELECT Purpose FROM tblThing WHERE ThingUUID = 'thing-1'"),
              QStringLiteral("lights the way"));
    EXPECT_EQ(value("SELECT Purpose FROM tblThing WHERE ThingUUID = 'thing-2'"), QString());
    EXPECT_EQ(purpose->toPlainText(), QString());
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString("THINGCHANGES"));
}

// Next and previous step along the slider and stop at its ends; a slider
// card's press shows its thing and is remembered for the back button.
TEST_F(FullViewWindows_, TheSliderNextPreviousAndBack)
{
    FullViewWindow *window = openThing(QStringLiteral("thing-1"));
    ASSERT_NE(window, nullptr);
    FullObjectViewController &view = *window->objectView();
    EXPECT_FALSE(view.previousControl()->enabled());
    EXPECT_TRUE(view.nextControl()->enabled());
    window->resize(1000, 700);
    FullViewSlider *slider = view.slider();
    ASSERT_EQ(view.sliderItems().size(), 5u);
    // Every card has its left edge line, in the theme's thing label colour;
    // only the last one a right edge line too.
    const QImage painted = slider->grab().toImage();
    ASSERT_TRUE(slider->lineColour().isValid());
    const QRgb line = slider->lineColour().rgb();
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const QRect card = slider->cardRect(i);
        ASSERT_FALSE(card.isEmpty());
        EXPECT_EQ(painted.pixel(card.left(), card.center().y()), line);
        EXPECT_EQ(painted.pixel(card.right(), card.center().y()) == line, i == 4);
    }
    QTest::mouseClick(slider, Qt::LeftButton, {}, slider->cardRect(4).center());
    EXPECT_EQ(view.shownUUID(), QStringLiteral("thing-5"));
    EXPECT_FALSE(view.nextControl()->enabled());
    EXPECT_EQ(view.selectionLine()->geometry().top(),
              slider->geometry().top() + slider->cardRect(4).top() - 8);
    EXPECT_EQ(view.selectionLine()->geometry().left(),
              slider->geometry().left() + slider->cardRect(4).left() + 4);
    // The tooltip over a card is its title.
    QHelpEvent help(QEvent::ToolTip, slider->cardRect(2).center(),
                    slider->mapToGlobal(slider->cardRect(2).center()));
    QApplication::sendEvent(slider, &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("T3"));
    QToolTip::hideText();
    QTest::mouseClick(slider, Qt::LeftButton, {}, slider->cardRect(2).center());
    EXPECT_EQ(view.shownUUID(), QStringLiteral("thing-3"));
    ASSERT_TRUE(view.backButton()->isVisible() || !view.backButton()->isHidden());
    view.goBack();
    EXPECT_EQ(view.shownUUID(), QStringLiteral("thing-5"));
    EXPECT_EQ(static_cast<WindowState &>(*document).visitedItems().size(), 1u);
    EXPECT_TRUE(view.backButton()->isHidden());
}

// The visited-object stack's entries read as their type and UUID; a text
// starting with "|" or holding none names nothing (type 0, no UUID), and a
// type is read from its leading digits.
TEST(FullViewStack, EntriesParse)
{
    const auto entries =
        VisitedObjectStack::entries(QStringLiteral("^7|uuid^|x^abc^12ab|y^x|z"));
    using Entry = VisitedObjectStack::Entry;
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0], (Entry{7, QStringLiteral("uuid")}));
    EXPECT_EQ(entries[1], (Entry{0, QString()}));
    EXPECT_EQ(entries[2], (Entry{0, QString()}));
    EXPECT_EQ(entries[3], (Entry{12, QStringLiteral("y")}));
    EXPECT_EQ(entries[4], (Entry{0, QStringLiteral("z")}));
}

// "+" adds a thing as one step; deleting the middle of five after the
// question shows the next, and Edit > Undo brings the thing back.
TEST_F(FullViewWindows_, AddAndDeleteFromTheView)
{
    FullViewWindow *window = openThing(QStringLiteral("thing-3"));
    ASSERT_NE(window, nullptr);
    FullObjectViewController &view = *window->objectView();
    const QString before = dumpOf(file);
    answers << 1;                               // No: nothing is deleted
    view.deleteCurrentObject();
    EXPECT_EQ(dumpOf(file), before);
    answers << 2;
    view.deleteCurrentObject();
    ASSERT_EQ(questions.size(), 2);
    EXPECT_TRUE(questions.last().endsWith(QStringLiteral(" T3?")));
    EXPECT_EQ(view.shownUUID(), QStringLiteral("thing-4"));
    EXPECT_EQ(view.sliderItems().size(), 4u);
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString("DELETEOBJECT"));
    undo->trigger();
    EXPECT_EQ(dumpOf(file), before);
    EXPECT_EQ(view.sliderItems().size(), 5u);

    QTest::mouseClick(view.addButton(), Qt::LeftButton);
    EXPECT_EQ(view.sliderItems().size(), 6u);
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString("ADDTHING"));
    EXPECT_EQ(frameOf(window)->nameField()->text(), QString());
    // A new thing left without a name is asked about on closing; Yes deletes it.
    answers << 2 << 2;
    EXPECT_FALSE(window->closeWhenAllowed());
    EXPECT_EQ(view.sliderItems().size(), 5u);
}

// Closing stores the frame; the window opens there again. Two windows of one
// project share its one undo stack, and nothing observes once they closed.
TEST_F(FullViewWindows_, CloseReopenAndShareOneStack)
{
    FullViewWindow *things = openThing(QStringLiteral("thing-1"));
    ASSERT_NE(things, nullptr);
    things->move(100, 120);
    things->resize(500, 400);
    const QString stored = things->frameText();
    ASSERT_TRUE(WindowFrameText::parse(stored));
    EXPECT_EQ(WindowFrameText::parse(stored)->frame.size(), QSizeF(500, 400));
    ASSERT_TRUE(things->closeWhenAllowed());
    EXPECT_EQ(document->sections().fullViews->window(FullViewKind::Thing), nullptr);
    fixture.settle();
    EXPECT_EQ(value("SELECT SettingValue FROM tblSetting WHERE SettingKey = "
                    "'QMKDetailViewThingsWindow'"),
              stored);
    things = openThing(QString());
    ASSERT_NE(things, nullptr);
    EXPECT_EQ(things->size(), QSize(500, 400));
    EXPECT_EQ(things->objectView()->shownUUID(), QStringLiteral("thing-1"));

    ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::SceneLocation, QStringLiteral("location-2")));
    FullViewWindow *locations = document->sections().fullViews->window(FullViewKind::SceneLocation);
    ASSERT_NE(locations, nullptr);
    FieldTextEdit *physical = frameOf(locations)->field(1);
    physical->setFocus();
    QTest::keyClicks(physical, QStringLiteral("pier"));
    frameOf(locations)->endEditing();
    FieldTextEdit *history = frameOf(things)->field(3);
    QTest::keyClicks(history, QStringLiteral("old"));
    frameOf(things)->endEditing();
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString("THINGCHANGES"));
    undo->trigger();
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString("LOCATIONCHANGES"));
    undo->trigger();
    EXPECT_EQ(physical->toPlainText(), QString());
    EXPECT_EQ(history->toPlainText(), QString());

    // Closed windows go with everything that followed the session for them.
    const QPointer<QObject> views[] = {frameOf(locations), frameOf(things), things->objectView()};
    locations->closeWhenAllowed();
    things->closeWhenAllowed();
    fixture.settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QPointer<QObject> &view : views)
        EXPECT_TRUE(view.isNull());
    EXPECT_EQ(document->sections().fullViews->window(FullViewKind::SceneLocation), nullptr);
}

// A note row dropped on the trash is asked about: No keeps it, Yes deletes it
// as one step that Edit > Undo takes back.
TEST_F(FullViewWindows_, ANoteRowDroppedOnTheTrashIsAskedAbout)
{
    FullViewWindow *window = openThing(QStringLiteral("thing-1"));
    ASSERT_NE(window, nullptr);
    FullObjectViewController &view = *window->objectView();
    const QString live = QStringLiteral("SELECT DeletedFlag FROM tblEntityNote WHERE EntityNoteUUID = 'note-1'");
    const QString before = dumpOf(file);
    view.dropToolbarItemReceivedDroppedString(view.trash(), QStringLiteral("EntityNote:note-1:0"));
    ASSERT_NE(view.trashAlert(), nullptr);
    EXPECT_EQ(view.trashAlert()->title(), localizedString("DELETEENTITYNOTE"));
    view.trashAlert()->alertPanelButtonClicked(2);
    EXPECT_EQ(value(live), QStringLiteral("0"));
    view.dropToolbarItemReceivedDroppedString(view.trash(), QStringLiteral("EntityNote:note-1:0"));
    ASSERT_NE(view.trashAlert(), nullptr);
    view.trashAlert()->alertPanelButtonClicked(1);
    EXPECT_EQ(view.trashAlert(), nullptr);
    EXPECT_EQ(value(live), QStringLiteral("1"));
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString("DELETEENTITYNOTE"));
    undo->trigger();
    EXPECT_EQ(dumpOf(file), before);
    // Text from elsewhere, or a row of another kind, asks nothing.
    view.dropToolbarItemReceivedDroppedString(view.trash(), QStringLiteral("EntityNote"));
    view.dropToolbarItemReceivedDroppedString(view.trash(), QStringLiteral("Character:thing-1"));
    EXPECT_EQ(view.trashAlert(), nullptr);
}

// Text dropped on the view becomes a note of the thing on the notes tab, one
// step after the thing's other notes.
TEST_F(FullViewWindows_, DroppedTextBecomesANote)
{
    FullViewWindow *window = openThing(QStringLiteral("thing-1"));
    ASSERT_NE(window, nullptr);
    FullViewFrame &frame = *frameOf(window);
    clickTab(frame.tabStrip(), 5);
    frame.customViewReceivedDroppedTextString(nullptr, QStringLiteral("found in the attic"), {});
    EXPECT_EQ(frame.tabStrip()->currentSectionSelected(), 0);
    EXPECT_EQ(value("SELECT SortOrder FROM tblEntityNote WHERE Note = 'found in the attic' "
                    "AND EntityUUID = 'thing-1' AND EntityType = 3 AND DeletedFlag = 0"),
              QStringLiteral("2"));
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString("ADDENTITYNOTE"));
    undo->trigger();
    EXPECT_EQ(value("SELECT count(*) FROM tblEntityNote WHERE DeletedFlag = 0"), QStringLiteral("1"));
}

// The add button of a note type's divider adds an empty note of that type in
// one step and opens its editor over the project window; Edit > Undo takes
// the note away. A double click on a note row opens its editor too.
TEST_F(FullViewWindows_, AddingANoteFromItsTypesDivider)
{
    std::vector<EditRequest> opened;
    std::vector<QPointer<PopoverEditor>> editors;
    document->sections().notesSection->popovers().setFactory(
        [&opened, &editors](QWidget *parent, const EditRequest &request) {
            opened.push_back(request);
            editors.emplace_back(new PopoverEditor(parent));
            return editors.back().data();
        });
    FullViewWindow *window = openThing(QStringLiteral("thing-1"));
    ASSERT_NE(window, nullptr);
    FullViewFrame &frame = *frameOf(window);
    clickTab(frame.tabStrip(), 0);
    CardListView *list = frame.list();
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->model()->rowCount(), 0);
    ASSERT_TRUE(list->model()->row(0).isDivider());
    const QString type = list->model()->row(0).uuid;
    auto *divider = qobject_cast<DividerRowWidget *>(list->rowWidget(0)->widget());
    ASSERT_NE(divider, nullptr);
    ASSERT_TRUE(divider->addButtonShown());
    const QString live = QStringLiteral("SELECT count(*) FROM tblEntityNote WHERE DeletedFlag = 0 "
                                        "AND EntityUUID = 'thing-1' AND EntityNoteTypeUUID = '%1'")
                             .arg(type);
    const int before = value(live).toInt();
    QTest::mouseClick(divider->findChild<QPushButton *>(QStringLiteral("cmdAdd")), Qt::LeftButton);
    EXPECT_EQ(value(live).toInt(), before + 1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].kind, EditRequest::Kind::EntityNote);
    EXPECT_TRUE(opened[0].isNew);
    const int row = list->model()->indexOf(QStringLiteral("EntityNote"), opened[0].uuid);
    EXPECT_GT(row, 0);
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString("ADDENTITYNOTE"));
    undo->trigger();
    EXPECT_EQ(value(live).toInt(), before);
    EXPECT_EQ(list->model()->indexOf(QStringLiteral("EntityNote"), opened[0].uuid), -1);

    const int note = list->model()->indexOf(QStringLiteral("EntityNote"), QStringLiteral("note-1"));
    ASSERT_GT(note, 0);
    ASSERT_TRUE(editors[0]);
    emit editors[0]->doneEditing(false, false);     // one editor at a time
    emit list->activated(list->model()->activation(note));
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].uuid, QStringLiteral("note-1"));
    EXPECT_FALSE(opened[1].isNew);
}

namespace {

// Records the theme calls the full view makes.
class RecordingApplier final : public ThemeAppliers::Applier
{
public:
    QStringList calls;
    void customView(QWidget *view, int kind) override { note("view", view, kind); }
    // The object view's own background; the frame's are not counted.
    void background(QWidget *view, int kind) override
    {
        if (view && view->objectName() == QLatin1String("fullObjectView"))
            note("background", view, kind);
    }
    void controlContainer(QWidget *view, int kind) override { note("container", view, kind); }
    void border(QWidget *view, int kind) override { note("border", view, kind); }
    void actColors(QWidget *) override {}
    void colorsForCustomView(QWidget *, const QString &, const QString &) override {}
    void noteControl(QWidget *, const QString &, const QString &) override {}
    bool showToolTips() override { return false; }

private:
    void note(const char *what, QWidget *view, int kind)
    {
        calls << QStringLiteral("%1 %2 %3").arg(QLatin1String(what), view ? view->objectName() : QString()).arg(kind);
    }
};

} // namespace

// A zoom change scales the view's texts and list column and shows the
// stored tab's list again; a theme change colours the view and its column
// by the kind's theme type while an object is shown.
TEST_F(FullViewWindows_, TheViewFollowsTheZoomAndTheTheme)
{
    RecordingApplier applier;
    ThemeAppliers::setApplier(&applier);
    FullViewWindow *window = openThing(QStringLiteral("thing-1"));
    ASSERT_NE(window, nullptr);
    FullViewFrame &frame = *frameOf(window);
    clickTab(frame.tabStrip(), 0);
    const int kind = frame.traits().themeType;
    EXPECT_TRUE(applier.calls.contains(QStringLiteral("view fullViewFrame %1").arg(kind)));
    EXPECT_TRUE(applier.calls.contains(QStringLiteral("border vLists %1").arg(kind)));
    applier.calls.clear();
    NotificationCenter::shared().post(Notice::ThemeChanged, QString());
    // The other sections recolour too; the view makes its three calls.
    EXPECT_EQ(applier.calls.filter(QRegularExpression("fullViewFrame|vLists")).size(), 3);
    // The object view around the frame takes the things' section colours.
    EXPECT_TRUE(applier.calls.contains(QStringLiteral("background fullObjectView 5")));

    QWidget *objectView = window->objectView()->view();
    auto *title = objectView->findChild<QLabel *>(QStringLiteral("lblTitle"),
                                                  Qt::FindDirectChildrenOnly);
    ASSERT_NE(title, nullptr);
    const qreal titleSize = title->font().pointSizeF();
    const qreal closeSize = window->objectView()->closeButton()->font().pointSizeF();
    const qreal size = frame.nameField()->font().pointSizeF();
    const QPointer<CardListView> before = frame.list();
    const float zoom = document->thisStory()->zoomPercentage();
    document->thisStory()->setZoomPercentage(zoom * 2);
    document->sections().fullViews->zoomPercentageChanged();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_DOUBLE_EQ(frame.nameField()->font().pointSizeF(), size * 2);
    // The title and the buttons follow the zoom too.
    EXPECT_DOUBLE_EQ(title->font().pointSizeF(), titleSize * 2);
    EXPECT_DOUBLE_EQ(window->objectView()->closeButton()->font().pointSizeF(), closeSize * 2);
    EXPECT_EQ(frame.field(0)->font().pointSizeF(), frame.nameField()->font().pointSizeF());
    EXPECT_TRUE(before.isNull());                       // the old list went
    ASSERT_NE(frame.list(), nullptr);
    EXPECT_EQ(frame.list()->model()->displayType(), 9);
    EXPECT_NEAR(frame.list()->parentWidget()->width(), 304 * zoom * 2, 1.0);
    document->thisStory()->setZoomPercentage(zoom);
    ThemeAppliers::setApplier(nullptr);
}

// The chooser under the notes tab offers the thing's note types: the add
// button adds a note of the chosen type in one step and opens its editor.
// Under the facts tab a typed topic that names none is asked about in the
// chooser's alert and, on Yes, added last in one step; the list shows its
// divider; No adds nothing. Undone, the topic leaves the list and the chooser.
TEST_F(FullViewWindows_, TheChooserAddsANoteOfTheChosenTypeAndNewTopics)
{
    std::vector<EditRequest> opened;
    document->sections().notesSection->popovers().setFactory(
        [&opened](QWidget *parent, const EditRequest &request) {
            opened.push_back(request);
            return new PopoverEditor(parent);
        });
    FullViewWindow *window = openThing(QStringLiteral("thing-1"));
    ASSERT_NE(window, nullptr);
    FullViewFrame &frame = *frameOf(window);
    clickTab(frame.tabStrip(), 0);
    AddEntityNoteViewController *notes = frame.chooser();
    ASSERT_NE(notes, nullptr);
    EXPECT_FALSE(notes->view()->isHidden());
    EXPECT_EQ(notes->chooser().mode(), 9);
    // The list starts under the chooser.
    EXPECT_GE(frame.list()->geometry().top(), notes->view()->geometry().bottom());
    const int types = int(value("SELECT count(*) FROM tblEntityNoteType WHERE EntityType = 3 "
                                "AND DeletedFlag = 0").toInt());
    ASSERT_GT(types, 0);
    ASSERT_EQ(notes->chooser().rows().size(), types);
    const int last = types - 1;
    notes->comboBox()->setSelectedIndex(last);
    notes->zylComboBoxSelectedItemAtIndex(notes->comboBox(), last);
    const QString type = notes->chooser().uuidAt(last);
    QTest::mouseClick(notes->addButton(), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].kind, EditRequest::Kind::EntityNote);
    EXPECT_EQ(value("SELECT EntityNoteTypeUUID FROM tblEntityNote WHERE EntityNoteUUID = '"
                    + opened[0].uuid + "'"),
              type);
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString("ADDENTITYNOTE"));
    EXPECT_EQ(notes->comboBox()->selectedIndex(), last);     // the step kept the choice

    clickTab(frame.tabStrip(), 5);
    AddEntityNoteViewController *facts = frame.chooser();
    ASSERT_NE(facts, nullptr);
    EXPECT_EQ(facts->chooser().mode(), 19);
    const QString topics = QStringLiteral("SELECT count(*) FROM tblEntityFactTopic WHERE "
                                          "DeletedFlag = 0 AND Title = 'Weight'");
    const auto typeTopic = [facts] {
        facts->comboBox()->textField()->setText(QStringLiteral("Weight"));
        facts->comboBox()->controlTextDidEndEditing();
    };
    typeTopic();
    ASSERT_NE(facts->alert(), nullptr);
    ASSERT_TRUE(clickAlertButton(facts->alert(), 2));    // No
    EXPECT_EQ(value(topics), QStringLiteral("0"));
    typeTopic();
    ASSERT_NE(facts->alert(), nullptr);
    ASSERT_TRUE(clickAlertButton(facts->alert(), 1));    // Yes
    EXPECT_EQ(value(topics), QStringLiteral("1"));
    EXPECT_EQ(facts->comboBox()->textField()->text(), QStringLiteral("Weight"));
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString("ADDEDENTITYFACTTOPIC"));
    const auto listed = [&frame] {
        CardListModel *model = frame.list()->model();
        for (int i = 0; i < model->rowCount(); ++i) {
            if (model->row(i).isDivider() && CardListModel::titleOf(model->row(i)) == "Weight")
                return true;
        }
        return false;
    };
    EXPECT_TRUE(listed());
    undo->trigger();
    EXPECT_EQ(value(topics), QStringLiteral("0"));
    EXPECT_FALSE(listed());
    EXPECT_FALSE(facts->chooser().rows().contains(QStringLiteral("Weight")));
}

// The boards tab's chooser lists the boards that show the object and shows
// the first one's cards concerning it at once; an object on no board says so
// and lists nothing.
TEST_F(FullViewWindows_, TheBoardsTabShowsTheChosenBoardsCards)
{
    // A project as a new window makes it, with its board and starter cards,
    // and two locations, the second with its own card on the board shown.
    Document *withBoard = fixture.open(fixture.completedProjectFile(kMovie, "Boards"));
    ASSERT_NE(withBoard, nullptr);
    Story &project = *withBoard->currentStory();
    Board *shown = withBoard->boards() ? withBoard->boards()->currentBoard() : nullptr;
    ASSERT_NE(shown, nullptr);
    ChangeContext none;
    QStringList locations;
    for (const char *title : {"HARBOUR", "MILL"}) {
        SceneLocation location;
        location.setTitle(QLatin1String(title));
        location.setStoryUUID(withBoard->thisStory()->uuid());
        ASSERT_TRUE(location.insertIntoDatabase(project, true, none));
        locations << location.uuid();
    }
    auto card = std::make_shared<BoardEntity>();
    card->setBoardUUID(shown->boardUUID());
    card->setEntityType(2);
    card->setEntityUUID(locations[1]);
    card->setOnBoardFlag(1);
    card->setWidth(300);
    card->setHeight(70);
    // In the board's first column, where the list shows it.
    ASSERT_FALSE(shown->beatBoardSections.empty());
    card->setBeatBoardSectionUUID(shown->beatBoardSections.front()->uuid());
    ASSERT_TRUE(card->insertIntoDatabase(project, true, none));
    ASSERT_TRUE(records<BoardEntity>(project).addToCache(card, shown->boardEntities));

    ASSERT_TRUE(withBoard->sections().fullViews->open(FullViewKind::SceneLocation, locations[1]));
    FullViewFrame &frame = *frameOf(withBoard->sections().fullViews->window(FullViewKind::SceneLocation));
    clickTab(frame.tabStrip(), 4);
    AddEntityNoteViewController *bar = frame.chooser();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->chooser().mode(), 30);
    ASSERT_EQ(bar->chooser().rows().size(), 1);
    EXPECT_TRUE(bar->addButton()->isHidden());
    CardListModel *model = frame.list()->model();
    EXPECT_EQ(model->displayType(), 30);
    EXPECT_GE(model->indexOf(QStringLiteral("BoardEntity"), card->uuid()), 0);
    // The project window's board keeps its cards.
    EXPECT_FALSE(shown->boardEntities.empty());

    // Another location: a fresh chooser lists its boards, of which it has none.
    frame.bind(locations[0]);
    bar = frame.chooser();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->chooser().rows().isEmpty());
    EXPECT_FALSE(bar->notOnBoardsLabel()->isHidden());
    EXPECT_TRUE(bar->comboBox()->isHidden());
    EXPECT_EQ(model->rowCount(), 0);
}

// A location's card on its window's Boards tab shows its ✎, and a click on
// it opens the card's editor in that window, alone and focused; its Done
// reaches every window.
TEST_F(FullViewWindows_, ALocationCardsEditButtonOnTheBoardsTabOpensItsEditorHere)
{
    const QString path = fixture.completedProjectFile(kMovie, QStringLiteral("CardEdit"));
    Document *withBoard = fixture.open(path);
    ASSERT_NE(withBoard, nullptr);
    SceneLocation location;
    const std::shared_ptr<BoardEntity> card = locationOnShownBoard(*withBoard, location);
    ASSERT_NE(card, nullptr);
    withBoard->sections().boardsSection->reload();
    ASSERT_TRUE(withBoard->sections().fullViews->open(FullViewKind::SceneLocation, location.uuid()));
    FullViewWindow *window = withBoard->sections().fullViews->window(FullViewKind::SceneLocation);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    FullViewFrame &frame = *frameOf(window);
    ASSERT_TRUE(clickTab(frame.tabStrip(), 4));
    fixture.settle();
    const int row = frame.list()->model()->indexOf(QStringLiteral("BoardEntity"), card->uuid());
    ASSERT_GE(row, 0);
    ASSERT_NE(frame.list()->rowWidget(row), nullptr);
    auto *edit = frame.list()->rowWidget(row)->widget()->findChild<QAbstractButton *>(QStringLiteral("cmdEdit"));
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->isVisibleTo(window));
    picture(window, QStringLiteral("location-boards-tab"));
    QTest::mouseClick(edit, Qt::LeftButton);
    const std::vector<PopoverEditor *> editors = shownEditors();
    ASSERT_EQ(editors.size(), 1u);
    EXPECT_EQ(editors[0]->window(), window);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_TRUE(editors[0]->isAncestorOf(QApplication::focusWidget()));
    QTest::mouseClick(editors[0]->findChild<QPushButton *>(QStringLiteral("cmdDone")), Qt::LeftButton);
    fixture.settle();
    EXPECT_TRUE(shownEditors().empty());
    ViewSnapshots::expectEveryWindowShowsTheFile(fixture, path, *withBoard, "the card's editor");
}

// A board the frame loaded itself (its beat sheet was not on show) and that
// the project window loads later is the window's board from then on: the
// frame letting go of it leaves the window its cards and its layout.
TEST_F(FullViewWindows_, ABoardTheWindowLoadsLaterKeepsItsCardsWhenTheFrameLetsGo)
{
    Document *withBoard = fixture.open(fixture.completedProjectFile(kMovie, "LaterBoards"));
    ASSERT_NE(withBoard, nullptr);
    const QString firstSheet = withBoard->currentBeatSheetUUID();
    Board *first = withBoard->boards() ? withBoard->boards()->currentBoard() : nullptr;
    ASSERT_NE(first, nullptr);
    const QString firstBoard = first->uuid();
    SceneLocation location;
    const std::shared_ptr<BoardEntity> card = locationOnShownBoard(*withBoard, location);
    ASSERT_NE(card, nullptr);

    // Another beat sheet goes on show: the location's board is the frame's own.
    withBoard->beatAreaCommands()->addBlankBeatSheet(withBoard->menus().beatSheetMenus().styleForTag(BeatSheetMenus::kCurrentStyle));
    ASSERT_NE(withBoard->currentBeatSheetUUID(), firstSheet);
    ASSERT_TRUE(withBoard->sections().fullViews->open(FullViewKind::SceneLocation, location.uuid()));
    FullViewWindow *window = withBoard->sections().fullViews->window(FullViewKind::SceneLocation);
    FullViewFrame &frame = *frameOf(window);
    clickTab(frame.tabStrip(), 4);
    ASSERT_EQ(frame.list()->model()->displayType(), 30);
    EXPECT_GE(frame.list()->model()->indexOf(QStringLiteral("BoardEntity"), card->uuid()), 0);

    // Undone, the first beat sheet is on show again, with the same board.
    fixture.app().menus().action(MenuItem::mnuEUndo)->trigger();
    ASSERT_EQ(withBoard->currentBeatSheetUUID(), firstSheet);
    Board *shown = withBoard->boards()->currentBoard();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->uuid(), firstBoard);

    window->closeNow();
    EXPECT_FALSE(shown->beatBoardSections.empty());
    EXPECT_FALSE(shown->acts.empty());
    const auto onBoard = std::find_if(shown->boardEntities.begin(), shown->boardEntities.end(),
                                      [&card](const std::shared_ptr<BoardEntity> &entity) {
                                          return entity->uuid() == card->uuid();
                                      });
    EXPECT_NE(onBoard, shown->boardEntities.end());
}

// A board the tab lists that the project window stops showing stays listed
// with its cards, and so does the same board once the window shows it again.
TEST_F(FullViewWindows_, ABoardTheWindowStopsShowingStaysListed)
{
    Document *withBoard = fixture.open(fixture.completedProjectFile(kMovie, "ShownBoards"));
    ASSERT_NE(withBoard, nullptr);
    const QString firstSheet = withBoard->currentBeatSheetUUID();
    SceneLocation location;
    const std::shared_ptr<BoardEntity> card = locationOnShownBoard(*withBoard, location);
    ASSERT_NE(card, nullptr);

    // The tab lists the board the window shows.
    ASSERT_TRUE(withBoard->sections().fullViews->open(FullViewKind::SceneLocation, location.uuid()));
    FullViewWindow *window = withBoard->sections().fullViews->window(FullViewKind::SceneLocation);
    FullViewFrame &frame = *frameOf(window);
    clickTab(frame.tabStrip(), 4);
    CardListModel *model = frame.list()->model();
    ASSERT_EQ(model->displayType(), 30);
    ASSERT_GE(model->indexOf(QStringLiteral("BoardEntity"), card->uuid()), 0);

    // Another beat sheet goes on show: the window lets go of the board.
    withBoard->beatAreaCommands()->addBlankBeatSheet(withBoard->menus().beatSheetMenus().styleForTag(BeatSheetMenus::kCurrentStyle));
    ASSERT_NE(withBoard->currentBeatSheetUUID(), firstSheet);
    frame.reloadList();
    EXPECT_EQ(model->displayType(), 30);
    EXPECT_GE(model->indexOf(QStringLiteral("BoardEntity"), card->uuid()), 0);

    // Undone, the window shows the board again, and the tab still lists it.
    fixture.app().menus().action(MenuItem::mnuEUndo)->trigger();
    ASSERT_EQ(withBoard->currentBeatSheetUUID(), firstSheet);
    frame.reloadList();
    EXPECT_GE(model->indexOf(QStringLiteral("BoardEntity"), card->uuid()), 0);
    Board *shown = withBoard->boards()->currentBoard();
    ASSERT_NE(shown, nullptr);
    window->closeNow();
    EXPECT_FALSE(shown->boardEntities.empty());
    EXPECT_FALSE(shown->acts.empty());
}

// Files and image data dropped on the view become attachments on the
// attachments tab, each one step; on the picture an image file (told by its
// name, as the attachment is stored as an image by its name) becomes the
// primary image too, another file does not, whatever it holds.
TEST_F(FullViewWindows_, FilesAndImagesDroppedBecomeAttachments)
{
    ASSERT_TRUE(fileValue(file, "SELECT count(*) FROM tblEntityAttachmentType WHERE "
                                "EntityType = 3 AND DeletedFlag = 0").toInt() > 0);
    FullViewWindow *window = openThing(QStringLiteral("thing-1"));
    ASSERT_NE(window, nullptr);
    FullViewFrame &frame = *frameOf(window);
    EXPECT_TRUE(frame.view()->acceptDrops());
    EXPECT_TRUE(frame.picture()->acceptDrops());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString picture = folder.filePath(QStringLiteral("photo.PNG"));
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(picture, "PNG"));
    const QString notes = folder.filePath(QStringLiteral("notes.dat"));     // an image, no image name
    ASSERT_TRUE(image.save(notes, "PNG"));
    const QString links = QStringLiteral("SELECT group_concat(PrimaryImageFlag, ',') FROM (SELECT "
                                         "* FROM tblEntityAttachment WHERE EntityUUID = 'thing-1' "
                                         "AND DeletedFlag = 0 ORDER BY SortOrder)");
    const QImage kindPicture = frame.picture()->image();
    frame.customImageViewReceivedDroppedFile(frame.picture(), notes, {});
    EXPECT_EQ(frame.tabStrip()->currentSectionSelected(), 1);
    EXPECT_EQ(frame.picture()->image(), kindPicture);
    EXPECT_EQ(value(links), QStringLiteral("0"));
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString("ADDATTACHMENT"));
    frame.customImageViewReceivedDroppedFile(frame.picture(), picture, {});
    EXPECT_EQ(value(links), QStringLiteral("0,1"));
    EXPECT_NE(frame.picture()->image(), kindPicture);
    frame.customViewReceivedDroppedTIFF(nullptr, image, {});
    EXPECT_EQ(value(links), QStringLiteral("0,1,0"));
    // Another object shows the kind's picture again, and this one its own.
    frame.bind(QStringLiteral("thing-2"));
    EXPECT_EQ(frame.picture()->image(), kindPicture);
    frame.bind(QStringLiteral("thing-1"));
    EXPECT_NE(frame.picture()->image(), kindPicture);
    undo->trigger();
    undo->trigger();
    EXPECT_EQ(value(links), QStringLiteral("0"));
    EXPECT_EQ(frame.picture()->image(), kindPicture);
}

// Under the relationships tab the chooser offers the relationship types;
// adding makes a relationship of the chosen type with the thing as its
// member, in one step that Edit > Undo takes back.
TEST_F(FullViewWindows_, TheChooserAddsARelationshipWithTheObjectAsMember)
{
    FullViewWindow *window = openThing(QStringLiteral("thing-1"));
    ASSERT_NE(window, nullptr);
    FullViewFrame &frame = *frameOf(window);
    clickTab(frame.tabStrip(), 2);
    AddEntityNoteViewController *bar = frame.chooser();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->chooser().mode(), 4);
    ASSERT_GT(bar->chooser().rows().size(), 0);
    bar->comboBox()->setSelectedIndex(0);
    const QString type = bar->chooser().uuidAt(0);
    QTest::mouseClick(bar->addButton(), Qt::LeftButton);
    const QString member = QStringLiteral(
        "SELECT count(*) FROM tblRelationshipMember m JOIN tblRelationship r ON "
        "r.RelationshipUUID = m.RelationshipUUID WHERE m.EntityUUID = 'thing-1' AND "
        "m.DeletedFlag = 0 AND r.DeletedFlag = 0 AND r.RelationshipTypeUUID = '%1'").arg(type);
    EXPECT_EQ(value(member), QStringLiteral("1"));
    undo->trigger();
    EXPECT_EQ(value(member), QStringLiteral("0"));
}

namespace {

// The slider's cards painted one by one as a slider item paints them: a base
// fill, one fill per edge line and each picture.
QImage sliderPaintedPlainly(const FullViewSlider &slider, const QImage &like)
{
    QImage expected(like.size(), like.format());
    expected.setDevicePixelRatio(like.devicePixelRatio());
    QPainter painter(&expected);
    painter.setFont(slider.font());
    const QPalette palette = slider.palette();
    painter.fillRect(slider.rect(), palette.base());
    const int count = int(slider.cards().size());
    for (int i = 0; i < count; ++i) {
        painter.fillRect(FullViewSliderItem::edgeLine(slider.cardRect(i), false), palette.mid());
        if (i == count - 1)
            painter.fillRect(FullViewSliderItem::edgeLine(slider.cardRect(i), true),
                             palette.mid());
    }
    for (int i = 0; i < count; ++i)
        FullViewSliderItem::paintPicture(painter, FullViewSliderItem::pictureRoom(slider.cardRect(i)),
                                         slider.cards()[std::size_t(i)].picture);
    painter.end();
    return expected;
}

void setSliderCards(FullViewSlider &slider, const QStringList &titles, int width)
{
    QImage picture(29, 29, QImage::Format_ARGB32);
    picture.fill(QColor(200, 40, 40, 160));
    std::vector<FullViewSlider::Card> cards;
    for (int i = 0; i < titles.size(); ++i)
        cards.push_back({QStringLiteral("thing-%1").arg(i), titles[i], QColor(), picture});
    slider.setCards(std::move(cards));
    slider.setFrames(
        SliderLayout::itemFrames(FullViewKind::Thing, width, 800, int(titles.size()), 1.0));
}

} // namespace

// The slider paints the same pixels as a base fill, one fill per edge line
// and the pictures: with wide cards, with cards little wider than their lines
// (gaps of a pixel between lines), with cards narrower than their lines, and
// with more cards than pixels.
TEST(FullViewSliderPainting, EdgeLinesShowAsWhenEachIsFilledAlone)
{
    for (const int count : {4, 300, 500, 1300}) {
        SCOPED_TRACE(count);
        QWidget parent;
        FullViewSlider slider(&parent);
        QStringList titles;
        for (int i = 0; i < count; ++i)
            titles.append(QStringLiteral("THING %1").arg(i));
        setSliderCards(slider, titles, 800);
        const QImage painted = slider.grab().toImage();
        EXPECT_EQ(painted, sliderPaintedPlainly(slider, painted));
    }
}

// A location's tracking entry dragged from its window to the trash and
// confirmed leaves the board card that lists it at once; Undo lists it again.
TEST_F(FullViewWindows_, ATrackingEntryTrashedLeavesTheBoardCardAtOnce)
{
    const QString path = fixture.completedProjectFile(kMovie, QStringLiteral("WithBoard"));
    Document *document = fixture.open(path);
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    const auto value = [&path](const QString &sql) { return fileValue(path, sql); };
    SceneLocation location;
    const std::shared_ptr<BoardEntity> card = locationOnShownBoard(*document, location);
    ASSERT_NE(card, nullptr);
    Story &project = *document->currentStory();
    const QString type = value(QStringLiteral("SELECT EntityTrackingTypeUUID FROM tblEntityTrackingType "
                                              "WHERE EntityType = 2 AND DeletedFlag = 0 LIMIT 1"));
    ASSERT_FALSE(type.isEmpty());
    ChangeContext none;
    EntityTracking entry;
    entry.setEntityType(2);
    entry.setEntityUUID(location.uuid());
    entry.setEntityTrackingTypeUUID(type);
    entry.setDescription(QStringLiteral("flooded"));
    ASSERT_TRUE(entry.insertIntoDatabase(project, true, none));
    EntityTracking linked;
    linked.setEntityType(2);
    linked.setEntityUUID(card->uuid());
    linked.setEntityTrackingTypeUUID(type);
    linked.setLinkedToEntityTrackingUUID(entry.uuid());
    ASSERT_TRUE(linked.insertIntoDatabase(project, true, none));
    card->setTrackingVisibleFlag(1);
    ASSERT_TRUE(card->save(none));
    document->sections().boardsSection->reload();
    const auto shownOnBoard = [document, &card] {
        BoardViewController *canvas = document->sections().boardsSection->canvas();
        for (CardViewController *made : canvas ? canvas->controls() : std::vector<CardViewController *>()) {
            if (made->boardEntity() && made->boardEntity()->uuid() == card->uuid()) {
                const TrackingItems *items = canvas->trackingItemsOf(made);
                return items ? items->shownTexts() : QStringList();
            }
        }
        return QStringList{QStringLiteral("no card")};
    };
    ASSERT_EQ(shownOnBoard(), QStringList{QStringLiteral("flooded")});

    ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::SceneLocation, location.uuid()));
    FullViewWindow *window = document->sections().fullViews->window(FullViewKind::SceneLocation);
    ASSERT_NE(window, nullptr);
    FullObjectViewController &view = *window->objectView();
    view.dropToolbarItemReceivedDroppedString(view.trash(),
                                              QStringLiteral("EntityTracking:%1:0").arg(entry.uuid()));
    ASSERT_NE(view.trashAlert(), nullptr);
    view.trashAlert()->alertPanelButtonClicked(1);
    fixture.settle();
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(DeletedFlag) FROM tblEntityTracking WHERE "
                                   "EntityTrackingUUID IN ('%1', '%2')").arg(entry.uuid(), linked.uuid())),
              QStringLiteral("1,1"));
    EXPECT_EQ(shownOnBoard(), QStringList());
    undo->trigger();
    fixture.settle();
    EXPECT_EQ(shownOnBoard(), QStringList{QStringLiteral("flooded")});
}

namespace {

// The picture an image card shows; a null image when there is no such card.
QImage pictureOf(CardViewController *card)
{
    auto *image = qobject_cast<CharacterViewController *>(card);
    return image ? image->picture()->image() : QImage();
}

} // namespace

// A picture dropped on a location's picture in its window becomes its
// primary image: the picture there, its slider card, the location's card on
// the board and its row in the beat section's locations list show it at
// once, also when the board card lies out of view, and follow undo and redo;
// deleting the picture there gives them the kind's picture back.
TEST_F(FullViewWindows_, APictureDroppedInTheWindowShowsOnTheBoardCardAndTheList)
{
    const QString path = fixture.completedProjectFile(kMovie, QStringLiteral("Pictures"));
    Document *document = fixture.open(path);
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    SceneLocation location;
    const std::shared_ptr<BoardEntity> card = locationOnShownBoard(*document, location);
    ASSERT_NE(card, nullptr);
    // A second card of the location in the board's last column, out of view.
    Board *shown = document->boards()->currentBoard();
    ASSERT_NE(shown, nullptr);
    ChangeContext none;
    BoardEntity far;
    far.setBoardUUID(shown->boardUUID());
    far.setEntityType(2);
    far.setEntityUUID(location.uuid());
    far.setOnBoardFlag(1);
    far.setWidth(300);
    far.setHeight(70);
    far.setPercentageTop(0.9);
    far.setBeatBoardSectionUUID(shown->beatBoardSections.back()->uuid());
    ASSERT_TRUE(far.insertIntoDatabase(*document->currentStory(), true, none));
    document->sections().boardsSection->reload();
    BeatSection &section = *document->sections().beatSection;
    QTest::mouseClick(section.tabStrip()->button(3), Qt::LeftButton);      // the locations
    ASSERT_EQ(section.beatListDisplayType(), std::optional<int>(2));
    // The picture of the card in view; the one out of view, first made when
    // asked for after the drop, shows the same.
    bool withFar = false;
    const auto boardCard = [document, &card, &far, &withFar] {
        BoardViewController *canvas = document->sections().boardsSection->canvas();
        const auto pictureOfCard = [canvas](const QString &uuid) {
            const std::vector<CardViewController *> made =
                canvas ? canvas->cardsOf(uuid) : std::vector<CardViewController *>();
            return pictureOf(made.empty() ? nullptr : made.front());
        };
        const QImage shown = pictureOfCard(card->uuid());
        if (withFar) {
            EXPECT_EQ(pictureOfCard(far.uuid()), shown);
        }
        return shown;
    };
    const auto listRow = [&section, &location] {
        CardListView *list = section.list();
        const int row = list ? list->model()->indexOf(QStringLiteral("SceneLocation"), location.uuid()) : -1;
        CardRowWidget *shown = row >= 0 ? list->rowWidget(row) : nullptr;
        return pictureOf(dynamic_cast<CardViewController *>(shown));
    };
    const QImage stockOnBoard = boardCard();
    const QImage stockInList = listRow();
    ASSERT_FALSE(stockOnBoard.isNull());
    ASSERT_FALSE(stockInList.isNull());
    withFar = true;

    ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::SceneLocation, location.uuid()));
    FullViewWindow *window = document->sections().fullViews->window(FullViewKind::SceneLocation);
    ASSERT_NE(window, nullptr);
    FullViewFrame &frame = *frameOf(window);
    const auto sliderCard = [window, &location] {
        for (const FullViewSlider::Card &shown : window->objectView()->sliderItems()) {
            if (shown.uuid == location.uuid())
                return shown.picture;
        }
        return QImage();
    };
    const QImage stockInWindow = frame.picture()->image();
    const QImage stockOnSlider = sliderCard();
    ASSERT_FALSE(stockOnSlider.isNull());
    QImage red(24, 24, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString file = fixture.path(QStringLiteral("harbour.png"));
    ASSERT_TRUE(red.save(file));
    dropFiles(frame.picture(), {file});
    ASSERT_EQ(fileValue(path, QStringLiteral("SELECT count(*) FROM tblEntityAttachment WHERE "
                                             "EntityUUID = '%1' AND PrimaryImageFlag = 1 AND "
                                             "DeletedFlag = 0").arg(location.uuid())),
              QStringLiteral("1"));
    const auto showsThePicture = [&](bool shown) {
        EXPECT_EQ(frame.picture()->image() != stockInWindow, shown);
        EXPECT_EQ(sliderCard() != stockOnSlider, shown);
        EXPECT_EQ(boardCard() != stockOnBoard, shown);
        EXPECT_EQ(listRow() != stockInList, shown);
    };
    showsThePicture(true);

    undo->trigger();
    QApplication::processEvents();
    showsThePicture(false);
    redo->trigger();
    QApplication::processEvents();
    showsThePicture(true);

    // The picture's row of the attachments tab dropped on the window's trash.
    const QString link = fileValue(path, QStringLiteral(
        "SELECT EntityAttachmentUUID FROM tblEntityAttachment WHERE EntityUUID = '%1' AND "
        "DeletedFlag = 0").arg(location.uuid()));
    ASSERT_FALSE(link.isEmpty());
    FullObjectViewController &view = *window->objectView();
    view.dropToolbarItemReceivedDroppedString(view.trash(),
                                              QStringLiteral("EntityAttachment:%1:1").arg(link));
    ASSERT_NE(view.trashAlert(), nullptr);
    view.trashAlert()->alertPanelButtonClicked(1);
    fixture.settle();
    ASSERT_EQ(fileValue(path, QStringLiteral("SELECT DeletedFlag FROM tblEntityAttachment WHERE "
                                             "EntityAttachmentUUID = '%1'").arg(link)),
              QStringLiteral("1"));
    EXPECT_EQ(boardCard(), stockOnBoard);
    EXPECT_EQ(listRow(), stockInList);
    undo->trigger();
    QApplication::processEvents();
    EXPECT_NE(boardCard(), stockOnBoard);
    EXPECT_NE(listRow(), stockInList);
}

// In the notes, attachments, facts and tracking tabs a row dragged within the
// list to another place is one step "Reorder": it lands there, takes the type
// of the heading it now stands under, and the rows are numbered in their new
// order; Undo and Redo show the old and the new order.
TEST_F(FullViewWindows_, AnnotationRowsDraggedWithinTheirTabsListAreReordered)
{
    const struct {
        int tab;
        const char *kind;   // the record class, its table, key and text
        const char *table;
        const char *key;
        const char *text;
        const char *typeTable;
        const char *typeKey;
    } lists[] = {
        {0, "EntityNote", "tblEntityNote", "EntityNoteUUID", "Note", "tblEntityNoteType",
         "EntityNoteTypeUUID"},
        {1, "EntityAttachment", "tblEntityAttachment", "EntityAttachmentUUID", "Description",
         "tblEntityAttachmentType", "EntityAttachmentTypeUUID"},
        {5, "EntityFact", "tblEntityFact", "EntityFactUUID", "Fact", "tblEntityFactTopic",
         "EntityFactTopicUUID"},
        {6, "EntityTracking", "tblEntityTracking", "EntityTrackingUUID", "Description",
         "tblEntityTrackingType", "EntityTrackingTypeUUID"},
    };
    for (const auto &list : lists) {
        SCOPED_TRACE(list.kind);
        const QString table = QLatin1String(list.table), key = QLatin1String(list.key);
        const QString typeKey = QLatin1String(list.typeKey);
        const auto typeAt = [&](int offset) {
            return value(QStringLiteral("SELECT %1 FROM %2 WHERE EntityType = 3 AND DeletedFlag = 0 "
                                        "ORDER BY SortOrder, %1 LIMIT 1 OFFSET %3")
                             .arg(typeKey, QLatin1String(list.typeTable)).arg(offset));
        };
        const QString first = typeAt(0), second = typeAt(1);
        ASSERT_FALSE(second.isEmpty());
        // A and B under the first type, C under the second.
        ASSERT_TRUE(executeOnFile(file, qPrintable(QStringLiteral(
            "INSERT INTO %1 (%2, EntityType, EntityUUID, %3, %4, SortOrder, DeletedFlag) VALUES "
            "('a', 3, 'thing-2', '%5', 'A', 1, 0), ('b', 3, 'thing-2', '%5', 'B', 2, 0), "
            "('c', 3, 'thing-2', '%6', 'C', 3, 0);")
            .arg(table, key, typeKey, QLatin1String(list.text), first, second))));
        const QString order = QStringLiteral(
            "SELECT group_concat(k, ',') FROM (SELECT %1 || ':' || SortOrder || ':' || "
            "(%2 = '%3') AS k FROM %4 WHERE EntityUUID = 'thing-2' AND DeletedFlag = 0 "
            "ORDER BY SortOrder)").arg(key, typeKey, first, table);
        FullViewWindow *window = openThing(QStringLiteral("thing-2"));
        ASSERT_NE(window, nullptr);
        FullViewFrame &frame = *frameOf(window);
        ASSERT_TRUE(clickTab(frame.tabStrip(), list.tab));
        ASSERT_EQ(frame.list()->model()->displayType(), list.tab == 0 ? 9 : list.tab == 1 ? 10
                                                       : list.tab == 5 ? 19 : 20);
        CardListModel &model = *frame.list()->model();
        const QString kind = QLatin1String(list.kind);
        const auto shownOrder = [&] {
            QStringList keys;
            for (const CardListRow &row : model.rows()) {
                if (row.recordClass == kind)
                    keys << row.uuid;
            }
            return keys.join(u',');
        };
        ASSERT_EQ(shownOrder(), QStringLiteral("a,b,c"));
        const QString before = value(order);
        ASSERT_EQ(before, QStringLiteral("a:1:1,b:2:1,c:3:0"));

        // The rows the drag wrote move in place as the list follows them: the
        // list keeps its cards and its scroll place, never reset.
        QSignalSpy resets(&model, &QAbstractItemModel::modelAboutToBeReset);
        QSignalSpy moves(&model, &QAbstractItemModel::layoutChanged);
        // C dragged above A: first, under the first type.
        ASSERT_TRUE(dragRowWithinList(*frame.list(), model.indexOf(kind, QStringLiteral("c")),
                                      model.indexOf(kind, QStringLiteral("a"))));
        EXPECT_EQ(value(order), QStringLiteral("c:1:1,a:2:1,b:3:1"));
        EXPECT_EQ(shownOrder(), QStringLiteral("c,a,b"));
        EXPECT_EQ(resets.count(), 0);
        EXPECT_EQ(moves.count(), 1);
        EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString(QStringLiteral("Reorder")));
        undo->trigger();
        QApplication::processEvents();
        EXPECT_EQ(value(order), before);
        EXPECT_EQ(shownOrder(), QStringLiteral("a,b,c"));
        redo->trigger();
        QApplication::processEvents();
        EXPECT_EQ(shownOrder(), QStringLiteral("c,a,b"));
        // Above the first heading: refused.
        EXPECT_FALSE(dragRowWithinList(*frame.list(), model.indexOf(kind, QStringLiteral("b")), 0));
        window->close();
        QApplication::processEvents();
    }
}

// A window never placed, and one stored larger than the screen, open inside
// the screen's available area with room for their title bars and edges.
TEST_F(FullViewWindows_, WindowsOpenInsideTheScreensAvailableArea)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The window is placed by its frame's top left and sized by its contents.
    const auto fits = [&available](const QWidget *window) {
        return available.contains(QRect(window->pos(), window->size() + QSize(0, 36)));
    };
    FullViewWindow *things = openThing(QStringLiteral("thing-1"));
    ASSERT_NE(things, nullptr);
    EXPECT_TRUE(fits(things)) << things->pos().y() << " " << things->height();
    things->move(available.topLeft() + QPoint(40, 60));
    things->resize(available.size() + QSize(400, 300));
    ASSERT_TRUE(things->closeWhenAllowed());
    fixture.settle();
    things = openThing(QString());
    ASSERT_NE(things, nullptr);
    EXPECT_TRUE(fits(things)) << things->pos().y() << " " << things->height();
}

// The notice that the project has no object of a kind, asked for from a
// full view's menu, comes up over that full view.
TEST_F(FullViewWindows_, TheNoObjectsNoticeShowsOverTheWindowThatAsked)
{
    QWidget *shownOver = nullptr;
    QStringList notices;
    fixture.controller().setMessagePresenter(
        [&](const QString &title, const QString &message, QWidget *over) {
            notices << title + QStringLiteral(": ") + message;
            shownOver = over;
        });
    FullViewWindow *things = openThing(QStringLiteral("thing-1"));
    ASSERT_NE(things, nullptr);
    things->show();
    QApplication::setActiveWindow(things);
    ASSERT_EQ(QApplication::activeWindow(), things);
    fixture.app().menus().action(MenuItem::mnuVDCharacters)->trigger();
    ASSERT_EQ(notices, QStringList{localizedString("DETAILVIEW") + QStringLiteral(": ")
                                   + localizedString("NOCHARACTERS")});
    EXPECT_EQ(shownOver, things);
    EXPECT_EQ(document->sections().fullViews->window(FullViewKind::Character), nullptr);
}
