#include "DocumentFixture.h"
#include "WindowDump.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "core/Story.h"
#include "document/Document.h"
#include "viewmodels/boards/SceneCommands.h"
#include "platform/StringTable.h"
#include "records/board/Board.h"
#include "session/ProjectSession.h"
#include "undo/ProjectUndoStack.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "viewmodels/cardlists/CardListModel.h"
#include "views/boards/BoardsSection.h"
#include "views/cardlists/CardListView.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr ProjectKind kMovie{1, 1};

// A story-group board of one group band (0 to 400) with one member story's
// column (100 to 600), or of no column at all.
std::unique_ptr<Board> seriesBoard(bool withColumn)
{
    auto board = std::make_unique<Board>();
    board->setBoardWidth(2000);
    board->setBoardHeight(1000);
    if (!withColumn)
        return board;
    auto story = std::make_shared<Story>();
    story->setStoryUUID(QStringLiteral("S-1"));
    board->storyGroups.push_back(std::make_shared<StoryGroup>());
    board->storyGroupStories.push_back({story});
    board->storyGroupsData.push_back({QStringLiteral("G-1"), 0, 400});
    board->storyGroupStoriesData.push_back({QStringLiteral("S-1"), 100, 600});
    return board;
}

// Two more boards beside the window's own, loaded; false when one is not.
bool addTwoBoards(Document &document)
{
    const Board *shown = document.boards() ? document.boards()->currentBoard() : nullptr;
    if (!shown)
        return false;
    for (const char *title : {"Two", "Three"}) {
        if (!inserted<Board>(*document.currentStory(), [&](Board &b) {
                b.setEntityUUID(shown->entityUUID());
                b.setTitle(QString::fromLatin1(title));
                b.setBoardWidth(3000);
                b.setBoardHeight(800);
                b.setBoardView(1);
            }))
            return false;
    }
    document.sections().boardsSection->reload();
    return document.boards()->boards().size() == 3u && document.boards()->currentBoard();
}

} // namespace

// A new card on a story-group board takes a free place of the column under
// the visible centre, or of the nearest column when none lies under it: its
// left 4 points in from the column's, its top on the grid nearest to the
// card centred in the view (the canvas shows a card 4 points below its
// band's top, so the top fraction is measured from there); with no column at
// all, no section and zero fractions, never NaN.
TEST(SceneCommands, StoryGroupBoardsPlaceInAColumn)
{
    const auto column = seriesBoard(true);
    const auto empty = seriesBoard(false);
    const struct {
        const char *name;
        const Board *board;
        QRectF visible;
        SceneCommands::Place expected;
    } kCases[] = {
        {"under the centre", column.get(), QRectF(0, 0, 700, 400),
         {"S-1", 0, 4.0f / 500, (183.0f - 4) / 400}},
        {"right of every column", column.get(), QRectF(5000, 0, 700, 400),
         {"S-1", 0, 4.0f / 500, (183.0f - 4) / 400}},
        {"no column", empty.get(), QRectF(0, 0, 700, 400), {"", 0, 0, 0}},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SceneCommands::middleOfCanvas(*c.board, 4, c.visible), c.expected);
    }
    const SceneCommands::Place held = SceneCommands::topLeft(*empty, *empty, 2);
    EXPECT_FALSE(std::isnan(held.left) || std::isnan(held.top));
}

