/*
 * Fills a project with world objects, scene cards and the rows that refer to them, and writes down
 * in cascadeOf which rows each deletion has to take. Owners are added first, since addRow returns
 * the key that the dependent rows then name. A row that is expected to go is passed to note()
 * under its owner, and under two owners if either deletion takes it. A row that must survive is
 * added without a note, so a cascade that deletes it fails the set comparison in the tests.
 */
#include "StoryWorldFixture.h"
#include "WorldRows.h"

#include "records/ProjectRecords.h"

#include <gtest/gtest.h>

namespace {

// An empty attachedTo makes a free-standing board entity. The type numbers used in this fixture
// are 1 for a character, 2 for a location, 3 for a thing, 4 for a relationship and 7 for a scene
// card.
QString addBoardEntity(Story &story, const QString &board, qint64 type, const QString &entity,
                       const QString &attachedTo = QString())
{
    return addRow<BoardEntity>(story, [&](BoardEntity &row) {
        row.setBoardUUID(board);
        row.setEntityType(type);
        row.setEntityUUID(entity);
        row.setOnBoardFlag(1);
        row.setSceneCardBoardEntityUUID(attachedTo);
    });
}

// Works for any record type that names its owner by EntityUUID and EntityType alone.
template <class T>
QString addEntityRow(Story &story, const QString &entity, qint64 type)
{
    return addRow<T>(story, [&](T &row) {
        row.setEntityUUID(entity);
        row.setEntityType(type);
    });
}

// Sets the flag with plain SQL, so no cascade runs and the rows below the deleted one stay live.
// The table must be one the story knows, as its key column is looked up. A failed ASSERT leaves
// this helper but not its caller.
void softDelete(Story &story, const QString &table, const QString &key)
{
    const TableInfo *info = story.tables().tableForName(table);
    ASSERT_TRUE(story.connection()->run(
        QStringLiteral("UPDATE %1 SET DeletedFlag = 1 WHERE %2 = ?").arg(table, info->keyColumn()),
        {key}));
}

} // namespace

void StoryWorldFixture::note(const QString &owner, const QString &table, const QString &key)
{
    // The "table:key" form has to match what deletedRows gives, since the tests compare the two
    // sets directly. The first note for an owner creates its set, and noting a row twice counts
    // once.
    cascadeOf[owner].insert(table + u':' + key);
}

// Gives the object seven live rows that its cascade must delete, one in each table, and an eighth
// that is already deleted and therefore not noted.
void StoryWorldFixture::addAnnotationsAndLinks(const QString &uuid, qint64 entityType)
{
    Story &s = *story;
    note(uuid, "tblEntityNote", addEntityRow<EntityNote>(s, uuid, entityType));
    note(uuid, "tblEntityAttachment", addEntityRow<EntityAttachment>(s, uuid, entityType));
    note(uuid, "tblEntityFact", addEntityRow<EntityFact>(s, uuid, entityType));
    note(uuid, "tblEntityTracking", addEntityRow<EntityTracking>(s, uuid, entityType));
    note(uuid, "tblSetupEntity", addEntityRow<SetupEntity>(s, uuid, entityType));
    note(uuid, "tblPayoffEntity", addEntityRow<PayoffEntity>(s, uuid, entityType));
    note(uuid, "tblBoardEntity", addBoardEntity(s, boardB, entityType, uuid));
    // Deleted earlier: stays deleted and out of the undo text.
    softDelete(s, "tblEntityNote", addEntityRow<EntityNote>(s, uuid, entityType));
}

