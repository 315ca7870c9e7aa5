/*
 * Checks set-ups and pay-offs as records of a project: saving, pairing, numbering, searching,
 * sorting and above all deletion with undo. The pairing is stored on the set-up, as the key of its
 * pay-off, so questions from the pay-off's side depend on the set-ups. Deletion tests pass a
 * ChangeContext that collects undo text and check which rows that text names. Two of them also
 * compare a dump of the tables taken beforehand with one taken after restoring or after a failure.
 */
#include "ProjectFixture.h"
#include "RecordChecks.h"
#include "TableDump.h"
#include "annotations/AddRecord.h"

#include "records/annotations/EntityFact.h"
#include "records/annotations/EntityNote.h"
#include "records/annotations/EntityTracking.h"
#include "records/board/BoardEntity.h"
#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"
#include "records/setups/SetupEntity.h"
#include "records/world/Character.h"

#include <gtest/gtest.h>

namespace {

// Without a story key the set-up goes into the fixture's story. The pay-off key is not checked, so
// a test can name one that does not exist, such as "old-payoff".
std::shared_ptr<::Setup> addSetup(ProjectFixture &project, const QString &title, qint64 sortOrder = 0,
                                const QString &payoffUUID = QString(),
                                const QString &storyUUID = QString())
{
    return addRecord<::Setup>(project, [&](::Setup &setup) {
        setup.setStoryUUID(storyUUID.isEmpty() ? project.story->storyUUID() : storyUUID);
        setup.setTitle(title);
        setup.setSortOrder(sortOrder);
        setup.setPayoffUUID(payoffUUID);
    });
}

std::shared_ptr<Payoff> addPayoff(ProjectFixture &project, const QString &title)
{
    return addRecord<Payoff>(project, [&](Payoff &payoff) {
        payoff.setStoryUUID(project.story->storyUUID());
        payoff.setTitle(title);
    });
}

QString addCharacter(ProjectFixture &project, const QString &name)
{
    return addRecord<Character>(project, [&](Character &c) { c.setCharacterName(name); })->uuid();
}

std::shared_ptr<SetupEntity> link(ProjectFixture &project, const QString &setupUUID,
                                  const QString &entityUUID, qint64 entityType = 1)
{
    return addRecord<SetupEntity>(project, [&](SetupEntity &link) {
        link.setSetupUUID(setupUUID);
        link.setEntityUUID(entityUUID);
        link.setEntityType(entityType);
    });
}

// The group key "earlier" differs from the "group" that the deletion tests pass, which keeps these
// deletions apart from the call under test.
void softDelete(BaseDatabaseObject &record)
{
    ChangeContext none;
    ASSERT_TRUE(record.deleteFromDatabaseWithGroupUUID(QStringLiteral("earlier"), none));
}

// Sorts the titles, so expected lists must be written in alphabetical order and say nothing about
// the order a query returns.
template <class T>
QStringList titlesOf(RecordList<T> &items)
{
    QStringList titles;
    for (const auto &item : items)
        titles << item->title();
    titles.sort();
    return titles;
}

} // namespace

TEST(SetupPayoff, SavingOnlyThePayoffKeyWritesOneColumnAndItsUndoRecord)
{
    ProjectFixture project;
    project.publish();
    const std::shared_ptr<::Setup> setup = addSetup(project, "Gun", 1, "old-payoff");
    // Clears whatever adding the set-up may have logged, so that the counts below see the save
    // alone.
    project.database.exec("DELETE FROM tblDataChangeLog");

    setup->setPayoffUUID("new-payoff");
    setup->setTitle("Gun");         // unchanged: stays clean
    QString undo;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    ASSERT_TRUE(setup->save(context));
    // The undo text carries the old value, since that is what undoing writes back. Comparing the
    // whole string also shows that the unchanged title left no entry.
    EXPECT_EQ(undo, "U<e|>53<e|>" + setup->uuid() + "<e|>5<v|>old-payoff<r|>");
    EXPECT_EQ(project.count("SELECT COUNT(*) FROM tblDataChangeLog WHERE ChangeType = 'U' AND "
                            "ColumnName = 'PayoffUUID'"),
              1);
    EXPECT_EQ(project.count("SELECT COUNT(*) FROM tblDataChangeLog"), 1);
}

