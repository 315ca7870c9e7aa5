/*
 * Checks copying a beat sheet, blank or in full, and deleting one, with undo, restore and failure
 * part way. Most tests start from a decorated sheet whose boards hold one or more of each kind of
 * dependent row, so that a kind left out of a copy or a delete shows up. Results are read back
 * through live-row queries and SQL counts; the restore and failure tests also compare dumps of the
 * file from before and after.
 */
#include "CreatedProject.h"
#include "RecordChecks.h"
#include "TableDump.h"

#include "core/Story.h"
#include "platform/StringTable.h"
#include "core/RecordQueries.h"
#include "records/annotations/EntityTracking.h"
#include "records/beatsheets/Beat.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardEntitySetup.h"
#include "records/board/BoardFilterEntity.h"
#include "records/board/BoardLabel.h"
#include "records/board/BoardSequence.h"
#include "records/board/BoardSequenceBoardSceneCard.h"
#include "records/scenes/SceneCard.h"
#include "records/scenes/SceneCardCharacter.h"
#include "records/scenes/SceneCardRelationship.h"
#include "records/scenes/SceneCardThing.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

const char *const kMovieStyle = "6e9f73b6-fd37-4a4d-855f-ee00447148d3";

// Takes the record by reference because callers read its uuid() after the insert without having
// set one. The second argument is true here, while the act tests pass false with UUIDs of their
// own.
template <class T>
void insert(Story &story, T &record)
{
    ChangeContext none;
    ASSERT_TRUE(record.insertIntoDatabase(story, true, none));
}

// A movie beat sheet whose board also holds a character card tied to a scene
// card, with a tracking entry and a set-up link, a card inside a sequence, a
// label and a filter row, and a second board holding one starter card; one
// beat card has a character link.
struct DecoratedBeatSheet {
    // Must stay declared before the story reference, because members are initialised in
    // declaration order and the reference is taken from the project.
    CreatedProject project;
    Story &story = project.story();
    QString uuid;
    QString board;
    QString secondBoard;
    QString beatCardEntity;      // a beat card's entity, which the character card names
    QString sequencedEntity;     // a beat card's entity inside the sequence
    QString characterEntity;
    QString starterCard;         // bound to no beat, on both boards

