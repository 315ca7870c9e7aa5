/*
 * Checks the notes, facts, tracking entries and attachment links that belong to an entity through
 * its UUID: searching, listing, comparing, deleting and changing them. The tests that need a
 * database build a fresh ProjectFixture, fill it with addRecord and call the record classes with
 * the fixture's story. Results are judged by the returned records, by the undo text that a
 * ChangeContext collects, or by counting and dumping tables. Records retained into a RecordList
 * are handed back through records<T>(story).release before the test ends.
 */
#include "AddRecord.h"
#include "ProjectFixture.h"
#include "RecordChecks.h"
#include "TableDump.h"

#include "records/annotations/EntityAttachment.h"
#include "records/annotations/EntityFact.h"
#include "records/annotations/EntityNote.h"
#include "records/annotations/EntityTracking.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/picklists/EntityAttachmentType.h"
#include "records/picklists/EntityNoteType.h"
#include "records/scenes/SceneCard.h"
#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"

#include <gtest/gtest.h>

namespace {

// Returns void because ASSERT_TRUE leaves the function with a plain return. A failed deletion is
// therefore reported, but the calling test goes on.
void softDelete(BaseDatabaseObject &record)
{
    ChangeContext none;
    ASSERT_TRUE(record.deleteFromDatabaseWithGroupUUID(QStringLiteral("earlier"), none));
}

// Returns the record, not just its UUID, so that a caller can soft-delete the note it has just
// added.
std::shared_ptr<EntityNote> addNote(ProjectFixture &project, qint64 type, const QString &entity,
                                    const QString &text)
{
    return addRecord<EntityNote>(project, [&](EntityNote &n) {
        n.setEntityType(type);
        n.setEntityUUID(entity);
        n.setNote(text);
    });
}

QString addCard(ProjectFixture &project)
{
    return addRecord<SceneCard>(project, [&](SceneCard &c) {
               c.setStoryUUID(project.story->storyUUID());
           })->uuid();
}

// Puts a card on a board. The entity type 7 is the same one the card notes carry, and the card
// itself is named only by UUID, so one card can be placed several times.
std::shared_ptr<BoardEntity> placeCard(ProjectFixture &project, const QString &card,
                                       const QString &board, qint64 onBoardFlag)
{
    return addRecord<BoardEntity>(project, [&](BoardEntity &b) {
        b.setEntityType(7);
        b.setEntityUUID(card);
        b.setBoardUUID(board);
        b.setOnBoardFlag(onBoardFlag);
    });
}

// Reads the text through valueText, which needs no cast of the sub-object, and sorts it, so
// expected lists must be written in sorted order. The check on mainObject is an EXPECT because a
// fatal assertion cannot be used in a function that returns a value.
QStringList subObjectTexts(const SearchResults &hits)
{
    QStringList texts;
    for (const SearchResultObject &hit : hits) {
        EXPECT_TRUE(hit.mainObject);
        texts << hit.subObject->valueText(EntityNote::NoteColumn);
    }
    texts.sort();
    return texts;
}

} // namespace

TEST(EntityAnnotations, SceneCardNoteSearchKeepsToTheBoardAndItsOnBoardFlag)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString onBoard = addCard(project);
    const QString held = addCard(project);
    const QString inSequence = addCard(project);
    const QString elsewhere = addCard(project);
    placeCard(project, onBoard, "board", 1);
    placeCard(project, onBoard, "board", 1);     // twice on the board: still one hit
    placeCard(project, held, "board", 2);
    placeCard(project, inSequence, "board", 3);
    placeCard(project, elsewhere, "other-board", 1);
    addNote(project, 7, onBoard, "clue on board");
    addNote(project, 7, held, "clue held");
    addNote(project, 7, inSequence, "clue in sequence");
    addNote(project, 7, elsewhere, "clue elsewhere");
    // The card of this note is on the board, so only the note's own deletion can keep it out of
    // the results.
    softDelete(*addNote(project, 7, onBoard, "clue deleted"));

    const auto search = [&](const QString &board, qint64 flag) {
        return EntityNote::searchEntityNotes(story, 62, 7, "clue", 0, false, story, board, flag);
    };
    // Flag 0 does not filter by placement: the cards placed with 1, 2 and 3 all count. A flag of 2
    // leaves just the held card.
    EXPECT_EQ(subObjectTexts(search("board", 0)),
              QStringList({"clue held", "clue in sequence", "clue on board"}));
    const SearchResults heldHits = search("board", 2);
    EXPECT_EQ(subObjectTexts(heldHits), QStringList({"clue held"}));
    // The object to open is the placement on the board, not the card, so the card is reached
    // through the placement's entityUUID.
    EXPECT_EQ(static_cast<BoardEntity &>(*heldHits[0].mainObject).entityUUID(), held);
    // A null board finds nothing, even with flag 0. It does not mean "on whichever board".
    EXPECT_TRUE(search(QString(), 0).empty());
}

