#include "DocumentFixture.h"
#include "ViewSnapshots.h"
#include "WindowDrops.h"

#include "core/Database.h"
#include "LiveRowsDump.h"

#include "TableDump.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "app/preferences/PreferenceListWindow.h"
#include "app/preferences/Preferences.h"
#include "controls/AlertViewController.h"
#include "controls/ZYLComboBox.h"
#include "controls/CustomView.h"
#include "controls/ThemeAppliers.h"
#include "core/Story.h"
#include "document/BoardWindowCommands.h"
#include "document/Document.h"
#include "document/EpisodeWindows.h"
#include "document/MainWindowController.h"
#include "views/beats/BeatAreaCommands.h"
#include "master/MasterData.h"
#include "master/MasterThemeSetting.h"
#include "platform/NotificationCenter.h"
#include "platform/StringTable.h"
#include "records/board/Board.h"
#include "records/board/BoardLabel.h"
#include "records/board/BoardSequence.h"
#include "records/picklists/BoardLabelType.h"
#include "records/picklists/CharacterType.h"
#include "records/picklists/SequenceType.h"
#include "session/ProjectSession.h"
#include "session/RecordChanges.h"
#include "records/world/Character.h"
#include "viewmodels/boards/BoardFilter.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "views/boards/BeatStrip.h"
#include "views/boards/BoardFilterPanel.h"
#include "views/boards/BoardResizePanel.h"
#include "views/boards/BoardToolbar.h"
#include "views/boards/BoardViewController.h"
#include "views/boards/BoardsSection.h"
#include "views/cardlists/CardListView.h"
#include "views/cardlists/PreferenceListView.h"
#include "views/cardlists/PreferenceTitleSheet.h"
#include "views/cards/EntityNoteViewController.h"
#include "views/editors/EditNoteViewController.h"
#include "views/cards/SequenceCardViewController.h"
#include "viewmodels/boards/BoardCanvasLayout.h"
#include "views/common/PopoverEditor.h"
#include "records/board/BoardEntity.h"
#include "records/annotations/EntityTracking.h"
#include "views/cards/BeatViewController.h"
#include "views/cards/TrackingItems.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <map>
#include <set>

#include <gtest/gtest.h>

#include <functional>

// Readable texts in test failures.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

constexpr ProjectKind kMovie{1, 1};

// Clicks the visible button of the caption on the alert shown.
void answer(const QString &caption)
{
    ASSERT_TRUE(clickAlertButton(shownAlert(), caption)) << "no button " << caption.toStdString();
}

void typeInto(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

QString yes()
{
    return localizedString(QStringLiteral("YES"));
}

QString no()
{
    return localizedString(QStringLiteral("NO"));
}

// The record a card on the canvas shows.
QString uuidOfCard(CardViewController *card)
{
    if (card->boardEntity())
        return card->boardEntity()->uuid();
    if (auto *sequence = qobject_cast<SequenceCardViewController *>(card))
        return sequence->boardSequence()->uuid();
    if (auto *note = qobject_cast<EntityNoteViewController *>(card); note && note->boardLabel())
        return note->boardLabel()->uuid();
    return QString();
}

// A project of kind opened as the File menu opens it, its window key as it
// first shows; with episode, the window of its first member story instead.
// nullptr when either does not open.
Document *openedWindow(DocumentFixture &fixture, const QString &file, bool episode = false)
{
    Document *document = fixture.open(file);
    if (document && episode) {
        const QString uuid = fileValue(file, QStringLiteral(
            "SELECT StoryUUID FROM tblStory WHERE StoryGroupUUID IS NOT NULL AND "
            "StoryGroupUUID <> '' LIMIT 1"));
        document = document->episodes().open(uuid);
        if (!document || !fixture.settle())
            return nullptr;
    }
    if (!document)
        return nullptr;
    document->windowBecameKey();
    QCoreApplication::processEvents();
    return document;
}

class BoardToolbarWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        file = fixture.completedProjectFile(kMovie, QStringLiteral("Toolbar"));
        document = fixture.open(file);
        ASSERT_NE(document, nullptr);
        document->windowBecameKey();
        undo = fixture.app().menus().action(MenuItem::mnuEUndo);
        redo = fixture.app().menus().action(MenuItem::mnuERedo);
        ASSERT_NE(board(), nullptr);
        ASSERT_NE(toolbar(), nullptr);
        ASSERT_NE(commands(), nullptr);
    }

    BoardsSection *section() const { return document->sections().boardsSection; }
    BoardWindowCommands *commands() const { return document->sections().boardCommands; }
    BoardToolbar *toolbar() const { return section()->toolbar(); }
    Board *board() const
    {
        return section()->boards() ? section()->boards()->currentBoard() : nullptr;
    }
    QString value(const QString &sql) const { return fileValue(file, sql); }
    QString boardValue(const QString &column) const
    {
        return value(QStringLiteral("SELECT %1 FROM tblBoard WHERE BoardUUID = '%2'")
                         .arg(column, board()->uuid()));
    }
    void settle() const
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // One user edit: one step of the Edit menu, titled so; undo gives the
    // file's live rows back as they were and redo as the edit left them.
    void expectOneStep(const QString &before, const QString &titleKey,
                       const std::function<void()> &afterUndo = {})
    {
        const QString after = liveRowsDump(file);
        ASSERT_NE(before, after);
        ASSERT_TRUE(undo->isEnabled());
        EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString(titleKey));
        undo->trigger();
        settle();
        const QString undone = liveRowsDump(file);
        EXPECT_EQ(undone, before) << dumpDifference(before, undone).toStdString();
        if (afterUndo)
            afterUndo();
        redo->trigger();
        settle();
        const QString redone = liveRowsDump(file);
        EXPECT_EQ(redone, after) << dumpDifference(after, redone).toStdString();
    }

    // A second board of the beat sheet, written without undo and loaded.
    QString secondBoard(const QString &title)
    {
        auto made = std::make_shared<Board>();
        made->setEntityUUID(board()->entityUUID());
        made->setTitle(title);
        made->setBoardWidth(3000);
        made->setBoardHeight(1500);
        made->setBoardView(1);
        made->setZoomPercentage(1);
        ChangeContext none;
        EXPECT_TRUE(made->insertIntoDatabase(*document->currentStory(), true, none));
        section()->reload();
        return made->uuid();
    }

    DocumentFixture fixture;
    QString file;
    Document *document = nullptr;
    QAction *undo = nullptr;
    QAction *redo = nullptr;
};

} // namespace

// A new name typed into the chooser is asked about beside it: No shows the
// old title again and writes nothing; Yes renames the board in one step.
TEST_F(BoardToolbarWindow, RenamingIsAnsweredThroughTheAlert)
{
    ZYLComboBox *chooser = toolbar()->chooser();
    const QString title = board()->title();
    const QString before = liveRowsDump(file);
    typeInto(chooser->textField(), QStringLiteral("Plan B"));
    ASSERT_NE(toolbar()->alert(), nullptr);
    EXPECT_EQ(toolbar()->alert()->alertName(), QStringLiteral("changeBoardTitle"));
    EXPECT_FALSE(chooser->textField()->isEnabled());
    answer(no());
    EXPECT_EQ(chooser->textField()->text(), title);
    EXPECT_TRUE(chooser->textField()->isEnabled());
    EXPECT_EQ(liveRowsDump(file), before);
    EXPECT_FALSE(undo->isEnabled());

    // The shown title in other letter case asks nothing.
    typeInto(chooser->textField(), title.toUpper());
    EXPECT_EQ(toolbar()->alert(), nullptr);

    typeInto(chooser->textField(), QStringLiteral("Plan B"));
    const QPointer<BoardToolbar> shown = toolbar();
    answer(yes());
    EXPECT_EQ(boardValue(QStringLiteral("Title")), QStringLiteral("Plan B"));
    // The toolbar shows the title it took: the boards do not load again.
    EXPECT_EQ(toolbar(), shown.data());
    EXPECT_EQ(toolbar()->chooser()->items().front(), QStringLiteral("Plan B"));
    // Its undo is a row the toolbar does not show yet: the boards follow it.
    expectOneStep(before, QStringLiteral("CHANGETITLE"), [&] {
        ASSERT_NE(toolbar(), nullptr);
        EXPECT_EQ(toolbar()->chooser()->items().front(), title);
    });
}

// Typing the title of another board, in other letter case and without its
// apostrophe, shows that board and renames nothing.
TEST_F(BoardToolbarWindow, TypingAnotherBoardsTitleChoosesIt)
{
    const QString other = secondBoard(QStringLiteral("Hero's Path"));
    const QString title = board()->title();
    typeInto(toolbar()->chooser()->textField(), QStringLiteral("HEROS PATH"));
    EXPECT_EQ(toolbar()->alert(), nullptr);
    settle();
    EXPECT_EQ(section()->currentBoardUUID(), other);
    EXPECT_EQ(toolbar()->chooser()->items().front(), QStringLiteral("Hero's Path"));
    EXPECT_TRUE(toolbar()->chooser()->items().contains(title));
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString(QStringLiteral("CHANGEDBOARDS")));
}

