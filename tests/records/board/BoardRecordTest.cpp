#include "BoardRows.h"
#include "ProjectFixture.h"

#include "records/beatsheets/BeatSheet.h"
#include "records/scenes/SceneCardCharacter.h"

#include <gtest/gtest.h>

using namespace BoardRows;

TEST(BoardRecord, ANewBoardShowsEveryKindAndColumnsReplayFromText)
{
    ProjectFixture project;
    Story &story = *project.story;
    const auto board = records<Board>(story).getForUUID(addBoard(story, "sheet-1", "Main"));
    for (qint64 flag : {board->showCharactersFlag(), board->showLocationsFlag(),
                        board->showThingsFlag(), board->showRelationshipsFlag(),
                        board->showSetupsFlag(), board->showPayoffsFlag(),
                        board->showSceneCardsFlag(), board->showLabelsFlag()})
        EXPECT_EQ(flag, 1);

    BoardEntity card;
    card.updateColumnNumber(QString::number(BoardEntity::PercentageLeftColumn), "0.125000");
    EXPECT_FLOAT_EQ(card.percentageLeft(), 0.125f);
    card.updateColumnNumber(QString::number(BoardEntity::DescriptionColumn), "0.125000");
    EXPECT_EQ(card.description(), "0.125000");
    card.clearAllDirtyFlags();
    card.setPercentageLeft(0.125f);
    EXPECT_FALSE(card.isDirty());
    card.updateColumnNumber("99", "1");
    EXPECT_FALSE(card.isDirty());

    // A copy keeps its own tracking and deleted flags.
    BoardEntity source;
    source.setTrackingVisibleFlag(1);
    source.setDeletedFlag(1);
    source.setDescription("note");
    BoardEntity copy;
    copy.copyBoardEntity(source);
    EXPECT_EQ(copy.trackingVisibleFlag(), 0);
    EXPECT_EQ(copy.deletedFlag(), 0);
    EXPECT_EQ(copy.description(), "note");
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
    retainInOrder(story, boards,
                  {addBoard(story, sheet.uuid(), "beta", 0), addBoard(story, sheet.uuid(), "Alpha", 0),
                   addBoard(story, sheet.uuid(), "zulu", 1)});
    EXPECT_EQ(boards[1]->sortBoardsByActiveTitle(*boards[0]), -1);
    EXPECT_EQ(boards[2]->sortBoardsByActiveTitle(*boards[1]), -1);
    Board::sortByBeatSheetActiveBoard(story, boards);
    QStringList titles;
    for (const auto &board : boards)
        titles << board->title();
    EXPECT_EQ(titles, QStringList({"zulu", "Alpha", "beta"}));
}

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
    boards.clear();
    Board::retainBoardsSceneCardIsOnInStory(story, scene, story, boards);
    EXPECT_EQ(boards.size(), 1u);

    // In a story-group project only the boards the story owns count.
    story.setStoryFileType(2);
    RecordList<Board> none2;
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
    const auto a = records<BoardLabel>(story).forUUID(first);
    const auto b = records<BoardLabel>(story).forUUID(second);
    EXPECT_EQ(a->sortBoardLabelsByNormalLayoutPosition(*b), 1);
    EXPECT_EQ(b->sortBoardLabelsByNormalLayoutPosition(*a), 1);

    board->cleanHouse(story);
    EXPECT_TRUE(board->boardEntities.empty());
    EXPECT_TRUE(board->boardLabels.empty());
    EXPECT_EQ(board->boardFilterEntities.size(), 1u);
    EXPECT_FALSE(records<BoardEntity>(story).forUUID(
        BoardEntity::getBoardEntityForEntityUUIDOnBoardUUID(story, "scene-1", boardUUID)->uuid()));
}
