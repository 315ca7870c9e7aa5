/*
 * Checks scene cards and the records around them: stored dates, copies, lookups, member
 * descriptions, member search and scripts. The helpers insert rows and return their keys, which
 * later rows use to point at earlier ones. softDelete then flags some rows as deleted, so that
 * lookups have both live and deleted rows to tell apart. Results are read through record objects,
 * and for dates also with SQL, since the stored text differs from the held text. The last test
 * works on records in memory without a project.
 */
#include "ProjectFixture.h"
#include "WorldRows.h"

#include "records/ProjectRecords.h"

#include <gtest/gtest.h>

namespace {

// Sets the flag with plain SQL, without a record object, an undo text or a delete group. Table and
// column names cannot be bound as parameters, so they are put into the statement, while the key is
// bound. A failed ASSERT here returns from this helper alone; the calling test carries on.
void softDelete(ProjectFixture &project, const QString &table, const QString &key)
{
    const TableInfo *info = project.story->tables().tableForName(table);
    ASSERT_TRUE(project.database.run(
        QStringLiteral("UPDATE %1 SET DeletedFlag = 1 WHERE %2 = ?").arg(table, info->keyColumn()),
        {key}));
}

// Returns the key of a card belonging to the story. Without a beat the card gets a null beat key.
QString addCard(Story &story, const QString &beat = QString())
{
    return addRow<SceneCard>(story, [&](SceneCard &card) {
        card.setStoryUUID(story.uuid());
        card.setBeatUUID(beat);
    });
}

// Places a card on a board by storing the card's key in the entity. The flag is the place that the
// member search filters by, and the returned key is the entity's, not the card's.
QString addBoardEntity(Story &story, const QString &board, const QString &card, qint64 flag)
{
    return addRow<BoardEntity>(story, [&](BoardEntity &entity) {
        entity.setBoardUUID(board);
        entity.setEntityType(7);
        entity.setEntityUUID(card);
        entity.setOnBoardFlag(flag);
    });
}

// Returns the key of the link row, so one card and character pair can have several links and a
// test can tell them apart. The description belongs to the link, not to the character.
QString linkCharacter(Story &story, const QString &card, const QString &character,
                      const QString &description = QString())
{
    return addRow<SceneCardCharacter>(story, [&](SceneCardCharacter &link) {
        link.setSceneCardUUID(card);
        link.setCharacterUUID(character);
        link.setDescription(description);
    });
}

// The sort order decides where the character comes in a card's member description, whatever order
// the links were made in.
QString addCharacter(Story &story, const QString &name, qint64 sortOrder)
{
    return addRow<Character>(story, [&](Character &c) {
        c.setCharacterName(name);
        c.setSortOrder(sortOrder);
    });
}

} // namespace

TEST(SceneCards, DatesAreStoredInFileFormAndReadBackAsHeld)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString card = addRow<SceneCard>(story, [](SceneCard &c) {
        // The held form puts the month first; the file form puts the year first. So 03/14/2026
        // 21:05:00 is stored as 2026-03-14 21:05:00.
        c.setEndDateTime(QStringLiteral("03/14/2026 21:05:00"));
    });
    // The start date was never set, and the file holds 0001-01-01 00:00:00 for it rather than an
    // empty text.
    EXPECT_EQ(project.count("SELECT COUNT(*) FROM tblSceneCard WHERE StartDateTime = "
                            "'0001-01-01 00:00:00' AND EndDateTime = '2026-03-14 21:05:00'"),
              1);
    const std::shared_ptr<SceneCard> read = records<SceneCard>(story).getForUUID(card);
    EXPECT_EQ(read->startDateTime(), "");
    EXPECT_EQ(read->endDateTime(), "03/14/2026 21:05:00");
}

TEST(SceneCards, ACopyCarriesEveryColumnAndTheSourceKeyUntilItIsInserted)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString source = addRow<SceneCard>(story, [](SceneCard &c) {
        c.setSceneHeading("INT. HOUSE");
        c.setEmotionalChangeType(2);
        c.setColorCode4UUID("colour");
        c.setStartDateTime("01/02/2026 03:04:05");
    });
    // The source is deleted before it is copied, so the 0 expected in the copy's flag shows that
    // this column is not carried over. getForUUID still returns the deleted row.
    softDelete(project, "tblSceneCard", source);
    const std::shared_ptr<SceneCard> original = records<SceneCard>(story).getForUUID(source);
    SceneCard copy;
    copy.copyFromSceneCard(*original);
    // Until insertion the copy has the same key as its source, so the key alone does not tell the
    // two apart.
    EXPECT_EQ(copy.uuid(), source);
    EXPECT_EQ(copy.copiedFromSceneCardUUID(), source);
    EXPECT_EQ(copy.deletedFlag(), 0);
    EXPECT_EQ(copy.sceneHeading(), "INT. HOUSE");
    EXPECT_EQ(copy.emotionalChangeType(), 2);
    EXPECT_EQ(copy.colorCode4UUID(), "colour");
    EXPECT_EQ(copy.startDateTime(), "01/02/2026 03:04:05");
    EXPECT_TRUE(copy.isDirty());
    // Copied columns count as changed, while the deleted flag, which was not copied, does not.
    EXPECT_TRUE(copy.columnIsDirty(SceneCard::SceneHeadingColumn));
    EXPECT_FALSE(copy.columnIsDirty(SceneCard::DeletedFlagColumn));
    ChangeContext none;
    // Called with true, the insert gives the copy a key of its own; the link back to the source
    // stays.
    ASSERT_TRUE(copy.insertIntoDatabase(story, true, none));
    EXPECT_NE(copy.uuid(), source);
    EXPECT_EQ(copy.copiedFromSceneCardUUID(), source);
}