StoryWorldFixture::StoryWorldFixture()
{
    Story &s = *story;
    const QString storyUUID = s.uuid();
    // Both characters share one type, so a cascade cannot tell them apart by it.
    const QString type = addRow<CharacterType>(s, [](CharacterType &t) { t.setSortOrder(1); });
    character = addRow<Character>(s, [&](Character &c) {
        c.setCharacterName("Mara");
        c.setCharacterTypeUUID(type);
        c.setSortOrder(1);
    });
    otherCharacter = addRow<Character>(s, [&](Character &c) {
        c.setCharacterName("Ivo");
        c.setCharacterTypeUUID(type);
        c.setSortOrder(2);
    });
    location = addRow<SceneLocation>(s, [](SceneLocation &l) { l.setTitle("Harbour"); });
    thing = addRow<Thing>(s, [](Thing &t) { t.setTitle("Lantern"); });
    relationship = addRow<Relationship>(s, [](Relationship &r) { r.setTitle("Rivals"); });
    otherRelationship = addRow<Relationship>(s, [](Relationship &r) { r.setTitle("Family"); });

    // All three cards name the same location, which lets the tests see that deleting it clears the
    // two live cards and passes over the deleted one.
    const auto addCard = [&](const QString &heading) {
        return addRow<SceneCard>(s, [&](SceneCard &card) {
            card.setStoryUUID(storyUUID);
            card.setSceneHeading(heading);
            card.setSceneLocationUUID(location);
        });
    };
    sceneCard = addCard("INT. HARBOUR - NIGHT");
    otherSceneCard = addCard("EXT. HARBOUR - DAY");
    deletedSceneCard = addCard("EXT. PIER - DAY");
    softDelete(s, "tblSceneCard", deletedSceneCard);

    addAnnotationsAndLinks(character, 1);
    addAnnotationsAndLinks(location, 2);
    addAnnotationsAndLinks(thing, 3);
    addAnnotationsAndLinks(relationship, 4);
    // The same rows with the same entity type but another key: a cascade that matched by type
    // alone would take these too.
    addAnnotationsAndLinks(otherCharacter, 1);

    // Memberships: the relationship has the character, location and thing;
    // the other relationship has the character too. Conflicts always stay.
    const auto addMember = [&](const QString &rel, qint64 entityType, const QString &entity) {
        // The membership is expected to go with its entity and, for the relationship under test,
        // with the relationship too. No cascade of otherRelationship is compared, so nothing is
        // noted for it.
        const QString member = addRow<RelationshipMember>(s, [&](RelationshipMember &m) {
            m.setRelationshipUUID(rel);
            m.setEntityType(entityType);
            m.setEntityUUID(entity);
        });
        addRow<RelationshipMemberConflict>(s, [&](RelationshipMemberConflict &c) {
            c.setRelationshipMemberUUID(member);
        });
        note(entity, "tblRelationshipMember", member);
        if (rel == relationship)
            note(relationship, "tblRelationshipMember", member);
        return member;
    };
    addMember(relationship, 1, character);
    addMember(relationship, 2, location);
    // Kept for the tests that delete a membership directly.
    member = addMember(relationship, 3, thing);
    addMember(otherRelationship, 1, character);
    addMember(otherRelationship, 1, otherCharacter);

    // Scene links of the character, thing and relationship in both live cards.
    for (const QString &card : {sceneCard, otherSceneCard}) {
        // Three links per card make six in all. Each is noted for its object and for its card,
        // because deleting either end removes the link.
        const QString c = addRow<SceneCardCharacter>(s, [&](SceneCardCharacter &l) {
            l.setSceneCardUUID(card);
            l.setCharacterUUID(character);
        });
        const QString t = addRow<SceneCardThing>(s, [&](SceneCardThing &l) {
            l.setSceneCardUUID(card);
            l.setThingUUID(thing);
        });
        const QString r = addRow<SceneCardRelationship>(s, [&](SceneCardRelationship &l) {
            l.setSceneCardUUID(card);
            l.setRelationshipUUID(relationship);
        });
        note(character, "tblSceneCardCharacter", c);
        note(thing, "tblSceneCardThing", t);
        note(relationship, "tblSceneCardRelationship", r);
        note(card, "tblSceneCardCharacter", c);
        note(card, "tblSceneCardThing", t);
        note(card, "tblSceneCardRelationship", r);
    }
    // A link removed earlier stays removed.
    softDelete(s, "tblSceneCardCharacter",
               addRow<SceneCardCharacter>(s, [&](SceneCardCharacter &l) {
                   l.setSceneCardUUID(sceneCard);
                   l.setCharacterUUID(character);
               }));
    // Noted for the second character alone. It hangs on the other card, so neither the first
    // character's cascade nor sceneCard's may take it.
    note(otherCharacter, "tblSceneCardCharacter",
         addRow<SceneCardCharacter>(s, [&](SceneCardCharacter &l) {
             l.setSceneCardUUID(otherSceneCard);
             l.setCharacterUUID(otherCharacter);
         }));

    // The scene card on two boards, each board entity in a sequence; the
    // character's card on board A is attached to the scene card's.
    for (const QString &board : {boardA, boardB}) {
        // This key is needed at once by the sequence link, the set-up link and, on board A, the
        // attached entity.
        const QString entity = addBoardEntity(s, board, 7, sceneCard);
        note(sceneCard, "tblBoardEntity", entity);
        note(sceneCard, "tblBoardSequenceBoardSceneCard",
             addRow<BoardSequenceBoardSceneCard>(s, [&](BoardSequenceBoardSceneCard &link) {
                 // A made-up key such as "sequence-board-a"; no sequence row is added for it.
                 link.setBoardSequenceUUID("sequence-" + board);
                 link.setSceneCardBoardEntityUUID(entity);
             }));
        // Set-up links of a scene card's board entity stay with it.
        addRow<BoardEntitySetup>(s,
                                 [&](BoardEntitySetup &link) { link.setBoardEntityUUID(entity); });
        if (board == boardA) {
            // Noted for the character but not for the scene card: deleting the card must leave
            // this entity in place. The character thus has two board entities, this one on board A
            // and one on board B.
            attachedBoardEntity = addBoardEntity(s, boardA, 1, character, entity);
            note(character, "tblBoardEntity", attachedBoardEntity);
        }
    }
    note(otherSceneCard, "tblBoardEntity", addBoardEntity(s, boardA, 7, otherSceneCard));
    note(sceneCard, "tblEntityNote", addEntityRow<EntityNote>(s, sceneCard, 7));
    note(sceneCard, "tblEntityAttachment", addEntityRow<EntityAttachment>(s, sceneCard, 7));
    // Facts, tracking and the script of a scene card stay when it is deleted.
    addEntityRow<EntityFact>(s, sceneCard, 7);
    addEntityRow<EntityTracking>(s, sceneCard, 7);
    const QString version = addRow<ScriptVersion>(s, [&](ScriptVersion &v) {
        v.setSceneCardUUID(sceneCard);
        v.setActiveFlag(1);
    });
    addRow<ScriptVersionParagraph>(s, [&](ScriptVersionParagraph &p) {
        p.setScriptVersionUUID(version);
        p.setSortOrder(1);
    });

    // The object's own row belongs to its cascade as well. The keys are distinct, so comparing
    // them picks the right table.
    for (const QString &object : {character, location, thing, relationship})
        note(object,
             object == character  ? "tblCharacter"
             : object == location ? "tblSceneLocation"
             : object == thing    ? "tblThing"
                                  : "tblRelationship",
             object);
    note(sceneCard, "tblSceneCard", sceneCard);
}