    DecoratedBeatSheet()
    {
        ChangeContext none;
        uuid = project.addBeatSheet(kMovieStyle, none);
        // A constructor cannot use ASSERT, which returns from the function, so problems during
        // set-up are recorded without stopping it.
        EXPECT_FALSE(uuid.isEmpty());
        board = liveRows<Board>(story, Board::Col::EntityUUID, uuid).front()->uuid();
        auto entities = liveRows<BoardEntity>(story, BoardEntity::Col::BoardUUID, board);
        // Gives each role to the first entity that fits: one free card, one beat card for the
        // character to name, and the next beat card for the sequence. It has to run before the
        // character is inserted, since it looks up each entity's UUID as a scene card.
        for (const std::shared_ptr<BoardEntity> &entity : entities) {
            const auto card = records<SceneCard>(story).getForUUID(entity->entityUUID());
            if (card->beatUUID().isEmpty() && starterCard.isEmpty())
                starterCard = card->uuid();
            else if (!card->beatUUID().isEmpty() && beatCardEntity.isEmpty())
                beatCardEntity = entity->uuid();
            else if (!card->beatUUID().isEmpty() && sequencedEntity.isEmpty()) {
                sequencedEntity = entity->uuid();
                // Flag 3 marks a card that sits inside a sequence; the sequence and the link row
                // that go with it are inserted further down.
                entity->setOnBoardFlag(3);
                EXPECT_TRUE(entity->save(none));
            }
        }
        BoardEntity character;
        character.setBoardUUID(board);
        character.setEntityType(1);
        character.setEntityUUID(QStringLiteral("a character"));
        // Names the scene card's entity on this board, not the card itself, so a copied board has
        // to point this at its own copy of that entity.
        character.setSceneCardBoardEntityUUID(beatCardEntity);
        character.setOnBoardFlag(1);
        insert(story, character);
        characterEntity = character.uuid();
        // Tracking and set-up rows hang on the character's board entity, two levels below the
        // board, so a delete has to go down through the entities to reach them.
        EntityTracking tracking;
        tracking.setEntityType(10);
        tracking.setEntityUUID(characterEntity);
        insert(story, tracking);
        BoardEntitySetup setup;
        setup.setBoardEntityUUID(characterEntity);
        setup.setSetupUUID(QStringLiteral("a set-up"));
        insert(story, setup);
        BoardSequence sequence;
        sequence.setBoardUUID(board);
        insert(story, sequence);
        BoardSequenceBoardSceneCard link;
        link.setBoardSequenceUUID(sequence.uuid());
        // The link joins the sequence to the board entity flagged 3 above, again by the entity's
        // UUID and not the card's.
        link.setSceneCardBoardEntityUUID(sequencedEntity);
        insert(story, link);
        BoardLabel label;
        label.setBoardUUID(board);
        insert(story, label);
        BoardFilterEntity filter;
        filter.setBoardUUID(board);
        insert(story, filter);

        Board second;
        second.setEntityUUID(uuid);
        second.setTitle(QStringLiteral("Second"));
        insert(story, second);
        secondBoard = second.uuid();
        // Puts a card that is already on the first board into the second board's holding area, so
        // one card has entities on two boards.
        BoardEntity held;
        held.setBoardUUID(secondBoard);
        held.setEntityType(7);
        held.setEntityUUID(starterCard);
        held.setOnBoardFlag(2);
        insert(story, held);

        RecordList<Beat> beats;
        Beat::retainBeatsForBeatSheetUUIDIntoItems(story, uuid, beats);
        const QString beatCard =
            liveRows<SceneCard>(story, SceneCard::Col::BeatUUID, beats.front()->uuid()).front()->uuid();
        // The card of the first beat gets one row in each of the three link tables. They depend on
        // the card and not on a board, so they are reached through the beats.
        SceneCardCharacter member;
        member.setSceneCardUUID(beatCard);
        member.setCharacterUUID(QStringLiteral("a character"));
        insert(story, member);
        SceneCardThing thing;
        thing.setSceneCardUUID(beatCard);
        insert(story, thing);
        SceneCardRelationship relationship;
        relationship.setSceneCardUUID(beatCard);
        insert(story, relationship);
        records<Beat>(story).release(beats, false);
    }

    int count(const QString &sql) const { return project.count(sql); }
};

// The group UUIDs of a data-sharing text's delete records (divider "|").
QSet<QString> deleteGroupsOf(const QString &sharing, int *records)
{
    QSet<QString> groups;
    *records = 0;
    // The text ends with a divider, which would otherwise yield an empty last record. The dividers
    // contain the "|" that the test sets as collaboratingDividerCode.
    for (const QString &record : sharing.split(QStringLiteral("<r|>"), Qt::SkipEmptyParts)) {
        const QStringList fields = record.split(QStringLiteral("<e|>"));
        EXPECT_EQ(fields.value(0), QStringLiteral("D"));
        // The group is the last field of a record, so records with different numbers of fields are
        // read alike. Using a set makes equal groups count once.
        groups.insert(fields.last());
        ++*records;
    }
    return groups;
}

} // namespace