TEST(SceneCards, LookupsByBeatLocationAndStoryTakeLiveCardsOnly)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString card = addCard(story, "beat-1");
    // This card has the same story as the first, so both the lookup by beat and the list for the
    // story must leave it out because of its flag.
    softDelete(project, "tblSceneCard", addCard(story, "beat-2"));
    const std::shared_ptr<SceneCard> found = SceneCard::getSceneCardForBeatUUID(story, "beat-1");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->uuid(), card);
    EXPECT_EQ(records<SceneCard>(story).forUUID(card), nullptr); // not left cached
    EXPECT_FALSE(SceneCard::getSceneCardForBeatUUID(story, "beat-2"));

    RecordList<SceneCard> ofStory;
    SceneCard::retainSceneCardsForStoryUUIDIntoItems(story, story.uuid(), ofStory);
    // Two cards were added to the story and one was deleted, which leaves one.
    EXPECT_EQ(ofStory.size(), 1u);
    records<SceneCard>(story).release(ofStory, false);
}

TEST(SceneCards, MemberDescriptionsListLinksInTheLinkedOrder)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString card = addCard(story);
    // ZED is created and linked first but has sort order 2, so ANNA with 1 must be listed ahead.
    const QString late = addCharacter(story, "ZED", 2);
    const QString early = addCharacter(story, "ANNA", 1);
    linkCharacter(story, card, late, "watches");
    linkCharacter(story, card, early);
    // A second link to ANNA, deleted at once: its text "removed" must not appear, nor a second
    // ANNA line.
    softDelete(project, "tblSceneCardCharacter", linkCharacter(story, card, early, "removed"));
    // A link with a description gives "name: description"; one without gives the bare name and no
    // colon.
    EXPECT_EQ(SceneCard::charactersDescriptionForScene(story, card), "ANNA\nZED: watches");

    const QString lamp = addRow<Thing>(story, [](Thing &t) {
        t.setTitle("Lamp");
        t.setDescription("brass");
        t.setSortOrder(1);
    });
    addRow<SceneCardThing>(story, [&](SceneCardThing &link) {
        link.setSceneCardUUID(card);
        link.setThingUUID(lamp);
        link.setDescription("not used");
    });
    // For things the text after the colon is the thing's own description, "brass", not the link's,
    // unlike for characters.
    EXPECT_EQ(SceneCard::thingsDescriptionForScene(story, card), "Lamp: brass");
    EXPECT_EQ(SceneCard::relationshipsDescriptionForScene(story, card), "");
    // Building the descriptions must leave no character link behind in the story's cache.
    EXPECT_TRUE(story.cache(SceneCardCharacter::staticTableInfo()).records().empty());
}

TEST(SceneCards, MembershipTestFollowsRemovalAndRestore)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString card = addCard(story);
    const QString mara = addCharacter(story, "MARA", 1);
    const QString link = linkCharacter(story, card, mara);
    EXPECT_TRUE(SceneCardCharacter::characterIsInScene(story, mara, card));
    // Both arguments are strings, so the compiler cannot catch a swap; the wrong order just
    // answers false.
    EXPECT_FALSE(SceneCardCharacter::characterIsInScene(story, card, mara)); // object first

    const std::shared_ptr<SceneCardCharacter> record =
        records<SceneCardCharacter>(story).getForUUID(link);
    QString undo;
    ChangeContext context = ChangeContext::undoOnly(&undo);
    // The delete writes its reversal into undo through the context, and that text is what is
    // replayed below.
    ASSERT_TRUE(record->deleteFromDatabaseWithGroupUUID("g", context));
    EXPECT_FALSE(SceneCardCharacter::characterIsInScene(story, mara, card));
    // One link was deleted, and the replay is expected to return 1. The membership test must then
    // see the link again without any reload by the caller.
    ASSERT_EQ(applyUndoText(story, undo), 1);
    EXPECT_TRUE(SceneCardCharacter::characterIsInScene(story, mara, card));
}