// Three boards: one scene card, its card on the shown board (250 by 175) and
// one in each other board's holding area (250 by 32, page 1, the first board
// section, 4 points from the corner), all one step that Undo takes away.
TEST(SceneCommands, OneCardPerLoadedBoard)
{
    DocumentFixture fixture;
    const QString path = fixture.completedProjectFile(kMovie, QStringLiteral("Scenes"));
    Document *document = fixture.open(path);
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    ASSERT_NE(document->boards(), nullptr);
    ASSERT_TRUE(addTwoBoards(*document));
    const Board *shown = document->boards()->currentBoard();
    const QString section = shown->beatBoardSections.empty()
                                ? QString()
                                : shown->beatBoardSections.front()->beatBoardSectionUUID();
    const QString before = liveCounts(path);
    QUndoStack &stack = document->session()->undoStack().stack();
    const int steps = stack.index();

    fixture.app().menus().perform(MenuItem::mnuSSAddScene);
    ASSERT_EQ(stack.index(), steps + 1);
    EXPECT_EQ(stack.undoText(), localizedString(QStringLiteral("ADDEDSCENE")));
    const QString scene = fileValue(path, "SELECT SceneCardUUID FROM tblSceneCard WHERE DeletedFlag = 0"
                                          " ORDER BY rowid DESC LIMIT 1");
    const QString cards = QStringLiteral("SELECT group_concat(c, '|') FROM (SELECT e.OnBoardFlag || ','"
                                         " || e.Width || ',' || e.Height AS c FROM tblBoardEntity e"
                                         " WHERE e.EntityUUID = '%1' AND e.EntityType = 7 AND"
                                         " e.DeletedFlag = 0 ORDER BY c)").arg(scene);
    EXPECT_EQ(fileValue(path, cards), "1,250,175|2,250,32|2,250,32");
    const QString held = QStringLiteral(
        "SELECT COUNT(*) FROM tblBoardEntity e JOIN tblBoard b ON b.BoardUUID = e.BoardUUID"
        " WHERE e.EntityUUID = '%1' AND e.OnBoardFlag = 2 AND e.PageNumber = 1"
        " AND e.BeatBoardSectionUUID = '%2' AND abs(e.PercentageLeft - 4.0 / b.BoardWidth) < 1e-6"
        " AND abs(e.PercentageTop - 4.0 / b.BoardHeight) < 1e-6").arg(scene, section);
    EXPECT_EQ(fileValue(path, held), "2");

    fixture.app().menus().perform(MenuItem::mnuEUndo);
    EXPECT_EQ(liveCounts(path), before);

    // A shown board that is neither a canvas nor a list takes no card; the
    // others still hold theirs.
    document->boards()->currentBoard()->setBoardView(3);
    fixture.app().menus().perform(MenuItem::mnuSSAddScene);
    const QString another = fileValue(path, "SELECT SceneCardUUID FROM tblSceneCard WHERE "
                                            "DeletedFlag = 0 ORDER BY rowid DESC LIMIT 1");
    ASSERT_NE(another, scene);
    EXPECT_EQ(fileValue(path, QString(cards).replace(scene, another)), "2,250,32|2,250,32");
}

// On a board shown as a list, a scene added with no card in the middle of the
// list reads last (after the list's last card, or at the top left of an empty
// board), so the list shows it.
TEST(SceneCommands, OnABoardListTheNewCardWithNoMiddleCardReadsLast)
{
    const struct {
        const char *name;
        const char *sql;
    } kCases[] = {
        {"after the last card", "UPDATE tblBoard SET BoardView = 2"},
        {"an empty board", "UPDATE tblBoard SET BoardView = 2; UPDATE tblBoardEntity SET"
                           " DeletedFlag = 1; UPDATE tblBoardSequence SET DeletedFlag = 1;"
                           " UPDATE tblBoardLabel SET DeletedFlag = 1"},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.name);
        DocumentFixture fixture;
        const QString path = fixture.completedProjectFile(kMovie, QStringLiteral("List"));
        ASSERT_TRUE(executeOnFile(path, c.sql));
        Document *document = fixture.open(path);
        ASSERT_NE(document, nullptr);
        document->windowBecameKey();
        CardListView *list = document->sections().boardsSection->boardList();
        ASSERT_NE(list, nullptr);
        ASSERT_NE(list->model(), nullptr);
        // The list ends above the middle of the view: no card there.
        list->resize(list->width(), int(list->contentHeight()) * 2 + 400);
        ASSERT_LT(list->rowAt(list->viewport()->height() / 2), 0);

        fixture.app().menus().perform(MenuItem::mnuSSAddScene);
        const QString card = fileValue(path, "SELECT BoardEntityUUID FROM tblBoardEntity WHERE"
                                             " DeletedFlag = 0 AND OnBoardFlag = 1 AND"
                                             " EntityType = 7 ORDER BY rowid DESC LIMIT 1");
        ASSERT_FALSE(card.isEmpty());
        EXPECT_NE(fileValue(path, QStringLiteral("SELECT BeatBoardSectionUUID FROM tblBoardEntity"
                                                 " WHERE BoardEntityUUID = '%1'").arg(card)),
                  "");
        list = document->sections().boardsSection->boardList();
        ASSERT_NE(list, nullptr);
        const std::vector<CardListRow> &rows = list->model()->rows();
        const auto last = std::find_if(rows.rbegin(), rows.rend(), [](const CardListRow &row) {
            return row.kind != CardRowKind::Divider;
        });
        ASSERT_NE(last, rows.rend());
        EXPECT_EQ(last->uuid, card);
    }
}