// The chooser's list shows the shown board first, then the others by title
// without regard to letter case.
TEST_F(BoardToolbarWindow, TheChoosersListShowsTheShownBoardFirstThenTheOthersByTitle)
{
    const QString shown = board()->title();
    secondBoard(QStringLiteral("Banana"));
    secondBoard(QStringLiteral("apple"));
    ZYLComboBox *chooser = toolbar()->chooser();
    QToolButton *down = chooser->findChild<QToolButton *>();
    ASSERT_NE(down, nullptr);
    QTest::mouseClick(down, Qt::LeftButton);
    settle();
    ASSERT_TRUE(chooser->isOpen());
    QStringList listed;
    for (int row = 0; row < chooser->listView()->count(); ++row)
        listed << chooser->listView()->item(row)->text();
    EXPECT_EQ(listed, QStringList({shown, QStringLiteral("apple"), QStringLiteral("Banana")}));
}

// Add board and Copy board ask first; No adds nothing, Yes adds and shows the
// new board in one step each.
TEST_F(BoardToolbarWindow, AddAndCopyBoardAskFirst)
{
    const QString first = board()->uuid();
    const QString title = board()->title();
    const QString before = liveRowsDump(file);
    QTest::mouseClick(toolbar()->cmdAddBoard(), Qt::LeftButton);
    answer(no());
    EXPECT_EQ(liveRowsDump(file), before);
    EXPECT_EQ(section()->currentBoardUUID(), first);

    QTest::mouseClick(toolbar()->cmdAddBoard(), Qt::LeftButton);
    answer(yes());
    ASSERT_NE(section()->currentBoardUUID(), first);
    EXPECT_EQ(board()->title(), localizedString(QStringLiteral("NEWBOARD")));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblBoard WHERE DeletedFlag = 0 AND "
                                   "ActiveBoardFlag = 1")),
              QStringLiteral("1"));
    expectOneStep(before, QStringLiteral("ADDBOARD"),
                  [&] { EXPECT_EQ(section()->currentBoardUUID(), first); });

    undo->trigger();
    settle();
    const QString undone = liveRowsDump(file);
    ASSERT_EQ(section()->currentBoardUUID(), first);
    QTest::mouseClick(toolbar()->cmdCopyBoard(), Qt::LeftButton);
    answer(yes());
    EXPECT_EQ(board()->title(),
              title + QStringLiteral(" ") + localizedString(QStringLiteral("COPY")));
    EXPECT_EQ(board()->boardEntities.size(),
              std::size_t(value(QStringLiteral("SELECT count(*) FROM tblBoardEntity WHERE "
                                               "DeletedFlag = 0 AND OnBoardFlag = 1 AND BoardUUID = '%1'")
                                    .arg(first)).toInt()));
    expectOneStep(undone, QStringLiteral("COPYBOARD"));
}

// Board > Delete asks beside the canvas; Yes deletes the board with its
// cards in one step and shows the other board.
TEST_F(BoardToolbarWindow, DeletingTheBoardShownIsOneStep)
{
    QAction *remove = fixture.app().menus().action(MenuItem::mnuBDeleteCurrentBoard);
    const QString first = board()->uuid();
    const QString other = secondBoard(QStringLiteral("Other"));
    ASSERT_EQ(section()->currentBoardUUID(), first);
    document->windowBecameKey();
    ASSERT_TRUE(remove->isEnabled());
    const QString before = liveRowsDump(file);
    remove->trigger();
    ASSERT_NE(commands()->alert(), nullptr);
    EXPECT_EQ(commands()->alert()->alertName(), QStringLiteral("deleteCurrentBoard"));
    answer(no());
    EXPECT_EQ(liveRowsDump(file), before);

    remove->trigger();
    answer(yes());
    EXPECT_EQ(section()->currentBoardUUID(), other);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblBoardEntity WHERE DeletedFlag = 0 AND "
                                   "BoardUUID = '%1'").arg(first)),
              QStringLiteral("0"));
    expectOneStep(before, QStringLiteral("DELETEBOARD"),
                  [&] { EXPECT_EQ(section()->currentBoardUUID(), first); });
}

// Deleting the shown board shows the first of the others by title, without
// regard to letter case, and makes it the active one.
TEST_F(BoardToolbarWindow, DeletingTheShownBoardShowsTheFirstOtherByTitle)
{
    const QString banana = secondBoard(QStringLiteral("Banana"));
    const QString apple = secondBoard(QStringLiteral("apple"));
    document->windowBecameKey();
    fixture.app().menus().action(MenuItem::mnuBDeleteCurrentBoard)->trigger();
    answer(yes());
    settle();
    EXPECT_EQ(section()->currentBoardUUID(), apple);
    EXPECT_EQ(toolbar()->chooser()->items(),
              QStringList({QStringLiteral("apple"), QStringLiteral("Banana")}));
    const auto active = [&](const QString &uuid) {
        return value(QStringLiteral("SELECT ActiveBoardFlag FROM tblBoard WHERE BoardUUID = '%1'")
                         .arg(uuid));
    };
    EXPECT_EQ(active(apple), QStringLiteral("1"));
    EXPECT_EQ(active(banana), QStringLiteral("0"));
}

// A label and a sequence of a type chosen in the toolbar's menus land in the
// visible canvas, one step each.
TEST_F(BoardToolbarWindow, LabelsAndSequencesGoToTheCentreOfTheView)
{
    QMenu *labels = toolbar()->subMenuForBoardLabelTypes();
    QMenu *sequences = toolbar()->subMenuForSequenceTypes();
    ASSERT_FALSE(labels->actions().isEmpty());
    ASSERT_FALSE(sequences->actions().isEmpty());
    EXPECT_TRUE(labels->actions().front()->text().startsWith(localizedString(QStringLiteral("ADD")) + u' '));
    document->mainWindowController()->resize(1440, 900);
    fixture.settle();
    const QRectF visible = commands()->visibleCanvasRect();
    ASSERT_FALSE(visible.isEmpty());
    const double zoom = board()->layoutZoom();

    const QString before = liveRowsDump(file);
    labels->actions().front()->trigger();
    ASSERT_EQ(board()->boardLabels.size(), 1u);
    const std::shared_ptr<BoardLabel> label = board()->boardLabels.front();
    // In view, in the column under the view's centre or one beside it.
    const double left = label->percentageLeft() * board()->boardWidth() * zoom;
    EXPECT_GE(left, visible.left());
    EXPECT_LE(left + 250 * zoom, visible.right());
    EXPECT_EQ(label->width(), 250);
    EXPECT_GT(label->height(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblBoardLabel WHERE DeletedFlag = 0")),
              QStringLiteral("1"));
    // A new label reads its type's title.
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblBoardLabel l JOIN tblBoardLabelType t "
                                   "ON t.BoardLabelTypeUUID = l.BoardLabelTypeUUID WHERE "
                                   "l.DeletedFlag = 0 AND t.Title <> '' AND l.Description = t.Title")),
              QStringLiteral("1"));
    const QString uuid = label->uuid();
    const auto onCanvas = [this](const QString &uuid) {
        for (CardViewController *card : section()->canvas()->controls()) {
            auto *note = qobject_cast<EntityNoteViewController *>(card);
            if (note && note->boardLabel() && note->boardLabel()->uuid() == uuid)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(onCanvas(uuid));
    expectOneStep(before, QStringLiteral("ADDBOARDLABEL"), [&] { EXPECT_FALSE(onCanvas(uuid)); });

    // Undo and redo showed the boards anew, with a new toolbar.
    const QString withLabel = liveRowsDump(file);
    sequences = toolbar()->subMenuForSequenceTypes();
    ASSERT_FALSE(sequences->actions().isEmpty());
    sequences->actions().front()->trigger();
    EXPECT_EQ(value(QStringLiteral("SELECT Width || 'x' || Height || ' ' || OnBoardFlag FROM "
                                   "tblBoardSequence WHERE DeletedFlag = 0")),
              QStringLiteral("250x175 1"));
    EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM tblBoardSequence s JOIN tblSequenceType t "
                                   "ON t.SequenceTypeUUID = s.SequenceTypeUUID WHERE "
                                   "s.DeletedFlag = 0 AND t.Title <> '' AND s.Title = t.Title")),
              QStringLiteral("1"));
    expectOneStep(withLabel, QStringLiteral("ADDBOARDSEQUENCE"));
}

// The editor a new label opens shows its type chooser whole: the chooser's
// field, bottom edge included, lies inside the chooser and the popup, above
// the note's text.
TEST_F(BoardToolbarWindow, TheNewLabelsTypeChooserShowsItsBottomEdge)
{
    document->mainWindowController()->resize(1440, 900);
    fixture.settle();
    toolbar()->subMenuForBoardLabelTypes()->actions().front()->trigger();
    settle();
    EditNoteViewController *editor = nullptr;
    for (auto *made : document->mainWindowController()->findChildren<EditNoteViewController *>()) {
        if (made->isVisible())
            editor = made;
    }
    ASSERT_NE(editor, nullptr);
    ZYLComboBox *combo = editor->typeCombo();
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->isVisible());
    QWidget *field = combo->textField();
    EXPECT_TRUE(combo->rect().contains(field->geometry()))
        << field->geometry().bottom() << " in " << combo->height();
    const QRect inPopup(combo->mapTo(editor, QPoint(0, 0)), combo->size());
    EXPECT_TRUE(editor->rect().contains(inPopup));
    const QRect note(editor->noteField()->mapTo(editor, QPoint(0, 0)), editor->noteField()->size());
    EXPECT_LE(inPopup.bottom(), note.top());
    EXPECT_TRUE(editor->grab().save(fixture.path(QStringLiteral("label-editor.png"))));
}