TEST(BeatSheetCopying, ABlankCopyHoldsOnlyItsOwnBeatCards)
{
    DecoratedBeatSheet source;
    Story &story = source.story;
    ChangeContext none;
    // The fourth argument chooses a blank copy: new beats and their cards, without the free cards,
    // characters, labels and sequences.
    const QString copy = BeatSheet::copyBeatSheetFromBeatSheet(story, source.uuid, true, none);
    ASSERT_FALSE(copy.isEmpty());
    const std::shared_ptr<BeatSheet> copied = records<BeatSheet>(story).getForUUID(copy);
    const std::shared_ptr<BeatSheet> original = records<BeatSheet>(story).getForUUID(source.uuid);
    EXPECT_EQ(copied->title(),
              QStringLiteral("%1 %2").arg(original->title(), localizedString(QStringLiteral("COPY"))));
    EXPECT_EQ(copied->pageCount(), original->pageCount());
    EXPECT_EQ(copied->beatSheetStyleUUID(), original->beatSheetStyleUUID());

    RecordList<Beat> beats;
    Beat::retainBeatsForBeatSheetUUIDIntoItems(story, copy, beats);
    EXPECT_EQ(beats.size(), 15u);
    // Collected first so that each board entity can be checked against the copy's own cards; one
    // showing a card of the source sheet would fail.
    QSet<QString> copiedCards;
    for (const std::shared_ptr<Beat> &beat : beats) {
        const auto cards = liveRows<SceneCard>(story, SceneCard::Col::BeatUUID, beat->uuid());
        ASSERT_EQ(cards.size(), 1u);
        copiedCards.insert(cards.front()->uuid());
    }
    records<Beat>(story).release(beats, false);

    const auto boards = liveRows<Board>(story, Board::Col::EntityUUID, copy);
    // Both boards are copied, although the second ends up empty: its single card is a starter,
    // which a blank copy leaves out.
    ASSERT_EQ(boards.size(), 2u);
    int entities = 0;
    for (const std::shared_ptr<Board> &board : boards) {
        for (const std::shared_ptr<BoardEntity> &entity :
             liveRows<BoardEntity>(story, BoardEntity::Col::BoardUUID, board->uuid())) {
            ++entities;
            EXPECT_TRUE(copiedCards.contains(entity->entityUUID()));
            // Sequences are not copied: the card inside one goes to the holding area.
            EXPECT_NE(entity->onBoardFlag(), 3);
        }
        EXPECT_TRUE(liveRows<BoardSequence>(story, BoardSequence::Col::BoardUUID, board->uuid()).empty());
        EXPECT_TRUE(liveRows<BoardLabel>(story, BoardLabel::Col::BoardUUID, board->uuid()).empty());
    }
    // The source's main board has 33 cards and the character, 34 entities in all. Just the 15 beat
    // cards survive in the copy.
    EXPECT_EQ(entities, 15);
    // This one is the card from the sequence, whose flag goes from 3 to 2. The second board's held
    // starter does not count, as it is not copied.
    EXPECT_EQ(source.count(QStringLiteral("SELECT COUNT(*) FROM tblBoardEntity WHERE OnBoardFlag = 2 "
                                          "AND BoardUUID IN (SELECT BoardUUID FROM tblBoard WHERE "
                                          "EntityUUID = '%1')").arg(copy)),
              1);

    // A copy of the copy adds the word again.
    const QString again = BeatSheet::copyBeatSheetFromBeatSheet(story, copy, true, none);
    // QString::arg replaces both %1 markers with the same word, so the title has to end in it
    // twice.
    EXPECT_TRUE(records<BeatSheet>(story).getForUUID(again)->title().endsWith(
        QStringLiteral(" %1 %1").arg(localizedString(QStringLiteral("COPY")))));
}

