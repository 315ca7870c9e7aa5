// The three scene-card link tables (characters, things, relationships) behave
// alike but for their names; one set of templates serves them.

#include "core/SqliteQueryFunctions.h"
#include "core/RecordQueries.h"
#include "records/board/BoardEntity.h"
#include "records/scenes/SceneCardCharacter.h"
#include "records/scenes/SceneCardRelationship.h"
#include "records/scenes/SceneCardThing.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/Thing.h"
#include "records/world/WorldQueries.h"

#include <QSet>

namespace {

// Gives the templates below what differs between the link tables. It is only declared here, so
// using them with a link type that has no specialisation fails to compile.
template <class Link>
struct MemberKind;

// The search joins on the key column name of the linked table and expects the link table to have a
// column of that same name, here CharacterUUID. A new specialisation must keep to that.
template <>
struct MemberKind<SceneCardCharacter> {
    using Linked = Character;
    static constexpr ColumnOf<SceneCardCharacter> linkedColumn()
    {
        return SceneCardCharacter::Col::CharacterUUID;
    }
    // The column the name pass of the search looks in; characters use CharacterName where the
    // other two kinds use Title.
    static constexpr ColumnOf<Character> nameColumn() { return Character::Col::CharacterName; }
    static QString linkedUUID(const SceneCardCharacter &link) { return link.characterUUID(); }
    // Characters are grouped by type first, so the sort order decides only within a type.
    static int compare(const Character &a, const Character &b)
    {
        return a.sortCharactersByCharacterTypeThenSortOrder(b);
    }
};

// Things have no type grouping: their list order is the sort order alone.
template <>
struct MemberKind<SceneCardThing> {
    using Linked = Thing;
    static constexpr ColumnOf<SceneCardThing> linkedColumn()
    {
        return SceneCardThing::Col::ThingUUID;
    }
    static constexpr ColumnOf<Thing> nameColumn() { return Thing::Col::Title; }
    static QString linkedUUID(const SceneCardThing &link) { return link.thingUUID(); }
    static int compare(const Thing &a, const Thing &b) { return a.sortThingsBySortOrder(b); }
};

// Relationships follow the character pattern in sorting, by type and then by sort order, but are
// searched by Title as things are.
template <>
struct MemberKind<SceneCardRelationship> {
    using Linked = Relationship;
    static constexpr ColumnOf<SceneCardRelationship> linkedColumn()
    {
        return SceneCardRelationship::Col::RelationshipUUID;
    }
    static constexpr ColumnOf<Relationship> nameColumn() { return Relationship::Col::Title; }
    static QString linkedUUID(const SceneCardRelationship &link) { return link.relationshipUUID(); }
    static int compare(const Relationship &a, const Relationship &b)
    {
        return a.sortRelationshipsByRelationshipTypeThenSortOrder(b);
    }
};

// The linked record of a link, read through the link's owner; a record with
// the defaults (numbers 0) when there is none.
template <class Link>
std::shared_ptr<typename MemberKind<Link>::Linked> linkedRecord(const Link &link)
{
    using Linked = typename MemberKind<Link>::Linked;
    // Stays null for a link without an owner, since there is then no story to read from.
    std::shared_ptr<Linked> record;
    if (link.owner())
        record = records<Linked>(*link.owner()).getForUUID(MemberKind<Link>::linkedUUID(link));
    // The result is never null, so compareLinks can dereference it directly. A link whose record
    // is not found therefore sorts by the default values instead of stopping the sort.
    return record ? record : std::make_shared<Linked>();
}

template <class Link>
int compareLinks(const Link &a, const Link &b)
{
    // Both linked records are looked up anew at each comparison, so a changed sort order counts
    // without touching the links. Two links to the same record are compared by equal values, so a
    // caller that needs a fixed order must break ties itself.
    return MemberKind<Link>::compare(*linkedRecord(a), *linkedRecord(b));
}

// Asks the database for a count and loads no records. Table and column names are put into the text
// because SQL cannot bind them; the two keys are bound.
template <class Link>
bool isInScene(Story &story, const QString &linkedUUID, const QString &sceneCardUUID)
{
    // Without a connection the answer is false, the same as for a link that does not exist.
    if (!story.connection())
        return false;
    // The bound values follow the question marks, scene card first, which is the reverse of this
    // function's parameter order.
    return SqliteQueryFunctions::boolFromQuery(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SceneCardUUID = ? AND %2 = ? "
                       "AND DeletedFlag = 0")
            .arg(Link::staticTableInfo().name(),
                 RecordQueries::sqlName(MemberKind<Link>::linkedColumn())),
        {sceneCardUUID, linkedUUID}, *story.connection());
}