TEST(EntityAnnotations, NoteSearchesFindOnlyLiveNotesOfLiveOwners)
{
    ProjectFixture project;
    Story &story = *project.story;
    const auto setup = [&](const QString &storyUUID) {
        // The leading :: is needed: inside a TEST body the plain name Setup finds a member
        // function that testing::Test declares to catch misspellings of SetUp, and not the record
        // class.
        return addRecord<::Setup>(project, [&](::Setup &s) { s.setStoryUUID(storyUUID); });
    };
    const std::shared_ptr<::Setup> live = setup(story.storyUUID());
    const std::shared_ptr<::Setup> deleted = setup(story.storyUUID());
    // The three notes match "plan" equally and are live, so the result depends on their owners
    // alone: A's is live in this story, B's gets deleted, and C's belongs to another story.
    addNote(project, 5, live->uuid(), "plan A");
    addNote(project, 5, deleted->uuid(), "plan B");
    addNote(project, 5, setup("other-story")->uuid(), "plan C");
    softDelete(*deleted);
    const SearchResults setupHits =
        EntityNote::searchEntityNotes(story, 72, 5, "plan", 0, false, story, QString(), 0);
    EXPECT_EQ(subObjectTexts(setupHits), QStringList({"plan A"}));
    EXPECT_EQ(setupHits[0].mainObject->uuid(), live->uuid());

    // Both ways of dropping out are tried on characters: a deleted note of the live Ann, and a
    // live note of the deleted Bob. Just "likes tea" has both its note and its owner live.
    const QString ann =
        addRecord<Character>(project, [](Character &c) { c.setCharacterName("Ann"); })->uuid();
    const std::shared_ptr<Character> bob =
        addRecord<Character>(project, [](Character &c) { c.setCharacterName("Bob"); });
    addNote(project, 1, ann, "likes tea");
    softDelete(*addNote(project, 1, ann, "likes coffee"));
    addNote(project, 1, bob->uuid(), "likes milk");
    softDelete(*bob);
    EXPECT_EQ(subObjectTexts(EntityNote::searchEntityNotes(story, 20, 1, "likes", 0, false, story,
                                                           QString(), 0)),
              QStringList({"likes tea"}));
    EXPECT_TRUE(
        EntityNote::searchEntityNotes(story, 20, 9, "likes", 0, false, story, QString(), 0).empty());

    // Facts: set-ups of the story only; kinds without an object to open find nothing.
    addRecord<EntityFact>(project, [&](EntityFact &f) {
        f.setEntityType(5);
        f.setEntityUUID(live->uuid());
        f.setFact("plan fact");
    });
    // This fact has the same text as the one before and differs in its entity type and UUID, so a
    // search that went by text alone would find it as well.
    addRecord<EntityFact>(project, [&](EntityFact &f) {
        f.setEntityType(7);
        f.setEntityUUID("card");
        f.setFact("plan fact");
    });
    EXPECT_EQ(EntityFact::searchEntityFacts(story, 71, 5, "fact", 0, false, story).size(), 1u);
    EXPECT_TRUE(EntityFact::searchEntityFacts(story, 71, 7, "fact", 0, false, story).empty());
}