// A label whose add fails at its commit leaves neither a card nor a cached record behind.
TEST_F(BoardToolbarWindow, AFailedLabelAddLeavesNothing)
{
    // Another connection reads the file throughout, so the add's commit cannot take it.
    Database reader;
    ASSERT_TRUE(reader.open(file));
    ASSERT_TRUE(reader.exec(QStringLiteral("BEGIN; SELECT COUNT(*) FROM tblBoardLabel;")));
    toolbar()->subMenuForBoardLabelTypes()->actions().front()->trigger();
    ASSERT_TRUE(reader.exec(QStringLiteral("ROLLBACK")));
    EXPECT_TRUE(board()->boardLabels.empty());
    for (CardViewController *card : section()->canvas()->controls()) {
        auto *note = qobject_cast<EntityNoteViewController *>(card);
        EXPECT_FALSE(note && note->boardLabel());
    }
}

// Filter > Hide everything > Apply stores every flag 0 in one step and draws
// the board again; Close writes nothing.
TEST_F(BoardToolbarWindow, TheFilterSheetAppliesInOneStep)
{
    // A kind without objects counts as all shown: one character makes the
    // characters' flag follow the ticks.
    RecordList<CharacterType> types;
    ASSERT_TRUE(records<CharacterType>(*document->currentStory()).retainAll(types));
    ASSERT_FALSE(types.empty());
    Character ann;
    ann.setCharacterName(QStringLiteral("Ann"));
    ann.setCharacterTypeUUID(types.front()->uuid());
    ChangeContext none;
    ASSERT_TRUE(ann.insertIntoDatabase(*document->currentStory(), true, none));
    const QString before = liveRowsDump(file);
    QTest::mouseClick(toolbar()->cmdFilter(), Qt::LeftButton);
    BoardFilterPanel *panel = commands()->filterPanel();
    ASSERT_NE(panel, nullptr);
    QTest::mouseClick(panel->cmdHideEverything(), Qt::LeftButton);
    QTest::mouseClick(panel->cmdClose(), Qt::LeftButton);
    settle();
    EXPECT_EQ(commands()->filterPanel(), nullptr);
    EXPECT_EQ(liveRowsDump(file), before);

    QTest::mouseClick(toolbar()->cmdFilter(), Qt::LeftButton);
    panel = commands()->filterPanel();
    ASSERT_NE(panel, nullptr);
    QTest::mouseClick(panel->cmdHideEverything(), Qt::LeftButton);
    EXPECT_FALSE(panel->chkShowLabels()->isChecked());
    const std::size_t cardsBefore = section()->canvas()->controls().size();
    QTest::mouseClick(panel->cmdApply(), Qt::LeftButton);
    settle();
    EXPECT_EQ(value(QStringLiteral("SELECT ShowCharactersFlag || ShowSceneCardsFlag || "
                                   "ShowLabelsFlag FROM tblBoard WHERE DeletedFlag = 0")),
              QStringLiteral("000"));
    ASSERT_NE(section()->canvas(), nullptr);
    EXPECT_LT(section()->canvas()->controls().size(), cardsBefore);
    expectOneStep(before, QStringLiteral("FILTERBOARD"), [&] {
        ASSERT_NE(section()->canvas(), nullptr);
        EXPECT_EQ(section()->canvas()->controls().size(), cardsBefore);
    });
}

// A width below the minimum is refused with the alert and the press that
// ended the edit does not save; the next press saves the board's width, and
// a new size is one step.
TEST_F(BoardToolbarWindow, TheResizeSheetKeepsItsMinimums)
{
    QTest::mouseClick(toolbar()->cmdResize(), Qt::LeftButton);
    BoardResizePanel *panel = commands()->resizePanel();
    ASSERT_NE(panel, nullptr);
    const qint64 minimum = panel->minimum().width;
    ASSERT_GT(minimum, 0);
    EXPECT_EQ(panel->txtWidth()->text(), QString::number(board()->boardWidth()));

    const QString before = liveRowsDump(file);
    panel->txtWidth()->setFocus();
    panel->txtWidth()->selectAll();
    QTest::keyClicks(panel->txtWidth(), QString::number(minimum - 1));
    QTest::mouseClick(panel->cmdSave(), Qt::LeftButton);
    ASSERT_NE(panel->alert(), nullptr);
    EXPECT_EQ(panel->alert()->message(), localizedString(QStringLiteral("BOARDWIDTHMINIUM"))
                                             + QStringLiteral(" ") + QString::number(minimum));
    EXPECT_EQ(panel->alert()->buttonCaption(1), localizedString(QStringLiteral("OK")));
    EXPECT_EQ(panel->txtWidth()->text(), QString::number(board()->boardWidth()));
    EXPECT_NE(commands()->resizePanel(), nullptr);
    EXPECT_EQ(liveRowsDump(file), before);
    answer(localizedString(QStringLiteral("OK")));

    // Size to fit fills in the minimums; off again, the board's size.
    panel->chkSizeToFit()->click();
    EXPECT_EQ(panel->txtWidth()->text(), QString::number(minimum));
    panel->chkSizeToFit()->click();
    EXPECT_EQ(panel->txtWidth()->text(), QString::number(board()->boardWidth()));

    panel->txtHeight()->setText(QStringLiteral("4000"));
    panel->txtHeight()->setModified(true);
    QTest::mouseClick(panel->cmdSave(), Qt::LeftButton);
    settle();
    EXPECT_EQ(commands()->resizePanel(), nullptr);
    EXPECT_EQ(boardValue(QStringLiteral("BoardHeight")), QStringLiteral("4000"));
    EXPECT_EQ(board()->boardHeight(), 4000);
    expectOneStep(before, QStringLiteral("BOARDRESIZE"),
                  [&] { EXPECT_NE(board()->boardHeight(), 4000); });
}

// View > Board > List shows the board as a list in one step; undo shows the
// canvas again at the scroll place it had.
TEST_F(BoardToolbarWindow, SwitchingToTheListAndBack)
{
    ASSERT_NE(section()->scrollArea(), nullptr);
    QScrollBar *down = section()->scrollArea()->verticalScrollBar();
    ASSERT_GT(down->maximum(), 40);
    down->setValue(40);
    // The scroll place is a view setting, stored when the board is shown anew.
    section()->reload();
    down = section()->scrollArea()->verticalScrollBar();
    ASSERT_EQ(down->value(), 40);
    const QString before = liveRowsDump(file);
    fixture.app().menus().action(MenuItem::mnuVBListLayout)->trigger();
    settle();
    EXPECT_EQ(section()->canvas(), nullptr);
    EXPECT_NE(section()->boardList(), nullptr);
    EXPECT_NE(section()->toolbar(), nullptr);
    EXPECT_EQ(boardValue(QStringLiteral("BoardView")), QStringLiteral("2"));
    const QString after = liveRowsDump(file);
    undo->trigger();
    settle();
    EXPECT_EQ(boardValue(QStringLiteral("BoardView")), QStringLiteral("1"));
    ASSERT_NE(section()->canvas(), nullptr);
    EXPECT_EQ(section()->scrollArea()->verticalScrollBar()->value(), 40);
    EXPECT_EQ(liveRowsDump(file), before) << dumpDifference(before, liveRowsDump(file)).toStdString();
    redo->trigger();
    settle();
    EXPECT_NE(section()->boardList(), nullptr);
    EXPECT_EQ(liveRowsDump(file), after);
}

// A search hit on a card far down the board scrolls it into view and opens
// its editor with the term; a scene card opens its scene's full view; a hit
// while the board shows as a list reaches nothing.
TEST_F(BoardToolbarWindow, ASearchHitScrollsToItsCard)
{
    RecordList<CharacterType> types;
    ASSERT_TRUE(records<CharacterType>(*document->currentStory()).retainAll(types));
    ASSERT_FALSE(types.empty());
    Character ann;
    ann.setCharacterName(QStringLiteral("Ann"));
    ann.setCharacterTypeUUID(types.front()->uuid());
    BoardEntity card;
    card.setBoardUUID(board()->uuid());
    card.setEntityType(1);
    card.setOnBoardFlag(1);
    card.setPercentageLeft(0.6f);
    card.setPercentageTop(0.9f);
    card.setWidth(250);
    card.setHeight(70);
    ChangeContext none;
    ASSERT_TRUE(ann.insertIntoDatabase(*document->currentStory(), true, none));
    card.setEntityUUID(ann.uuid());
    ASSERT_TRUE(card.insertIntoDatabase(*document->currentStory(), true, none));
    section()->reload();
    QScrollArea *area = section()->scrollArea();
    ASSERT_NE(area, nullptr);
    area->verticalScrollBar()->setValue(0);

    std::vector<EditRequest> editors;
    QStringList fullViews;
    commands()->openEditor = [&](const EditRequest &request) { editors.push_back(request); };
    commands()->openSceneFullView = [&](const QString &uuid) { fullViews << uuid; };
    EXPECT_TRUE(commands()->showObject(card.uuid(), QStringLiteral("door")));
    EXPECT_GT(area->verticalScrollBar()->value(), 0);
    ASSERT_EQ(editors.size(), 1u);
    EXPECT_EQ(editors.front().kind, EditRequest::Kind::BoardEntity);
    EXPECT_EQ(editors.front().uuid, card.uuid());
    EXPECT_EQ(editors.front().selectText, QStringLiteral("door"));
    EXPECT_TRUE(fullViews.isEmpty());

    std::shared_ptr<BoardEntity> scene;
    for (const std::shared_ptr<BoardEntity> &entity : board()->boardEntities) {
        if (entity->entityType() == 7)
            scene = entity;
    }
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(commands()->showObject(scene->uuid(), QStringLiteral("door")));
    EXPECT_EQ(fullViews, QStringList{scene->uuid()});
    EXPECT_EQ(editors.size(), 1u);
    EXPECT_FALSE(commands()->showObject(QStringLiteral("no such card"), QStringLiteral("door")));

    ASSERT_TRUE(commands()->selectLayout(2));
    EXPECT_FALSE(commands()->showObject(card.uuid(), QStringLiteral("door")));
    EXPECT_EQ(editors.size(), 1u);
}

