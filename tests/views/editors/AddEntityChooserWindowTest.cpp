#include "DocumentFixture.h"
#include "TabStripClicks.h"
#include "WindowDrops.h"
#include "WindowTextCheck.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "controls/ZYLComboBox.h"
#include "core/Story.h"
#include "document/Document.h"
#include "document/ViewController.h"
#include "platform/StringTable.h"
#include "records/board/Board.h"
#include "records/scenes/SceneCardCharacter.h"
#include "records/scenes/SceneCardThing.h"
#include "session/ProjectSession.h"
#include "views/editors/AddEntityNoteViewController.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/FullViewFrame.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/FullViewWindows.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>


namespace {

constexpr ProjectKind kMovie{1, 1};
using Chooser = AddEntityChooser;

// Two characters, a thing, a relationship whose members are every thing,
// a set-up linking Anna, a scene card showing Anna, and three fact topics
// of characters.
const char *const kRecords = R"SQL(
INSERT INTO tblCharacter (CharacterUUID, CharacterName, SortOrder) VALUES ('ca', 'Anna', 1),
  ('cb', 'Ben', 2);
INSERT INTO tblThing (ThingUUID, Title, SortOrder) VALUES ('t1', 'Gun', 1);
INSERT INTO tblRelationship (RelationshipUUID, Title, SortOrder) VALUES ('r1', 'Rivals', 1);
INSERT INTO tblRelationshipMember (RelationshipMemberUUID, RelationshipUUID, EntityType, EntityUUID)
  VALUES ('m1', 'r1', 3, 't1');
INSERT INTO tblSetup (SetupUUID, Title) VALUES ('su', 'The gun');
INSERT INTO tblSetupEntity (SetupEntityUUID, SetupUUID, EntityUUID, EntityType)
  VALUES ('se', 'su', 'ca', 1);
INSERT INTO tblSceneCardCharacter (SceneCardCharacterUUID, SceneCardUUID, CharacterUUID)
  VALUES ('sc', 's1', 'ca');
DELETE FROM tblEntityFactTopic WHERE EntityType = 8;
)SQL";

// What the owner heard, one line per call.
struct Recorder final : AddEntityChooserDelegate {
    QStringList calls;
    void addEntityNoteOfType(const QString &uuid) override { calls << "note " + uuid; }
    void addRelationshipMemberOfType(int kind) override { calls << QStringLiteral("member %1").arg(kind); }
    void addSetupEntityOfType(int kind) override { calls << QStringLiteral("setup %1").arg(kind); }
    void addEntityFactOfTopic(const QString &uuid) override { calls << "fact " + uuid; }
    void addCharacterToScene(const QString &uuid) override { calls << "scene " + uuid; }
    void boardSelected(const Board &board) override { calls << "board " + board.uuid(); }
    void addedEntityFactTopic(const QString &uuid) override { calls << "added " + uuid; }
};

class AddEntityChooserWindow : public ::testing::Test
{
protected:
    // Rows a case adds to the file before it opens.
    virtual const char *extraRecords() const { return ""; }

    void SetUp() override
    {
        file = fixture.completedProjectFile(kMovie, QStringLiteral("Chooser"));
        ASSERT_TRUE(executeOnFile(file, kRecords));
        ASSERT_TRUE(executeOnFile(file, extraRecords()));
        document = fixture.open(file);
        ASSERT_NE(document, nullptr);
        document->windowBecameKey();
        undo = fixture.app().menus().action(MenuItem::mnuEUndo);
    }

    // The thing's window turned to its Boards tab by a click, and the tab's chooser.
    void openThingsBoardsTab(FullViewWindow *&window, AddEntityNoteViewController *&boards)
    {
        ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::Thing, QStringLiteral("t1")));
        window = document->sections().fullViews->window(FullViewKind::Thing);
        ASSERT_NE(window, nullptr);
        FullViewFrame *frame = window->objectView()->fullView();
        ASSERT_TRUE(clickTab(frame->tabStrip(), 4));
        boards = frame->chooser();
        ASSERT_NE(boards, nullptr);
    }

    // A bar of the mode for an object of the entity type.
    std::unique_ptr<AddEntityNoteViewController, void (*)(AddEntityNoteViewController *)>
    bar(int mode, int entityType, const QString &entityUUID = {}, const QString &scene = {})
    {
        auto *made = new AddEntityNoteViewController(*document->session(), *document->thisStory(),
                                                     document->documentViewController(), &recorder);
        made->setSelectingObjectType(mode);
        made->setEntityUUID(entityUUID);
        made->setSceneCardUUID(scene);
        made->setEntityType(entityType);
        return {made, [](AddEntityNoteViewController *chooser) {
                    chooser->cleanHouse();
                    delete chooser->view();
                }};
    }
    QString value(const QString &sql) const { return fileValue(file, sql); }

    DocumentFixture fixture;
    QString file;
    Document *document = nullptr;
    QAction *undo = nullptr;
    Recorder recorder;
};