TEST(SetupPayoff, UpdateColumnNumberSetsTextsAndLeadingIntegersAndIgnoresOtherNumbers)
{
    ::Setup setup;
    setup.updateColumnNumberWithValue(::Setup::TitleColumn, "Letter");
    // Integer columns take the number a text begins with: "12abc" gives 12, while "x1" begins with
    // none and gives 0.
    setup.updateColumnNumberWithValue(::Setup::SortOrderColumn, "12abc");
    setup.updateColumnNumberWithValue(::Setup::DeletedFlagColumn, "x1");
    // A number the record does not handle is passed over; here that is 7 for a set-up and 6 for a
    // pay-off.
    setup.updateColumnNumberWithValue(7, "ignored");
    EXPECT_EQ(setup.title(), "Letter");
    EXPECT_EQ(setup.sortOrder(), 12);
    EXPECT_EQ(setup.deletedFlag(), 0);
    EXPECT_TRUE(setup.columnIsDirty(::Setup::TitleColumn));

    Payoff payoff;
    payoff.updateColumnNumberWithValue(Payoff::SortOrderColumn, "-3");
    payoff.updateColumnNumberWithValue(6, "ignored");
    EXPECT_EQ(payoff.sortOrder(), -3);
}

TEST(SetupPayoff, PairingFollowsLiveRecordsAndADeletedPayoffFreesItsSetup)
{
    ProjectFixture project;
    const std::shared_ptr<Payoff> paid = addPayoff(project, "Paid");
    const std::shared_ptr<Payoff> lonely = addPayoff(project, "Lonely");
    const std::shared_ptr<::Setup> pairedSetup = addSetup(project, "Paired", 1, paid->uuid());
    addSetup(project, "Open", 2);
    addSetup(project, "Elsewhere", 3, QString(), "other-story");
    Story &story = *project.story;

    RecordList<::Setup> setups;
    ::Setup::retainSetupsWithNoPayoffIntoItemsInStoryUUID(story, setups, story.storyUUID());
    // Paired drops out because its pay-off is live, Elsewhere because it belongs to another story.
    // The query without a story further down brings Elsewhere back.
    EXPECT_EQ(titlesOf(setups), QStringList({"Open"}));
    RecordList<Payoff> payoffs;
    Payoff::retainPayoffsWithNoSetupInStoryUUID(story, payoffs, story.storyUUID());
    EXPECT_EQ(titlesOf(payoffs), QStringList({"Lonely"}));
    EXPECT_TRUE(Payoff::payoffHasSetup(story, paid->uuid()));
    EXPECT_FALSE(Payoff::payoffHasSetup(story, lonely->uuid()));
    // Open and Elsewhere were added without a pay-off key, so a bare comparison of keys could
    // match them with a missing key; the answer must still be false.
    EXPECT_FALSE(Payoff::payoffHasSetup(story, QString()));
    EXPECT_EQ(Payoff::setupUUIDForPayoffUUID(story, paid->uuid()), pairedSetup->uuid());
    records<::Setup>(story).release(setups, false);
    records<Payoff>(story).release(payoffs, false);

    // The set-up keeps naming the deleted pay-off (undo pairs them again), but
    // can be paired anew meanwhile.
    softDelete(*paid);
    setups.clear();
    ::Setup::retainSetupsWithNoPayoffIntoItemsInStoryUUID(story, setups, story.storyUUID());
    EXPECT_EQ(titlesOf(setups), QStringList({"Open", "Paired"}));
    // The lookup goes by the stored key and still answers for a deleted pay-off, although the list
    // above already offers the set-up as free.
    EXPECT_EQ(Payoff::setupUUIDForPayoffUUID(story, paid->uuid()), pairedSetup->uuid());
    records<::Setup>(story).release(setups, false);

    setups.clear();
    ::Setup::retainSetupsWithNoPayoffIntoItems(story, setups);
    EXPECT_EQ(titlesOf(setups), QStringList({"Elsewhere", "Open", "Paired"}));
    records<::Setup>(story).release(setups, false);

    // A deleted set-up frees its pay-off.
    const std::shared_ptr<Payoff> second = addPayoff(project, "Second");
    const std::shared_ptr<::Setup> gone = addSetup(project, "Gone", 4, second->uuid());
    softDelete(*gone);
    EXPECT_FALSE(Payoff::payoffHasSetup(story, second->uuid()));
    payoffs.clear();
    Payoff::retainPayoffsWithNoSetupInStoryUUID(story, payoffs, story.storyUUID());
    EXPECT_EQ(titlesOf(payoffs), QStringList({"Lonely", "Second"}));
    records<Payoff>(story).release(payoffs, false);
}

