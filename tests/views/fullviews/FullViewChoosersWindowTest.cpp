#include "TabStripClicks.h"
#include "DocumentFixture.h"
#include "StoryWorldObjects.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "controls/ZYLComboBox.h"
#include "document/Document.h"
#include "document/VisitedObjectStack.h"
#include "platform/StringTable.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/scenes/SceneCardCharacter.h"
#include "session/ProjectSession.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "viewmodels/cardlists/CardListModel.h"
#include "viewmodels/cardlists/SceneLinkLists.h"
#include "views/cardlists/CardListView.h"
#include "views/editors/AddEntityNoteViewController.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/FullViewFrame.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/FullViewWindows.h"
#include "views/fullviews/SceneFullView.h"
#include "views/fullviews/SceneFullViewWindow.h"
#include "views/fullviews/SetupPayoffView.h"
#include "views/notes/EditPopovers.h"
#include "views/notes/GeneralNotesSection.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

constexpr ProjectKind kMovie{1, 1};


// A view, the tab shown, the chooser's mode there, what one add makes ("%1":
// the object's key; for the scene, its scene card's) and the step's title
// (none: the project window's add).
struct ChooserCase {
    const char *name;
    FullViewKind kind;
    const char *uuid;               // "" for the scene of the board's first placement
    int tab;                        // the tab id of the kind's strip
    int mode;
    const char *count;
    const char *undoTitle;
};

const ChooserCase kCases[] = {
    {"character notes", FullViewKind::Character, "ch", 0, 9,
     "SELECT count(*) FROM tblEntityNote WHERE EntityUUID = '%1' AND DeletedFlag = 0",
     "ADDENTITYNOTE"},
    {"location relationships", FullViewKind::SceneLocation, "lo", 2, 4,
     "SELECT count(*) FROM tblRelationshipMember WHERE EntityUUID = '%1' AND DeletedFlag = 0",
     nullptr},
    {"thing facts", FullViewKind::Thing, "th", 5, 19,
     "SELECT count(*) FROM tblEntityFact WHERE EntityUUID = '%1' AND DeletedFlag = 0",
     "ADDENTITYFACT"},
    {"location tracking", FullViewKind::SceneLocation, "lo", 6, 20,
     "SELECT count(*) FROM tblEntityTracking WHERE EntityUUID = '%1' AND DeletedFlag = 0",
     "ADDENTITYTRACKING"},
    {"relationship facts", FullViewKind::Relationship, "rel", 4, 19,
     "SELECT count(*) FROM tblEntityFact WHERE EntityUUID = '%1' AND DeletedFlag = 0",
     "ADDENTITYFACT"},
    {"relationship tracking", FullViewKind::Relationship, "rel", 5, 20,
     "SELECT count(*) FROM tblEntityTracking WHERE EntityUUID = '%1' AND DeletedFlag = 0",
     "ADDENTITYTRACKING"},
    {"set-up tracking", FullViewKind::Setup, "su", 4, 20,
     "SELECT count(*) FROM tblEntityTracking WHERE EntityUUID = '%1' AND DeletedFlag = 0",
     "ADDENTITYTRACKING"},
    {"pay-off notes", FullViewKind::Payoff, "po", 0, 9,
     "SELECT count(*) FROM tblEntityNote WHERE EntityUUID = '%1' AND DeletedFlag = 0",
     "ADDENTITYNOTE"},
    {"scene notes", FullViewKind::SceneCard, "", 0, 9,
     "SELECT count(*) FROM tblEntityNote WHERE EntityUUID = '%1' AND DeletedFlag = 0",
     "ADDENTITYNOTE"},
    {"scene characters", FullViewKind::SceneCard, "", 2, 21,
     "SELECT count(*) FROM tblSceneCardCharacter WHERE SceneCardUUID = '%1' AND DeletedFlag = 0",
     "ADDCHARACTERTOSCENE"},
    {"scene things", FullViewKind::SceneCard, "", 3, 22,
     "SELECT count(*) FROM tblSceneCardThing WHERE SceneCardUUID = '%1' AND DeletedFlag = 0",
     "ADDTHINGTOSCENE"},
    {"scene relationships", FullViewKind::SceneCard, "", 4, 23,
     "SELECT count(*) FROM tblSceneCardRelationship WHERE SceneCardUUID = '%1' AND "
     "DeletedFlag = 0",
     "ADDRELATIONSHIPTOSCENE"},
};