// The record modes list their records in order and hand the chosen one's
// key to the owner; an empty list disables the add button.
TEST_F(AddEntityChooserWindow, RecordModesOfferTheirRowsAndAddTheChosenOne)
{
    auto facts = bar(Chooser::FactTopics, 1);
    const QStringList topics = facts->comboBox()->items();
    ASSERT_FALSE(topics.isEmpty());
    EXPECT_EQ(topics.first(),
              value(QStringLiteral("SELECT Title FROM tblEntityFactTopic WHERE EntityType = 1 AND "
                                   "DeletedFlag = 0 ORDER BY SortOrder LIMIT 1")));
    EXPECT_EQ(facts->comboBox()->selectedIndex(), 0);
    EXPECT_TRUE(facts->addButton()->isEnabled());
    EXPECT_EQ(facts->caption()->text(), localizedString(QStringLiteral("FACTTYPE")));
    facts->addItem();
    ASSERT_EQ(recorder.calls.size(), 1);
    EXPECT_EQ(recorder.calls[0],
              "fact " + value(QStringLiteral("SELECT EntityFactTopicUUID FROM tblEntityFactTopic "
                                             "WHERE EntityType = 1 AND DeletedFlag = 0 "
                                             "ORDER BY SortOrder LIMIT 1")));

    auto none = bar(Chooser::FactTopics, 8);
    EXPECT_TRUE(none->comboBox()->items().isEmpty());
    EXPECT_FALSE(none->addButton()->isEnabled());

    // Characters already in the scene are not offered.
    recorder.calls.clear();
    auto scene = bar(Chooser::SceneCharacters, 7, {}, QStringLiteral("s1"));
    EXPECT_FALSE(scene->comboBox()->items().contains(QStringLiteral("Anna")));
    ASSERT_TRUE(scene->comboBox()->items().contains(QStringLiteral("Ben")));
    scene->comboBox()->setSelectedIndex(int(scene->comboBox()->items().indexOf(QStringLiteral("Ben"))));
    scene->zylComboBoxSelectedItemAtIndex(scene->comboBox(), scene->comboBox()->selectedIndex());
    scene->addItem();
    EXPECT_EQ(recorder.calls, QStringList{QStringLiteral("scene cb")});
}

// A scene mode follows the links of its kind that a partner's batch wrote,
// and stops following them at cleanHouse.
TEST_F(AddEntityChooserWindow, SceneModesFollowTheirLinksUntilCleanHouse)
{
    const auto batch = [this](int table, RecordChange change) {
        RecordChanges changes;
        changes.setSource(RecordChanges::Source::Sync);
        changes.add(table, QStringLiteral("sb"), change);
        document->session()->publishChanges(changes);
    };
    auto scene = bar(Chooser::SceneCharacters, 7, {}, QStringLiteral("s1"));
    ASSERT_TRUE(scene->comboBox()->items().contains(QStringLiteral("Ben")));
    ASSERT_TRUE(executeOnFile(file, "INSERT INTO tblSceneCardCharacter (SceneCardCharacterUUID, "
                                    "SceneCardUUID, CharacterUUID) VALUES ('sb', 's1', 'cb')"));
    batch(SceneCardThing::kTableNumber, RecordChange::Inserted);
    EXPECT_TRUE(scene->comboBox()->items().contains(QStringLiteral("Ben")));
    batch(SceneCardCharacter::kTableNumber, RecordChange::Inserted);
    EXPECT_FALSE(scene->comboBox()->items().contains(QStringLiteral("Ben")));
    EXPECT_EQ(scene->comboBox()->selectedIndex(), scene->comboBox()->items().isEmpty() ? -1 : 0);

    const QStringList shown = scene->comboBox()->items();
    scene->cleanHouse();
    ASSERT_TRUE(executeOnFile(file, "UPDATE tblSceneCardCharacter SET DeletedFlag = 1"));
    batch(SceneCardCharacter::kTableNumber, RecordChange::Deleted);
    EXPECT_EQ(scene->comboBox()->items(), shown);
}