// The member search finds scene cards through their board entities on the
// searched board, filtered by place; each card gains at most one description
// hit, and none when a name hit listed it.
TEST(SceneCards, MemberSearchFindsCardsOnTheBoardByPlaceNameAndDescription)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString board = "board";
    const QString red = addCharacter(story, "RED", 1);
    const QString rose = addCharacter(story, "RED ROSE", 2);
    const QString other = addCharacter(story, "BLUE", 3);
    const QString gone = addCharacter(story, "RED GONE", 4);
    // The character is deleted but gets a live link below, so a name match has to check the
    // character's flag as well as the link's.
    softDelete(project, "tblCharacter", gone);

    QStringList cards, entities;
    // cards[0], cards[1] and cards[2] are placed with flags 1, 2 and 3, and entities has the
    // matching board entity at the same index.
    for (qint64 flag : {1, 2, 3}) {
        cards << addCard(story);
        entities << addBoardEntity(story, board, cards.last(), flag);
    }
    // Two cards that no search may return, though both get a link to RED: one is on another board,
    // the other's board entity is deleted.
    const QString elsewhere = addCard(story);
    addBoardEntity(story, "other-board", elsewhere, 1);
    const QString hidden = addCard(story);
    softDelete(project, "tblBoardEntity", addBoardEntity(story, board, hidden, 1));

    // Two links from one card to characters whose names both match, so this card gives two name
    // hits.
    const QString onBoardRed = linkCharacter(story, cards[0], red);
    const QString onBoardRose = linkCharacter(story, cards[0], rose);
    linkCharacter(story, cards[0], other, "red herring"); // name hit already lists the card
    linkCharacter(story, cards[1], red);
    linkCharacter(story, cards[2], red);
    linkCharacter(story, elsewhere, red);
    linkCharacter(story, hidden, red);
    const QString goneLink = linkCharacter(story, cards[1], gone);
    // The link is deleted while RED ROSE is live, so cards[2] keeps a single hit, through RED.
    softDelete(project, "tblSceneCardCharacter", linkCharacter(story, cards[2], rose));
    const QString firstDescription = linkCharacter(story, cards[1], other, "in red");
    linkCharacter(story, cards[1], other, "red again");

    // The 63 passed here comes back as searchField in the hits, as checked below.
    const auto search = [&](qint64 flag, const QString &criteria) {
        return SceneCardCharacter::searchSceneCardBoardEntityCharactersOnBoard(story, board, flag,
                                                                               63, criteria, 200,
                                                                               false, &story);
    };
    const auto mainKeys = [](const SearchResults &hits) {
        QStringList keys;
        for (const SearchResultObject &hit : hits)
            keys << hit.mainObject->uuid();
        return keys;
    };
    const SearchResults onBoard = search(1, "red");
    // The main object of a hit is the board entity, not the card, and the sub object is the link.
    // The same entity appears twice because name hits are counted per link.
    EXPECT_EQ(mainKeys(onBoard), QStringList({entities[0], entities[0]}));
    ASSERT_EQ(onBoard.size(), 2u);
    // Which of the two links comes first is left open, so both lists are sorted before comparing.
    QStringList links{onBoard[0].subObject->uuid(), onBoard[1].subObject->uuid()};
    links.sort();
    QStringList expected{onBoardRed, onBoardRose};
    expected.sort();
    EXPECT_EQ(links, expected);
    EXPECT_EQ(onBoard[0].searchField, 63);
    EXPECT_EQ(mainKeys(search(3, "red")), QStringList{entities[2]});
    // Flag 0 searches without regard to place: two hits for cards[0] and one each for cards[1] and
    // cards[2], four in total.
    EXPECT_EQ(mainKeys(search(0, "red")).size(), 4); // two on the board, one each elsewhere

    const SearchResults held = search(2, "red");
    ASSERT_EQ(held.size(), 1u); // the name hit; the two description hits add nothing
    EXPECT_EQ(held[0].mainObject->uuid(), entities[1]);
    // The hit must come through the link to the live RED, not through the one to the deleted RED
    // GONE.
    EXPECT_NE(held[0].subObject->uuid(), goneLink);

    // No character name matches, so this finds descriptions alone. "in red" and "red again" both
    // match, though the first lacks the word "again"; the card gets one hit, through the link
    // added first.
    const SearchResults descriptions = search(2, "again in");
    ASSERT_EQ(descriptions.size(), 1u);
    EXPECT_EQ(descriptions[0].subObject->uuid(), firstDescription);
    EXPECT_TRUE(search(0, "nobody").empty());

    // A card placed twice on the board is found through its first place only.
    const QString twice = addCard(story);
    const QString firstPlace = addBoardEntity(story, board, twice, 3);
    addBoardEntity(story, board, twice, 3);
    linkCharacter(story, twice, other, "twice placed");
    // The card is linked to BLUE, so the match comes from the link's description and not from a
    // name.
    const SearchResults placedTwice = search(0, "twice");
    ASSERT_EQ(placedTwice.size(), 1u);
    EXPECT_EQ(placedTwice[0].mainObject->uuid(), firstPlace);
}

