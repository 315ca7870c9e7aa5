/*
 * Checks the board and card records themselves: copying, the texts a save produces, sorting,
 * finding the boards that show an object, layout, and loading and letting go of what lies on a
 * board. The tests that ask for pages share one path: rows are written, the board loads its acts
 * and sections, the layout gives these their edges, and only then can a position be turned into a
 * section and page. A loaded board holds on to the records in its lists, so the load and clean-up
 * tests also look at whether a record is still held.
 */
#include "BoardRows.h"
#include "ProjectFixture.h"
#include "RecordChecks.h"

#include "records/beatsheets/BeatSheet.h"
#include "records/scenes/SceneCardCharacter.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace BoardRows;

TEST(BoardRecord, ANewBoardShowsEveryKindAndColumnsReplayFromText)
{
    ProjectFixture project;
    Story &story = *project.story;
    const auto board = records<Board>(story).getForUUID(addBoard(story, "sheet-1", "Main"));
    // A board added with no word about these flags has to show everything, so each flag must come
    // back as 1.
    for (qint64 flag : {board->showCharactersFlag(), board->showLocationsFlag(),
                        board->showThingsFlag(), board->showRelationshipsFlag(),
                        board->showSetupsFlag(), board->showPayoffsFlag(),
                        board->showSceneCardsFlag(), board->showLabelsFlag()})
        EXPECT_EQ(flag, 1);

    BoardEntity card;
    // Column number and value both arrive as text, and the column decides how the value is read:
    // "0.125000" becomes a number for the left position but stays text, zeros included, for the
    // description.
    card.updateColumnNumber(QString::number(BoardEntity::PercentageLeftColumn), "0.125000");
    EXPECT_FLOAT_EQ(card.percentageLeft(), 0.125f);
    card.updateColumnNumber(QString::number(BoardEntity::DescriptionColumn), "0.125000");
    EXPECT_EQ(card.description(), "0.125000");
    // Starting from cleared flags shows that setting a value the card already has does not mark it
    // as changed. 0.125 is one eighth, which a float holds exactly, so the value read from text
    // and the one set here are equal.
    card.clearAllDirtyFlags();
    card.setPercentageLeft(0.125f);
    EXPECT_FALSE(card.isDirty());
    // A number that belongs to no column has to leave the card unmarked, so nothing would be saved
    // because of it.
    card.updateColumnNumber("99", "1");
    EXPECT_FALSE(card.isDirty());

    // A copy keeps its own tracking and deleted flags.
    BoardEntity source;
    // Both flags are 1 in the source while a new record has 0, so the zeros in the copy show that
    // they were left out. The description shows that the copy took place at all.
    source.setTrackingVisibleFlag(1);
    source.setDeletedFlag(1);
    source.setDescription("note");
    BoardEntity copy;
    copy.copyBoardEntity(source);
    EXPECT_EQ(copy.trackingVisibleFlag(), 0);
    EXPECT_EQ(copy.deletedFlag(), 0);
    EXPECT_EQ(copy.description(), "note");
}

// A card's copy takes every column but its deleted and tracking flags.
TEST(BoardRecord, ACardsCopyTakesItsPlaceSizeAndLinks)
{
    // Each column gets a value of its own, so a copy that mixed up two of them, such as left 0.25
    // with top 0.75 or width 300 with height 200, would fail below.
    BoardEntity source;
    source.setBoardEntityUUID("card-1");
    source.setBoardUUID("board-1");
    source.setEntityType(3);
    source.setEntityUUID("thing-1");
    source.setBeatBoardSectionUUID("bs-1");
    source.setPageNumber(12);
    source.setOnBoardFlag(2);
    source.setPercentageLeft(0.25f);
    source.setPercentageTop(0.75f);
    source.setWidth(300);
    source.setHeight(200);
    source.setDescription("note");
    source.setSceneCardBoardEntityUUID("scene-card-1");
    BoardEntity copy;
    copy.copyBoardEntity(source);
    EXPECT_EQ(copy.boardEntityUUID(), "card-1");
    EXPECT_EQ(copy.boardUUID(), "board-1");
    EXPECT_EQ(copy.entityType(), 3);
    EXPECT_EQ(copy.entityUUID(), "thing-1");
    EXPECT_EQ(copy.beatBoardSectionUUID(), "bs-1");
    EXPECT_EQ(copy.pageNumber(), 12);
    EXPECT_EQ(copy.onBoardFlag(), 2);
    EXPECT_FLOAT_EQ(copy.percentageLeft(), 0.25f);
    EXPECT_FLOAT_EQ(copy.percentageTop(), 0.75f);
    EXPECT_EQ(copy.width(), 300);
    EXPECT_EQ(copy.height(), 200);
    EXPECT_EQ(copy.description(), "note");
    EXPECT_EQ(copy.sceneCardBoardEntityUUID(), "scene-card-1");
}