// Kind modes: the add button of a set-up shows only while an object of the
// kind is left; a relationship whose members are every thing says so.
TEST_F(AddEntityChooserWindow, KindModesTellWhatIsLeft)
{
    auto setup = bar(Chooser::SetupKinds, 5, QStringLiteral("su"));
    EXPECT_EQ(setup->comboBox()->items().size(), 4);
    EXPECT_TRUE(setup->addButton()->isVisibleTo(setup->view()));        // Ben is left
    setup->addItem();
    EXPECT_EQ(recorder.calls, QStringList{QStringLiteral("setup 1")});
    ASSERT_TRUE(executeOnFile(file, "INSERT INTO tblSetupEntity (SetupEntityUUID, SetupUUID, EntityUUID, "
                              "EntityType) VALUES ('s2', 'su', 'cb', 1)"));
    setup->zylComboBoxSelectedItemAtIndex(setup->comboBox(), 0);
    EXPECT_FALSE(setup->addButton()->isVisibleTo(setup->view()));

    recorder.calls.clear();
    auto members = bar(Chooser::MemberKinds, 4, QStringLiteral("r1"));
    EXPECT_EQ(members->comboBox()->items().size(), 3);
    members->comboBox()->setSelectedIndex(2);
    members->zylComboBoxSelectedItemAtIndex(members->comboBox(), 2);
    members->addItem();
    ASSERT_NE(members->alert(), nullptr);
    EXPECT_EQ(members->alert()->title(), localizedString(QStringLiteral("ADDTHING")));
    EXPECT_EQ(members->alert()->message(), localizedString(QStringLiteral("NOTHINGSLEFT")));
    members->comboBox()->setSelectedIndex(1);
    members->zylComboBoxSelectedItemAtIndex(members->comboBox(), 1);
    members->addItem();
    EXPECT_EQ(members->alert()->message(), localizedString(QStringLiteral("NOLOCATIONS")));
    members->comboBox()->setSelectedIndex(0);
    members->zylComboBoxSelectedItemAtIndex(members->comboBox(), 0);
    members->addItem();
    EXPECT_EQ(recorder.calls, QStringList{QStringLiteral("member 1")});
}

// A new fact topic is asked for, stored last over every entity type in one
// step, selected and told; No clears the text and selects the first row.
TEST_F(AddEntityChooserWindow, NewTypesAreAskedForStoredAndTold)
{
    auto facts = bar(Chooser::FactTopics, 1);
    const int before = int(facts->comboBox()->items().size());
    facts->zylComboBoxNewItemEntered(facts->comboBox(), facts->comboBox()->items().first().toLower());
    EXPECT_EQ(facts->alert(), nullptr);             // an existing title in other case
    facts->zylComboBoxNewItemEntered(facts->comboBox(), QStringLiteral("Secrets"));
    ASSERT_NE(facts->alert(), nullptr);
    EXPECT_EQ(facts->alert()->alertName(), QStringLiteral("addEntityFactTopic"));
    EXPECT_FALSE(facts->comboBox()->textField()->isEnabled());
    const QString highest =
        value(QStringLiteral("SELECT MAX(SortOrder) FROM tblEntityFactTopic WHERE DeletedFlag = 0"));
    ASSERT_TRUE(clickAlertButton(facts->alert(), 1));
    EXPECT_TRUE(facts->comboBox()->textField()->isEnabled());
    EXPECT_EQ(facts->comboBox()->items().size(), before + 1);
    EXPECT_EQ(facts->comboBox()->selectedIndex(), before);
    EXPECT_EQ(value(QStringLiteral("SELECT EntityType || '|' || FillColor || '|' || TextColor || '|' "
                                   "|| SortOrder FROM tblEntityFactTopic WHERE Title = 'Secrets'")),
              QStringLiteral("1|255|255|255|255|0|0|0|255|%1").arg(highest.toInt() + 1));
    ASSERT_EQ(recorder.calls.size(), 1);
    EXPECT_TRUE(recorder.calls[0].startsWith(QLatin1String("added ")));
    EXPECT_EQ(undo->text(),
              QStringLiteral("Undo ") + localizedString(QStringLiteral("ADDEDENTITYFACTTOPIC")));
    undo->trigger();
    QTest::qWait(5);
    EXPECT_EQ(value(QStringLiteral("SELECT DeletedFlag FROM tblEntityFactTopic WHERE Title = 'Secrets'")),
              QStringLiteral("1"));

    facts->comboBox()->setSelectedIndex(before - 1);
    facts->zylComboBoxNewItemEntered(facts->comboBox(), QStringLiteral("Other"));
    ASSERT_NE(facts->alert(), nullptr);
    ASSERT_TRUE(clickAlertButton(facts->alert(), 2));
    EXPECT_EQ(facts->comboBox()->selectedIndex(), 0);
    EXPECT_EQ(facts->comboBox()->textField()->text(), facts->comboBox()->items().value(0));
}

