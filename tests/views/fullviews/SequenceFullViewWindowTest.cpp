/*
 * Drives the sequence's full view window through a real document and checks both what the window
 * shows and what the project file holds. Each test starts from a fresh project in which one
 * undoable step has made a sequence with three linked scenes. The window is then opened, by a
 * double click on the card or through the full views object, and worked with mouse clicks, emitted
 * signals, alert buttons and drops. Changes to the project are settled before the window or the
 * file is read, and the window is fetched anew each time because it can go away between steps.
 */
#include "DocumentFixture.h"
#include "WindowDrops.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "controls/AlertViewController.h"
#include "controls/DragPayload.h"
#include "controls/QtColor.h"
#include "core/Story.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "platform/StringTable.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardSequence.h"
#include "records/board/BoardSequenceBoardSceneCard.h"
#include "records/picklists/SequenceType.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "views/boards/BoardsSection.h"
#include "views/boards/BoardViewController.h"
#include "views/cards/SequenceCardViewController.h"
#include "views/common/NextPrevViewController.h"
#include "views/fullviews/FullViewSliderItem.h"
#include "views/fullviews/FullViewWindows.h"
#include "views/fullviews/SceneFullView.h"
#include "views/fullviews/SceneFullViewWindow.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr ProjectKind kMovie{1, 1};

// A sequence on the current board holding three of its scene placements,
// linked in the order 3, 1, 2, with a type of its own colours; made as one
// step of the project's stack.
class SequenceFullViewWindow_ : public ::testing::Test
{
protected:
    // A failed assertion here ends the setup, and the test framework then skips the test body, so
    // the tests can use document, scenes and sequenceUUID without checking them again.
    void SetUp() override
    {
        file = fixture.completedProjectFile(kMovie, u"Sequences"_s);
        document = fixture.open(file);
        ASSERT_NE(document, nullptr);
        document->windowBecameKey();
        ASSERT_NE(document->boards(), nullptr);
        Board *board = document->boards()->currentBoard();
        ASSERT_NE(board, nullptr);
        // Keeps the uuids of the placements on the board, not those of the scene cards they stand
        // for; the links below refer to placements.
        for (const auto &placed : board->boardEntities) {
            if (placed->entityType() == BoardEntity::kSceneCardType && placed->onBoardFlag() == 1)
                scenes << placed->uuid();
        }
        // Exactly three are kept, so indexes 0 to 2 are valid in every test whatever else the
        // board holds.
        ASSERT_GE(scenes.size(), 3);
        scenes = scenes.mid(0, 3);
        Story &project = document->session()->project();
        // The type, the sequence and its links all go in under this one edit, so a single undo
        // takes them all away. The creation test depends on that.
        UndoableEdit edit(*document->session(), u"ADDEDSEQUENCE"_s);
        SequenceType type;
        type.setStoryUUID(project.uuid());
        type.setTitle(u"Chase type"_s);
        type.setFillColor(u"10|20|30|255"_s);
        type.setTextColor(u"200|100|50|255"_s);
        ASSERT_TRUE(type.insertIntoDatabase(project, true, edit.context()));
        BoardSequence sequence;
        sequence.setBoardUUID(board->boardUUID());
        sequence.setOnBoardFlag(1);
        sequence.setTitle(u"Chase"_s);
        // Ties the sequence to the type inserted just before, which is where the window gets the
        // colours that the first test compares.
        sequence.setSequenceTypeUUID(type.uuid());
        sequence.setPercentageLeft(0.7f);
        sequence.setPercentageTop(0.7f);
        sequence.setWidth(250);
        sequence.setHeight(100);
        ASSERT_TRUE(sequence.insertIntoDatabase(project, true, edit.context()));
        sequenceUUID = sequence.uuid();
        // Pairs with scenes by index: scenes[0] gets 3, scenes[1] gets 1 and scenes[2] gets 2. The
        // link order is therefore scenes[1], scenes[2], scenes[0], which differs from the order of
        // insertion, so a window that ignored SortOrder would fail the tests.
        const int orders[] = {3, 1, 2};
        for (int i = 0; i < 3; ++i) {
            BoardSequenceBoardSceneCard link;
            link.setBoardSequenceUUID(sequenceUUID);
            link.setSceneCardBoardEntityUUID(scenes[i]);
            link.setSortOrder(orders[i]);
            ASSERT_TRUE(link.insertIntoDatabase(project, true, edit.context()));
        }
        ASSERT_TRUE(edit.commit());
        fixture.settle();
        // The canvas has to hold a card for the new sequence before sequenceCard() can find one.
        document->sections().boardsSection->reload();
    }