TEST(EntityAnnotations, NotesSortByTheirTypesThenTheirOwnOrder)
{
    ProjectFixture project;
    // The one saved note type has sort order 2. The tests below set it against notes with no type
    // and with a type UUID that leads to no record.
    const QString second = addRecord<EntityNoteType>(project, [](EntityNoteType &t) {
                               t.setSortOrder(2);
                           })->uuid();
    // These notes are never saved. They still get the story as owner, because a note holds just
    // the UUID of its type and the comparison needs the type's sort order.
    const auto note = [&](const QString &type, qint64 order) {
        auto n = std::make_shared<EntityNote>();
        n->setOwner(project.story.get());
        n->setEntityNoteTypeUUID(type);
        n->setSortOrder(order);
        return n;
    };
    // Own orders 1 and 9 would give -1, but the type decides first: a note without a type comes
    // before one whose type has order 2.
    EXPECT_EQ(note(second, 1)->sortEntityNotesByEntityNoteTypeSortOrder(*note(QString(), 9)), 1);
    EXPECT_EQ(note("dangling", 9)->sortEntityNotesByEntityNoteTypeSortOrder(*note(second, 1)), -1);
    // A type UUID that leads nowhere ranks the same as no type at all, so the equal own orders of
    // 3 make this a tie.
    EXPECT_EQ(note("dangling", 3)->sortEntityNotesByEntityNoteTypeSortOrder(*note(QString(), 3)), 0);
    EXPECT_EQ(note(second, 3)->sortEntityNotesByEntityNoteTypeSortOrder(*note(second, 1)), 1);
}

TEST(EntityAnnotations, ListsAndHighestSortOrdersCountLiveRowsOnly)
{
    ProjectFixture project;
    Story &story = *project.story;
    EXPECT_EQ(EntityNote::maxEntityNoteSortOrderForEntityUUID(story, "owner"), 0);
    addRecord<EntityNote>(project, [](EntityNote &n) {
        n.setEntityUUID("owner");
        n.setEntityNoteTypeUUID("type");
        n.setSortOrder(4);
    });
    // The deleted note has the higher order, 9 against 4, so counting it would change the answer
    // below.
    softDelete(*addRecord<EntityNote>(project, [](EntityNote &n) {
        n.setEntityUUID("owner");
        n.setSortOrder(9);
    }));
    EXPECT_EQ(EntityNote::maxEntityNoteSortOrderForEntityUUID(story, "owner"), 4);
    RecordList<EntityNote> ofType;
    EntityNote::retainEntityNotesForEntityOfNoteTypeEntityNoteTypeIntoItems(story, "owner", "type",
                                                                            ofType);
    EXPECT_EQ(ofType.size(), 1u);
    // The list holds retained records, which must be given back to the story's records once they
    // have been looked at.
    records<EntityNote>(story).release(ofType, false);
    // The note with order 4 has the same owner UUID, but each kind of record counts its own rows,
    // and one without rows for the owner answers 0.
    EXPECT_EQ(EntityFact::maxEntityFactSortOrderForEntityUUID(story, "owner"), 0);
    EXPECT_EQ(EntityTracking::maxEntityTrackingSortOrderForEntityUUID(story, "owner"), 0);
    EXPECT_EQ(EntityAttachment::maxEntityAttachmentSortOrderForEntityUUID(story, "owner"), 0);
}

TEST(EntityAnnotations, FactColumnsAreSetBackFromTheirTextForms)
{
    // No project is needed, as the columns are set on a record that stands alone. The text values
    // differ from each other, so a value that landed in the wrong field would show, and the
    // numeric columns must turn text into numbers: "7" for column 7 becomes the sort order 7.
    EntityFact fact;
    const struct {
        int column;
        const char *text;
    } cases[] = {{1, "1"}, {2, "5"}, {3, "owner"}, {4, "member"}, {5, "topic"}, {6, "fact"}, {7, "7"}};
    for (const auto &c : cases)
        fact.updateColumnNumberWithValue(c.column, c.text);
    EXPECT_EQ(fact.deletedFlag(), 1);
    EXPECT_EQ(fact.entityType(), 5);
    EXPECT_EQ(fact.entityUUID(), "owner");
    EXPECT_EQ(fact.storyGroupStoryUUID(), "member");
    EXPECT_EQ(fact.entityFactTopicUUID(), "topic");
    EXPECT_EQ(fact.fact(), "fact");
    EXPECT_EQ(fact.sortOrder(), 7);
}