// A scene's card dropped on the trash: "Delete Scene" takes the scene and its
// cards on every board, "Delete Card" only the shown card; each is one step
// that Edit > Undo takes back, the shown board's cards following the file.
TEST(SceneCommands, ATrashedSceneCardGoesFromEveryBoardOrAlone)
{
    const struct {
        QuestionId id;
        const char *sceneDeleted;
        const char *liveCards;      // of the scene, after the answer
    } kCases[] = {
        {QuestionId::deleteSceneCardBoardEntity, "1", "0"},
        {QuestionId::deleteBoardEntity, "0", "2"},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(questionName(c.id).toStdString());
        DocumentFixture fixture;
        const QString path = fixture.completedProjectFile(kMovie, QStringLiteral("Trash"));
        Document *document = fixture.open(path);
        ASSERT_NE(document, nullptr);
        document->windowBecameKey();
        ASSERT_TRUE(addTwoBoards(*document));
        MenuRegistry &menus = fixture.app().menus();
        menus.perform(MenuItem::mnuSSAddScene);
        const QString scene = fileValue(path, "SELECT SceneCardUUID FROM tblSceneCard WHERE"
                                              " DeletedFlag = 0 ORDER BY rowid DESC LIMIT 1");
        const QString card = fileValue(path, QStringLiteral("SELECT BoardEntityUUID FROM tblBoardEntity"
                                                            " WHERE EntityUUID = '%1' AND"
                                                            " OnBoardFlag = 1").arg(scene));
        ASSERT_FALSE(card.isEmpty());
        const QString liveCards = QStringLiteral("SELECT COUNT(*) FROM tblBoardEntity WHERE"
                                                 " EntityUUID = '%1' AND DeletedFlag = 0").arg(scene);
        ASSERT_EQ(fileValue(path, liveCards), "3");
        const auto shownHolds = [&] {
            const Board *board = document->boards() ? document->boards()->currentBoard() : nullptr;
            return board && board->boardEntities.containsUUID(card);
        };
        ASSERT_TRUE(shownHolds());
        const QString before = windowDump(path);
        QUndoStack &stack = document->session()->undoStack().stack();
        const int steps = stack.index();

        document->questions().answered(c.id, 2, card);   // No
        EXPECT_EQ(stack.index(), steps);
        document->questions().answered(c.id, 1, card);
        ASSERT_EQ(stack.index(), steps + 1);
        EXPECT_EQ(fileValue(path, QStringLiteral("SELECT DeletedFlag FROM tblSceneCard WHERE"
                                                 " SceneCardUUID = '%1'").arg(scene)),
                  c.sceneDeleted);
        EXPECT_EQ(fileValue(path, liveCards), c.liveCards);
        ASSERT_TRUE(fixture.settle());
        EXPECT_FALSE(shownHolds());
        const QString after = windowDump(path);

        menus.perform(MenuItem::mnuEUndo);
        EXPECT_EQ(dumpDifference(before, windowDump(path)).toStdString(), "");
        ASSERT_TRUE(fixture.settle());
        EXPECT_TRUE(shownHolds());
        menus.perform(MenuItem::mnuERedo);
        EXPECT_EQ(dumpDifference(after, windowDump(path)).toStdString(), "");
        ASSERT_TRUE(fixture.settle());
        EXPECT_FALSE(shownHolds());
    }
}
