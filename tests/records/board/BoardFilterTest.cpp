/*
 * Checks which cards a board shows under its filter. Cases on a FilteredBoard set a kind flag on
 * the loaded board or store a filter row with keep(), then compare the cards shown with the
 * expected entity UUIDs. A card can show through the flag of its kind, and a scene also through a
 * character, a relationship member or a colour code it is linked to. The last two cases go
 * further: one builds the canvas list with its section header and holding-area card, the other
 * replaces a whole filter and checks flags, rows and keys.
 */
#include "BoardRows.h"
#include "ProjectFixture.h"

#include "records/scenes/SceneCard.h"
#include "records/scenes/SceneCardCharacter.h"
#include "records/scenes/SceneCardRelationship.h"
#include "records/world/RelationshipMember.h"

#include <gtest/gtest.h>

using namespace BoardRows;

namespace {

// The check is not fatal: a failed insert is reported and the case runs on without the row.
template <class T>
void insert(Story &story, T &record)
{
    ChangeContext none;
    EXPECT_TRUE(record.insertIntoDatabase(story, true, none));
}

// Scene cards linked to a character, to a relationship whose member is
// another character, and carrying a colour code; a character card and a beat
// card; every kind flag 0 until a case sets one.
struct FilteredBoard {
    // Initialised from top to bottom: story needs project, and the scene rows must exist before
    // the constructor body links them.
    ProjectFixture project;
    Story &story = *project.story;
    QString boardUUID = addBoard(story, "sheet-1", "Main");
    QString withCharacter = addSceneCard(story);
    QString withRelationship = addSceneCard(story);
    QString coloured = addSceneCard(story, "colour-k");
    QString plain = addSceneCard(story);
    std::shared_ptr<Board> board;
    // Keyed by the UUID of the entity, not of the card, so a second card for the same entity would
    // replace the first.
    std::map<QString, std::shared_ptr<BoardEntity>> cards;

    FilteredBoard()
    {
        SceneCardCharacter character;
        character.setSceneCardUUID(withCharacter);
        character.setCharacterUUID("character-c");
        insert(story, character);
        SceneCardRelationship relationship;
        relationship.setSceneCardUUID(withRelationship);
        relationship.setRelationshipUUID("relationship-r");
        insert(story, relationship);
        // This completes a chain: the scene lists relationship-r, and relationship-r has the
        // member character-m. No scene lists character-m directly.
        RelationshipMember member;
        member.setRelationshipUUID("relationship-r");
        member.setEntityUUID("character-m");
        insert(story, member);

        for (const QString &scene : {withCharacter, withRelationship, coloured, plain})
            addEntity(story, boardUUID, 7, scene, 1);
        addEntity(story, boardUUID, 1, "character-c", 1);
        addEntity(story, boardUUID, 8, "beat-1", 1);
        // Loaded only after the cards are stored, because the map below is filled from the board's
        // own list.
        board = loadBoard(story, boardUUID);
        for (const auto &card : board->boardEntities)
            cards[card->entityUUID()] = card;
        // With these flags at 0, a card that shows later does so because of the flag or filter row
        // its case adds.
        for (int column : {Board::ShowCharactersFlagColumn, Board::ShowLocationsFlagColumn,
                           Board::ShowThingsFlagColumn, Board::ShowRelationshipsFlagColumn,
                           Board::ShowSetupsFlagColumn, Board::ShowPayoffsFlagColumn,
                           Board::ShowSceneCardsFlagColumn})
            board->updateColumnNumber(QString::number(column), "0");
    }

    // Rows add up over several calls, since nothing removes the earlier ones. The list is loaded
    // again after the insert so that the board object holds the new row.
    void keep(qint64 entityType, const QString &uuid)
    {
        BoardFilterEntity::retainBoardFilterEntitiesForBoardUUIDIntoItems(story, boardUUID,
                                                                          board->boardFilterEntities);
        addFilter(story, boardUUID, entityType, uuid);
        BoardFilterEntity::retainBoardFilterEntitiesForBoardUUIDIntoItems(story, boardUUID,
                                                                          board->boardFilterEntities);
    }

    QStringList shown()
    {
        QStringList uuids;
        for (const auto &[entityUUID, card] : cards) {
            if (BoardFilterEntity::showsBoardEntity(story, *board, *card))
                uuids << entityUUID;
        }
        uuids.sort();
        return uuids;
    }