// A moved card's undo and data-sharing texts, and its column value for
// publishing, carry its place with six decimals.
TEST(BoardRecord, AMovedCardsTextsCarryItsPlaceWithSixDecimals)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString uuid =
        addEntity(story, addBoard(story, "sheet-1", "Main"), 7, "scene-1", 1, 0.1f, 0.5f);
    const auto card = records<BoardEntity>(story).getForUUID(uuid);
    card->setPercentageLeft(0.25f);
    QString undo;
    QString sharing;
    // The context collects two texts from one save: the undo text, and the data-sharing text once
    // collaborating is set. It only points to the two strings, so they have to outlive the save.
    ChangeContext context = ChangeContext::undoOnly(&undo);
    context.collaborating = true;
    context.collaboratingData = &sharing;
    context.collaboratingDividerCode = QStringLiteral("|");
    ASSERT_TRUE(card->save(context));
    // The undo text holds the old place, 0.100000, and the data-sharing text the new one,
    // 0.250000: one leads back, the other passes the move on. The undo text is compared whole, so
    // a second column written by the save would fail here.
    EXPECT_EQ(undo, "U<e|>24<e|>" + uuid + "<e|>5<v|>0.100000<r|>");
    // Only the end is compared; what the text starts with is left open. On failure the whole text
    // is printed.
    EXPECT_TRUE(sharing.endsWith("<e|>24<e|>" + uuid + "<e|>5<v|>0.250000<r|>")) << sharing.toStdString();
    QString value;
    // Publishing asks for the column by name and gets the saved value as text, with the same six
    // decimals.
    ASSERT_TRUE(records<BoardEntity>(story).columnValueFor(value, "PercentageLeft", uuid));
    EXPECT_EQ(value, "0.250000");
}

TEST(BoardRecord, BoardsSortByBeatSheetActiveFlagAndTitle)
{
    ProjectFixture project;
    Story &story = *project.story;
    BeatSheet sheet;
    sheet.setTitle("Main Sheet");
    ChangeContext none;
    ASSERT_TRUE(sheet.insertIntoDatabase(story, true, none));
    RecordList<Board> boards;
    // Position 0 is beta, 1 is Alpha, 2 is zulu. Only zulu is active, and by title alone it would
    // come last.
    retainInOrder(story, boards,
                  {addBoard(story, sheet.uuid(), "beta", 0), addBoard(story, sheet.uuid(), "Alpha", 0),
                   addBoard(story, sheet.uuid(), "zulu", 1)});
    EXPECT_EQ(boards[1]->sortBoardsByActiveTitle(*boards[0]), -1);
    // The active flag outweighs the title: zulu comes before Alpha.
    EXPECT_EQ(boards[2]->sortBoardsByActiveTitle(*boards[1]), -1);
    Board::sortByBeatSheetActiveBoard(story, boards);
    QStringList titles;
    for (const auto &board : boards)
        titles << board->title();
    EXPECT_EQ(titles, QStringList({"zulu", "Alpha", "beta"}));
}