    // Returns the first sequence card on the canvas, or null when there is none.
    SequenceCardViewController *sequenceCard() const
    {
        for (CardViewController *made : document->sections().boardsSection->canvas()->controls()) {
            if (auto *typed = qobject_cast<SequenceCardViewController *>(made))
                return typed;
        }
        return nullptr;
    }
    // Null while no sequence window is open, which is how the tests see that it has closed.
    SceneFullViewWindow *window() const { return document->sections().fullViews->sequenceWindow(); }
    // The uuids in the order the slider shows them. The window must be open, since the pointer is
    // used without a check.
    QStringList sliderUUIDs() const
    {
        QStringList uuids;
        for (const FullViewSliderItem *item : window()->sliderItems())
            uuids << item->uuid();
        return uuids;
    }
    // Goes through the Edit menu's item and takes back one step per call; settling afterwards lets
    // the window and the file be read in their new state.
    void undo()
    {
        fixture.app().menus().perform(MenuItem::mnuEUndo);
        fixture.settle();
    }

    DocumentFixture fixture;
    QString file;
    Document *document = nullptr;
    // Placement uuids in the order found on the board, which is not the link order.
    QStringList scenes;
    QString sequenceUUID;
};

// A double click on the sequence's card opens its window on the first scene
// by link order, titled with the sequence and in its type's colours; the
// controls step along the links and stop at the ends.
TEST_F(SequenceFullViewWindow_, OpensFromTheCardAndStepsInLinkOrder)
{
    SequenceCardViewController *card = sequenceCard();
    ASSERT_NE(card, nullptr);
    QTest::mouseDClick(card->view(), Qt::LeftButton, {}, QPoint(60, 50));
    ASSERT_NE(window(), nullptr);
    EXPECT_TRUE(window()->isVisible());
    const QStringList ordered{scenes[1], scenes[2], scenes[0]};
    EXPECT_EQ(sliderUUIDs(), ordered);
    EXPECT_EQ(window()->sceneView()->boundUUID(), scenes[1]);
    auto *title = window()->findChild<QLabel *>(u"lblTitle"_s);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), localizedString(u"SCENESFROM"_s) + u" Chase"_s);
    EXPECT_EQ(title->palette().color(QPalette::WindowText),
              QtColor::fromColorString(u"200|100|50|255"_s));
    EXPECT_EQ(window()->centralWidget()->palette().color(QPalette::Window),
              QtColor::fromColorString(u"10|20|30|255"_s));
    EXPECT_FALSE(window()->backButton()->isVisible());
    // Opening the window also stores the sequence's uuid as a setting in the project file.
    EXPECT_EQ(fileValue(file, u"SELECT SettingValue FROM tblSetting WHERE SettingKey = "
                              "'QMKLastFullViewSelectedBoardSequence'"_s),
              sequenceUUID);

    // The argument picks the control: false is the one that steps back, true the one that steps
    // forward. On the first scene there is nothing to go back to.
    EXPECT_FALSE(window()->stepControl(false)->enabled());
    // Emits the control's signal directly, so this tests the window's answer to the signal and not
    // the click on the button.
    emit window()->stepControl(true)->wantsToSelectObjectFor(NextPrevViewController::Next);
    EXPECT_EQ(window()->sceneView()->boundUUID(), scenes[2]);
    EXPECT_TRUE(window()->stepControl(false)->enabled());
    emit window()->stepControl(true)->wantsToSelectObjectFor(NextPrevViewController::Next);
    EXPECT_EQ(window()->sceneView()->boundUUID(), scenes[0]);
    EXPECT_FALSE(window()->stepControl(true)->enabled());
    // Opened again on the same sequence, it starts from its first scene.
    ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::Sequence, sequenceUUID));
    EXPECT_EQ(window()->sceneView()->boundUUID(), scenes[1]);
}