TEST(EntityAnnotations, DeletingATrackingEntryTakesItsCardEntriesFirstInOneGroup)
{
    ProjectFixture project;
    Story &story = *project.story;
    // The second argument is the UUID of the entry that this one mirrors, or a null string for an
    // entry that stands on its own.
    const auto entry = [&](const QString &owner, const QString &linkedTo, const QString &type) {
        return addRecord<EntityTracking>(project, [&](EntityTracking &t) {
                   t.setEntityType(1);
                   t.setEntityUUID(owner);
                   t.setLinkedToEntityTrackingUUID(linkedTo);
                   t.setEntityTrackingTypeUUID(type);
               })->uuid();
    };
    const QString object = entry("character", QString(), "type");
    const QString mirror1 = entry("card-1", object, "type");
    const QString mirror2 = entry("card-2", object, "type");
    const QString untyped = entry("character", QString(), QString());
    EXPECT_TRUE(EntityTracking::anyTrackingItemsForEntityUUID(story, "character"));
    // Taken while the four entries are live, to be compared with the file after the undo text has
    // been played back.
    const QString before = tableDump(project.path());

    QString undo;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    ASSERT_TRUE(EntityTracking::deleteEntityTrackingUUID(story, object, "group", context));
    QStringList rows = restoredRowsOf(undo);
    ASSERT_EQ(rows.size(), 3);
    // The entry itself must be the last of the three rows, after the card entries linked to it.
    // The order between the two card entries is left open, so only the first two rows are sorted
    // before they are compared.
    EXPECT_EQ(rows[2], "27:" + object);
    std::sort(rows.begin(), rows.begin() + 2);
    QStringList mirrors{"27:" + mirror1, "27:" + mirror2};
    mirrors.sort();
    EXPECT_EQ(rows.mid(0, 2), mirrors);
    EXPECT_EQ(restoreRowsOfUndoText(story, undo), 3);
    // Playing the undo text back must bring the file to exactly its former state, not merely clear
    // three deleted flags.
    EXPECT_EQ(tableDump(project.path()), before);

    // The context still points at this string, so it is emptied to make the rows read next those
    // of the following deletion. Deleting a card entry takes one row: neither the entry it links
    // to nor the other card's entry goes with it.
    undo.clear();
    ASSERT_TRUE(EntityTracking::deleteEntityTrackingUUID(story, mirror1, "group", context));
    EXPECT_EQ(restoredRowsOf(undo), QStringList({"27:" + mirror1}));

    // An entry stored without a type is still found and deleted.
    ASSERT_TRUE(EntityTracking::getEntityTrackingForUUID(story, untyped));
    EXPECT_FALSE(EntityTracking::getEntityTrackingForUUID(story, "no-such-entry"));
    undo.clear();
    ASSERT_TRUE(EntityTracking::deleteEntityTrackingUUID(story, untyped, "group", context));
    EXPECT_EQ(restoredRowsOf(undo).size(), 1);
    ASSERT_TRUE(EntityTracking::getEntityTrackingForUUID(story, untyped)) << "soft-deleted rows read too";

    LogCapture log;
    // A null UUID is answered with false. The entry of card-2, live again since the undo, must
    // have survived this call and the deletion of the other card entry.
    EXPECT_FALSE(EntityTracking::deleteEntityTrackingUUID(story, QString(), "group", context));
    EXPECT_EQ(project.count("SELECT COUNT(*) FROM tblEntityTracking WHERE EntityUUID = 'card-2' AND "
                            "DeletedFlag = 0"),
              1);
}