// The counted editors end when asked, as the Done button ends a real one:
// an editor that stays open keeps the window from adding anything.
class CountedEditor final : public PopoverEditor
{
public:
    using PopoverEditor::PopoverEditor;
    void endEditing() override { emit doneEditing(false, false); }
};

class FullViewChoosers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        file = fixture.completedProjectFile(kMovie, QStringLiteral("Choosers"));
        ASSERT_TRUE(executeOnFile(file, StoryWorldObjects::kOnePerKind));
        document = fixture.open(file);
        ASSERT_NE(document, nullptr);
        document->windowBecameKey();
        undo = fixture.app().menus().action(MenuItem::mnuEUndo);
        // The editors a new annotation asks for are only counted.
        document->sections().notesSection->popovers().setFactory(
            [this](QWidget *parent, const EditRequest &) {
                ++editors;
                return new CountedEditor(parent);
            });
        ASSERT_NE(document->boards(), nullptr);
        Board *board = document->boards()->currentBoard();
        ASSERT_NE(board, nullptr);
        for (const auto &card : board->boardEntities) {
            if (card->entityType() != BoardEntity::kSceneCardType)
                continue;
            if (placement.isEmpty()) {
                placement = card->uuid();
                sceneCard = card->entityUUID();
            } else if (otherPlacement.isEmpty()) {
                otherPlacement = card->uuid();
            }
        }
        ASSERT_FALSE(otherPlacement.isEmpty());
    }

    // Opens the case's view on its tab; its chooser there.
    AddEntityNoteViewController *chooserOf(const ChooserCase &c)
    {
        const bool scene = c.kind == FullViewKind::SceneCard;
        if (!document->sections().fullViews->open(c.kind, scene ? placement : QLatin1String(c.uuid)))
            return nullptr;
        if (scene) {
            SceneFullView *view = document->sections().fullViews->sceneWindow()->sceneView();
            clickTab(view->tabStrip(), c.tab);
            return view->chooser();
        }
        FullObjectViewController *view = document->sections().fullViews->window(c.kind)->objectView();
        if (auto *setup = dynamic_cast<SetupPayoffView *>(view->pane())) {
            setup->popovers().setFactory([this](QWidget *parent, const EditRequest &) {
                ++editors;
                return new CountedEditor(parent);
            });
            clickTab(setup->tabStrip(), c.tab);
            return setup->tabChooser();
        }
        clickTab(view->fullView()->tabStrip(), c.tab);
        return view->fullView()->chooser();
    }
    // The strip and the tab's list of the case's open view.
    std::pair<BeatSectionTabViewController *, CardListView *> tabOf(const ChooserCase &c)
    {
        if (c.kind == FullViewKind::SceneCard) {
            SceneFullView *view = document->sections().fullViews->sceneWindow()->sceneView();
            return {view->tabStrip(), view->list()};
        }
        FullObjectViewController *view = document->sections().fullViews->window(c.kind)->objectView();
        if (auto *setup = dynamic_cast<SetupPayoffView *>(view->pane()))
            return {setup->tabStrip(), setup->tabList()};
        return {view->fullView()->tabStrip(), view->fullView()->list()};
    }
    QString value(const QString &sql) const { return fileValue(file, sql); }

    DocumentFixture fixture;
    QString file;
    Document *document = nullptr;
    QAction *undo = nullptr;
    QString placement;              // the first scene card's on the board, and its card
    QString sceneCard;
    QString otherPlacement;         // a second scene card's
    int editors = 0;
};

} // namespace