// The character is on the board twice, by a card of its own and as a member of the scene shown
// there. Both ways lead to the same board, which must be listed only once.
TEST(BoardRecord, TheBoardsShowingAnEntityAreFoundOnceAndOnlyInTheStory)
{
    ProjectFixture project;
    Story &story = *project.story;
    story.setStoryFileType(1);
    BeatSheet sheet;
    sheet.setStoryUUID(story.storyUUID());
    ChangeContext none;
    ASSERT_TRUE(sheet.insertIntoDatabase(story, true, none));
    const QString board = addBoard(story, sheet.uuid(), "Main");
    // This board belongs to a sheet that is not the story's. It carries a card of the same
    // character, so only the limit to the story can keep it out.
    const QString foreign = addBoard(story, "another-sheet", "Foreign");
    const QString scene = addSceneCard(story);
    addEntity(story, board, 7, scene, 1);
    addEntity(story, board, 1, "character-1", 1);
    addEntity(story, foreign, 1, "character-1", 1);
    SceneCardCharacter member;
    member.setSceneCardUUID(scene);
    member.setCharacterUUID("character-1");
    ASSERT_TRUE(member.insertIntoDatabase(story, true, none));

    RecordList<Board> boards;
    Board::retainBoardsEntityIsOnForEntityTypeInStory(story, "character-1", 1, story, boards);
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_EQ(boards.front()->uuid(), board);
    // Emptied first, so that the count below speaks for the scene card lookup alone.
    boards.clear();
    Board::retainBoardsSceneCardIsOnInStory(story, scene, story, boards);
    EXPECT_EQ(boards.size(), 1u);

    // In a story-group project only the boards the story owns count.
    story.setStoryFileType(2);
    RecordList<Board> none2;
    // The same rows and the same call as above, with only the file type changed: a board that
    // belongs to the story through a beat sheet no longer counts.
    Board::retainBoardsEntityIsOnForEntityTypeInStory(story, "character-1", 1, story, none2);
    EXPECT_TRUE(none2.empty());
}

TEST(BoardRecord, CleanHouseKeepsTheFilterEntitiesAndLabelsNeverTie)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString boardUUID = addBoard(story, "sheet-1", "Main");
    addEntity(story, boardUUID, 7, "scene-1", 1);
    addFilter(story, boardUUID, 1, "character-1");
    const QString first = addLabel(story, boardUUID, 0.5f, 0.5f);
    const QString second = addLabel(story, boardUUID, 0.5f, 0.5f);
    auto board = loadBoard(story, boardUUID);
    ASSERT_EQ(board->boardLabels.size(), 2u);
    // Both labels lie at 0.5, 0.5, and each answers that it comes later than the other. The
    // comparator never reports a tie, so callers cannot wait for a 0.
    const auto a = records<BoardLabel>(story).forUUID(first);
    const auto b = records<BoardLabel>(story).forUUID(second);
    EXPECT_EQ(a->sortBoardLabelsByNormalLayoutPosition(*b), 1);
    EXPECT_EQ(b->sortBoardLabelsByNormalLayoutPosition(*a), 1);

    // Cards and labels are let go, while the filter entities stay in their list.
    board->cleanHouse(story);
    EXPECT_TRUE(board->boardEntities.empty());
    EXPECT_TRUE(board->boardLabels.empty());
    EXPECT_EQ(board->boardFilterEntities.size(), 1u);
    // The inner call still finds the card's row by scene and board, so nothing was deleted.
    // Looking its uuid up among the records then gives nothing, because the board no longer holds
    // the card.
    EXPECT_FALSE(records<BoardEntity>(story).forUUID(
        BoardEntity::getBoardEntityForEntityUUIDOnBoardUUID(story, "scene-1", boardUUID)->uuid()));
}

