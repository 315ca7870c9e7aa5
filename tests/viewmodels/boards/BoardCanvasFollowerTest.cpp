#include "FollowerCheck.h"
#include "SessionProject.h"

#include "core/Database.h"
#include "core/Story.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardLabel.h"
#include "records/board/BoardSequence.h"
#include "viewmodels/boards/BoardCanvasFollower.h"
#include "viewmodels/boards/BoardCommands.h"
#include "viewmodels/boards/CurrentBoards.h"

#include <gtest/gtest.h>

namespace {

// A beat sheet's active board, 3000 x 1500 points at 100 %, with two scene
// cards, a label and a sequence, and the canvas's follower of it.
class BoardCanvasFollowerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Database &database = *project.story().connection();
        ASSERT_TRUE(database.run(QStringLiteral("INSERT INTO tblBeatSheet (BeatSheetUUID, StoryUUID, "
                                                "PageCount) VALUES ('sheet', ?, 110)"),
                                 {project.story().storyUUID()}));
        for (const char *sql : {
                 "INSERT INTO tblBoard (BoardUUID, EntityUUID, Title, ActiveBoardFlag, BoardWidth, "
                 "BoardHeight, ShowSceneCardsFlag, ShowLabelsFlag, ZoomPercentage) VALUES "
                 "('first', 'sheet', 'First', 1, 3000, 1500, 1, 1, 1)",
                 "INSERT INTO tblBoardEntity (BoardEntityUUID, BoardUUID, EntityType, EntityUUID, "
                 "PercentageLeft, PercentageTop, Width, Height, OnBoardFlag) VALUES "
                 "('near', 'first', 7, 'scene', 0.1, 0.2, 200, 120, 1), "
                 "('far', 'first', 7, 'scene', 0.5, 0.5, 200, 120, 1)",
                 "INSERT INTO tblBoardLabel (BoardLabelUUID, BoardUUID, BoardLabelTypeUUID, "
                 "Description, PercentageLeft, PercentageTop, Width, Height) VALUES "
                 "('label', 'first', '', 'Act break', 0.3, 0.3, 150, 60)",
                 "INSERT INTO tblBoardSequence (BoardSequenceUUID, BoardUUID, OnBoardFlag, Title, "
                 "PercentageLeft, PercentageTop, Width, Height, DeletedFlag) VALUES "
                 "('chase', 'first', 1, 'Chase', 0.6, 0.6, 250, 100, 0)"})
            ASSERT_TRUE(database.run(QString::fromLatin1(sql)));
        ASSERT_TRUE(boards.reload(QStringLiteral("sheet")));
        ASSERT_NE(boards.currentBoard(), nullptr);
        follower.show(boards.currentBoard(), false, true, measure);
        QObject::connect(&follower, &BoardCanvasFollower::replaced,
                         [this](const QString &key) { told << key; });
    }

    std::shared_ptr<BoardEntity> entity(const QString &key) const
    {
        for (const auto &held : boards.currentBoard()->boardEntities)
            if (held->boardEntityUUID() == key)
                return held;
        return nullptr;
    }

    // The frame the follower holds for key, in whole points (the fractions
    // are stored as floats); an empty one when it holds none.
    QRect frameOf(const QString &key) const
    {
        const BoardCanvasFollower::Placed *placed = follower.find(key);
        return placed ? placed->frame.toRect() : QRect();
    }

    void partnerMoves(const char *table, const char *keyColumn, const QString &key, int tableNumber,
                      std::vector<int> columns, double left, double top)
    {
        project.partnersBatch(QStringLiteral("UPDATE %1 SET PercentageLeft = %2, PercentageTop = %3 "
                                             "WHERE %4 = '%5'")
                                  .arg(QLatin1String(table))
                                  .arg(left)
                                  .arg(top)
                                  .arg(QLatin1String(keyColumn), key),
                              tableNumber, key, RecordChange::Updated, std::move(columns));
    }

    static float measure(const QString &title) { return float(title.size() * 10); }

    SessionProject project;
    CurrentBoards boards{project.story(), project.story()};
    BoardCanvasFollower follower{&project.story(), project.session.get(), &project.story()};
    QStringList told;
};

} // namespace

// The follower places the board's cards, label and sequence at their stored
// places, and holds what a follower built on the file opened afresh holds.
TEST_F(BoardCanvasFollowerTest, PlacesTheBoardAsStored)
{
    QStringList keys;
    for (const BoardCanvasFollower::Placed &placed : follower.placed())
        keys << placed.key();
    // The cards in reading order, then the labels, then the sequences.
    EXPECT_EQ(keys, (QStringList{"near", "far", "label", "chase"}));
    EXPECT_EQ(frameOf(QStringLiteral("near")), QRect(300, 300, 200, 120));
    EXPECT_EQ(frameOf(QStringLiteral("chase")), QRect(1800, 900, 250, 100));
    EXPECT_TRUE(holdsWhatTheFileHolds(project, follower));
}