// Every full view's tab offers its chooser: the add button adds what the
// chosen row names in one undo step, which Edit > Undo takes back. An
// object linked to the scene leaves its chooser.
TEST_F(FullViewChoosers, EachAddIsOneStepThatUndoTakesBack)
{
    QUndoStack &stack = document->session()->undoStack().stack();
    for (const ChooserCase &c : kCases) {
        SCOPED_TRACE(c.name);
        AddEntityNoteViewController *chooser = chooserOf(c);
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->chooser().mode(), c.mode);
        EXPECT_TRUE(chooser->view()->isVisibleTo(chooser->view()->window()));
        const int rows = int(chooser->chooser().rows().size());
        ASSERT_GT(rows, 0);
        chooser->comboBox()->setSelectedIndex(rows - 1);
        chooser->zylComboBoxSelectedItemAtIndex(chooser->comboBox(), rows - 1);
        const QString count = QLatin1String(c.count).arg(
            c.kind == FullViewKind::SceneCard ? sceneCard : QLatin1String(c.uuid));
        const int before = value(count).toInt();
        const int steps = stack.index();
        QTest::mouseClick(chooser->addButton(), Qt::LeftButton);
        EXPECT_EQ(value(count).toInt(), before + 1);
        EXPECT_EQ(stack.index(), steps + 1);
        if (c.undoTitle) {
            EXPECT_EQ(undo->text(), "Undo " + localizedString(QLatin1String(c.undoTitle)));
        }
        if (chooser->chooser().isSceneMode()) {
            EXPECT_EQ(chooser->chooser().rows().size(), rows - 1);
        }
        undo->trigger();
        EXPECT_EQ(value(count).toInt(), before);
    }
    EXPECT_GT(editors, 0);
}

// An undo or redo of a note, fact or tracking entry added in a view turns
// the view back to the annotation's tab, showing its list, from whatever tab
// the writer went on to: told to the view when its object is the one last
// visited, else stored as the tab to show it on.
TEST_F(FullViewChoosers, UndoAndRedoLandOnTheAnnotationsTab)
{
    QAction *redo = fixture.app().menus().action(MenuItem::mnuERedo);
    for (const bool visited : {false, true})
    for (const ChooserCase &c : kCases) {
        if (c.mode != 9 && c.mode != 19 && c.mode != 20)
            continue;                       // the annotations' tabs
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(visited ? "last visited" : "not visited");
        if (visited) {
            const bool scene = c.kind == FullViewKind::SceneCard;
            ASSERT_TRUE(VisitedObjectStack::addEntity(*document->currentStory(),
                                                      *document->thisStory(), int(c.kind),
                                                      scene ? placement : QLatin1String(c.uuid)));
        }
        AddEntityNoteViewController *chooser = chooserOf(c);
        ASSERT_NE(chooser, nullptr);
        const int rows = int(chooser->chooser().rows().size());
        ASSERT_GT(rows, 0);
        chooser->comboBox()->setSelectedIndex(rows - 1);
        chooser->zylComboBoxSelectedItemAtIndex(chooser->comboBox(), rows - 1);
        QTest::mouseClick(chooser->addButton(), Qt::LeftButton);
        BeatSectionTabViewController *strip = tabOf(c).first;
        ASSERT_NE(strip, nullptr);
        // Every kind has the attachments tab (1); the notes' cases go there.
        const qint64 away = c.tab == 0 ? 1 : 0;
        const auto expectOnTheTab = [&](const char *step) {
            SCOPED_TRACE(step);
            EXPECT_EQ(strip->currentSectionSelected(), c.tab);
            CardListView *shown = tabOf(c).second;
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->model()->displayType(), c.mode);
        };
        ASSERT_TRUE(clickTab(strip, away));
        undo->trigger();
        expectOnTheTab("undone");
        ASSERT_TRUE(clickTab(strip, away));
        redo->trigger();
        expectOnTheTab("redone");
        undo->trigger();
    }
}