TEST(SetupPayoff, SortOrderForANewSetupIsOneAboveTheHighestLiveOne)
{
    ProjectFixture project;
    Story &story = *project.story;
    EXPECT_EQ(::Setup::sortOrderForNewSetupInCurrentStoryThisStory(story, story), 1);
    EXPECT_FALSE(::Setup::anySetupsForStoryUUID(story, story.storyUUID()));
    addSetup(project, "Negative", -5);
    // One above the highest would be -4 here; the expected 1 shows that a negative number does not
    // pull the result below the value for an empty story.
    EXPECT_EQ(::Setup::sortOrderForNewSetupInCurrentStoryThisStory(story, story), 1);
    addSetup(project, "Three", 3);
    addSetup(project, "Seven", 7);
    // Were deleted set-ups counted, the 20 would make the next number 21 instead of 8.
    softDelete(*addSetup(project, "Deleted", 20));
    EXPECT_EQ(::Setup::sortOrderForNewSetupInCurrentStoryThisStory(story, story), 8);
    EXPECT_TRUE(::Setup::anySetupsForStoryUUID(story, story.storyUUID()));
    EXPECT_EQ(Payoff::sortOrderForNewPayoffThisStory(story, story), 1);
}

TEST(SetupPayoff, SetupsLinkedToAnEntityAreListedOnceAndBoardCardLinksFilterTheStory)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString character = addCharacter(project, "Ann");
    const std::shared_ptr<::Setup> setup = addSetup(project, "Twice", 1);
    link(project, setup->uuid(), character);
    // Two links name the same pair, and the query then runs twice. Either could list the set-up
    // more than once, yet one entry with a user count of 1 must remain to match the single
    // release.
    link(project, setup->uuid(), character);

    RecordList<::Setup> linked;
    ::Setup::retainSetupsForSetupEntityUUIDIntoItems(story, character, linked);
    ::Setup::retainSetupsForSetupEntityUUIDIntoItems(story, character, linked);
    ASSERT_EQ(linked.size(), 1u);
    EXPECT_EQ(linked.front()->userCount(), 1);
    records<::Setup>(story).release(linked, false);

    addSetup(project, "On card", 2);
    // Written by plain SQL, the row ties the card to "Twice". The set-up titled "On card" has no
    // such row and is therefore the one the query returns.
    project.database.run("INSERT INTO tblBoardEntitySetup (BoardEntitySetupUUID, BoardEntityUUID, "
                         "SetupUUID) VALUES ('bes', 'card', ?)",
                         {setup->uuid()});
    RecordList<::Setup> free;
    ::Setup::retainSetupsNotLinkedToBoardEntityInStoryUUIDIntoItems(story, "card", story.storyUUID(),
                                                                  free);
    EXPECT_EQ(titlesOf(free), QStringList({"On card"}));
    records<::Setup>(story).release(free, false);
}

