/*
 * Copies and deletes a fully populated board and checks the outcome both in the returned records
 * and in the stored rows. SourceBoard supplies the same starting board to the tests, which load
 * it, call one Board operation and then query the tables by uuid. The copy tests look for links
 * that still point at the source board, while the delete tests compare whole-file dumps to show
 * that a restore, or a failed delete, leaves the data as it was.
 */
#include "BoardRows.h"
#include "ProjectFixture.h"
#include "RecordChecks.h"
#include "TableDump.h"

#include "core/SqliteQueryFunctions.h"

#include <gtest/gtest.h>

using namespace BoardRows;

namespace {

// A board with two scene cards and a character card (tracked, attached to the
// first scene card) on the canvas, a card in the holding area, a sequence
// holding two further scene cards, a label and a filter entity.
struct SourceBoard {
    ProjectFixture project;
    Story &story = *project.story;
    // The initialisers insert rows as they run, in declaration order: the board has to come before
    // its cards, and the sequence and its cards before the links that name them.
    QString board = addBoard(story, "sheet-1", "Main");
    // The last argument is the card's place: 1 for the canvas, 2 for the holding area and 3 for
    // inside a sequence.
    QString scene1 = addEntity(story, board, 7, "scene-1", 1);
    QString scene2 = addEntity(story, board, 7, "scene-2", 1);
    QString character = addEntity(story, board, 1, "character-1", 1);
    QString holding = addEntity(story, board, 7, "scene-3", 2);
    QString inSequence1 = addEntity(story, board, 7, "scene-4", 3);
    QString inSequence2 = addEntity(story, board, 7, "scene-5", 3);
    QString sequence = addSequence(story, board, 1);
    QString link1 = addLink(story, sequence, inSequence1, 1);
    QString link2 = addLink(story, sequence, inSequence2, 2);
    QString label = addLabel(story, board);
    QString filter = addFilter(story, board, 1, "character-1");
    QString tracking = addTracking(story, character);

    SourceBoard()
    {
        project.story->setStoryFileType(1);
        // The attachment is saved to the row here, before a test loads the board, so both the
        // record and the database name scene1.
        auto entity = records<BoardEntity>(story).getForUUID(character);
        entity->setSceneCardBoardEntityUUID(scene1);
        ChangeContext none;
        EXPECT_TRUE(entity->save(none));
    }

    // Asks the database directly, so a check sees what was stored and not just what the records in
    // memory say.
    qint64 count(const QString &sql, const SqlValues &values)
    {
        return SqliteQueryFunctions::integerScalarFromQuery(sql, values, project.database);
    }
};

} // namespace