// The select list of a member search: the link's key, and the first live
// board entity (in row order) of the link's scene card on the board, bound
// first; empty when the card is not on the board. One query serves every hit.
// The links stand as "l".
QString linksWithBoardEntity(const TableInfo &links)
{
    // Picking the board entity in a subquery keeps one row per link: a card standing three times
    // on the board still gives one row, where a plain join would give three. The lowest rowid
    // makes the choice repeatable. Readers rely on the column order: 0 is the link's key, 1 the
    // board entity's key.
    return QStringLiteral("SELECT l.%1, (SELECT e.BoardEntityUUID FROM tblBoardEntity e "
                          "WHERE e.EntityUUID = l.SceneCardUUID AND e.BoardUUID = ? "
                          "AND e.DeletedFlag = 0 ORDER BY e.rowid LIMIT 1) FROM %2 l ")
        .arg(links.keyColumn(), links.name());
}

template <class Link>
SearchResults searchOnBoard(Story &story, const QString &boardUUID, qint64 onBoardFlag,
                            qint32 searchField, const QString &criteria, Story *resultStory,
                            bool *ok)
{
    SearchResults results;
    // Set before the first return, so a story without a connection reports failure along with its
    // empty result.
    if (ok)
        *ok = false;
    if (!story.connection())
        return results;
    using Linked = typename MemberKind<Link>::Linked;
    const TableInfo &links = Link::staticTableInfo();
    const TableInfo &linked = Linked::staticTableInfo();
    auto accessor = records<Link>(story);
    auto entities = records<BoardEntity>(story);
    // Shared by both passes. The name pass fills it without asking it; the description pass asks
    // it before adding.
    QSet<QString> boardEntitiesFound;
    bool complete = true;
    // Turns one row into at most one hit. Rows are dropped in turn for a link that does not load,
    // a card that is not on the board, a board entity that fails the flag test and, in the
    // description pass, a card already found.
    const auto addHit = [&](const Statement &row, bool oncePerSceneCard) {
        const std::shared_ptr<Link> link = accessor.getForUUID(row.columnText(0));
        if (!link) {
            complete = false;           // the row could not be read: logged by the load
            return;
        }
        const QString entityUUID = row.columnText(1);
        // The subquery found no live board entity on this board, so the column is empty; this is
        // an ordinary case and leaves complete as it is.
        if (entityUUID.isEmpty())
            return;
        const std::shared_ptr<BoardEntity> entity = entities.getForUUID(entityUUID);
        if (!entity || (onBoardFlag != 0 && entity->onBoardFlag() != onBoardFlag))
            return;
        // If the name pass matched two characters of one card it gave two hits; a matching
        // description on that card then adds none. Without a name match, two matching descriptions
        // on the card give one hit.
        if (oncePerSceneCard && boardEntitiesFound.contains(entity->uuid()))
            return;
        // Done in both passes, so that the description pass also skips cards it has added itself.
        boardEntitiesFound.insert(entity->uuid());
        // Hits by name and by description carry the same searchField, the value given by the
        // caller.
        results.push_back({resultStory, searchField, entity, link});
    };

    // This pass must run first, as the description pass leaves out the cards found here. The join
    // lets it test the name, and the deleted flag of the linked record as well as that of the
    // link.
    const bool byName = WorldQueries::searchRows(
        story,
        linksWithBoardEntity(links)
            + QStringLiteral("JOIN %1 o ON o.%2 = l.%2 WHERE ").arg(linked.name(), linked.keyColumn()),
        {boardUUID}, criteria,
        QStringLiteral("o.") + RecordQueries::sqlName(MemberKind<Link>::nameColumn()),
        QStringLiteral(" AND l.DeletedFlag = 0 AND o.DeletedFlag = 0"),
        [&](const Statement &row) { addHit(row, false); });
    // Runs even if the name pass failed, as its result is a separate value. It does not join the
    // linked table, so the linked record's own deleted flag plays no part here.
    const bool byDescription = WorldQueries::searchRows(
        story, linksWithBoardEntity(links) + QStringLiteral("WHERE "),
        {boardUUID}, criteria, QStringLiteral("l.Description"),
        QStringLiteral(" AND l.DeletedFlag = 0"), [&](const Statement &row) { addHit(row, true); });
    // True only if both queries succeeded and each link they returned could be loaded.
    if (ok)
        *ok = byName && byDescription && complete;
    return results;
}

} // namespace

// The order that SceneCard::charactersDescriptionForScene builds on: character type first, then
// sort order.
int SceneCardCharacter::sortSceneCardCharactersByCharacterSortOrder(
    const SceneCardCharacter &other) const
{
    return compareLinks(*this, other);
}

bool SceneCardCharacter::retainSceneCardCharactersForSceneCardUUIDIntoItems(
    Story &story, const QString &sceneCardUUID, RecordList<SceneCardCharacter> &items)
{
    return RecordQueries::retainWhere<SceneCardCharacter>(story, items, Col::SceneCardUUID,
                                          sceneCardUUID);
}