// Deleting the sequence closes its window; Edit > Undo brings the sequence
// back, and it opens again.
TEST_F(SequenceFullViewWindow_, DeletingTheSequenceClosesItsWindow)
{
    ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::Sequence, sequenceUUID));
    // Becomes null by itself if the window is destroyed, so the check below can accept either a
    // deleted window or one that is only hidden.
    QPointer<SceneFullViewWindow> shown = window();
    {
        // The inner block ends the edit's life before the events are settled and the undo is run.
        UndoableEdit edit(*document->session(), u"DELETESEQUENCE"_s);
        ASSERT_TRUE(BoardSequence::deleteBoardSequenceUUID(document->session()->project(),
                                                           sequenceUUID, 1, nullptr, QString(),
                                                           edit.context()));
        ASSERT_TRUE(edit.commit());
    }
    fixture.settle();
    EXPECT_EQ(window(), nullptr);
    EXPECT_TRUE(shown.isNull() || !shown->isVisible());
    undo();
    EXPECT_EQ(fileValue(file, u"SELECT DeletedFlag FROM tblBoardSequence WHERE "
                              "BoardSequenceUUID = '"_s + sequenceUUID + u"'"_s),
              u"0"_s);
    // Undo restores the record but does not reopen the window.
    EXPECT_EQ(window(), nullptr);
    ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::Sequence, sequenceUUID));
    // The three links came back together with the sequence.
    EXPECT_EQ(sliderUUIDs().size(), 3);
}

// Edit > Undo of the step that made the sequence closes its window; a
// sequence that is not there, or holds no scene, opens none.
TEST_F(SequenceFullViewWindow_, UndoingItsCreationClosesTheWindow)
{
    ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::Sequence, sequenceUUID));
    undo();
    EXPECT_EQ(window(), nullptr);
    EXPECT_FALSE(document->sections().fullViews->open(FullViewKind::Sequence, sequenceUUID));
    EXPECT_FALSE(document->sections().fullViews->open(FullViewKind::Sequence, QString()));
    // This sequence exists and has a uuid, but no link points to it, so it covers the case of no
    // scenes apart from that of an unknown uuid.
    const auto empty = inserted<BoardSequence>(document->session()->project(),
                                               [](BoardSequence &s) { s.setTitle(u"Empty"_s); });
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(document->sections().fullViews->open(FullViewKind::Sequence, empty->uuid()));
    EXPECT_EQ(window(), nullptr);
}

// Clicks the alert's button of the caption key; false when it has none.
bool answerAlert(AlertViewController *alert, const char *captionKey)
{
    return clickAlertButton(alert, localizedString(QString::fromLatin1(captionKey)));
}

// The sequence's window has no +. Its trash asks, then takes the scene shown
// out of the sequence as one step: the card goes back onto the board, the
// scene stays, the window shows the scene that followed. Undo puts it back.
TEST_F(SequenceFullViewWindow_, TheTrashTakesTheSceneShownOutOfTheSequence)
{
    ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::Sequence, sequenceUUID));
    window()->resize(1200, 800);
    // Asks whether the button would show within the window, whether or not the window itself is on
    // screen.
    EXPECT_FALSE(window()->addButton()->isVisibleTo(window()));
    ASSERT_EQ(window()->sceneView()->boundUUID(), scenes[1]);
    QTest::mouseClick(window()->trash(), Qt::LeftButton);
    ASSERT_NE(window()->alert(), nullptr);
    EXPECT_EQ(window()->alert()->message(), localizedString(u"SCENECARDREMOVEFROMSEQUENCE"_s));
    // Answering no must leave all three scenes, and the trash has to be clicked again to get a new
    // alert.
    ASSERT_TRUE(answerAlert(window()->alert(), "NO"));
    EXPECT_EQ(sliderUUIDs().size(), 3);

    QTest::mouseClick(window()->trash(), Qt::LeftButton);
    ASSERT_TRUE(answerAlert(window()->alert(), "YES"));
    fixture.settle();
    // With scenes[1] gone from the front, scenes[2] moves up and becomes the scene shown.
    EXPECT_EQ(sliderUUIDs(), (QStringList{scenes[2], scenes[0]}));
    EXPECT_EQ(window()->sceneView()->boundUUID(), scenes[2]);
    // Starts at FROM so that it can follow different columns: once as a query of its own, once as
    // the subquery that leads from the placement to its scene card.
    const QString placement = u"FROM tblBoardEntity WHERE BoardEntityUUID = '"_s + scenes[1] + u"'"_s;
    EXPECT_EQ(fileValue(file, u"SELECT OnBoardFlag "_s + placement), u"1"_s);
    EXPECT_EQ(fileValue(file, u"SELECT DeletedFlag FROM tblSceneCard WHERE SceneCardUUID = "
                              "(SELECT EntityUUID "_s + placement + u")"_s),
              u"0"_s);
    // Removed links keep their row with DeletedFlag set, so only those with 0 count: three less
    // one is two.
    EXPECT_EQ(fileValue(file, u"SELECT count(*) FROM tblBoardSequenceBoardSceneCard WHERE "
                              "DeletedFlag = 0 AND BoardSequenceUUID = '"_s + sequenceUUID + u"'"_s),
              u"2"_s);
    QAction *undoItem = fixture.app().menus().action(MenuItem::mnuEUndo);
    EXPECT_EQ(undoItem->text(), u"Undo "_s + localizedString(u"DELETEOBJECT"_s));
    undo();
    EXPECT_EQ(sliderUUIDs(), (QStringList{scenes[1], scenes[2], scenes[0]}));
}