    // The scene UUIDs come from addSceneCard, so a case cannot write them down in order; expected
    // lists go through the same sort as shown().
    QStringList sorted(QStringList uuids)
    {
        uuids.sort();
        return uuids;
    }
};

} // namespace

TEST(BoardFilter, AKeptCharacterShowsItsScenesButNotItsOwnCard)
{
    FilteredBoard board;
    board.keep(1, "character-c");
    // The scene shows through its SceneCardCharacter row. The character's own card depends on the
    // characters flag, which is still 0.
    EXPECT_EQ(board.shown(), QStringList{board.withCharacter});
}

TEST(BoardFilter, AKindFlagOfOneShowsItsCardsAndTheScenesThatListAny)
{
    FilteredBoard board;
    board.board->setShowCharactersFlag(1);
    // The scene with the relationship stays hidden although character-m is a member there: the
    // flag looks at the characters a scene lists itself.
    EXPECT_EQ(board.shown(), board.sorted({board.withCharacter, "character-c"}));
}

TEST(BoardFilter, AColourCodeShowsTheScenesCarryingIt)
{
    FilteredBoard board;
    // Type 7 is also the type of the scene cards, but here the row holds a colour code instead of
    // a scene's UUID.
    board.keep(7, "colour-k");
    EXPECT_EQ(board.shown(), QStringList{board.coloured});
}

// A scene carries the kept colour code in any of its six slots.
TEST(BoardFilter, AColourCodeInAnySlotShowsTheScene)
{
    using Setter = void (SceneCard::*)(const QString &);
    // Member pointers let one loop cover the slots: index 0 sets colour code 1, index 5 sets
    // colour code 6.
    const Setter setters[] = {&SceneCard::setColorCode1UUID, &SceneCard::setColorCode2UUID,
                            &SceneCard::setColorCode3UUID, &SceneCard::setColorCode4UUID,
                            &SceneCard::setColorCode5UUID, &SceneCard::setColorCode6UUID};
    for (std::size_t slot = 0; slot < std::size(setters); ++slot) {
        SCOPED_TRACE(slot + 1);
        // Each slot needs a fresh board. On a shared one the code left in slot 1 would keep the
        // scene visible and mask a later slot that is not looked at.
        FilteredBoard board;
        board.keep(7, "colour-k");
        const auto scene = records<SceneCard>(board.story).getForUUID(board.plain);
        ASSERT_TRUE(scene);
        (scene.get()->*setters[slot])(QStringLiteral("colour-k"));
        ChangeContext none;
        ASSERT_TRUE(scene->save(none));
        // The coloured scene has its code from the fixture and shows on every pass; the plain one
        // is what proves the slot.
        EXPECT_EQ(board.shown(), board.sorted({board.coloured, board.plain}));
    }
}

TEST(BoardFilter, RelationshipsShowScenesThroughTheirMembersOnly)
{
    FilteredBoard board;
    board.keep(4, "relationship-r");
    EXPECT_TRUE(board.shown().isEmpty());
    // The earlier row for relationship-r stays. What brings the scene in is the member:
    // character-m leads to relationship-r, and that to the scene listing it.
    board.keep(1, "character-m");
    EXPECT_EQ(board.shown(), QStringList{board.withRelationship});
}

TEST(BoardFilter, TheRelationshipsFlagShowsTheScenesThatListAny)
{
    FilteredBoard board;
    board.board->setShowRelationshipsFlag(1);
    // Unlike a kept relationship, the flag needs no kept member.
    EXPECT_EQ(board.shown(), QStringList{board.withRelationship});
}

TEST(BoardFilter, NoFilterEntitiesShowNothingOfAKindWhoseFlagIsZero)
{
    FilteredBoard board;
    EXPECT_TRUE(board.shown().isEmpty());
    // This flag alone shows all four scenes, whatever they are linked to; the character card and
    // the beat card stay hidden.
    board.board->setShowSceneCardsFlag(1);
    EXPECT_EQ(board.shown(), board.sorted({board.withCharacter, board.withRelationship,
                                           board.coloured, board.plain}));
}