// A card moved by a command, its undo and a label and a sequence moved in a
// partner's batch are each placed again at the stored place, on top, and
// told once; the follower then holds what the file holds.
TEST_F(BoardCanvasFollowerTest, FollowsEveryMoveTheSameWay)
{
    Board &board = *boards.currentBoard();
    ASSERT_TRUE(BoardCommands::storePlace(*project.session, BoardObject(entity(QStringLiteral("near"))),
                                          board, false, QPointF(900, 600)));
    EXPECT_EQ(told, QStringList{"near"});
    EXPECT_EQ(frameOf(QStringLiteral("near")).topLeft(), QPoint(900, 600));
    EXPECT_EQ(follower.placed().back().key(), QStringLiteral("near"));
    EXPECT_TRUE(holdsWhatTheFileHolds(project, follower));

    ASSERT_TRUE(project.session->undo(*project.window));
    EXPECT_EQ(told, (QStringList{"near", "near"}));
    EXPECT_EQ(frameOf(QStringLiteral("near")).topLeft(), QPoint(300, 300));
    EXPECT_TRUE(holdsWhatTheFileHolds(project, follower));

    partnerMoves("tblBoardLabel", "BoardLabelUUID", QStringLiteral("label"), BoardLabel::kTableNumber,
                 {BoardLabel::PercentageLeftColumn, BoardLabel::PercentageTopColumn}, 0.2, 0.1);
    EXPECT_EQ(frameOf(QStringLiteral("label")).topLeft(), QPoint(600, 150));
    partnerMoves("tblBoardSequence", "BoardSequenceUUID", QStringLiteral("chase"),
                 BoardSequence::kTableNumber,
                 {BoardSequence::PercentageLeftColumn, BoardSequence::PercentageTopColumn}, 0.4, 0.2);
    EXPECT_EQ(frameOf(QStringLiteral("chase")).topLeft(), QPoint(1200, 300));
    EXPECT_EQ(told, (QStringList{"near", "near", "label", "chase"}));
    EXPECT_TRUE(holdsWhatTheFileHolds(project, follower));
}

// A card a partner sends to the holding area, and a label a partner deletes,
// leave the canvas; a row of a card the canvas does not place tells nothing.
TEST_F(BoardCanvasFollowerTest, ObjectsThatLeaveTheBoardAreTakenOff)
{
    project.partnersBatch(QStringLiteral("UPDATE tblBoardEntity SET OnBoardFlag = 2 "
                                         "WHERE BoardEntityUUID = 'far'"),
                          BoardEntity::kTableNumber, QStringLiteral("far"), RecordChange::Updated,
                          {BoardEntity::OnBoardFlagColumn});
    project.partnersBatch(QStringLiteral("UPDATE tblBoardLabel SET DeletedFlag = 1 "
                                         "WHERE BoardLabelUUID = 'label'"),
                          BoardLabel::kTableNumber, QStringLiteral("label"), RecordChange::Updated,
                          {BoardLabel::DeletedFlagColumn});
    project.partnersBatch(QStringLiteral("UPDATE tblBoardEntity SET PercentageLeft = 0.9 "
                                         "WHERE BoardEntityUUID = 'far'"),
                          BoardEntity::kTableNumber, QStringLiteral("far"), RecordChange::Updated,
                          {BoardEntity::PercentageLeftColumn});
    EXPECT_EQ(told, (QStringList{"far", "label"}));
    EXPECT_EQ(follower.find(QStringLiteral("far")), nullptr);
    EXPECT_EQ(follower.find(QStringLiteral("label")), nullptr);
    // The loaded board still lists them until the boards' follower reloads;
    // the canvas's follower shows what a fresh canvas shows.
    boards.currentBoard()->boardEntities.releaseIf(
        [](const auto &held) { return held->boardEntityUUID() == QStringLiteral("far"); });
    EXPECT_TRUE(holdsWhatTheFileHolds(project, follower));
}

// An import that fails after it cleared the board (a card sent to the holding
// area) keeps nothing: the file is as before, and so are the card's record
// and the canvas, which still places the card where the file has it.
TEST_F(BoardCanvasFollowerTest, AnImportThatFailsLeavesTheCardsAsTheFileHasThem)
{
    const std::shared_ptr<BoardEntity> near = entity(QStringLiteral("near"));
    ASSERT_NE(near, nullptr);
    const bool imported = BoardCommands::importScript(
        *project.session, [&](ChangeContext &, ChangeContext &records) {
            near->setOnBoardFlag(2);
            return near->save(records) && false;   // a later write of the import failed
        });
    EXPECT_FALSE(imported);
    {
        Statement stored(*project.story().connection(),
                         QStringLiteral("SELECT OnBoardFlag FROM tblBoardEntity WHERE BoardEntityUUID = 'near'"));
        ASSERT_TRUE(stored.stepRow());
        EXPECT_EQ(stored.columnText(0), QStringLiteral("1"));
    }
    EXPECT_EQ(near->onBoardFlag(), 1);
    EXPECT_NE(follower.find(QStringLiteral("near")), nullptr);
    EXPECT_TRUE(holdsWhatTheFileHolds(project, follower));
}