TEST(BoardCopy, AFullCopyHoldsCopiesOfEverythingOnTheCanvasAndItsLinksNameThem)
{
    SourceBoard source;
    Story &story = source.story;
    const auto current = loadBoard(story, source.board);
    QString undo;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    const auto copy =
        Board::addBoardByCopyingAllObjectsFromCurrentBoard(story, true, *current, story, context);
    ASSERT_TRUE(copy);

    EXPECT_EQ(copy->title(), "Main Copy");
    EXPECT_EQ(copy->activeBoardFlag(), 1);
    EXPECT_EQ(copy->entityUUID(), "sheet-1");
    // The copy takes over as the active board, so the stored flag of the source has to fall to 0.
    EXPECT_EQ(source.count("SELECT ActiveBoardFlag FROM tblBoard WHERE BoardUUID = ?",
                           {source.board}),
              0);
    EXPECT_EQ(copy->boardEntities.size(), 3u);
    EXPECT_TRUE(copy->blotboxEntities.empty());
    // This one is an ASSERT because front() is called on the list further down, which is undefined
    // on an empty one.
    ASSERT_EQ(copy->boardSequences.size(), 1u);
    EXPECT_EQ(copy->boardLabels.size(), 1u);

    // Cards: the three canvas cards and the two inside the sequence; none of
    // the holding area; no filter entity.
    const QString copyUUID = copy->uuid();
    EXPECT_EQ(source.count("SELECT COUNT(*) FROM tblBoardEntity WHERE BoardUUID = ?", {copyUUID}),
              5);
    EXPECT_EQ(source.count("SELECT COUNT(*) FROM tblBoardEntity WHERE BoardUUID = ? "
                           "AND EntityUUID = 'scene-3'",
                           {copyUUID}),
              0);
    EXPECT_EQ(source.count("SELECT COUNT(*) FROM tblBoardFilterEntity WHERE BoardUUID = ?",
                           {copyUUID}),
              0);
    // Every link of the copied sequence names a card of the copy, in order.
    const QString sequence = copy->boardSequences.front()->uuid();
    // The join on the copy's board uuid is what proves the links were rewritten: a link still
    // naming a card of the source board would find no row with copyUUID, and the count would fall
    // below 2.
    EXPECT_EQ(source.count("SELECT COUNT(*) FROM tblBoardSequenceBoardSceneCard AS link "
                           "JOIN tblBoardEntity AS card "
                           "ON card.BoardEntityUUID = link.SceneCardBoardEntityUUID "
                           "WHERE link.BoardSequenceUUID = ? AND card.BoardUUID = ? "
                           "AND card.OnBoardFlag = 3",
                           {sequence, copyUUID}),
              2);
    // The inner query sorts the links before the outer one joins the names, so the text shows the
    // order of the cards and not just their presence.
    EXPECT_EQ(SqliteQueryFunctions::stringScalarFromQuery(
                  "SELECT GROUP_CONCAT(EntityUUID) FROM (SELECT card.EntityUUID FROM "
                  "tblBoardSequenceBoardSceneCard AS link JOIN tblBoardEntity AS card "
                  "ON card.BoardEntityUUID = link.SceneCardBoardEntityUUID "
                  "WHERE link.BoardSequenceUUID = ? ORDER BY link.SortOrder)",
                  {sequence}, source.project.database),
              "scene-4,scene-5");
    // The attached character card names the copy of its scene card, and its
    // tracking entry was copied with it.
    const QString copiedCharacter = SqliteQueryFunctions::stringScalarFromQuery(
        "SELECT BoardEntityUUID FROM tblBoardEntity WHERE BoardUUID = ? AND EntityType = 1",
        {copyUUID}, source.project.database);
    // Requiring the scene card to lie on the copy makes a stale reference visible: if the attached
    // card still named the source's scene card, the query would return an empty string instead of
    // "scene-1".
    EXPECT_EQ(SqliteQueryFunctions::stringScalarFromQuery(
                  "SELECT scene.EntityUUID FROM tblBoardEntity AS attached "
                  "JOIN tblBoardEntity AS scene "
                  "ON scene.BoardEntityUUID = attached.SceneCardBoardEntityUUID "
                  "WHERE attached.BoardEntityUUID = ? AND scene.BoardUUID = ?",
                  {copiedCharacter, copyUUID}, source.project.database),
              "scene-1");
    // Looking up the tracking row by the copied card's uuid shows that the entry was given the new
    // card's uuid, not merely duplicated under the old one.
    EXPECT_EQ(source.count("SELECT COUNT(*) FROM tblEntityTracking WHERE EntityUUID = ? "
                           "AND EntityType = 10",
                           {copiedCharacter}),
              1);
    // The source board's rows are untouched.
    EXPECT_EQ(source.count("SELECT COUNT(*) FROM tblBoardSequenceBoardSceneCard "
                           "WHERE BoardSequenceUUID = ? AND DeletedFlag = 0",
                           {source.sequence}),
              2);
}

// With false as the second argument the new board starts empty on the canvas, and the scene cards
// and sequences wait in its holding area. The character card, the label and the card already in
// the source's holding area are not carried over.
TEST(BoardCopy, ABlankBoardGetsTheSceneCardsAndSequencesInItsHoldingArea)
{
    SourceBoard source;
    Story &story = source.story;
    const auto current = loadBoard(story, source.board);
    ChangeContext none;
    const auto blank =
        Board::addBoardByCopyingAllObjectsFromCurrentBoard(story, false, *current, story, none);
    ASSERT_TRUE(blank);

    EXPECT_EQ(blank->title(), "New Board");
    EXPECT_FLOAT_EQ(blank->zoomPercentage(), 1.0f);
    EXPECT_EQ(blank->boardWidth(), 2000);
    EXPECT_TRUE(blank->boardEntities.empty());
    EXPECT_EQ(blank->blotboxEntities.size(), 2u);   // the two canvas scene cards
    EXPECT_TRUE(blank->boardSequences.empty());
    ASSERT_EQ(blank->blotboxSequences.size(), 1u);
    EXPECT_TRUE(blank->boardLabels.empty());
    EXPECT_EQ(source.count("SELECT COUNT(*) FROM tblBoardEntity WHERE BoardUUID = ? "
                           "AND EntityType = 1",
                           {blank->uuid()}),
              0);
    const QString sequence = blank->blotboxSequences.front()->uuid();
    // The sequence keeps both of its links, and they name cards of the new board although the
    // sequence itself moved to the holding area.
    EXPECT_EQ(source.count("SELECT COUNT(*) FROM tblBoardSequenceBoardSceneCard AS link "
                           "JOIN tblBoardEntity AS card "
                           "ON card.BoardEntityUUID = link.SceneCardBoardEntityUUID "
                           "WHERE link.BoardSequenceUUID = ? AND card.BoardUUID = ?",
                           {sequence, blank->uuid()}),
              2);
    // The total stays at the single entry of the fixture, because the tracked character card was
    // not copied.
    EXPECT_EQ(source.count("SELECT COUNT(*) FROM tblEntityTracking", {}), 1);
}