TEST(BeatSheetCopying, AFullCopyCopiesEveryEntityOnceAndPointsAtTheCopies)
{
    DecoratedBeatSheet source;
    Story &story = source.story;
    QString undo;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    const QString copy = BeatSheet::copyBeatSheetFromBeatSheet(story, source.uuid, false, context);
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_TRUE(undo.startsWith(QStringLiteral("D<e|>23<e|>%1<r|>").arg(copy)));

    for (const std::shared_ptr<Board> &board : liveRows<Board>(story, Board::Col::EntityUUID, copy)) {
        // Told apart by title, which works because board titles are copied unchanged, while the
        // sheet's own title gains the extra word.
        const bool main = board->title() != QStringLiteral("Second");
        const QString sourceBoard = main ? source.board : source.secondBoard;
        const auto copies = liveRows<BoardEntity>(story, BoardEntity::Col::BoardUUID, board->uuid());
        EXPECT_EQ(copies.size(), liveRows<BoardEntity>(story, BoardEntity::Col::BoardUUID, sourceBoard).size());
        // Gathered in a pass of its own, because the character may be listed before the entity it
        // names.
        QSet<QString> copyUUIDs;
        for (const std::shared_ptr<BoardEntity> &entity : copies)
            copyUUIDs.insert(entity->uuid());
        for (const std::shared_ptr<BoardEntity> &entity : copies) {
            if (entity->entityType() == 7) {
                const auto card = records<SceneCard>(story).getForUUID(entity->entityUUID());
                // Beat cards stand as their copies; the free card is the same card.
                if (card->beatUUID().isEmpty())
                    EXPECT_EQ(card->storyUUID(), story.storyUUID());
                else
                    EXPECT_EQ(records<Beat>(story).getForUUID(card->beatUUID())->beatSheetUUID(), copy);
            } else {
                EXPECT_EQ(entity->entityUUID(), QStringLiteral("a character"));
                // Tied to the copy of the scene card's entity, not to the source board's.
                EXPECT_TRUE(copyUUIDs.contains(entity->sceneCardBoardEntityUUID()));
            }
        }
        if (!main) {
            // The held starter is still the source's card, in the holding area as before: a full
            // copy gives free cards new entities, not new cards.
            ASSERT_EQ(copies.size(), 1u);
            EXPECT_EQ(copies.front()->entityUUID(), source.starterCard);
            EXPECT_EQ(copies.front()->onBoardFlag(), 2);
        }
    }
}

TEST(BeatSheetCopying, DeletingRemovesEverythingUnderOneGroupAndOneRestoreBringsItBack)
{
    DecoratedBeatSheet source;
    Story &story = source.story;
    // Counted before the delete. These cards belong to the story and not to a beat, so they must
    // outlast the sheet that brought them.
    const int freeCards = source.count(QStringLiteral(
        "SELECT COUNT(*) FROM tblSceneCard WHERE BeatUUID = '' AND DeletedFlag = 0"));
    const QString before = tableDump(source.project.path());
    QString undo;
    QString sharing;
    // Undo and sharing texts are collected in the same call, so their record counts can be
    // compared below.
    ChangeContext context = ChangeContext::undoOnly(&undo);
    context.collaborating = true;
    context.collaboratingData = &sharing;
    context.collaboratingDividerCode = QStringLiteral("|");
    ASSERT_TRUE(BeatSheet::deleteBeatSheetUUID(story, source.uuid, context));

    int deletes = 0;
    // A single group over all the records is what lets the whole delete be treated as one step.
    // The call also fills in the number of records.
    EXPECT_EQ(deleteGroupsOf(sharing, &deletes).size(), 1);
    // Each deleted row needs exactly one undo record; a row deleted twice or missed in one of the
    // texts would upset the count.
    EXPECT_EQ(undo.count(QStringLiteral("<r|>")), deletes);
    // Every row the beat sheet held is gone; the story's free cards stay.
    for (const char *table : {"tblBeatSheet", "tblBeat", "tblBoard", "tblBoardEntity",
                              "tblBoardSequence", "tblBoardSequenceBoardSceneCard", "tblBoardLabel",
                              "tblBoardFilterEntity", "tblEntityTracking", "tblBoardEntitySetup",
                              "tblSceneCardCharacter", "tblSceneCardThing",
                              "tblSceneCardRelationship"})
        EXPECT_EQ(source.count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DeletedFlag = 0")
                                   .arg(QLatin1String(table))),
                  0)
            << table;
    EXPECT_EQ(source.count(QStringLiteral("SELECT COUNT(*) FROM tblSceneCard WHERE DeletedFlag = 0")),
              freeCards);
    // A cached sheet would still look live to a later lookup, so the delete has to drop it from
    // the cache too.
    EXPECT_TRUE(story.cache(BeatSheet::staticTableInfo()).empty());

    // Deleting keeps the rows and changes their DeletedFlag, so restoring can bring back the same
    // rows. The dump comparison then shows that no other column was left changed.
    EXPECT_EQ(restoreRowsOfUndoText(story, undo), deletes);
    const QString after = tableDump(source.project.path());
    EXPECT_EQ(before, after) << qPrintable(dumpDifference(before, after));

    // Deleting what is not there writes nothing.
    QString none;
    ChangeContext refused = ChangeContext::undoOnly(&none);
    EXPECT_FALSE(BeatSheet::deleteBeatSheetUUID(story, QStringLiteral("no such beat sheet"), refused));
    EXPECT_TRUE(none.isEmpty());
}