// Whatever the story's zoom, the toolbar and its chooser keep their 100 %
// sizes and the zoom is left as it was; the chooser lists the active board
// first.
TEST_F(BoardToolbarWindow, TheToolbarStaysAtItsOwnSize)
{
    const QSize chooser = toolbar()->chooser()->size();
    const QFont font = toolbar()->cmdAddBoard()->font();
    document->thisStory()->setZoomPercentage(1.5);
    const QString other = secondBoard(QStringLiteral("Aardvark"));
    EXPECT_EQ(document->thisStory()->zoomPercentage(), 1.5);
    EXPECT_EQ(toolbar()->view()->height(), BoardToolbar::kHeight);
    EXPECT_EQ(toolbar()->chooser()->size(), chooser);
    EXPECT_EQ(toolbar()->cmdAddBoard()->font(), font);
    ASSERT_EQ(toolbar()->chooser()->items().size(), 2);
    EXPECT_EQ(toolbar()->chooser()->items().front(), board()->title());
    EXPECT_EQ(toolbar()->chooser()->selectedIndex(), 0);
    EXPECT_NE(board()->uuid(), other);
}

// The beat strip follows the scroll bars: along the visible bottom edge with
// the labels of the act there, and off while the act's own labels show whole.
TEST_F(BoardToolbarWindow, TheBeatStripFollowsTheScrolling)
{
    BeatStrip *strip = section()->beatStrip();
    ASSERT_NE(strip, nullptr);
    QScrollArea *area = section()->scrollArea();
    const int viewport = area->viewport()->height();
    const Act_Data *act = nullptr;
    for (const Act_Data &band : board()->actsData) {
        if (band.normalLayoutBottom > viewport + 100 && band.normalLayoutBottom - 100 - viewport
                                                           <= area->verticalScrollBar()->maximum()) {
            act = &band;
            break;
        }
    }
    ASSERT_NE(act, nullptr);
    const double zoom = board()->layoutZoom();
    area->verticalScrollBar()->setValue(int(act->normalLayoutBottom) - 100 - viewport);
    EXPECT_TRUE(strip->isVisibleTo(section()->canvas()->view()));
    EXPECT_EQ(strip->bandUUID(), act->actUUID);
    EXPECT_GT(strip->labelCount(), 0);
    EXPECT_EQ(strip->height(), int(32 * zoom));
    EXPECT_EQ(strip->geometry().bottom() + 1, area->verticalScrollBar()->value() + viewport);

    // The act's own labels, which end 4 points above its bottom, show whole.
    area->verticalScrollBar()->setValue(int(act->normalLayoutBottom) - 2 - viewport);
    EXPECT_FALSE(strip->isVisibleTo(section()->canvas()->view()));
}

// On a series board the strip names the episodes of the season along the visible bottom edge,
// with a box in the labels' text colour between each two.
TEST(SeriesBeatStrip, TheBoxesBetweenEpisodesTakeTheLabelsTextColour)
{
    DocumentFixture fixture;
    const QString file = fixture.completedProjectFile(ProjectKind{2, 2}, QStringLiteral("Series"));
    Document *document = fixture.open(file);
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    const QString season = fileValue(file, "SELECT StoryGroupUUID FROM tblStoryGroup"
                                           " WHERE DeletedFlag = 0 ORDER BY SortOrder LIMIT 1");
    document->beatAreaCommands()->raiseStoryCount(season, 1, 3);
    BoardsSection *section = document->sections().boardsSection;
    section->reload();
    QCoreApplication::processEvents();
    Board *board = section->boards() ? section->boards()->currentBoard() : nullptr;
    ASSERT_NE(board, nullptr);
    ASSERT_FALSE(board->storyGroupsData.empty());
    BeatStrip *strip = section->beatStrip();
    ASSERT_NE(strip, nullptr);
    QScrollArea *area = section->scrollArea();
    const StoryGroup_Data &band = board->storyGroupsData.front();
    area->verticalScrollBar()->setValue(
        int(band.normalLayoutBottom) - 100 - area->viewport()->height());
    ASSERT_TRUE(strip->isVisibleTo(section->canvas()->view()));
    EXPECT_EQ(strip->labelCount(), 3);
    QColor text;
    QList<QWidget *> boxes;
    for (QWidget *child : strip->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!child->isVisibleTo(strip))
            continue;
        if (auto *label = qobject_cast<QLabel *>(child))
            text = label->palette().color(QPalette::WindowText);
        else
            boxes << child;
    }
    ASSERT_EQ(boxes.size(), 2);
    for (QWidget *box : boxes)
        EXPECT_EQ(box->palette().color(QPalette::Window), text);
}

// On a series board a label added from the toolbar lands in view, in the
// episode's column, and stays there when the board is shown again.
TEST(SeriesBoardAdds, ALabelStaysWhereItLandedAfterAReload)
{
    DocumentFixture fixture;
    const QString file = fixture.completedProjectFile(ProjectKind{2, 2}, QStringLiteral("Series"));
    Document *document = fixture.open(file);
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    BoardsSection *section = document->sections().boardsSection;
    QMenu *labels = section->toolbar()->subMenuForBoardLabelTypes();
    ASSERT_FALSE(labels->actions().isEmpty());
    const QRectF visible = document->sections().boardCommands->visibleCanvasRect();
    const double zoom = section->boards()->currentBoard()->layoutZoom();
    labels->actions().front()->trigger();
    const auto shownAt = [section] {
        for (CardViewController *card : section->canvas()->controls()) {
            auto *note = qobject_cast<EntityNoteViewController *>(card);
            if (note && note->boardLabel())
                return card->view()->geometry().topLeft();
        }
        return QPoint(-1, -1);
    };
    const QPoint landed = shownAt();
    // In view, 4 points in from the first episode's column (the nearest free place).
    EXPECT_TRUE(visible.contains(QPointF(landed)));
    EXPECT_NEAR(landed.x(), 4 + 4 * zoom, 1);
    section->reload();
    QCoreApplication::processEvents();
    EXPECT_EQ(shownAt(), landed);
}

// In the board as a list a new label goes after the first card in view (a
// header above it gives way), and the list shows it; undo takes it off the list.
TEST_F(BoardToolbarWindow, ALabelAddedToTheListFollowsItsAnchor)
{
    ASSERT_TRUE(commands()->selectLayout(2));
    CardListView *list = section()->boardList();
    ASSERT_NE(list, nullptr);
    const int rows = list->model()->rowCount();
    // The anchor is the first card in view, though a column's header stands
    // above it: the label takes the card's column, page and place plus 0.005.
    std::shared_ptr<BoardEntity> anchor;
    bool headerAbove = false;
    const int below = list->rowAt(list->viewport()->height() - 1);
    const int last = below >= 0 ? below : list->model()->rowCount() - 1;
    for (int row = std::max(0, list->firstVisibleRow()); row <= last && !anchor; ++row) {
        const auto &record = list->model()->row(row).record;
        anchor = std::dynamic_pointer_cast<BoardEntity>(record);
        headerAbove |= !anchor && record != nullptr;
    }
    ASSERT_NE(anchor, nullptr);
    EXPECT_TRUE(headerAbove);
    const QString before = liveRowsDump(file);
    toolbar()->subMenuForBoardLabelTypes()->actions().front()->trigger();
    ASSERT_EQ(board()->boardLabels.size(), 1u);
    const std::shared_ptr<BoardLabel> label = board()->boardLabels.front();
    EXPECT_FALSE(label->beatBoardSectionUUID().isEmpty());
    EXPECT_GT(label->percentageLeft(), 0);
    EXPECT_EQ(label->beatBoardSectionUUID(), anchor->beatBoardSectionUUID());
    EXPECT_EQ(label->pageNumber(), anchor->pageNumber());
    EXPECT_FLOAT_EQ(label->percentageLeft(), float(double(anchor->percentageLeft()) + 0.005));
    EXPECT_FLOAT_EQ(label->percentageTop(), float(double(anchor->percentageTop()) + 0.005));
    // The boards loaded again with the label: the list shown is a new one.
    list = section()->boardList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->model()->rowCount(), rows + 1);
    EXPECT_GE(list->model()->indexOf(QStringLiteral("BoardLabel"), label->uuid()), 0);
    expectOneStep(before, QStringLiteral("ADDBOARDLABEL"), [&] {
        ASSERT_NE(section()->boardList(), nullptr);
        EXPECT_EQ(section()->boardList()->model()->rowCount(), rows);
    });
}