// Two beat sheets of one style at 100 and 200 pages share the section records,
// which carry the pages of the one configured last; each sheet's board still
// answers its own pages. Act 1's one column runs from 4 to 1995 over the
// style's pages 1-50, act 2's over 51-100.
TEST(BoardRecord, EachBoardAnswersThePagesOfItsOwnBeatSheet)
{
    ProjectFixture project;
    Story &story = *project.story;
    addStyle(story);
    const auto shortSheet = addBeatSheet(story, 100);
    const auto longSheet = addBeatSheet(story, 200);
    // On 200 pages the style's page numbers double: act 1 ends at 50 times 2, page 100, and act 2
    // starts at 51 times 2, page 102, not at 101. The first page is 1 on both sheets.
    const struct {
        std::shared_ptr<BeatSheet> sheet;
        const char *firstColumnEnd;
        const char *secondColumnStart;
    } cases[] = {{shortSheet, "bs-1|50", "bs-2|51"}, {longSheet, "bs-1|100", "bs-2|102"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sheet->pageCount());
        const auto board = loadBoard(story, addBoard(story, c.sheet->uuid(), "Main"), c.sheet);
        board->setZoomPercentage(1.0f);
        // Has to follow the load and the zoom: the edges are worked out from the acts just loaded,
        // and the lookups below read those edges.
        board->calculateLayoutForBeatSheet(qsizetype(board->acts.size()));
        // 4 and 1995 are the two ends of a column. The height 100 falls into the first act and 500
        // into the second.
        EXPECT_EQ(board->boardBeatAndPageNumberForPositionInNormalLayout(4, 100), "bs-1|1");
        EXPECT_EQ(board->boardBeatAndPageNumberForPositionInNormalLayout(1995, 100),
                  c.firstColumnEnd);
        EXPECT_EQ(board->boardBeatAndPageNumberForPositionInNormalLayout(4, 500),
                  c.secondColumnStart);
    }
}

// A new board's row holds zoom 0: it is laid out as at 1.0, and so is one
// whose zoom is negative or no number.
TEST(BoardRecord, AZoomNotAboveZeroLaysTheBoardOutAtFullSize)
{
    // The records are made in memory without a project, since the layout needs only the lists that
    // the board is given.
    auto act = std::make_shared<Act>();
    act->setActUUID("act-1");
    act->setStartingPageNumber(1);
    act->setEndingPageNumber(10);
    auto section = std::make_shared<BeatBoardSection>();
    section->setBeatBoardSectionUUID("bs-1");
    section->setActUUID("act-1");
    auto group = std::make_shared<StoryGroup>();
    group->setStoryGroupUUID("group-1");
    auto member = std::make_shared<Story>();
    member->setStoryUUID("member-1");
    const auto laidOut = [&](float zoom) {
        Board board;
        board.setBoardWidth(2000);
        board.setBoardHeight(880);
        board.setZoomPercentage(zoom);
        // acts and actsData run side by side: an entry of the second holds the edges of the act at
        // the same position in the first. The section, group and member lists below pair up in the
        // same way.
        board.acts = {act};
        board.actsData = {{"act-1"}};
        board.beatBoardSections = {section};
        board.beatBoardSectionsData = {{"bs-1"}};
        board.calculateLayoutForBeatSheet(1);
        board.storyGroups = {group};
        board.storyGroupStories = {{member}};
        board.storyGroupsData = {{"group-1"}};
        board.storyGroupStoriesData = {{"member-1"}};
        board.calculateLayoutForSeries();
        // Takes edges from both layouts, by beat sheet and by series, so a zoom that slips through
        // in either one changes the result.
        return std::vector<qint64>{board.actsData[0].normalLayoutTop,
                                   board.actsData[0].normalLayoutBottom,
                                   board.beatBoardSectionsData[0].left,
                                   board.beatBoardSectionsData[0].right,
                                   board.storyGroupsData[0].normalLayoutBottom,
                                   board.storyGroupStoriesData[0].right};
    };
    // For a board of 2000 by 880 the layout starts at 4 from the left and top. It ends at 1995, 5
    // short of the width, while the bottom is the full height of 880.
    const std::vector<qint64> fullSize{4, 880, 4, 1995, 880, 1995};
    ASSERT_EQ(laidOut(1.0f), fullSize);
    // NaN needs its own case: a check for "zero or less" is false for it and would let it through,
    // while "not above zero" catches it.
    for (float zoom : {0.0f, -0.5f, std::nanf("")}) {
        SCOPED_TRACE(zoom);
        EXPECT_EQ(laidOut(zoom), fullSize);
    }
    Board board;
    // A zoom above zero is used as it is, so the fallback must not reach a board that is merely
    // zoomed out.
    board.setZoomPercentage(0.5f);
    EXPECT_FLOAT_EQ(board.layoutZoom(), 0.5f);
}