// The set-up's boards tab lists the boards its scene cards lie on, named by
// beat sheet, and shows the first board's cards linked to it at once.
TEST_F(FullViewChoosers, TheSetupsBoardsTabListsTheChosenBoardsLinkedCards)
{
    Board *board = document->boards()->currentBoard();
    ASSERT_TRUE(executeOnFile(
        file, QStringLiteral("INSERT INTO tblBoardEntitySetup (BoardEntitySetupUUID, "
                             "BoardEntityUUID, SetupUUID, DeletedFlag) VALUES ('bes', '%1', "
                             "'su', 0)")
                  .arg(placement)
                  .toUtf8()
                  .constData()));
    ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::Setup, QStringLiteral("su")));
    auto *view = dynamic_cast<SetupPayoffView *>(
        document->sections().fullViews->window(FullViewKind::Setup)->objectView()->pane());
    ASSERT_NE(view, nullptr);
    clickTab(view->tabStrip(), 2);
    AddEntityNoteViewController *boards = view->tabChooser();
    ASSERT_NE(boards, nullptr);
    EXPECT_EQ(boards->chooser().mode(), 33);
    EXPECT_TRUE(boards->addButton()->isHidden());
    const QString sheet = value(QStringLiteral("SELECT Title FROM tblBeatSheet WHERE "
                                               "BeatSheetUUID = '%1'")
                                    .arg(board->entityUUID()));
    EXPECT_EQ(boards->chooser().rows(),
              QStringList{AddEntityChooser::boardRowText(sheet, board->title())});
    CardListModel *list = view->tabList()->model();
    EXPECT_EQ(list->displayType(), 33);
    EXPECT_GE(list->indexOf(QStringLiteral("BoardEntity"), placement), 0);
    EXPECT_LT(list->indexOf(QStringLiteral("BoardEntity"), otherPlacement), 0);
    // The project window's board keeps its cards when the tab lets go of it.
    const std::size_t cards = board->boardEntities.size();
    clickTab(view->tabStrip(), 0);
    EXPECT_EQ(board->boardEntities.size(), cards);
    EXPECT_EQ(view->tabList()->model()->displayType(), 9);
}

// The scene's boards tab lists the boards its card lies on and shows the
// first one's list at once; its characters tab follows links made
// elsewhere.
TEST_F(FullViewChoosers, TheScenesBoardsTabAndLinkChoosers)
{
    ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::SceneCard, placement));
    SceneFullView *view = document->sections().fullViews->sceneWindow()->sceneView();
    clickTab(view->tabStrip(), 6);                           // boards
    AddEntityNoteViewController *boards = view->chooser();
    ASSERT_NE(boards, nullptr);
    EXPECT_EQ(boards->chooser().mode(), 35);
    EXPECT_EQ(boards->chooser().rows().size(), 1);
    ASSERT_NE(view->list(), nullptr);
    EXPECT_EQ(view->list()->model()->displayType(), 35);
    EXPECT_GE(view->list()->model()->indexOf(QStringLiteral("BoardEntity"), placement), 0);
    Board *board = document->boards()->currentBoard();
    const std::size_t cards = board->boardEntities.size();

    clickTab(view->tabStrip(), 2);                           // characters
    EXPECT_EQ(board->boardEntities.size(), cards);
    AddEntityNoteViewController *characters = view->chooser();
    ASSERT_NE(characters, nullptr);
    ASSERT_TRUE(characters->chooser().rows().contains(QStringLiteral("ANN")));
    // Linked by another window's edit, then taken back by a partner's batch.
    const QString link =
        SceneLinkLists::addLink(*document->session(), 21, sceneCard, QStringLiteral("ch"));
    ASSERT_FALSE(link.isEmpty());
    EXPECT_FALSE(characters->chooser().rows().contains(QStringLiteral("ANN")));
    ASSERT_TRUE(executeOnFile(file, QStringLiteral("UPDATE tblSceneCardCharacter SET DeletedFlag = 1 "
                                                   "WHERE SceneCardCharacterUUID = '%1'")
                                        .arg(link)
                                        .toUtf8()
                                        .constData()));
    RecordChanges batch;
    batch.setSource(RecordChanges::Source::Sync);
    batch.add(SceneCardCharacter::kTableNumber, link, RecordChange::Deleted);
    document->session()->publishChanges(batch);
    EXPECT_TRUE(characters->chooser().rows().contains(QStringLiteral("ANN")));
}