namespace {

// The texts of the menu the toolbar's command pops up, closed again: the
// command's button clicked, or where the toolbar has no room for it, its item
// of the overflow button's menu; none when no menu shows.
QStringList poppedUpItems(BoardToolbar &toolbar, QPushButton *command)
{
    const auto popup = [] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); };
    if (command->isVisible()) {
        QTest::mouseClick(command, Qt::LeftButton);
    } else {
        // The overflow menu runs its own loop: its item is clicked from there.
        QTimer::singleShot(0, [&] {
            QMenu *more = popup();
            if (!more)
                return;
            for (QAction *action : more->actions()) {
                if (action->text() == command->text())
                    QTest::mouseClick(more, Qt::LeftButton, {}, more->actionGeometry(action).center());
            }
            if (more->isVisible())
                more->close();
        });
        QTest::mouseClick(toolbar.cmdMore(), Qt::LeftButton);
    }
    QCoreApplication::processEvents();
    QMenu *menu = popup();
    if (!menu)
        return {};
    QStringList items;
    for (const QAction *action : menu->actions())
        items << action->text();
    menu->close();
    QCoreApplication::processEvents();
    return items;
}

} // namespace

// A sequence type and a board label type added in their pick-list windows
// (the add button, a title typed, Save) are offered by the toolbar's Add
// Sequence and Add Label menus and the Board menu's; Edit > Undo takes each
// away, Redo brings it back, and a partner's batch retitling it shows the new
// title. Every open window shows what the file holds.
TEST_F(BoardToolbarWindow, TheAddMenusOfferTheTypesTheFileHolds)
{
    const struct {
        MenuItem list;
        int listType;
        const char *table;
        int tableNumber;
        int titleColumn;
        QPushButton *(BoardToolbar::*button)() const;
        MenuItem boardMenu;
    } kLists[] = {
        {MenuItem::mnuQMKPSequenceTypes, 34, "SequenceType", SequenceType::kTableNumber,
         SequenceType::TitleColumn, &BoardToolbar::cmdAddSequence, MenuItem::mnuBAddSequence},
        {MenuItem::mnuQMKPLabelTypes, 35, "BoardLabelType", BoardLabelType::kTableNumber,
         BoardLabelType::TitleColumn, &BoardToolbar::cmdAddLabel, MenuItem::mnuBAddLabel},
    };
    const QString add = localizedString(QStringLiteral("ADD")) + u' ';
    for (const auto &list : kLists) {
        SCOPED_TRACE(list.table);
        const QString title = QStringLiteral("Harbour chase");
        const auto offered = [&](const char *step) {
            SCOPED_TRACE(step);
            const QStringList items = poppedUpItems(*toolbar(), (toolbar()->*list.button)());
            EXPECT_FALSE(items.isEmpty());
            ViewSnapshots::expectEveryWindowShowsTheFile(fixture, file, *document, step);
            QMenu *boardMenu = fixture.app().menus().submenu(list.boardMenu);
            QStringList inBoardMenu;
            for (const QAction *action : boardMenu ? boardMenu->actions() : QList<QAction *>())
                inBoardMenu << action->text();
            EXPECT_EQ(inBoardMenu, items);
            return items;
        };
        ASSERT_FALSE(offered("opened").contains(add + title));

        fixture.app().menus().action(list.list)->trigger();
        PreferenceListWindow *window = fixture.controller().preferences().listWindow(list.listType);
        ASSERT_NE(window, nullptr);
        QTest::mouseClick(window->addButton(), Qt::LeftButton);
        PreferenceTitleSheet *sheet = window->list()->titleSheet();
        ASSERT_NE(sheet, nullptr);
        QTest::keyClicks(sheet->textField(), title);
        QPushButton *save = nullptr;
        for (QPushButton *button : sheet->findChildren<QPushButton *>()) {
            if (button->text() == localizedString(QStringLiteral("SAVE")))
                save = button;
        }
        ASSERT_NE(save, nullptr);
        QTest::mouseClick(save, Qt::LeftButton);
        const QString key = value(QStringLiteral("SELECT %1UUID FROM tbl%1 WHERE DeletedFlag = 0 AND Title = '%2'")
                                      .arg(QLatin1String(list.table), title));
        ASSERT_FALSE(key.isEmpty());
        window->close();
        ASSERT_TRUE(spinUntil([this] { return !fixture.controller().preferences().listWindow(); }));
        settle();                       // the window goes before the next click
        document->windowBecameKey();
        EXPECT_TRUE(offered("added in its window").contains(add + title));

        undo->trigger();
        settle();
        EXPECT_FALSE(offered("undone").contains(add + title));
        redo->trigger();
        settle();
        EXPECT_TRUE(offered("redone").contains(add + title));

        ASSERT_TRUE(applyPartnersBatch(*document->session(), file,
                                       qPrintable(QStringLiteral("UPDATE tbl%1 SET Title = 'Dockside' WHERE %1UUID = '%2'")
                                                      .arg(QLatin1String(list.table), key)),
                                       list.tableNumber, key, RecordChange::Updated, {list.titleColumn}));
        settle();
        const QStringList retitled = offered("retitled by a partner");
        EXPECT_TRUE(retitled.contains(add + QStringLiteral("Dockside")));
        EXPECT_FALSE(retitled.contains(add + title));
    }
}

// Board > Add Label lists the toolbar's label types and adds like it.
TEST_F(BoardToolbarWindow, TheBoardMenuAddsLabelsToo)
{
    document->windowBecameKey();
    QMenu *labels = fixture.app().menus().submenu(MenuItem::mnuBAddLabel);
    ASSERT_NE(labels, nullptr);
    ASSERT_EQ(labels->actions().size(), toolbar()->subMenuForBoardLabelTypes()->actions().size());
    ASSERT_FALSE(labels->actions().isEmpty());
    EXPECT_EQ(labels->actions().front()->text(),
              toolbar()->subMenuForBoardLabelTypes()->actions().front()->text());
    labels->actions().front()->trigger();
    EXPECT_EQ(board()->boardLabels.size(), 1u);
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString(QStringLiteral("ADDBOARDLABEL")));
}

// A theme change recolours the toolbar shown: its fill takes the theme's
// toolbar colour at once, without the board being shown again.
TEST_F(BoardToolbarWindow, TheToolbarFollowsAThemeChange)
{
    MasterData &master = *fixture.app().masterData();
    const auto setting =
        master.getMasterThemeSetting(master.currentThemeUUID(), QStringLiteral("QMKToolbarBackgroundColor"));
    ASSERT_NE(setting, nullptr);
    const QString kept = setting->settingValue();
    setting->setSettingValue(QStringLiteral("12|34|56|255"));
    ChangeContext none;
    ASSERT_TRUE(setting->save(none));
    BoardToolbar *shown = toolbar();
    NotificationCenter::shared().post(Notice::ThemeChanged, QString());
    settle();
    EXPECT_EQ(toolbar(), shown);
    EXPECT_EQ(shown->view()->palette().color(QPalette::Window), QColor(12, 34, 56));
    setting->setSettingValue(kept);
    EXPECT_TRUE(setting->save(none));
}