// A press on the card of the scene shown selects nothing and arms its drag;
// dropped on a card after it, the scene moves directly after that card, and
// on one before it directly before, each one step that numbers the links
// from 1. Undo gives the order back.
TEST_F(SequenceFullViewWindow_, ADraggedSliderCardMovesItsScene)
{
    ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::Sequence, sequenceUUID));
    window()->resize(1200, 800);
    ASSERT_EQ(sliderUUIDs(), (QStringList{scenes[1], scenes[2], scenes[0]}));
    // Finds the card by uuid at each use, so no pointer to a card is kept across a drop, which
    // changes the slider.
    const auto item = [this](const QString &uuid) -> FullViewSliderItem * {
        for (FullViewSliderItem *each : window()->sliderItems()) {
            if (each->uuid() == uuid)
                return each;
        }
        return nullptr;
    };
    // An assertion that fails in here leaves only this lambda; the test goes on to the checks
    // after the call.
    const auto dropShownOn = [&](const QString &target) {
        FullViewSliderItem *shown = item(window()->sceneView()->boundUUID());
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(shown->dragText().startsWith(u"BoardSequenceBoardSceneCard:"_s));
        ASSERT_TRUE(dropStrings(item(target), {shown->dragText()}, Qt::MoveAction));
        fixture.settle();
    };
    // Gives the live links as uuid=order pairs joined by commas; the inner query sorts them first,
    // so the text shows both sequence and numbering.
    const auto storedOrder = [this] {
        return fileValue(file, u"SELECT group_concat(SceneCardBoardEntityUUID || '=' || SortOrder, "
                               "',') FROM (SELECT * FROM tblBoardSequenceBoardSceneCard WHERE "
                               "DeletedFlag = 0 AND BoardSequenceUUID = '"_s
                                   + sequenceUUID + u"' ORDER BY SortOrder)"_s);
    };
    const QString before = storedOrder();

    QTest::mouseClick(item(scenes[1]), Qt::LeftButton);     // the scene shown
    EXPECT_EQ(window()->sceneView()->boundUUID(), scenes[1]);
    // Only the card of the scene shown carries drag text.
    EXPECT_TRUE(item(scenes[2])->dragText().isEmpty());

    // scenes[1] stands first and the target last, so it lands directly after the target: 1, 2, 0
    // becomes 2, 0, 1.
    dropShownOn(scenes[0]);
    EXPECT_EQ(sliderUUIDs(), (QStringList{scenes[2], scenes[0], scenes[1]}));
    EXPECT_EQ(storedOrder(), scenes[2] + u"=1,"_s + scenes[0] + u"=2,"_s + scenes[1] + u"=3"_s);
    EXPECT_EQ(window()->sceneView()->boundUUID(), scenes[1]);
    QAction *undoItem = fixture.app().menus().action(MenuItem::mnuEUndo);
    EXPECT_EQ(undoItem->text(), u"Undo "_s + localizedString(u"REARRANGESCENESINSEQUENCE"_s));

    // Now scenes[1] stands last and the target first, so it lands directly before the target and
    // the order is 1, 2, 0 again.
    dropShownOn(scenes[2]);
    EXPECT_EQ(sliderUUIDs(), (QStringList{scenes[1], scenes[2], scenes[0]}));
    // One undo for each drop; a third would take back the creation of the sequence itself.
    undo();
    undo();
    EXPECT_EQ(storedOrder(), before);
    EXPECT_EQ(sliderUUIDs(), (QStringList{scenes[1], scenes[2], scenes[0]}));
}

} // namespace