// Goes through linkedColumn, so the column is named in one place for this lookup and for
// isInScene.
bool SceneCardCharacter::retainSceneCardCharactersForCharacterUUIDIntoItems(
    Story &story, const QString &characterUUID, RecordList<SceneCardCharacter> &items)
{
    return RecordQueries::retainWhere<SceneCardCharacter>(story, items,
                                          MemberKind<SceneCardCharacter>::linkedColumn(),
                                          characterUUID);
}

// Both keys are strings, so the compiler does not notice if a caller swaps them; the character
// comes first.
bool SceneCardCharacter::characterIsInScene(Story &story, const QString &characterUUID,
                                            const QString &sceneCardUUID)
{
    return isInScene<SceneCardCharacter>(story, characterUUID, sceneCardUUID);
}

// The two unnamed parameters are accepted but not passed on, so they cannot affect the hits.
SearchResults SceneCardCharacter::searchSceneCardBoardEntityCharactersOnBoard(
    Story &story, const QString &boardUUID, qint64 onBoardFlag, qint32 searchInField,
    const QString &criteria, qint32, bool, Story *resultStory, bool *ok)
{
    return searchOnBoard<SceneCardCharacter>(story, boardUUID, onBoardFlag, searchInField, criteria,
                                             resultStory, ok);
}

// Follows the sort order of the things; links whose things have equal values need a tie-break by
// the caller.
int SceneCardThing::sortSceneCardThingsByThingSortOrder(const SceneCardThing &other) const
{
    return compareLinks(*this, other);
}

bool SceneCardThing::retainSceneCardThingsForSceneCardUUIDIntoItems(
    Story &story, const QString &sceneCardUUID, RecordList<SceneCardThing> &items)
{
    return RecordQueries::retainWhere<SceneCardThing>(story, items, Col::SceneCardUUID,
                                          sceneCardUUID);
}

bool SceneCardThing::retainSceneCardThingsForThingUUIDIntoItems(Story &story,
                                                                const QString &thingUUID,
                                                                RecordList<SceneCardThing> &items)
{
    return RecordQueries::retainWhere<SceneCardThing>(story, items,
                                          MemberKind<SceneCardThing>::linkedColumn(),
                                          thingUUID);
}

// The thing's key comes first here too, as in the character version.
bool SceneCardThing::thingIsInScene(Story &story, const QString &thingUUID,
                                    const QString &sceneCardUUID)
{
    return isInScene<SceneCardThing>(story, thingUUID, sceneCardUUID);
}

// searchInField does not choose a column: both name and description are searched, and the value is
// handed back in each hit.
SearchResults SceneCardThing::searchSceneCardBoardEntityThingsOnBoard(
    Story &story, const QString &boardUUID, qint64 onBoardFlag, qint32 searchInField,
    const QString &criteria, qint32, bool, Story *resultStory, bool *ok)
{
    return searchOnBoard<SceneCardThing>(story, boardUUID, onBoardFlag, searchInField, criteria,
                                         resultStory, ok);
}

// Compares by relationship type before sort order, though the name mentions only the sort order.
int SceneCardRelationship::sortSceneCardRelationshipsByRelationshipSortOrder(
    const SceneCardRelationship &other) const
{
    return compareLinks(*this, other);
}

bool SceneCardRelationship::retainSceneCardRelationshipsForSceneCardUUIDIntoItems(
    Story &story, const QString &sceneCardUUID, RecordList<SceneCardRelationship> &items)
{
    return RecordQueries::retainWhere<SceneCardRelationship>(story, items, Col::SceneCardUUID,
                                          sceneCardUUID);
}

bool SceneCardRelationship::retainSceneCardRelationshipsForRelationshipUUIDIntoItems(
    Story &story, const QString &relationshipUUID, RecordList<SceneCardRelationship> &items)
{
    return RecordQueries::retainWhere<SceneCardRelationship>(story, items,
                                          MemberKind<SceneCardRelationship>::linkedColumn(),
                                          relationshipUUID);
}

bool SceneCardRelationship::relationshipIsInScene(Story &story, const QString &relationshipUUID,
                                                  const QString &sceneCardUUID)
{
    return isInScene<SceneCardRelationship>(story, relationshipUUID, sceneCardUUID);
}

// Same two passes as for characters and things, with the relationship's Title as the name.
SearchResults SceneCardRelationship::searchSceneCardBoardEntityRelationshipsOnBoard(
    Story &story, const QString &boardUUID, qint64 onBoardFlag, qint32 searchInField,
    const QString &criteria, qint32, bool, Story *resultStory, bool *ok)
{
    return searchOnBoard<SceneCardRelationship>(story, boardUUID, onBoardFlag, searchInField,
                                                criteria, resultStory, ok);
}