// Board modes: the first board is told while the bar is set up; an object
// on no board shows the not-on-boards label instead of the combo box.
TEST_F(AddEntityChooserWindow, BoardModesTellTheFirstBoardOrShowNone)
{
    const QString sceneCard = value(QStringLiteral(
        "SELECT EntityUUID FROM tblBoardEntity WHERE EntityType = 7 AND DeletedFlag = 0 LIMIT 1"));
    ASSERT_FALSE(sceneCard.isEmpty());
    auto onBoards = bar(Chooser::SceneCardBoards, 7, sceneCard);
    EXPECT_EQ(onBoards->comboBox()->items().size(), 1);
    EXPECT_FALSE(onBoards->addButton()->isVisibleTo(onBoards->view()));
    ASSERT_EQ(recorder.calls.size(), 1);
    EXPECT_TRUE(recorder.calls[0].startsWith(QLatin1String("board ")));
    EXPECT_EQ(onBoards->caption()->text(), localizedString(QStringLiteral("BOARDS")));

    recorder.calls.clear();
    auto nowhere = bar(Chooser::SceneCardBoards, 7, QStringLiteral("no-such-scene"));
    EXPECT_TRUE(nowhere->comboBox()->isHidden());
    EXPECT_FALSE(nowhere->notOnBoardsLabel()->isHidden());
    EXPECT_TRUE(recorder.calls.isEmpty());
}

// A thing on no board: its window's boards tab says so in words the bar has
// room for, beside its caption.
TEST_F(AddEntityChooserWindow, TheNotOnBoardsLabelFitsInTheFullView)
{
    FullViewWindow *window = nullptr;
    AddEntityNoteViewController *boards = nullptr;
    ASSERT_NO_FATAL_FAILURE(openThingsBoardsTab(window, boards));
    EXPECT_EQ(boards->chooser().mode(), Chooser::FirstObjectBoards + 2);
    ASSERT_TRUE(boards->notOnBoardsLabel()->isVisible());
    QApplication::processEvents();
    EXPECT_EQ(WindowTextCheck::problems(window).join(u'\n').toStdString(), "");
    const QRect caption = boards->caption()->geometry();
    const QRect label = boards->notOnBoardsLabel()->geometry();
    EXPECT_LE(caption.left() + boards->caption()->sizeHint().width(), label.left());
}

// The Boards tab of a thing on a board: the chooser shows the board's row
// whole, in the room the hidden add and info buttons leave.
class AddEntityChooserOnABoard : public AddEntityChooserWindow
{
protected:
    const char *extraRecords() const override
    {
        return "INSERT INTO tblBoardEntity (BoardEntityUUID, BoardUUID, EntityType, EntityUUID)"
               "  SELECT 'bt', BoardUUID, 3, 't1' FROM tblBoard WHERE DeletedFlag = 0 LIMIT 1;";
    }
};

TEST_F(AddEntityChooserOnABoard, TheBoardsRowShowsWholeInTheBoardsTab)
{
    FullViewWindow *window = nullptr;
    AddEntityNoteViewController *boards = nullptr;
    ASSERT_NO_FATAL_FAILURE(openThingsBoardsTab(window, boards));
    QApplication::processEvents();
    QLineEdit *field = boards->comboBox()->textField();
    ASSERT_TRUE(field->isVisible());
    const QString shown = field->text();
    ASSERT_FALSE(shown.isEmpty());
    // The field's frame and text margins take about 4 points a side.
    EXPECT_LE(field->fontMetrics().horizontalAdvance(shown), field->width() - 8) << shown.toStdString();
    EXPECT_LE(boards->comboBox()->geometry().right(), boards->view()->rect().right());
    EXPECT_LE(boards->caption()->geometry().left() + boards->caption()->sizeHint().width(),
              boards->comboBox()->geometry().left());
    EXPECT_EQ(WindowTextCheck::problems(window).join(u'\n').toStdString(), "");
}

// The bar keeps the width its owner gave it and follows the zoom in height.
TEST_F(AddEntityChooserWindow, ZoomChangesTheHeightOnly)
{
    auto notes = bar(Chooser::EntityNoteTypes, 1);
    notes->view()->resize(600, notes->view()->height());
    const int height = notes->view()->height();
    document->thisStory()->setZoomPercentage(1.5);
    notes->zoomPercentageChanged();
    EXPECT_EQ(notes->view()->width(), 600);
    EXPECT_EQ(notes->view()->height(), qRound(height * 1.5));
    document->thisStory()->setZoomPercentage(1.0);
}

} // namespace