// Each tabbed full view's strip: its kind's tabs in their places, each an
// equal button with a picture and a tool tip in words, the last taking the
// rest of the width; a click on one shows its list.
TEST_F(FullViewChoosers, EachViewsStripShowsItsKindsPictureTabs)
{
    const struct {
        FullViewKind kind;
        std::vector<const char *> tips;
    } strips[] = {
        {FullViewKind::Character, {"CHARACTERFACTS", "NOTES", "TRACKING", "BOARDS", "RELATIONSHIPS",
                                   "SETUPSPAYOFFS", "ATTACHMENTS"}},
        {FullViewKind::SceneLocation, {"LOCATIONFACTS", "NOTES", "TRACKING", "BOARDS",
                                       "RELATIONSHIPS", "SETUPSPAYOFFS", "ATTACHMENTS"}},
        {FullViewKind::Thing, {"THINGFACTS", "NOTES", "TRACKING", "BOARDS", "RELATIONSHIPS",
                               "SETUPSPAYOFFS", "ATTACHMENTS"}},
        {FullViewKind::Relationship, {"RELATIONSHIPFACTS", "NOTES", "TRACKING", "BOARDS",
                                      "SETUPSPAYOFFS", "ATTACHMENTS"}},
        {FullViewKind::Setup, {"SETUPFACTS", "NOTES", "TRACKING", "BOARDS", "ATTACHMENTS"}},
        {FullViewKind::Payoff, {"PAYOFFFACTS", "NOTES", "TRACKING", "BOARDS", "ATTACHMENTS"}},
        {FullViewKind::SceneCard, {"NOTES", "BOARDS", "CHARACTERS", "THINGS", "RELATIONSHIPS",
                                   "SETUPSPAYOFFS", "ATTACHMENTS"}},
    };
    const char *const uuids[] = {"", "ch", "lo", "th", "rel", "su", "po"};
    for (const auto &s : strips) {
        const ChooserCase c{"strip", s.kind,
                            s.kind == FullViewKind::SceneCard ? "" : uuids[int(s.kind) - 1], 0, 0,
                            "", nullptr};
        SCOPED_TRACE(int(s.kind));
        ASSERT_NE(chooserOf(c), nullptr);            // opened on its notes tab
        BeatSectionTabViewController *strip = tabOf(c).first;
        ASSERT_NE(strip, nullptr);
        const int shown = int(s.tips.size());
        const int width = strip->button(1)->width();
        EXPECT_GT(width, 0);
        for (int position = 1; position <= 7; ++position) {
            QPushButton *button = strip->button(position);
            SCOPED_TRACE(position);
            if (position > shown) {
                EXPECT_TRUE(button->isHidden());
                continue;
            }
            EXPECT_FALSE(button->isHidden());
            EXPECT_EQ(button->toolTip(), localizedString(QLatin1String(s.tips[std::size_t(position - 1)])));
            EXPECT_FALSE(button->icon().isNull());
            EXPECT_TRUE(button->text().isEmpty());
            if (position < shown) {
                EXPECT_EQ(button->width(), width);
            } else {
                EXPECT_EQ(button->geometry().right(), strip->view()->width() - 1);
            }
        }
        // The attachments tab, the last, shows the attachments' list.
        QTest::mouseClick(strip->button(shown), Qt::LeftButton);
        EXPECT_EQ(strip->currentSectionSelected(), 1);
        ASSERT_NE(tabOf(c).second, nullptr);
        EXPECT_EQ(tabOf(c).second->model()->displayType(), 10);
    }
}