// Add Scene clicked three times, then a sequence and a label from the
// toolbar's menus: each lands in a column (the first in the one under the
// view's centre, at its left), over no other card and no band
// label; each stores the column and page under its place. The project opened
// again shows them where they were.
TEST_F(BoardToolbarWindow, NewCardsStandApartInTheColumnInView)
{
    document->mainWindowController()->resize(1440, 900);
    fixture.settle();
    const QRectF visible = commands()->visibleCanvasRect();
    ASSERT_GE(visible.width(), 800) << visible.height();
    const auto &uuidOf = uuidOfCard;
    std::set<QString> old;
    for (CardViewController *card : section()->canvas()->controls())
        old.insert(uuidOf(card));
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(toolbar()->cmdAddScene(), Qt::LeftButton);
        settle();
    }
    toolbar()->subMenuForSequenceTypes()->actions().front()->trigger();
    settle();
    toolbar()->subMenuForBoardLabelTypes()->actions().front()->trigger();
    settle();
    // An editor a new card opened is closed: the board is what is checked.
    section()->canvas()->view()->setFocus();
    settle();

    std::vector<std::pair<QString, QRect>> added;
    std::vector<QRect> others;
    std::vector<QRect> scenes;
    for (CardViewController *card : section()->canvas()->controls()) {
        if (card->view()->isHidden())
            continue;
        if (old.count(uuidOf(card))) {
            others.push_back(card->view()->geometry());
            continue;
        }
        added.emplace_back(uuidOf(card), card->view()->geometry());
        if (card->boardEntity() && card->boardEntity()->entityType() == 7)
            scenes.push_back(card->view()->geometry());
    }
    // Where each shows in the view is NewBoardObjects' concern: a full view
    // moves to show the new card.
    ASSERT_EQ(scenes.size(), 3u);
    ASSERT_EQ(added.size(), 5u);
    const std::vector<QRectF> labels = BoardCanvasLayout::bandLabelFrames(section()->canvas()->frame());
    ASSERT_FALSE(labels.empty());
    for (std::size_t i = 0; i < added.size(); ++i) {
        const QRect frame = added[i].second;
        SCOPED_TRACE(std::to_string(i) + ": " + std::to_string(frame.x()) + "," + std::to_string(frame.y()));
        for (std::size_t j = i + 1; j < added.size(); ++j)
            EXPECT_FALSE(frame.intersects(added[j].second)) << j;
        for (const QRect &other : others)
            EXPECT_FALSE(frame.intersects(other));
        for (const QRectF &label : labels)
            EXPECT_FALSE(QRectF(frame).intersects(label));
        EXPECT_FALSE(board()->boardBeatAndPageNumberForPositionInNormalLayout(frame.x(), frame.y())
                         .isEmpty());
    }
    // The first card stands in the column under the view's centre.
    const QString firstUUID = value(QStringLiteral(
        "SELECT BoardEntityUUID FROM tblBoardEntity WHERE EntityType = 7 AND OnBoardFlag = 1 "
        "AND DeletedFlag = 0 ORDER BY rowid DESC LIMIT 1 OFFSET 2"));
    QRect first;
    for (const auto &[uuid, frame] : added) {
        if (uuid == firstUUID)
            first = frame;
    }
    ASSERT_FALSE(first.isEmpty());
    const QString underCentre =
        board()->boardBeatAndPageNumberForPositionInNormalLayout(qint64(visible.center().x()), first.y());
    EXPECT_EQ(board()->boardBeatAndPageNumberForPositionInNormalLayout(first.x(), first.y())
                  .section(u'|', 0, 0),
              underCentre.section(u'|', 0, 0));
    const auto shown = [&uuidOf](Document &window, const QString &uuid) {
        for (CardViewController *card : window.sections().boardsSection->canvas()->controls()) {
            if (uuidOf(card) == uuid)
                return card->view()->geometry();
        }
        return QRect();
    };
    MainWindowController *main = document->mainWindowController();
    main->close();
    if (main->closeAlert())
        main->closeAlert()->alertPanelButtonClicked(2);
    fixture.settle();
    Document *reopened = fixture.open(file);
    ASSERT_NE(reopened, nullptr);
    settle();
    for (const auto &[uuid, frame] : added) {
        if (shown(*reopened, uuid).isEmpty())
            continue;               // a card out of the reopened view is made later
        EXPECT_EQ(shown(*reopened, uuid).topLeft(), frame.topLeft());
    }
}

// The filter sheet's rows take the theme colours of their kind's cards, and
// the rows of a character type are titled in the type's colour.
TEST_F(BoardToolbarWindow, TheFilterRowsTakeTheirKindsColours)
{
    RecordList<CharacterType> types;
    ASSERT_TRUE(records<CharacterType>(*document->currentStory()).retainAll(types));
    ASSERT_FALSE(types.empty());
    types.front()->setIndicatorColor(QStringLiteral("200|10|10|255"));
    ChangeContext none;
    ASSERT_TRUE(types.front()->save(none));
    Character ann;
    ann.setCharacterName(QStringLiteral("Ann"));
    ann.setCharacterTypeUUID(types.front()->uuid());
    ASSERT_TRUE(ann.insertIntoDatabase(*document->currentStory(), true, none));
    Character long_;
    long_.setCharacterName(QStringLiteral("Bartholomew Fitzwilliam-Worthington the Third"));
    long_.setCharacterTypeUUID(types.front()->uuid());
    ASSERT_TRUE(long_.insertIntoDatabase(*document->currentStory(), true, none));
    QTest::mouseClick(toolbar()->cmdFilter(), Qt::LeftButton);
    BoardFilterPanel *panel = commands()->filterPanel();
    ASSERT_NE(panel, nullptr);
    QListWidget *characters = panel->list(1);
    ASSERT_EQ(characters->count(), 3);                  // the type's heading, then Ann and Bartholomew
    // Every title is bold and fits beside its tick with 10 points to spare;
    // a long one is set smaller than the list's font.
    const int tick = characters->style()->pixelMetric(QStyle::PM_IndicatorWidth);
    for (int row = 0; row < 3; ++row) {
        QListWidgetItem *item = characters->item(row);
        EXPECT_EQ(item->foreground().color(), QColor(200, 10, 10));
        EXPECT_TRUE(item->font().bold()) << item->text().toStdString();
        EXPECT_LE(QFontMetrics(item->font()).horizontalAdvance(item->text()),
                  characters->viewport()->width() - tick - 10)
            << item->text().toStdString();
    }
    const auto row = [characters](const QString &start) {
        for (int i = 0; i < characters->count(); ++i) {
            if (characters->item(i)->text().startsWith(start))
                return characters->item(i);
        }
        return static_cast<QListWidgetItem *>(nullptr);
    };
    ASSERT_NE(row(QStringLiteral("Ann")), nullptr);
    ASSERT_NE(row(QStringLiteral("Bartholomew")), nullptr);
    EXPECT_EQ(row(QStringLiteral("Ann"))->font().pointSize(), characters->font().pointSize());
    EXPECT_LT(row(QStringLiteral("Bartholomew"))->font().pointSize(), characters->font().pointSize());
    // Each kind's list is filled as that kind's card is.
    const auto fillOf = [](int kind) {
        CustomView card;
        ThemeAppliers::setThemeColorsForCustomViewOfType(&card, kind);
        return card.backgroundColor();
    };
    EXPECT_EQ(characters->palette().color(QPalette::Base), fillOf(3));
    EXPECT_EQ(panel->list(2)->palette().color(QPalette::Base), fillOf(4));
    QTest::mouseClick(panel->cmdClose(), Qt::LeftButton);
    settle();
}

// A series board shown as a list shows each character card's tracking
// entries under it, and the card's row grows to hold them.
TEST(SeriesBoardList, CardsShowTheirTrackingEntries)
{
    DocumentFixture fixture;
    const QString file = fixture.completedProjectFile(ProjectKind{2, 2}, QStringLiteral("Tracked"));
    Document *document = fixture.open(file);
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    BoardsSection *section = document->sections().boardsSection;
    Board *board = section->boards()->currentBoard();
    ASSERT_NE(board, nullptr);
    ASSERT_FALSE(board->storyGroupStories.empty());
    ASSERT_FALSE(board->storyGroupStories.front().empty());
    Story &project = *document->currentStory();
    RecordList<CharacterType> types;
    ASSERT_TRUE(records<CharacterType>(project).retainAll(types));
    ASSERT_FALSE(types.empty());
    ChangeContext none;
    Character ann;
    ann.setCharacterName(QStringLiteral("Ann"));
    ann.setCharacterTypeUUID(types.front()->uuid());
    ASSERT_TRUE(ann.insertIntoDatabase(project, true, none));
    BoardEntity card;
    card.setBoardUUID(board->boardUUID());
    card.setEntityType(1);
    card.setEntityUUID(ann.uuid());
    card.setOnBoardFlag(1);
    card.setWidth(250);
    card.setHeight(100);
    card.setBeatBoardSectionUUID(board->storyGroupStories.front().front()->storyUUID());
    ASSERT_TRUE(card.insertIntoDatabase(project, true, none));
    const QString type = fileValue(file, "SELECT EntityTrackingTypeUUID FROM tblEntityTrackingType "
                                         "WHERE EntityType = 1 AND DeletedFlag = 0 LIMIT 1");
    ASSERT_FALSE(type.isEmpty());
    for (const char *text : {"limping", "angry"}) {
        EntityTracking entry;
        entry.setEntityType(1);
        entry.setEntityUUID(card.uuid());
        entry.setEntityTrackingTypeUUID(type);
        entry.setDescription(QLatin1String(text));
        entry.setSortOrder(text[0] == 'l' ? 1 : 2);
        ASSERT_TRUE(entry.insertIntoDatabase(project, true, none));
    }
    ASSERT_TRUE(document->sections().boardCommands->selectLayout(2));
    QCoreApplication::processEvents();
    CardListView *list = section->boardList();
    ASSERT_NE(list, nullptr);
    const int row = list->model()->indexOf(QStringLiteral("BoardEntity"), card.uuid());
    ASSERT_GE(row, 0);
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->value() + list->rowRect(row).top());
    QCoreApplication::processEvents();
    ASSERT_NE(list->rowWidget(row), nullptr);
    const auto *items = list->rowWidget(row)->widget()->findChild<TrackingItems *>();
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->shownTexts(), (QStringList{"limping", "angry"}));
    ASSERT_FALSE(items->items().empty());
    const QWidget *last = items->items().back()->view();
    EXPECT_GE(list->rowRect(row).height(),
              last->mapTo(list->rowWidget(row)->widget(), QPoint(0, last->height())).y());
}