TEST(SceneCards, TheActiveScriptIsTheLiveActiveVersionWithItsLiveParagraphsInOrder)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString card = addCard(story);
    // Active but deleted; the version added next is live but not active. Neither may be returned,
    // so the first lookup finds nothing.
    softDelete(project, "tblScriptVersion", addRow<ScriptVersion>(story, [&](ScriptVersion &v) {
                   v.setSceneCardUUID(card);
                   v.setActiveFlag(1);
               }));
    addRow<ScriptVersion>(story, [&](ScriptVersion &v) { v.setSceneCardUUID(card); });
    EXPECT_FALSE(ScriptVersion::getActiveScriptVersionForSceneCardUUID(story, card));

    const QString active = addRow<ScriptVersion>(story, [&](ScriptVersion &v) {
        v.setSceneCardUUID(card);
        v.setActiveFlag(1);
    });
    ASSERT_TRUE(ScriptVersion::getActiveScriptVersionForSceneCardUUID(story, card));
    EXPECT_EQ(ScriptVersion::getActiveScriptVersionForSceneCardUUID(story, card)->uuid(), active);
    // The pointers returned above were temporary, and once they are gone the version must not
    // remain in the cache.
    EXPECT_EQ(records<ScriptVersion>(story).forUUID(active), nullptr);

    // While the editor holds the version, asking leaves its count as it was.
    Retained<ScriptVersion> heldVersion =
        records<ScriptVersion>(story).retainForUUID(active);
    ScriptVersion::getActiveScriptVersionForSceneCardUUID(story, card);
    // The 1 is the retain made above; a lookup that retained without releasing would leave 2.
    EXPECT_EQ(heldVersion->userCount(), 1);

    QStringList texts;
    // Inserted as 3, 1, 2, so the expected 1, 2, 3 can come from the sort order but not from the
    // order of insertion.
    for (qint64 order : {3, 1, 2})
        addRow<ScriptVersionParagraph>(story, [&](ScriptVersionParagraph &p) {
            p.setScriptVersionUUID(active);
            p.setSortOrder(order);
            p.setParagraphText(QString::number(order));
        });
    // With sort order 0 and no text, this deleted paragraph would show up as an empty first entry
    // if it were not filtered out.
    softDelete(project, "tblScriptVersionParagraph",
               addRow<ScriptVersionParagraph>(story, [&](ScriptVersionParagraph &p) {
                   p.setScriptVersionUUID(active);
                   p.setSortOrder(0);
               }));
    RecordList<ScriptVersionParagraph> paragraphs;
    ScriptVersionParagraph::retainScriptVersionParagraphsForScriptVersionUUIDIntoItems(story,
                                                                                       active,
                                                                                       paragraphs);
    for (const auto &paragraph : paragraphs)
        texts << paragraph->paragraphText();
    EXPECT_EQ(texts, QStringList({"1", "2", "3"}));
    records<ScriptVersionParagraph>(story).release(paragraphs, false);
}

// The undo replay sets one column from its text: a card's date-time column as
// the held text, numbers from the text's leading number; a number past the
// last column changes nothing.
TEST(SceneCards, AColumnIsSetFromItsTextByItsDataType)
{
    SceneCard card;
    card.updateColumnNumberWithValue(SceneCard::StartDateTimeColumn, "05/06/2026 07:08:09");
    card.updateColumnNumberWithValue(SceneCard::EmotionalChangeTypeColumn, "2");
    card.updateColumnNumberWithValue(SceneCard::ConflictColumn, "storm");
    card.updateColumnNumberWithValue(99, "ignored");
    EXPECT_EQ(card.startDateTime(), "05/06/2026 07:08:09");
    EXPECT_EQ(card.emotionalChangeType(), 2);
    EXPECT_EQ(card.conflict(), "storm");
    // Setting a column by number also marks it as changed.
    EXPECT_TRUE(card.columnIsDirty(SceneCard::StartDateTimeColumn));

    Note note;
    // The text has more decimals than needed; it is read as a number, giving 0.25.
    note.updateColumnNumberWithValue(Note::PercentageTopColumn, "0.250000");
    EXPECT_FLOAT_EQ(note.percentageTop(), 0.25f);
}
