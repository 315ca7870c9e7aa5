/*
 * Checks the BoardEntity queries, single-card lookup, delete and text searches against rows in a
 * project database. Each case builds its own StoreBoard, whose cards differ in place, entity type
 * and board, so an expected list shows which of these a query looks at. Queries fill a list of
 * retained cards that has to be released again, which found() does for them. The later cases also
 * look at side effects: the record cache, the rows changed by a delete and the undo text that
 * restores them.
 */
#include "BoardRows.h"
#include "ProjectFixture.h"
#include "RecordChecks.h"
#include "TableDump.h"

#include <gtest/gtest.h>

using namespace BoardRows;

namespace {

// Sorted, so an expectation holds whatever order a query returns its cards in. Duplicates are
// kept: a card returned twice appears twice.
QStringList entityUUIDsOf(const RecordList<BoardEntity> &cards)
{
    QStringList uuids;
    for (const auto &card : cards)
        uuids << card->entityUUID();
    uuids.sort();
    return uuids;
}

// Members are initialised in the order they are declared, so project must come before story, and
// the boards before the cards that take their keys. The last argument of addEntity is the card's
// place: 1 on the board, 2 in the holding area, 3 inside a sequence.
struct StoreBoard {
    ProjectFixture project;
    Story &story = *project.story;
    QString board = addBoard(story, "sheet-1", "Main");
    QString otherBoard = addBoard(story, "sheet-2", "Other");
    QString onBoard = addEntity(story, board, 7, "scene-on", 1);
    QString holding = addEntity(story, board, 7, "scene-holding", 2);
    QString inSequence = addEntity(story, board, 7, "scene-sequence", 3);
    QString character = addEntity(story, board, 1, "character-1", 1);
    // The same entity on a second board: a query for one board must leave this card out, while a
    // query by entity alone must return both.
    QString elsewhere = addEntity(story, otherBoard, 1, "character-1", 1);

    template <class Query>
    QStringList found(Query query)
    {
        // The UUIDs are copied out before the release, while the list still holds its cards.
        RecordList<BoardEntity> cards;
        query(cards);
        const QStringList uuids = entityUUIDsOf(cards);
        records<BoardEntity>(story).release(cards, false);
        return uuids;
    }
};

} // namespace

TEST(BoardEntityStore, CardsInsideSequencesAreNeitherOnTheBoardNorInTheHoldingArea)
{
    StoreBoard store;
    Story &story = store.story;
    const QString board = store.board;
    EXPECT_EQ(store.found([&](auto &cards) {
                  BoardEntity::retainOnBoardBoardEntitiesForBoardUUIDIntoItems(story, board, cards);
              }),
              QStringList({"character-1", "scene-on"}));
    EXPECT_EQ(store.found([&](auto &cards) {
                  BoardEntity::retainOffBoardBoardEntitiesForBoardUUIDIntoItems(story, board, cards);
              }),
              QStringList{"scene-holding"});
    // A query by type ignores the place, so the card inside the sequence comes back too.
    EXPECT_EQ(store.found([&](auto &cards) {
                  BoardEntity::retainBoardEntitiesOfTypeForBoardUUIDIntoItems(story, 7, board, cards);
              }),
              QStringList({"scene-holding", "scene-on", "scene-sequence"}));
    EXPECT_EQ(store.found([&](auto &cards) {
                  BoardEntity::retainNonSceneCardBoardEntitiesForBoardUUIDIntoItems(story, board,
                                                                                    cards);
              }),
              QStringList{"character-1"});
    EXPECT_EQ(store.found([&](auto &cards) {
                  BoardEntity::retainOnBoardEntitiesOfTypeForBoardUUIDIntoItems(story, 7, board, cards);
              }),
              QStringList{"scene-on"});
    EXPECT_EQ(store.found([&](auto &cards) {
                  BoardEntity::retainOnBoardEntitiesForBoardEntityUUIDIntoItems(story, board,
                                                                                "character-1", cards);
              }),
              QStringList{"character-1"});
    // No board is passed here, so the cards on both boards count.
    EXPECT_EQ(store.found([&](auto &cards) {
                  BoardEntity::retainBoardEntitiesForEntityUUIDIntoItems(story, "character-1", cards);
              }).size(),
              2);
}