// A new series and a novel by chapter open their Main Board with the season's
// (or book's) title and the episode's (or chapter's) label in view at
// 1440 x 900, though the board is 7500 points wide: the title across the
// middle of the view, the label along its bottom with its text in view.
// Scrolled so that the canvas's own title shows, the one in view goes.
TEST(SeriesBoardLabels, TheSeasonAndEpisodeLabelsAreInView)
{
    for (const ProjectKind kind : {ProjectKind{2, 2}, ProjectKind{4, 3}}) {
        SCOPED_TRACE(kind.fileType);
        DocumentFixture fixture;
        const QString file = fixture.completedProjectFile(kind, QStringLiteral("Labels"));
        Document *document = fixture.open(file);
        ASSERT_NE(document, nullptr);
        document->windowBecameKey();
        document->mainWindowController()->resize(1440, 900);
        fixture.settle();
        BoardsSection *section = document->sections().boardsSection;
        const QRectF visible = document->sections().boardCommands->visibleCanvasRect();
        ASSERT_FALSE(visible.isEmpty());
        const BoardCanvasLayout::Frame &frame = section->canvas()->frame();
        ASSERT_EQ(frame.bandLabels.size(), 1u);
        ASSERT_FALSE(visible.intersects(frame.bandLabels.front().frame));    // the canvas's own: far right
        const QWidget *canvas = section->canvas()->view();
        const auto inView = [&](const QWidget *widget) {
            const QRect shown(widget->mapTo(canvas, QPoint(0, 0)), widget->size());
            return widget->isVisible() && visible.contains(QRectF(shown));
        };
        // The season's title.
        QWidget *title = section->beatStrip()->bandTitle(0);
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(inView(title));
        EXPECT_EQ(title->accessibleName(), frame.bandLabels.front().text);
        EXPECT_EQ(title->size(), frame.bandLabels.front().frame.size().toSize());
        // The episode's label: its text stands in view.
        BeatStrip *strip = section->beatStrip();
        ASSERT_TRUE(strip->isVisible());
        const QList<QLabel *> labels = strip->findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
        ASSERT_FALSE(labels.isEmpty());
        for (const QLabel *label : labels) {
            if (label->isHidden())
                continue;
            // The text is centred in the label: all of it lies in view.
            const QRect shown(label->mapTo(canvas, QPoint(0, 0)), label->size());
            const int textWidth = label->fontMetrics().boundingRect(QRect(), Qt::AlignCenter, label->text()).width();
            const double centre = shown.center().x();
            EXPECT_GE(centre - textWidth / 2.0, visible.left()) << label->text().toStdString();
            EXPECT_LE(centre + textWidth / 2.0, visible.right()) << label->text().toStdString();
        }
        const QString picture = fixture.path(QStringLiteral("series-%1.png").arg(kind.fileType));
        EXPECT_TRUE(document->mainWindowController()->grab().save(picture));
        // Scrolled to the canvas's own title, the one in view covers it or goes.
        QScrollArea *area = section->scrollArea();
        area->horizontalScrollBar()->setValue(int(frame.bandLabels.front().frame.center().x() - visible.width() / 2));
        QCoreApplication::processEvents();
        EXPECT_TRUE(!title->isVisible() || title->x() == int(frame.bandLabels.front().frame.x()));
        area->verticalScrollBar()->setValue(int(frame.bandLabels.front().frame.top()) - 20);
        QCoreApplication::processEvents();
        EXPECT_FALSE(title->isVisible());
    }
}

// An episode's board, 7500 points wide like its series', shows the title of
// every act band in view, the first one too, each inside its band and none
// over another.
TEST(SeriesBoardLabels, AnEpisodesActBandsAreTitledInView)
{
    DocumentFixture fixture;
    const QString file = fixture.completedProjectFile(ProjectKind{2, 2}, QStringLiteral("Ep"));
    Document *series = fixture.open(file);
    ASSERT_NE(series, nullptr);
    const QString uuid = fileValue(file, QStringLiteral(
        "SELECT StoryUUID FROM tblStory WHERE StoryGroupUUID IS NOT NULL AND StoryGroupUUID <> '' LIMIT 1"));
    ASSERT_FALSE(uuid.isEmpty());
    Document *episode = series->episodes().open(uuid);
    ASSERT_NE(episode, nullptr);
    ASSERT_TRUE(fixture.settle());
    episode->windowBecameKey();
    episode->mainWindowController()->resize(1440, 900);
    fixture.settle();
    BoardsSection *section = episode->sections().boardsSection;
    const QRectF visible = episode->sections().boardCommands->visibleCanvasRect();
    const Board *board = section->boards()->currentBoard();
    const BoardCanvasLayout::Frame &frame = section->canvas()->frame();
    ASSERT_GE(frame.bandLabels.size(), 2u);
    ASSERT_FALSE(visible.intersects(frame.bandLabels.front().frame));     // far right
    std::vector<QRect> shown;
    for (std::size_t i = 0; i < frame.bandLabels.size() && i < board->actsData.size(); ++i) {
        const double top = std::max(visible.top(), double(board->actsData[i].normalLayoutTop));
        const double bottom = std::min(visible.bottom(), double(board->actsData[i].normalLayoutBottom));
        if (bottom - top < frame.bandLabels[i].frame.height() + 40)
            continue;               // too little of the band in view to hold a title
        SCOPED_TRACE(frame.bandLabels[i].text.toStdString());
        QWidget *title = section->beatStrip()->bandTitle(i);
        ASSERT_NE(title, nullptr);
        EXPECT_TRUE(title->isVisible());
        EXPECT_EQ(title->accessibleName(), frame.bandLabels[i].text);
        EXPECT_TRUE(visible.contains(QRectF(title->geometry())));
        EXPECT_GE(title->y(), board->actsData[i].normalLayoutTop);
        EXPECT_LE(title->geometry().bottom(), board->actsData[i].normalLayoutBottom);
        shown.push_back(title->geometry());
    }
    ASSERT_GE(shown.size(), 2u);                // the first band and the next
    for (std::size_t i = 0; i + 1 < shown.size(); ++i)
        EXPECT_FALSE(shown[i].intersects(shown[i + 1]));
    EXPECT_TRUE(episode->mainWindowController()->grab().save(fixture.path(QStringLiteral("episode.png"))));
}

namespace {

// The titles a writer sees over the visible part of the canvas that a card
// would hide: the canvas's band labels, and the beat strip along the view's
// foot with the band titles it shows in the middle of the view, as drawn now.
// With columns, the column labels too, which stay above the cards.
std::vector<QRectF> titlesInView(BoardsSection &section, const QRectF &visible, bool columns)
{
    std::vector<QRectF> titles;
    const QWidget *canvas = section.canvas()->view();
    const auto shown = [&](const QWidget *widget) {
        if (widget && widget->isVisibleTo(canvas))
            titles.emplace_back(widget->mapTo(canvas, QPoint(0, 0)), widget->size());
    };
    const BoardCanvasLayout::Frame &frame = section.canvas()->frame();
    for (const QRectF &label : columns ? BoardCanvasLayout::labelFrames(frame)
                                       : BoardCanvasLayout::bandLabelFrames(frame)) {
        if (label.intersects(visible))
            titles.push_back(label);
    }
    shown(section.beatStrip());
    for (std::size_t band = 0; section.beatStrip()->bandTitle(band); ++band)
        shown(section.beatStrip()->bandTitle(band));
    return titles;
}

// The frames of the cards on the canvas, by the record each shows.
std::map<QString, QRect> cardFrames(BoardsSection &section)
{
    std::map<QString, QRect> frames;
    for (CardViewController *card : section.canvas()->controls()) {
        if (!card->view()->isHidden())
            frames[uuidOfCard(card)] = card->view()->geometry();
    }
    return frames;
}

struct AddCase {
    const char *name;
    ProjectKind kind;
    bool episode;               // the board of the series' first episode, in its own window
    QSize window;               // the stored window size it opens at; empty for the default
    int band;                   // the act band scrolled to the top of the view; -1 for none
};

} // namespace