TEST(SetupPayoff, DeletingASetupDeletesItsNotesTrackingCardsAndLinksInOneGroup)
{
    ProjectFixture project;
    Story &story = *project.story;
    const std::shared_ptr<::Setup> setup = addSetup(project, "Clue", 1);
    const QString key = setup->uuid();
    const auto note = [&](const QString &entity) {
        return addRecord<EntityNote>(project, [&](EntityNote &n) {
            n.setEntityType(5);
            n.setEntityUUID(entity);
            n.setNote("note");
        });
    };
    const QString note1 = note(key)->uuid();
    const QString note2 = note(key)->uuid();
    softDelete(*note(key));     // deleted before: stays out of the group
    note("another-setup");
    const QString tracking = addRecord<EntityTracking>(project, [&](EntityTracking &t) {
                                 t.setEntityType(5);
                                 t.setEntityUUID(key);
                                 t.setEntityTrackingTypeUUID("type");
                             })->uuid();
    const QString card = addRecord<BoardEntity>(project, [&](BoardEntity &b) {
                             b.setEntityType(5);
                             b.setEntityUUID(key);
                             b.setBoardUUID("board");
                         })->uuid();
    QStringList links;
    for (int i = 0; i < 3; ++i)
        links << link(project, key, addCharacter(project, QString("C%1").arg(i)))->uuid();
    const QString fact = addRecord<EntityFact>(project, [&](EntityFact &f) {
                             f.setEntityType(5);
                             f.setEntityUUID(key);
                         })->uuid();
    // Taken once all rows exist, so it includes the note that was deleted beforehand; restoring
    // must leave that one deleted for the dumps to agree.
    const QString before = tableDump(project.path());

    // Stands for a view that holds the record during the deletion, so that both stages can be
    // seen: refused to new users while held, gone from the cache after release.
    RecordList<::Setup> held;
    ::Setup::retainSetupsForStoryUUIDIntoItems(story, story.storyUUID(), held);
    QString undo;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    ASSERT_TRUE(::Setup::deleteSetup(story, key, "group", context));
    EXPECT_FALSE(records<::Setup>(story).retainForUUID(key))
        << "a view's held record is not handed out again";
    records<::Setup>(story).release(held, false);
    EXPECT_FALSE(records<::Setup>(story).forUUID(key)) << "and leaves the cache once given back";

    // The undo text gives the set-up first, then notes, tracking, card and links. The note deleted
    // beforehand, the other set-up's note and the fact must not appear; the fact stays live
    // although it names the set-up.
    const QStringList expected{"53:" + key,      "36:" + note1,    "36:" + note2, "27:" + tracking,
                               "24:" + card,     "52:" + links[0], "52:" + links[1],
                               "52:" + links[2]};
    QStringList restored = restoredRowsOf(undo);
    // Notes and links come in the order the file gives them.
    std::sort(restored.begin() + 1, restored.begin() + 3);
    // Only positions 1 to 2 and 5 to 7 are sorted, so the order between the groups is still
    // checked while the order within notes and within links is free.
    std::sort(restored.begin() + 5, restored.end());
    QStringList wanted = expected;
    std::sort(wanted.begin() + 1, wanted.begin() + 3);
    std::sort(wanted.begin() + 5, wanted.end());
    EXPECT_EQ(restored, wanted);
    EXPECT_EQ(project.count("SELECT COUNT(*) FROM tblEntityFact WHERE DeletedFlag = 0"), 1);
    EXPECT_EQ(project.count("SELECT COUNT(*) FROM tblEntityNote WHERE EntityUUID = 'another-setup' "
                            "AND DeletedFlag = 0"),
              1);
    Q_UNUSED(fact);

    // One set-up, two notes, one tracking row, one card and three links make 8.
    EXPECT_EQ(restoreRowsOfUndoText(story, undo), 8);
    const QString after = tableDump(project.path());
    EXPECT_EQ(before, after) << qPrintable(dumpDifference(before, after));
}

TEST(SetupPayoff, DeletingAnAlreadyDeletedSetupStillDeletesWhatNamesIt)
{
    ProjectFixture project;
    const std::shared_ptr<::Setup> setup = addSetup(project, "Old", 1);
    softDelete(*setup);
    addRecord<EntityNote>(project, [&](EntityNote &n) { n.setEntityUUID(setup->uuid()); });
    QString undo;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    ASSERT_TRUE(::Setup::deleteSetup(*project.story, setup->uuid(), "group", context));
    // The single row is the note. The set-up was already deleted and is not recorded, so undoing
    // this call would not bring it back.
    EXPECT_EQ(restoredRowsOf(undo).size(), 1);
    EXPECT_EQ(project.count("SELECT COUNT(*) FROM tblEntityNote WHERE DeletedFlag = 0"), 0);

    // An empty key names nothing to delete.
    LogCapture log;
    EXPECT_FALSE(::Setup::deleteSetup(*project.story, QString(), "group", context));
}

TEST(SetupPayoff, DeletingAPayoffLeavesTheSetupsThatNameIt)
{
    ProjectFixture project;
    const std::shared_ptr<Payoff> payoff = addPayoff(project, "End");
    const std::shared_ptr<::Setup> setup = addSetup(project, "Start", 1, payoff->uuid());
    QString undo;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    ASSERT_TRUE(Payoff::deletePayoff(*project.story, payoff->uuid(), "group", context));
    // The list holds the pay-off alone: the set-up keeps its key, so restoring this one row is
    // enough to make the pair whole again.
    EXPECT_EQ(restoredRowsOf(undo), QStringList({"43:" + payoff->uuid()}));
    EXPECT_EQ(records<::Setup>(*project.story).getForUUID(setup->uuid())->payoffUUID(), payoff->uuid());
}