// A second load replaces the first: one holder per act and section, and the
// cards as the file now holds them.
TEST(BoardRecord, ALoadReplacesWhatThePreviousLoadHeld)
{
    ProjectFixture project;
    Story &story = *project.story;
    addStyle(story);
    const auto sheet = addBeatSheet(story, 100);
    const QString boardUUID = addBoard(story, sheet->uuid(), "Main");
    const QString moved = addEntity(story, boardUUID, 7, "scene-1", 1);
    const QString deleted = addEntity(story, boardUUID, 7, "scene-2", 1);
    const QString filter = addFilter(story, boardUUID, 1, "character-1");
    const auto board = loadBoard(story, boardUUID, sheet);
    ASSERT_EQ(board->boardEntities.size(), 2u);

    ChangeContext none;
    // The changes go through the records while the board still holds the lists of its first load,
    // which are out of date from here on.
    const auto card = records<BoardEntity>(story).forUUID(moved);
    // With flag 2 the card belongs in blotboxEntities and no longer in boardEntities. As the other
    // card is deleted, boardEntities has to end up empty.
    card->setOnBoardFlag(2);
    ASSERT_TRUE(card->save(none));
    ASSERT_TRUE(records<BoardEntity>(story).forUUID(deleted)->deleteFromDatabaseWithGroupUUID(
        "group-1", none));
    ASSERT_TRUE(records<BoardFilterEntity>(story).forUUID(filter)->deleteFromDatabaseWithGroupUUID(
        "group-1", none));
    // No clean-up comes first: the load itself has to drop what the board held. If it only added
    // to the lists, the counts of 2 below would be 4.
    ASSERT_TRUE(board->loadAllRelatedEntitiesUsingBeatSheet(story, sheet));
    board->calculateLayoutForBeatSheet(qsizetype(board->acts.size()));

    EXPECT_EQ(board->acts.size(), 2u);
    EXPECT_EQ(board->actsData.size(), 2u);
    EXPECT_EQ(board->beatBoardSections.size(), 2u);
    EXPECT_EQ(board->beatBoardSectionsData.size(), 2u);
    EXPECT_EQ(board->beatBoardSectionsData[1].beatBoardSectionUUID, "bs-2");
    // The layout has to work on the new holders too: 500 down the board falls into the second act,
    // whose section starts at page 51.
    EXPECT_EQ(board->boardBeatAndPageNumberForPositionInNormalLayout(4, 500), "bs-2|51");
    EXPECT_TRUE(board->boardEntities.empty());
    ASSERT_EQ(uuidsOf(board->blotboxEntities), QStringList{moved});
    // The board is the card's only user. If the load took a new hold without giving up the one
    // from the first load, this would be 2 and the card would stay held after the board lets go.
    EXPECT_EQ(card->userCount(), 1);
    EXPECT_TRUE(board->boardFilterEntities.empty());

    // Loaded without a beat sheet (a story-group board) it holds no act lists.
    ASSERT_TRUE(board->loadAllRelatedEntitiesUsingBeatSheet(story, nullptr));
    EXPECT_TRUE(board->acts.empty());
    EXPECT_TRUE(board->beatBoardSectionsData.empty());
    EXPECT_FALSE(board->beatSheet);
}

TEST(BoardRecord, ALoadThatCannotReadTheFileSaysSo)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString boardUUID = addBoard(story, "sheet-1", "Main");
    addEntity(story, boardUUID, 7, "scene-1", 1);
    const auto board = records<Board>(story).retainForUUID(boardUUID);
    ASSERT_TRUE(board);
    // The table of the labels is broken only after the board and its card are written and the
    // board is held, so the load can read the cards and then fails at the labels.
    FileDamage::breakTable(project.path(), QStringLiteral("tblBoardLabel"));
    // Has to exist before the load, so that it catches the error the load writes.
    LogCapture log;
    EXPECT_FALSE(board->loadAllRelatedEntitiesUsingBeatSheet(story, nullptr));
    EXPECT_TRUE(log.contains(QStringLiteral("Error: ")));
    EXPECT_EQ(board->boardEntities.size(), 1u);   // what was read before
    // A failed load keeps what it had read, so the board still holds the card, and the caller has
    // to let go of it just as after a full load.
    board->cleanHouse(story);
}