TEST(BoardEntityStore, LookingUpTheCardOfAnEntityLeavesTheCacheAsItWas)
{
    StoreBoard store;
    Story &story = store.story;
    auto found = BoardEntity::getBoardEntityForEntityUUIDOnBoardUUID(story, "scene-holding",
                                                                     store.board);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->uuid(), store.holding);
    // forUUID answers only for a record that is already held. The row exists, so an empty answer
    // means the lookup left no card behind in the cache.
    EXPECT_FALSE(records<BoardEntity>(story).forUUID(store.holding));

    auto held = records<BoardEntity>(story).retainForUUID(store.onBoard);
    found = BoardEntity::getBoardEntityForEntityUUIDOnBoardUUID(story, "scene-on", store.board);
    // For a card that is already held the lookup must give the very same object, not a second copy
    // of the row. It must not count as a user either: the 1 comes from retainForUUID.
    EXPECT_EQ(found, held.shared());
    EXPECT_EQ(held->userCount(), 1);
    EXPECT_FALSE(BoardEntity::getBoardEntityForEntityUUIDOnBoardUUID(story, "scene-on",
                                                                      store.otherBoard));
}

TEST(BoardEntityStore, DeletingACardDeletesItsTrackingInTheSameGroup)
{
    StoreBoard store;
    Story &story = store.story;
    addTracking(story, store.character);
    // Dumped after the tracking row is added, so the undo has to bring back both the card and its
    // tracking to match.
    const QString before = tableDump(store.project.path());
    QString undo;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    ASSERT_TRUE(BoardEntity::deleteBoardEntityUUID(story, store.character, "group-1", context));
    EXPECT_EQ(store.project.count("SELECT COUNT(*) FROM tblEntityTracking WHERE DeletedFlag = 0"), 0);
    // Two rows come back, the card and its tracking record, so one undo text covers both deletes.
    EXPECT_EQ(restoreRowsOfUndoText(story, undo), 2);
    EXPECT_EQ(tableDump(store.project.path()), before);
}

TEST(BoardEntityStore, SearchesFindCardsByTheirTextAndTheirScenes)
{
    StoreBoard store;
    Story &story = store.story;
    // Both cards of character-1 get a text with a capital L. That separates the two searches for
    // "letter": 2 hits when case is ignored, none when it counts.
    for (const QString &uuid : {store.character, store.elsewhere}) {
        auto card = records<BoardEntity>(story).getForUUID(uuid);
        card->setDescription("Hides the Letter");
        ChangeContext none;
        ASSERT_TRUE(card->save(none));
    }
    // Every board of the file; matchCase narrows to the text as typed.
    EXPECT_EQ(BoardEntity::searchBoardEntityInField(story, 18, 1, "letter", 200, false, &story).size(),
              2u);
    EXPECT_TRUE(
        BoardEntity::searchBoardEntityInField(story, 18, 1, "letter", 200, true, &story).empty());
    // Words joined by a plus sign need not be adjacent: "Hides the Letter" has another word
    // between the two and is still found.
    const auto hits =
        BoardEntity::searchBoardEntityInField(story, 18, 1, "hides+letter", 200, false, &story);
    ASSERT_EQ(hits.size(), 2u);
    // A hit carries back the field number that was passed to the search.
    EXPECT_EQ(hits.front().searchField, 18);
    EXPECT_TRUE(hits.front().subObject);

    // A scene inside a sequence is found with place 0, not with place 1.
    const QString scene = addSceneCard(story);
    const QString card = addEntity(story, store.board, 7, scene, 3);
    EXPECT_EQ(BoardEntity::searchSceneCardBoardEntityFieldInBoard(story, store.board, 0, 54,
                                                                  "SceneHeading", "house", 200,
                                                                  false, &story)
                  .size(),
              1u);
    EXPECT_TRUE(BoardEntity::searchSceneCardBoardEntityFieldInBoard(story, store.board, 1, 54,
                                                                    "SceneHeading", "house", 200,
                                                                    false, &story)
                    .empty());
    // A column name outside the searched scene columns finds nothing.
    EXPECT_TRUE(BoardEntity::searchSceneCardBoardEntityFieldInBoard(
                    story, store.board, 0, 54, "1=1 OR SceneHeading", "house", 200, false, &story)
                    .empty());
    // The text form of a UUID without braces: 32 hex digits and 4 hyphens.
    EXPECT_EQ(card.size(), 36);
}