TEST(BeatSheetCopying, ABeatSheetWithoutBoardsOrBeatsIsCopiedAndDeletedAsItIs)
{
    CreatedProject project;
    Story &story = project.story();
    BeatSheet bare;
    bare.setTitle(QStringLiteral("Bare"));
    insert(story, bare);
    ChangeContext none;
    // Copied while the sheet is still live; once it is deleted, the same call returns an empty
    // UUID.
    const QString copy = BeatSheet::copyBeatSheetFromBeatSheet(story, bare.uuid(), false, none);
    ASSERT_FALSE(copy.isEmpty());
    QString undo;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    EXPECT_TRUE(BeatSheet::deleteBeatSheetUUID(story, bare.uuid(), context));
    // Compares the whole text: with nothing below the sheet, the delete writes this one record and
    // no more.
    EXPECT_EQ(undo, QStringLiteral("R<e|>23<e|>%1<r|>").arg(bare.uuid()));
    EXPECT_TRUE(BeatSheet::copyBeatSheetFromBeatSheet(story, bare.uuid(), false, none).isEmpty());
}

TEST(BeatSheetCopying, AFailedCopyOrDeleteLeavesTheFileAsItWas)
{
    DecoratedBeatSheet source;
    Story &story = source.story;
    // The first trigger stops the delete at the board's label, the second stops the copy at the
    // character's entity. Both fire only because the decorated sheet holds such rows.
    ASSERT_TRUE(source.project.file->database().exec(QStringLiteral(
        "CREATE TRIGGER failing BEFORE UPDATE OF DeletedFlag ON tblBoardLabel "
        "BEGIN SELECT RAISE(ABORT, 'no deleting labels'); END; "
        "CREATE TRIGGER failing2 BEFORE INSERT ON tblBoardEntity WHEN NEW.EntityType = 1 "
        "BEGIN SELECT RAISE(ABORT, 'no copying characters'); END")));
    // Dumped after the triggers are created, so they cannot show up as a difference.
    const QString before = tableDump(source.project.path());
    QString undo;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    // The delete is tried first, so the copy then runs on a sheet that has just survived a failed
    // delete. Both share one context, and its undo text must be empty after the two.
    EXPECT_FALSE(BeatSheet::deleteBeatSheetUUID(story, source.uuid, context));
    EXPECT_TRUE(BeatSheet::copyBeatSheetFromBeatSheet(story, source.uuid, false, context).isEmpty());
    EXPECT_TRUE(undo.isEmpty());
    const QString after = tableDump(source.project.path());
    EXPECT_EQ(before, after) << qPrintable(dumpDifference(before, after));
    // The cascade did not stop at a half-deleted beat sheet: it is still whole and live.
    EXPECT_TRUE(records<BeatSheet>(story).getForUUID(source.uuid)->deletedFlag() == 0);
}