TEST(EntityAnnotations, BoardLevelTrackingSearchFollowsTheStorysKindOfBoards)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString sheet = addRecord<BeatSheet>(project, [&](BeatSheet &s) {
                              s.setStoryUUID(story.storyUUID());
                          })->uuid();
    // A board belongs to whatever its entity UUID names, here either a beat sheet or the story
    // itself. This is the only difference between the two boards.
    const auto boardOf = [&](const QString &owner) {
        return addRecord<Board>(project, [&](Board &b) { b.setEntityUUID(owner); })->uuid();
    };
    const QString sheetBoard = boardOf(sheet);
    const QString storyBoard = boardOf(story.storyUUID());
    // The tracking entry belongs to the card on the board, not to the board. The search thus has
    // to go from the entry to the board entity, on to the board, and from there to the sheet or
    // the story.
    const auto trackOn = [&](const QString &board, const QString &text) {
        const QString card = addRecord<BoardEntity>(project, [&](BoardEntity &b) {
                                 b.setBoardUUID(board);
                                 b.setEntityType(1);
                             })->uuid();
        addRecord<EntityTracking>(project, [&](EntityTracking &t) {
            t.setEntityType(1);
            t.setEntityUUID(card);
            t.setDescription(text);
            t.setEntityTrackingTypeUUID("type");
        });
    };
    trackOn(sheetBoard, "wound on sheet board");
    trackOn(storyBoard, "wound on story board");

    const auto texts = [&]() {
        QStringList found;
        for (const SearchResultObject &hit :
             EntityTracking::searchBoardEntityTracking(story, 19, 1, "wound", 0, false, story)) {
            EXPECT_EQ(hit.mainObject->tableInfo().name(), "tblBoardEntity");
            found << static_cast<EntityTracking &>(*hit.subObject).description();
        }
        return found;
    };
    // The same two entries are searched twice with only the story's file type changed in between.
    // Type 1 must lead to the sheet's board and type 2 to the story's, never to both.
    story.setStoryFileType(1);
    EXPECT_EQ(texts(), QStringList({"wound on sheet board"}));
    story.setStoryFileType(2);
    EXPECT_EQ(texts(), QStringList({"wound on story board"}));
}

TEST(EntityAnnotations, ClearingThePrimaryImageSavesOnlyTheMarkedLink)
{
    ProjectFixture project;
    Story &story = *project.story;
    // Only the middle one of the three links is marked, so saving more than one row would mean
    // that unmarked links were written too.
    for (qint64 flag : {0, 1, 0}) {
        addRecord<EntityAttachment>(project, [&](EntityAttachment &l) {
            l.setEntityUUID("hero");
            l.setPrimaryImageFlag(flag);
        });
    }
    QString undo;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    // An entity without links is a success, not an error, and leaves no undo text behind.
    ASSERT_TRUE(EntityAttachment::clearPrimaryImageForEntity(story, "nobody", context));
    EXPECT_TRUE(undo.isEmpty());
    ASSERT_TRUE(EntityAttachment::clearPrimaryImageForEntity(story, "hero", context));
    // One row mark in the undo text stands for one saved link, though "hero" has three.
    EXPECT_EQ(undo.count("<r|>"), 1);
    EXPECT_TRUE(undo.startsWith("U<e|>35<e|>"));
    EXPECT_EQ(project.count("SELECT COUNT(*) FROM tblEntityAttachment WHERE PrimaryImageFlag = 1"), 0);
    EXPECT_FALSE(EntityAttachment::attachmentIsInEntityAttachmentForEntity(story, "x", "hero"));
}