TEST(BoardCopy, AStoryGroupBoardBelongsToTheStoryPassedIn)
{
    SourceBoard source;
    Story &story = source.story;
    story.setStoryFileType(2);
    const auto current = loadBoard(story, source.board);
    ChangeContext none;
    const auto copy =
        Board::addBoardByCopyingAllObjectsFromCurrentBoard(story, true, *current, story, none);
    ASSERT_TRUE(copy);
    // The source board belongs to "sheet-1", so for story file type 2 the owner has to come from
    // the story passed in and not from the board being copied.
    EXPECT_EQ(copy->entityUUID(), story.storyUUID());
}

TEST(BoardDelete, DeletesEverythingOnTheBoardInOneGroupAndOneRestoreBringsTheFileBack)
{
    SourceBoard source;
    Story &story = source.story;
    const QString other = addBoard(story, "sheet-1", "Other", 0);
    // This card shows the same entity, "scene-1", as a card on the board to be deleted. It must
    // survive, so the delete has to go by board and not by entity.
    const QString otherCard = addEntity(story, other, 7, "scene-1", 1);
    // The dump is taken once all rows exist, including the second board, so that it can be
    // compared with the file after the restore.
    const QString before = tableDump(source.project.path());

    auto board = loadBoard(story, source.board);
    QString undo;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    ASSERT_TRUE(Board::deleteBoard(story, *board, "group-1", context));

    for (const QString table : {"tblBoardEntity", "tblBoardSequence", "tblBoardLabel",
                                "tblBoardFilterEntity"}) {
        EXPECT_EQ(source.count(QString("SELECT COUNT(*) FROM %1 WHERE BoardUUID = ? "
                                       "AND DeletedFlag = 0").arg(table),
                               {source.board}),
                  0)
            << qPrintable(table);
    }
    EXPECT_EQ(source.count("SELECT COUNT(*) FROM tblBoardSequenceBoardSceneCard "
                           "WHERE DeletedFlag = 0",
                           {}),
              0);
    EXPECT_EQ(source.count("SELECT COUNT(*) FROM tblEntityTracking WHERE DeletedFlag = 0", {}), 0);
    EXPECT_EQ(source.count("SELECT COUNT(*) FROM tblBoardEntity WHERE BoardEntityUUID = ? "
                           "AND DeletedFlag = 0",
                           {otherCard}),
              1);
    EXPECT_TRUE(board->boardEntities.empty());
    EXPECT_TRUE(board->boardFilterEntities.empty());
    // The lookup by uuid must no longer give the deleted board, even though the test still holds
    // its own pointer to it.
    EXPECT_FALSE(records<Board>(story).forUUID(source.board));

    // board, 6 cards, tracking, sequence, 2 links, label, filter entity
    EXPECT_EQ(undo.count("R<e|>"), 13);
    // The undo text may hold restore entries only; a column entry here would mean that some row
    // was changed by another route than deletion.
    EXPECT_FALSE(undo.contains("U<e|>"));
    // The restore has to bring back as many rows as the text lists: 1 + 6 + 1 + 1 + 2 + 1 + 1 =
    // 13.
    EXPECT_EQ(restoreRowsOfUndoText(story, undo), 13);
    const QString after = tableDump(source.project.path());
    EXPECT_EQ(before, after) << qPrintable(dumpDifference(before, after));
}

TEST(BoardDelete, AFailedStepLeavesTheFileAndTheUndoTextAsTheyWere)
{
    SourceBoard source;
    Story &story = source.story;
    const QString before = tableDump(source.project.path());
    auto board = loadBoard(story, source.board);
    // A trigger refuses the soft delete of the label, half way through.
    ASSERT_TRUE(source.project.database.exec(
        "CREATE TRIGGER refuse BEFORE UPDATE OF DeletedFlag ON tblBoardLabel "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // Text from an earlier change stands in the buffer first, so the test notices both leftovers
    // of the failed delete and a buffer that was simply cleared.
    QString undo = QStringLiteral("earlier<r|>");
    ChangeContext context = ChangeContext::undoOnly(&undo);
    EXPECT_FALSE(Board::deleteBoard(story, *board, "group-1", context));
    EXPECT_EQ(undo, "earlier<r|>");
    // Dropping the trigger gives the file the same schema as when the first dump was taken.
    ASSERT_TRUE(source.project.database.exec("DROP TRIGGER refuse"));
    const QString after = tableDump(source.project.path());
    EXPECT_EQ(before, after) << qPrintable(dumpDifference(before, after));
}