TEST(SetupPayoff, FieldSearchFindsLiveSetupsOfEveryStoryInTheNamedColumnOnly)
{
    ProjectFixture project;
    Story &story = *project.story;
    addSetup(project, "Red door", 1);
    addSetup(project, "Blue car", 2, QString(), "other-story");
    softDelete(*addSetup(project, "Red herring", 3));

    // One matching word of "red car" is enough: "Red door" has the first, "Blue car" the second.
    // "Red herring" would match too but is deleted.
    const SearchResults hits =
        ::Setup::searchSetupFieldFieldName(story, 68, "Title", "red car", 0, false, story);
    QStringList titles;
    for (const SearchResultObject &hit : hits) {
        EXPECT_EQ(hit.searchField, 68);
        // The hit names the story that was passed in, even for "Blue car", whose own story key is
        // "other-story".
        EXPECT_EQ(hit.story, &story);
        EXPECT_FALSE(hit.subObject);
        titles << static_cast<::Setup &>(*hit.mainObject).title();
    }
    titles.sort();
    EXPECT_EQ(titles, QStringList({"Blue car", "Red door"}));

    LogCapture log;
    // The field name chooses the column to search, so text that is not a column name has to yield
    // nothing rather than alter the condition.
    EXPECT_TRUE(::Setup::searchSetupFieldFieldName(story, 68, "Title) OR (1", "red", 0, false, story)
                    .empty());
    EXPECT_TRUE(Payoff::searchPayoffFieldFieldName(story, 77, "Title", "", 0, false, story).empty());
}

TEST(SetupPayoff, EntityTestsSayWhetherAnyLiveEntityIsLeftToLink)
{
    ProjectFixture project;
    Story &story = *project.story;
    const std::shared_ptr<::Setup> setup = addSetup(project, "Meeting", 1);
    // False also when no character exists at all: the question is whether one is left to link, not
    // whether the links are complete.
    EXPECT_FALSE(::Setup::anyCharactersNotEntityForSetupUUID(story, setup->uuid()));
    const QString ann = addCharacter(project, "Ann");
    EXPECT_TRUE(::Setup::anyCharactersNotEntityForSetupUUID(story, setup->uuid()));
    link(project, setup->uuid(), ann);
    EXPECT_FALSE(::Setup::anyCharactersNotEntityForSetupUUID(story, setup->uuid()));
    EXPECT_FALSE(::Setup::anyThingsNotEntityForSetupUUID(story, setup->uuid()));
    EXPECT_TRUE(Payoff::anyCharactersNotEntityForPayoffUUID(story, "no-payoff"));
}

TEST(SetupPayoff, AFailedStepOfTheDeletionLeavesTheFileAndTheUndoTextAsTheyWere)
{
    ProjectFixture project;
    const std::shared_ptr<::Setup> setup = addSetup(project, "Clue", 1);
    addRecord<EntityNote>(project, [&](EntityNote &n) { n.setEntityUUID(setup->uuid()); });
    addRecord<BoardEntity>(project, [&](BoardEntity &b) { b.setEntityUUID(setup->uuid()); });
    // The trigger makes the update of the card fail. Going by the order of the undo text in the
    // deletion test above, set-up and note come before the card, so there are changes to take
    // back. ABORT cancels just the failing statement; earlier ones in a transaction stay until it
    // is rolled back.
    ASSERT_TRUE(project.database.exec("CREATE TRIGGER refuse BEFORE UPDATE ON tblBoardEntity "
                                      "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const QString before = tableDump(project.path());

    // Undo text from an earlier change is already there; a failed deletion must neither add to it
    // nor clear it.
    QString undo = "earlier<r|>";
    ChangeContext context = ChangeContext::undoOnly(&undo);
    LogCapture log;
    EXPECT_FALSE(::Setup::deleteSetup(*project.story, setup->uuid(), "group", context));
    EXPECT_EQ(undo, "earlier<r|>");
    const QString after = tableDump(project.path());
    EXPECT_EQ(before, after) << qPrintable(dumpDifference(before, after));
}

// Set-up and pay-off lists sort ascending by SortOrder; equal numbers compare the same.
TEST(SetupPayoff, ComparatorsOrderBySortOrderAlone)
{
    struct Case {
        qint64 a, b;
        int expected;
    };
    // 2 against 10 tells a numeric comparison from a textual one, which would put "10" first.
    const Case cases[] = {{2, 10, -1}, {10, 2, 1}, {4, 4, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b);
        ::Setup s1, s2;
        s1.setSortOrder(c.a);
        s2.setSortOrder(c.b);
        // The titles run against the tie: were they used to break it, 4 against 4 would give 1
        // instead of 0.
        s1.setTitle("B");
        s2.setTitle("A");
        EXPECT_EQ(s1.sortSetupsBySortOrder(s2), c.expected);
        Payoff p1, p2;
        p1.setSortOrder(c.a);
        p2.setSortOrder(c.b);
        EXPECT_EQ(p1.sortPayoffsBySortOrder(p2), c.expected);
        SetupEntity l1, l2;
        l1.setSortOrder(c.a);
        l2.setSortOrder(c.b);
        EXPECT_EQ(l1.sortSetupEntitiesBySortOrder(l2), c.expected);
    }
}