// On every kind of board, in the window as it first shows, new scene cards,
// labels and sequences land whole in the view and over no other card. Where
// the view has room (a window of 1440 x 900), they also land over no title
// shown there that a card hides: the canvas's band labels, the beat strip and
// the band titles in the middle of the view; a label, low enough to fit
// between two rows of column labels, clears those too. So they do with the
// view on a band below the first.
TEST(NewBoardObjects, LandWholeInViewOverNoTitleAndNoCard)
{
    const QSize roomy(1440, 900);
    const AddCase cases[] = {
        {"movie", kMovie, false, roomy, -1},
        {"movie on act two", kMovie, false, roomy, 1},
        {"series", ProjectKind{2, 2}, false, roomy, -1},
        {"novel by chapter", ProjectKind{4, 3}, false, roomy, -1},
        {"episode", ProjectKind{2, 2}, true, roomy, -1},
        {"movie in a small window", kMovie, false, QSize(), -1},
        {"novel by chapter in a small window", ProjectKind{4, 3}, false, QSize(), -1},
    };
    for (const AddCase &c : cases) {
        SCOPED_TRACE(c.name);
        DocumentFixture fixture;
        const QString file = fixture.completedProjectFile(c.kind, QStringLiteral("Adds"));
        if (!c.window.isEmpty()) {
            const QByteArray sql = QStringLiteral("UPDATE tblStory SET ParentWindowState = 0, "
                                                  "ParentWindowWidth = %1, ParentWindowHeight = %2")
                                       .arg(c.window.width()).arg(c.window.height()).toUtf8();
            ASSERT_TRUE(executeOnFile(file, sql.constData()));
        }
        Document *document = openedWindow(fixture, file, c.episode);
        ASSERT_NE(document, nullptr);
        BoardsSection &section = *document->sections().boardsSection;
        ASSERT_NE(section.toolbar(), nullptr);
        if (c.band >= 0) {
            const Board *board = section.boards()->currentBoard();
            ASSERT_GT(board->actsData.size(), std::size_t(c.band));
            section.scrollArea()->verticalScrollBar()->setValue(
                int(board->actsData[std::size_t(c.band)].normalLayoutTop));
            QCoreApplication::processEvents();
        }
        BoardWindowCommands &commands = *document->sections().boardCommands;
        // Scene > Add Scene: the toolbar's button may have gone to its » menu.
        const auto addScene = [&] {
            fixture.app().menus().action(MenuItem::mnuSSAddScene)->trigger();
        };
        const auto addLabel = [&] {
            section.toolbar()->subMenuForBoardLabelTypes()->actions().front()->trigger();
        };
        const auto addSequence = [&] {
            section.toolbar()->subMenuForSequenceTypes()->actions().front()->trigger();
        };
        std::vector<std::pair<const char *, std::function<void()>>> adds;
        const bool scenes = c.episode || c.kind.fileType == 1 || c.kind.fileType == 4;
        for (int round = 0; round < 2; ++round) {
            if (scenes)
                adds.emplace_back("scene", addScene);
            adds.emplace_back("label", addLabel);
            if (scenes)
                adds.emplace_back("sequence", addSequence);
        }
        if (c.band >= 0)
            adds = {{"scene", addScene}, {"scene", addScene}, {"scene", addScene}};
        for (std::size_t i = 0; i < adds.size(); ++i) {
            SCOPED_TRACE(std::to_string(i) + " " + adds[i].first);
            const std::map<QString, QRect> before = cardFrames(section);
            adds[i].second();
            QCoreApplication::processEvents();
            section.canvas()->view()->setFocus();       // an editor the new card opened closes
            QCoreApplication::processEvents();
            QRect added;
            for (const auto &[uuid, frame] : cardFrames(section)) {
                if (!before.count(uuid))
                    added = frame;
            }
            ASSERT_FALSE(added.isEmpty());
            SCOPED_TRACE(std::to_string(added.x()) + "," + std::to_string(added.y()));
            // In the view as it stands after the add (a full one moves to show it).
            const QRectF visible = commands.visibleCanvasRect();
            EXPECT_TRUE(visible.contains(QRectF(added)));
            for (const auto &[uuid, frame] : before)
                EXPECT_FALSE(frame.intersects(added)) << frame.x() << "," << frame.y();
            if (c.window.isEmpty())
                continue;
            const bool label = std::string(adds[i].first) == "label";
            for (const QRectF &title : titlesInView(section, visible, label))
                EXPECT_FALSE(title.intersects(QRectF(added)))
                    << title.x() << "," << title.y() << " " << title.width() << "x" << title.height();
        }
    }
}

// A project file opened read-only takes no typing in the board's name: the
// field, clicked and typed into after the read-only notice, keeps the title,
// asks no question and tells of no change it could not save.
TEST(BoardReadOnlyToolbar, TheBoardNameTakesNoTyping)
{
    DocumentFixture fixture;
    const FilePermissionsApply permissions;
    const QString file = fixture.completedProjectFile(kMovie, QStringLiteral("Locked"));
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner));
    Document *document = openedWindow(fixture, file);
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->currentStory()->fileIsReadOnly());
    ASSERT_EQ(fixture.messages.size(), 1) << fixture.messages.join(u'\n').toStdString();
    fixture.messages.clear();
    BoardToolbar *toolbar = document->sections().boardsSection->toolbar();
    ASSERT_NE(toolbar, nullptr);
    QLineEdit *field = toolbar->chooser()->textField();
    const QString title = field->text();
    ASSERT_FALSE(title.isEmpty());
    QTest::mouseClick(field, Qt::LeftButton);
    for (QWidget *typedInto : {QApplication::focusWidget(), static_cast<QWidget *>(field)}) {
        if (!typedInto)
            continue;
        QTest::keyClicks(typedInto, QStringLiteral("Plan B"));
        QTest::keyClick(typedInto, Qt::Key_Return);
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(field->hasFocus());
    EXPECT_EQ(field->text(), title);
    EXPECT_EQ(toolbar->alert(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(fixture.messages.isEmpty()) << fixture.messages.join(u'\n').toStdString();
    EXPECT_EQ(fileValue(file, QStringLiteral("SELECT count(*) FROM tblBoard WHERE DeletedFlag = 0 "
                                             "AND Title = 'Plan B'")),
              QStringLiteral("0"));
}

// On a series and a novel by chapter, as the window first shows and at every
// scroll place where the view's foot cuts the canvas's own lane labels, the
// beat strip shows the lanes' labels whole along the view's foot: the title
// line of a lane ("101", then its title) is never cut.
TEST(SeriesBoardLabels, ALaneLabelCutByTheViewsFootShowsWholeInTheStrip)
{
    for (const ProjectKind kind : {ProjectKind{2, 2}, ProjectKind{4, 3}}) {
        SCOPED_TRACE(kind.fileType);
        DocumentFixture fixture;
        Document *document =
            openedWindow(fixture, fixture.completedProjectFile(kind, QStringLiteral("Lanes")));
        ASSERT_NE(document, nullptr);
        BoardsSection &section = *document->sections().boardsSection;
        const BoardCanvasLayout::Frame &frame = section.canvas()->frame();
        ASSERT_FALSE(frame.rows.empty());
        ASSERT_FALSE(frame.rows.front().labels.empty());
        const QRectF lane = frame.rows.front().labels.front().frame;
        const QString text = frame.rows.front().labels.front().text;
        QScrollBar *down = section.scrollArea()->verticalScrollBar();
        const int height = section.scrollArea()->viewport()->height();
        const auto check = [&](const std::string &where) {
            SCOPED_TRACE(where);
            const QRectF visible = document->sections().boardCommands->visibleCanvasRect();
            if (!visible.intersects(lane) || visible.contains(lane))
                return;
            BeatStrip *strip = section.beatStrip();
            ASSERT_TRUE(strip->isVisible()) << visible.bottom() << " cuts " << lane.top() << "-"
                                            << lane.bottom();
            EXPECT_EQ(strip->geometry().bottom() + 1, int(visible.bottom()));
            QStringList texts;
            for (const QLabel *label : strip->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
                if (!label->isHidden())
                    texts << label->text();
            }
            EXPECT_TRUE(texts.contains(text)) << texts.join(u'|').toStdString();
        };
        check("as it first shows");
        for (int cut = 1; cut < int(lane.height()); cut += 3) {
            down->setValue(int(lane.top()) + cut - height);
            QCoreApplication::processEvents();
            check("cut " + std::to_string(cut));
        }
    }
}

// An episode's board, as its window first shows, draws the text of every
// column label in view in the part of it in view, though the column (the
// Teaser's, Act One's) is wider than the view: the label's part in view holds
// text as well as its fill.
TEST(SeriesBoardLabels, AnEpisodesColumnLabelsShowTheirTextInView)
{
    DocumentFixture fixture;
    Document *episode = openedWindow(
        fixture, fixture.completedProjectFile(ProjectKind{2, 2}, QStringLiteral("Ep")), true);
    ASSERT_NE(episode, nullptr);
    BoardsSection &section = *episode->sections().boardsSection;
    const QRectF visible = episode->sections().boardCommands->visibleCanvasRect();
    const QImage shown = section.scrollArea()->viewport()->grab().toImage();
    const BoardCanvasLayout::Frame &frame = section.canvas()->frame();
    const QWidget *strip = section.beatStrip();
    const QRectF stripFrame = strip->isVisible() ? QRectF(strip->geometry()) : QRectF();
    int checked = 0;
    for (const BoardCanvasGeometry::BandRow &row : frame.rows) {
        for (const BoardCanvasGeometry::ColumnLabel &label : row.labels) {
            const QRectF part = label.frame.intersected(visible);
            if (part.isEmpty() || part.height() < label.frame.height() || part.width() < 60
                || part.intersects(stripFrame))
                continue;
            SCOPED_TRACE(label.text.toStdString());
            // The fill is the part's commonest colour; the text is what differs from it.
            const QRect pixels = part.translated(-visible.topLeft()).toAlignedRect()
                                     .intersected(shown.rect()).adjusted(1, 1, -1, -1);
            std::map<QRgb, int> colours;
            for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
                for (int x = pixels.left(); x <= pixels.right(); ++x)
                    ++colours[shown.pixel(x, y)];
            }
            const auto fill = std::max_element(colours.begin(), colours.end(),
                                               [](const auto &a, const auto &b) { return a.second < b.second; });
            int text = 0;
            for (const auto &[colour, count] : colours) {
                const int away = std::abs(qRed(colour) - qRed(fill->first))
                                 + std::abs(qGreen(colour) - qGreen(fill->first))
                                 + std::abs(qBlue(colour) - qBlue(fill->first));
                if (away > 90)
                    text += count;
            }
            EXPECT_GT(text, 20) << part.x() << "," << part.y() << " " << part.width();
            ++checked;
        }
    }
    EXPECT_GE(checked, 1);
}