TEST(BoardFilter, TheCanvasChoiceUsesTheRuleUnderEachSectionHeader)
{
    FilteredBoard board;
    Story &story = board.story;
    addSection(story, "section-1", 1, "act-1");
    auto act = std::make_shared<Act>();
    act->setActUUID("act-1");
    board.board->acts = {act};
    board.board->beatBoardSections = {records<BeatBoardSection>(story).getForUUID("section-1")};
    BoardObjectList objects;
    for (const auto &card : board.board->boardEntities) {
        // The cards were added without a section, and the list groups them under section headers.
        // The pointers are shared, so the board's own cards change too.
        card->setBeatBoardSectionUUID("section-1");
        objects.push_back(card);
    }
    // A second card for the plain scene, in place 2. It joins the objects but not the fixture's
    // map, which was filled earlier.
    const QString holding = addEntity(story, board.boardUUID, 7, board.plain, 2, 0.5f, 0.5f,
                                      "section-1");
    objects.push_back(records<BoardEntity>(story).getForUUID(holding));
    board.keep(1, "character-c");

    board.board->configureItemsToShowOnBoardForDisplayType(story, 1, objects, false);
    // One header and one card: of the six on-board cards only the scene listing character-c passes
    // the filter.
    ASSERT_EQ(board.board->showItems.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<std::shared_ptr<BeatBoardSection>>(
        board.board->showItems.front()));
    EXPECT_EQ(std::get<std::shared_ptr<BoardEntity>>(board.board->showItems.back())->entityUUID(),
              board.withCharacter);

    // Ignoring the filter shows every on-board card; the holding-area list
    // adds the holding-area card, unfiltered.
    board.board->configureItemsToShowOnBoardForDisplayType(story, 1, objects, true);
    // One header plus six cards: four scenes, one character and one beat.
    EXPECT_EQ(board.board->showItems.size(), 7u);
    board.board->configureItemsToShowOnBoardForDisplayType(story, 7, objects, false);
    EXPECT_EQ(board.board->showItems.size(), 8u);
}

TEST(BoardFilterPanel, ApplyingReplacesTheFilterAsAWhole)
{
    ProjectFixture project;
    Story &story = *project.story;
    const auto board = loadBoard(story, addBoard(story, "sheet-1", "Main"));
    // Type 1 keeps just two characters; type 7 has its flag off and an empty set, so it keeps
    // nothing.
    const std::map<qint64, BoardFilterChoice> choices{
        {1, {false, {"character-a", "character-b"}}}, {7, {false, {}}}};
    QString undo;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    ASSERT_TRUE(BoardFilterEntity::applyBoardFilter(story, *board, choices, false, "group-1",
                                                    context));
    EXPECT_EQ(board->showCharactersFlag(), 0);
    EXPECT_EQ(board->showSceneCardsFlag(), 0);
    // Things have no entry in the choices and end with their flag at 1, while the labels flag ends
    // at 0.
    EXPECT_EQ(board->showThingsFlag(), 1);
    EXPECT_EQ(board->showLabelsFlag(), 0);
    // Both rows belong to the two characters; the empty set of type 7 adds none.
    EXPECT_EQ(board->boardFilterEntities.size(), 2u);
    EXPECT_EQ(project.count("SELECT COUNT(*) FROM tblBoardFilterEntity WHERE EntityType = 1 "
                            "AND DeletedFlag = 0"),
              2);
    // The query selects the flag itself, not a number of rows, and so shows that the change
    // reached the table as well as the board object.
    EXPECT_EQ(project.count("SELECT ShowCharactersFlag FROM tblBoard"), 0);

    // The same choices again: the same set live under new keys, the first
    // set soft-deleted under the new group.
    const QString firstKey = board->boardFilterEntities.front()->uuid();
    ASSERT_TRUE(BoardFilterEntity::applyBoardFilter(story, *board, choices, false, "group-2",
                                                    context));
    EXPECT_EQ(project.count("SELECT COUNT(*) FROM tblBoardFilterEntity WHERE DeletedFlag = 0"), 2);
    EXPECT_EQ(project.count("SELECT COUNT(*) FROM tblBoardFilterEntity WHERE DeletedFlag = 1"), 2);
    for (const auto &filter : board->boardFilterEntities)
        EXPECT_NE(filter->uuid(), firstKey);

    // Every object kept: every flag 1 and no live row.
    ASSERT_TRUE(BoardFilterEntity::applyBoardFilter(story, *board, {}, true, "group-3", context));
    EXPECT_EQ(board->showCharactersFlag(), 1);
    EXPECT_EQ(board->showSceneCardsFlag(), 1);
    EXPECT_TRUE(board->boardFilterEntities.empty());
    EXPECT_EQ(project.count("SELECT COUNT(*) FROM tblBoardFilterEntity WHERE DeletedFlag = 0"), 0);
}
