#include "SessionProject.h"

#include "core/Story.h"
#include "records/beatsheets/Act.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardLabel.h"
#include "records/world/Character.h"
#include "session/RecordSubscriptions.h"
#include "viewmodels/boards/BoardsFollower.h"
#include "viewmodels/boards/CurrentBoards.h"

#include <gtest/gtest.h>

namespace {

using Step = BoardsFollower::Told::Step;

// A beat sheet of the made project with its active board, which shows scene
// cards and holds the card "near"; the row "new" is a card written to it after the load.
class BoardsFollowerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Database &database = *project.story().connection();
        ASSERT_TRUE(database.run(QStringLiteral("INSERT INTO tblBeatSheet (BeatSheetUUID, StoryUUID, "
                                                "PageCount) VALUES ('sheet', ?, 110)"),
                                 {project.story().storyUUID()}));
        ASSERT_TRUE(database.run(QStringLiteral(
            "INSERT INTO tblBoard (BoardUUID, EntityUUID, Title, ActiveBoardFlag, BoardWidth, "
            "BoardHeight, ShowSceneCardsFlag) VALUES ('first', 'sheet', 'First', 1, 3000, 1500, 1)")));
        ASSERT_TRUE(database.run(QStringLiteral(
            "INSERT INTO tblBoardEntity (BoardEntityUUID, BoardUUID, EntityType, EntityUUID, "
            "PercentageLeft, PercentageTop, OnBoardFlag) VALUES "
            "('near', 'first', 7, 'scene', 0.1, 0.2, 1)")));
        ASSERT_TRUE(boards.reload(QStringLiteral("sheet")));
        ASSERT_NE(boards.currentBoard(), nullptr);
        ASSERT_TRUE(database.run(QStringLiteral(
            "INSERT INTO tblBoardEntity (BoardEntityUUID, BoardUUID, EntityType, EntityUUID, "
            "PercentageLeft, PercentageTop, OnBoardFlag) VALUES "
            "('new', 'first', 7, 'scene', 0.3, 0.2, 1)")));
    }

    // What the follower tells of the rows; told again, the boards already
    // hold what they took, and it tells the same.
    BoardsFollower::Told follow(const std::vector<RecordChangeRow> &rows, bool titlesShown = true)
    {
        MatchedChanges changes;
        for (const RecordChangeRow &row : rows)
            changes.rows.push_back(&row);
        const auto tell = [&] {
            return BoardsFollower::follow(changes, project.story(), boards, false,
                                          [titlesShown] { return titlesShown; });
        };
        const BoardsFollower::Told first = tell();
        EXPECT_EQ(tell().step, first.step);
        return first;
    }

    SessionProject project;
    CurrentBoards boards{project.story(), project.story()};
};

RecordChangeRow updated(int table, const char *key, std::vector<int> columns)
{
    return {table, QString::fromLatin1(key), RecordChange::Updated, std::move(columns)};
}

} // namespace

// Rows the loaded boards show as they are, or whose cards follow them, ask
// for nothing; a row that changes what the boards hold or how they are laid
// out reads them again; whoever wrote it.
TEST_F(BoardsFollowerTest, WhatARowMeansIsTheSameForEverySource)
{
    const struct {
        const char *name;
        std::vector<RecordChangeRow> rows;
        bool titlesShown;
        Step step;
    } cases[] = {
        {"a card moved", {updated(BoardEntity::kTableNumber, "near", {BoardEntity::PercentageLeftColumn})},
         true, Step::Nothing},
        {"a label moved", {updated(BoardLabel::kTableNumber, "label", {BoardLabel::PercentageTopColumn})},
         true, Step::Nothing},
        {"an object's own text", {updated(Character::kTableNumber, "ann", {Character::CharacterNameColumn})},
         true, Step::Nothing},
        {"a story's other column", {updated(Story::kTableNumber, "story", {Story::SubtitleColumn})},
         true, Step::Nothing},
        {"a title the toolbar shows", {updated(Board::kTableNumber, "first", {Board::TitleColumn})},
         true, Step::Nothing},
        {"a title the toolbar does not show", {updated(Board::kTableNumber, "first", {Board::TitleColumn})},
         false, Step::Reload},
        {"a board resized", {updated(Board::kTableNumber, "first", {Board::BoardWidthColumn})},
         true, Step::Reload},
        {"a card to the holding area", {updated(BoardEntity::kTableNumber, "near", {BoardEntity::OnBoardFlagColumn})},
         true, Step::Reload},
        {"a story retitled", {updated(Story::kTableNumber, "story", {Story::TitleColumn})},
         true, Step::Reload},
    };
    for (const auto &test : cases)
        EXPECT_EQ(follow(test.rows, test.titlesShown).step, test.step) << test.name;
}

// A card only added joins the loaded board and is placed where it is
// stored; a card only deleted leaves it; nothing is read again.
TEST_F(BoardsFollowerTest, CardsAddedOrDeletedAreTakenInPlace)
{
    const std::vector<RecordChangeRow> added{
        {BoardEntity::kTableNumber, QStringLiteral("new"), RecordChange::Inserted, {}}};
    const BoardsFollower::Told told = follow(added);
    ASSERT_EQ(told.step, Step::InPlace);
    ASSERT_EQ(told.placed.size(), 1u);
    EXPECT_EQ(BoardObjects::record(told.placed.front().first).uuid(), QStringLiteral("new"));
    EXPECT_TRUE(boards.currentBoard()->boardEntities.containsUUID(QStringLiteral("new")));

    const std::vector<RecordChangeRow> deleted{
        {BoardEntity::kTableNumber, QStringLiteral("near"), RecordChange::Deleted, {}}};
    const BoardsFollower::Told gone = follow(deleted);
    ASSERT_EQ(gone.step, Step::InPlace);
    ASSERT_EQ(gone.removed.size(), 1u);
    EXPECT_EQ(gone.removed.front().second, QStringLiteral("near"));
    EXPECT_FALSE(boards.currentBoard()->boardEntities.containsUUID(QStringLiteral("near")));
    EXPECT_TRUE(gone.placed.empty());
}

// The board's bands show its acts' titles: an act a partner retitles reads the
// boards again, as any window's change does.
TEST_F(BoardsFollowerTest, AnActRetitledReadsTheBoardsAgain)
{
    ASSERT_TRUE(project.story().connection()->run(
        QStringLiteral("INSERT INTO tblAct (ActUUID, StoryUUID, Title, SortOrder) VALUES ('act', ?, 'Act One', 1)"),
        {project.story().storyUUID()}));
    std::vector<Step> told;
    BoardsFollower follower(
        *project.session,
        {[this] { return &project.story(); }, [this] { return &boards; }, [] { return false; }, [] { return true; }},
        [&told](const BoardsFollower::Told &answer) { told.push_back(answer.step); }, nullptr);
    project.partnersBatch(QStringLiteral("UPDATE tblAct SET Title = 'Act Two' WHERE ActUUID = 'act'"),
                          Act::kTableNumber, QStringLiteral("act"), RecordChange::Updated, {Act::TitleColumn});
    EXPECT_EQ(told, std::vector<Step>{Step::Reload});
}