TEST(EntityAnnotations, AClearingThatFailsLeavesTheMarksInTheFileAndInTheRecords)
{
    ProjectFixture project;
    Story &story = *project.story;
    // Both links are marked, and they differ in sort order, 0 and 1, so that the trigger below can
    // refuse one and let the other through.
    for (int i = 0; i < 2; ++i) {
        addRecord<EntityAttachment>(project, [&](EntityAttachment &l) {
            l.setEntityUUID("hero");
            l.setPrimaryImageFlag(1);
            l.setSortOrder(i);
        });
    }
    // Retained before the clearing, so that the marks in memory can be checked afterwards as well
    // as those in the file.
    RecordList<EntityAttachment> held;
    EntityAttachment::retainEntityAttachmentsForEntityIntoItems(story, "hero", held);
    // The second save is refused.
    ASSERT_TRUE(project.database.exec(
        "CREATE TRIGGER refuse BEFORE UPDATE ON tblEntityAttachment WHEN OLD.SortOrder = 1 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    QString undo;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    LogCapture log;
    EXPECT_FALSE(EntityAttachment::clearPrimaryImageForEntity(story, "hero", context));
    // Clearing is all or nothing: even if the link with order 0 was saved before the refusal, its
    // undo text must be gone and its mark back in the file, which is why two marked rows are
    // counted.
    EXPECT_TRUE(undo.isEmpty());
    EXPECT_EQ(project.count("SELECT COUNT(*) FROM tblEntityAttachment WHERE PrimaryImageFlag = 1"), 2);
    for (const auto &link : held) {
        // The records must agree with the file again. A flag left at 0, or a record left dirty,
        // would carry the failed change into a later save.
        EXPECT_EQ(link->primaryImageFlag(), 1);
        EXPECT_FALSE(link->isDirty());
    }
    records<EntityAttachment>(story).release(held, false);
}

namespace {

// Leaves the description unset. A test that searches descriptions has to set one on the returned
// link and save it again.
std::shared_ptr<EntityAttachment> addLink(ProjectFixture &project, const QString &entity,
                                          qint64 kind, const QString &type,
                                          const QString &attachment)
{
    return addRecord<EntityAttachment>(project, [&](EntityAttachment &l) {
        l.setEntityUUID(entity);
        l.setEntityType(kind);
        l.setEntityAttachmentTypeUUID(type);
        l.setAttachmentUUID(attachment);
    });
}

std::shared_ptr<EntityFact> addFact(ProjectFixture &project, const QString &entity, qint64 kind,
                                    const QString &topic, const QString &text, qint64 order = 0)
{
    return addRecord<EntityFact>(project, [&](EntityFact &f) {
        f.setEntityUUID(entity);
        f.setEntityType(kind);
        f.setEntityFactTopicUUID(topic);
        f.setFact(text);
        f.setSortOrder(order);
    });
}

// T appears in no parameter, so callers must name it, as in retainedKeys<L>. The UUIDs are copied
// out before the release, so the result does not depend on the records staying retained.
template <class T, class Retain>
QStringList retainedKeys(Story &story, Retain retain)
{
    RecordList<T> items;
    EXPECT_TRUE(retain(items));
    const QStringList keys = uuidsOf(items);
    records<T>(story).release(items, false);
    return keys;
}

} // namespace

// The card lists ask for an entity's links of one kind and type and its facts of
// one topic; the deletion cascades for all of an entity's live rows, the
// attachment's delete for every live link to the attachment.
TEST(EntityAnnotations, ListsKeepToTheirEntityKindTypeTopicAndAttachment)
{
    ProjectFixture project;
    Story &story = *project.story;
    // The links after this one each differ from it in one respect that matters to a list: the
    // kind, the type, being deleted, or the entity. The villain's link shares the attachment
    // "pic", which the list by attachment must find for both entities.
    const QString shown = addLink(project, "hero", 1, "portrait", "pic")->uuid();
    const QString otherKind = addLink(project, "hero", 2, "portrait", "map")->uuid();
    const QString otherType = addLink(project, "hero", 1, "sketch", "doc")->uuid();
    softDelete(*addLink(project, "hero", 1, "portrait", "old"));
    const QString villains = addLink(project, "villain", 1, "portrait", "pic")->uuid();

    using L = EntityAttachment;
    const auto sorted = [](QStringList keys) {
        keys.sort();
        return keys;
    };
    EXPECT_EQ(retainedKeys<L>(story, [&](RecordList<L> &items) {
                  return L::retainEntityAttachmentsForEntityOfEntityTypeOfEntityAttachmentTypeIntoItems(
                      story, "hero", 1, "portrait", items);
              }),
              QStringList({shown}));
    EXPECT_EQ(sorted(retainedKeys<L>(story, [&](RecordList<L> &items) {
                  return L::retainEntityAttachmentsForEntityIntoItems(story, "hero", items);
              })),
              sorted({shown, otherKind, otherType}));
    EXPECT_EQ(sorted(retainedKeys<L>(story, [&](RecordList<L> &items) {
                  return L::retainEntityAttachmentsForAttachmentIntoItems(story, "pic", items);
              })),
              sorted({shown, villains}));
    // Attachment and entity must be joined by one and the same live link. "pic" is linked twice,
    // yet not to "nobody".
    EXPECT_TRUE(L::attachmentIsInEntityAttachmentForEntity(story, "pic", "hero"));
    EXPECT_FALSE(L::attachmentIsInEntityAttachmentForEntity(story, "old", "hero"))
        << "only a deleted link joins them";
    EXPECT_FALSE(L::attachmentIsInEntityAttachmentForEntity(story, "pic", "nobody"));

    using F = EntityFact;
    const QString looks = addFact(project, "hero", 1, "looks", "tall", 2)->uuid();
    const QString past = addFact(project, "hero", 1, "past", "orphan", 5)->uuid();
    softDelete(*addFact(project, "hero", 1, "looks", "bald", 9));
    addFact(project, "villain", 1, "looks", "scar", 7);
    EXPECT_EQ(retainedKeys<F>(story, [&](RecordList<F> &items) {
                  return F::retainEntityFactsForEntityOfFactTopicIntoItems(story, "hero", "looks", items);
              }),
              QStringList({looks}));
    EXPECT_EQ(sorted(retainedKeys<F>(story, [&](RecordList<F> &items) {
                  return F::retainEntityFactsForEntityIntoItems(story, "hero", items);
              })),
              sorted({looks, past}));
    // The highest order is taken over all topics of the entity: 5 from "past" beats 2 from
    // "looks". The deleted fact's 9 and the villain's 7 do not count.
    EXPECT_EQ(F::maxEntityFactSortOrderForEntityUUID(story, "hero"), 5);
}

// The project search looks for facts and attachment links of every kind of
// object that has them, each hit naming its object; the text searched is the
// fact's and the link's own description.
TEST(EntityAnnotations, FactAndLinkSearchesFindTheirTextOnEveryKindOfObject)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString storyUUID = story.storyUUID();
    // Each row gives the entity type, the search field expected on fact hits, the one expected on
    // link hits, and the UUID of a saved owner. Set-ups and payoffs are also given the story's
    // UUID.
    const struct Kind {
        qint64 type;
        int factField;
        int linkField;
        QString owner;
    } kinds[] = {
        {1, 16, 21, addRecord<Character>(project, [](Character &) {})->uuid()},
        {2, 27, 32, addRecord<SceneLocation>(project, [](SceneLocation &) {})->uuid()},
        {3, 38, 43, addRecord<Thing>(project, [](Thing &) {})->uuid()},
        {4, 48, 53, addRecord<Relationship>(project, [](Relationship &) {})->uuid()},
        {5, 71, 76, addRecord<::Setup>(project, [&](::Setup &s) { s.setStoryUUID(storyUUID); })->uuid()},
        {6, 80, 85, addRecord<Payoff>(project, [&](Payoff &p) { p.setStoryUUID(storyUUID); })->uuid()},
    };
    // Every kind gets its rows before the first search runs. A single hit per kind then also shows
    // that the matching rows of the other five kinds are left out.
    for (const Kind &kind : kinds) {
        // The search text is "hidden key", so this fact and the link's "the hidden KEY" match only
        // if letter case is ignored.
        addFact(project, kind.owner, kind.type, "topic", "a Hidden key");
        addFact(project, kind.owner, kind.type, "topic", "nothing here");
        const auto link = addLink(project, kind.owner, kind.type, "type", "attachment");
        link->setDescription("the hidden KEY");
        ChangeContext none;
        ASSERT_TRUE(link->save(none));
        // The search text stands in the attachment UUID here, so a search that looked beyond the
        // description would return two links instead of one.
        addLink(project, kind.owner, kind.type, "type", "hidden key");  // its description is empty
    }
    for (const Kind &kind : kinds) {
        SCOPED_TRACE(kind.type);
        const SearchResults facts =
            EntityFact::searchEntityFacts(story, kind.factField, kind.type, "hidden key", 0, false, story);
        // Fatal, because the next lines read the first hit, which an empty result does not have.
        ASSERT_EQ(facts.size(), 1u);
        EXPECT_EQ(facts[0].searchField, kind.factField);
        EXPECT_EQ(static_cast<EntityFact &>(*facts[0].subObject).fact(), "a Hidden key");
        ASSERT_TRUE(facts[0].mainObject);
        EXPECT_EQ(facts[0].mainObject->uuid(), kind.owner);

        const SearchResults links = EntityAttachment::searchEntityAttachments(
            story, kind.linkField, kind.type, "hidden key", 0, false, story, QString(), 0);
        ASSERT_EQ(links.size(), 1u);
        EXPECT_EQ(links[0].searchField, kind.linkField);
        EXPECT_EQ(static_cast<EntityAttachment &>(*links[0].subObject).description(), "the hidden KEY");
        ASSERT_TRUE(links[0].mainObject);
        EXPECT_EQ(links[0].mainObject->uuid(), kind.owner);
    }
}

TEST(EntityAnnotations, LinksAndFactsCompareByTypeThenOrderAndAnswerSameOnTies)
{
    ProjectFixture project;
    const auto typeOf = [&](qint64 order) {
        return addRecord<EntityAttachmentType>(project, [&](EntityAttachmentType &t) {
                   t.setSortOrder(order);
               })->uuid();
    };
    const QString first = typeOf(1);
    const QString second = typeOf(2);
    // A different type with the same sort order as the first. It shows that types are compared by
    // their order and not by their UUID.
    const QString alsoFirst = typeOf(1);
    const auto link = [&](const QString &type, qint64 order) {
        auto l = std::make_shared<EntityAttachment>();
        l->setOwner(project.story.get());
        l->setEntityAttachmentTypeUUID(type);
        l->setSortOrder(order);
        return l;
    };
    // Each case is compared in two ways. In the first, type orders 1 and 2 give -1 although the
    // links' own orders are 9 and 1; by own order alone the answer turns to 1.
    const struct {
        const char *name;
        std::shared_ptr<EntityAttachment> a, b;
        int byTypeThenOrder, byOrder;
    } cases[] = {
        {"the type's order comes first", link(first, 9), link(second, 1), -1, 1},
        {"then the link's own", link(second, 3), link(second, 1), 1, 1},
        {"equal type orders and equal orders", link(first, 4), link(alsoFirst, 4), 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.a->sortEntityAttachmentsByTypeThenSortOrder(*c.b), c.byTypeThenOrder);
        // Swapping the two sides must flip the sign and keep a tie a tie, as a sort needs a
        // comparison that does not contradict itself.
        EXPECT_EQ(c.b->sortEntityAttachmentsByTypeThenSortOrder(*c.a), -c.byTypeThenOrder);
        EXPECT_EQ(c.a->sortEntityAttachmentsOnSortOrder(*c.b), c.byOrder);
    }

    // Unlike the links, these facts get no owner, since their comparison uses nothing but their
    // own sort order.
    const auto fact = [](qint64 order) {
        auto f = std::make_shared<EntityFact>();
        f->setSortOrder(order);
        return f;
    };
    // The answer is a bare sign, not the difference: -2 against 1 gives -1, not -3. The negative
    // order also has to sort below a positive one.
    EXPECT_EQ(fact(-2)->sortEntityFactsBySortOrder(*fact(1)), -1);
    EXPECT_EQ(fact(3)->sortEntityFactsBySortOrder(*fact(1)), 1);
    EXPECT_EQ(fact(3)->sortEntityFactsBySortOrder(*fact(3)), 0);
}
