/*
 * Orders, looks up, numbers and searches the rows of tblRelationship, and answers questions about
 * their membership. Membership is kept in tblRelationshipMember, whose rows pair a
 * RelationshipUUID with an EntityUUID that may name a character, a location or a thing. Queries
 * that depend on members are therefore written out in SQL with a subquery on that table, while the
 * plain ones go to the shared helpers. Rows are soft-deleted, so each written-out query tests
 * DeletedFlag both on the outer table and on the member rows.
 */
#include "Relationship.h"

#include "core/SqliteQueryFunctions.h"
#include "core/RecordQueries.h"
#include "records/picklists/RelationshipType.h"
#include "records/scenes/SceneCardRelationship.h"
#include "records/world/Character.h"
#include "records/world/RelationshipMember.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"
#include "records/world/WorldQueries.h"

namespace {

// Whether a live row of the entity table has no live member row in the relationship.
bool anyEntitiesNotMembers(Story &story, const TableInfo &entities, const QString &relationshipUUID)
{
    // The connection is dereferenced below, so a story without one is answered here, with the same
    // false as when nobody is left to add.
    if (!story.connection())
        return false;
    // Table and key column names cannot be bound as SQL parameters, so they are put in from the
    // TableInfo, while the relationship key is bound. The count is read as a bool: with three live
    // characters of which two are live members it is 1, giving true; once the third joins it is 0,
    // giving false. A relationship with no live members gives true as soon as the entity table has
    // a live row. A soft-deleted member row does not count, so its entity can be offered again.
    return SqliteQueryFunctions::boolFromQuery(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DeletedFlag = 0 AND %2 NOT IN "
                       "(SELECT EntityUUID FROM tblRelationshipMember "
                       "WHERE RelationshipUUID = ? AND DeletedFlag = 0)")
            .arg(entities.name(), entities.keyColumn()),
        {relationshipUUID}, *story.connection());
}

} // namespace

int Relationship::sortRelationshipsBySortOrder(const Relationship &other) const
{
    return MasterOrdering::compareSortOrder(*this, other);
}

int Relationship::sortRelationshipsByRelationshipTypeThenSortOrder(const Relationship &other) const
{
    // Types are compared first, and the relationships' own SortOrder only settles the order within
    // equal type positions. A relationship without a type counts as 0 and so comes before those of
    // types numbered from 1.
    return WorldQueries::compareByTypeThenSortOrder<RelationshipType>(*this, relationshipTypeUUID(),
                                                                      other,
                                                                      other.relationshipTypeUUID());
}

void Relationship::sortByRelationshipTypeThenSortOrder(RecordList<Relationship> &list)
{
    WorldQueries::sortByComparator(list, [](const Relationship &a, const Relationship &b) {
        return a.sortRelationshipsByRelationshipTypeThenSortOrder(b);
    });
}

bool Relationship::retainRelationshipsOfTypeUUIDIntoItems(Story &story,
                                                          const QString &relationshipTypeUUID,
                                                          RecordList<Relationship> &items)
{
    return RecordQueries::retainWhere<Relationship>(story, items, Col::RelationshipTypeUUID,
                                                    relationshipTypeUUID);
}

bool Relationship::retainRelationshipsOfTypeForEntityUUIDIntoItems(
    Story &story, const QString &relationshipTypeUUID, const QString &entityUUID,
    RecordList<Relationship> &items)
{
    // EXISTS rather than a join keeps one result row for each relationship, even if the entity has
    // two live member rows in it; a join would give the key twice. The unqualified columns in the
    // outer WHERE belong to r, as m is visible only inside the subquery. The bound values follow
    // the order of the question marks: type first, then entity.
    return records<Relationship>(story).retainFromQuery(
        items,
        QStringLiteral("SELECT RelationshipUUID FROM tblRelationship r "
                       "WHERE RelationshipTypeUUID = ? AND DeletedFlag = 0 AND EXISTS "
                       "(SELECT 1 FROM tblRelationshipMember m "
                       "WHERE m.RelationshipUUID = r.RelationshipUUID AND m.EntityUUID = ? "
                       "AND m.DeletedFlag = 0)"),
        {relationshipTypeUUID, entityUUID});
}

bool Relationship::anyRelationshipsForEntityUUID(Story &story, const QString &entityUUID)
{
    if (!story.connection())
        return false;
    // Both flags matter: a live member row left under a soft-deleted relationship does not count,
    // nor does a soft-deleted member of a live one. Any count above 0 becomes true.
    return SqliteQueryFunctions::boolFromQuery(
        QStringLiteral("SELECT COUNT(*) FROM tblRelationship r WHERE DeletedFlag = 0 AND EXISTS "
                       "(SELECT 1 FROM tblRelationshipMember m "
                       "WHERE m.RelationshipUUID = r.RelationshipUUID AND m.EntityUUID = ? "
                       "AND m.DeletedFlag = 0)"),
        {entityUUID}, *story.connection());
}

bool Relationship::relationshipTitleExistsExceptForRelationshipUUID(Story &story,
                                                                    const QString &title,
                                                                    const QString &relationshipUUID)
{
    // The relationship's own key is left out, so saving it again under an unchanged title is not
    // taken for a duplicate.
    return WorldQueries::firstLiveKeyWithTextIgnoringCase(story, staticTableInfo(),
                                                          QStringLiteral("Title"), title,
                                                          relationshipUUID)
        .has_value();
}

bool Relationship::retainRelationshipsNotLinkedToSceneCardUUIDIntoItems(
    Story &story, const QString &sceneCardUUID, RecordList<Relationship> &items)
{
    // The column names the relationship within the scene link table; the helper needs it to tell
    // which relationships the card already has.
    return WorldQueries::retainNotLinkedToSceneCard<Relationship, SceneCardRelationship>(
        story, sceneCardUUID, SceneCardRelationship::Col::RelationshipUUID, items);
}

bool Relationship::anyRelationships(Story &story)
{
    return WorldQueries::anyLiveRows(story, staticTableInfo());
}

bool Relationship::anyCharactersNotMembersOfRelationshipUUID(Story &story,
                                                             const QString &relationshipUUID)
{
    // Only the entity table differs between this check and the two for locations and things.
    // Member rows for other kinds of entity may appear in the inner list, but they match no key of
    // this table.
    return anyEntitiesNotMembers(story, Character::staticTableInfo(), relationshipUUID);
}

bool Relationship::anySceneLocationsNotMembersOfRelationshipUUID(Story &story,
                                                                 const QString &relationshipUUID)
{
    return anyEntitiesNotMembers(story, SceneLocation::staticTableInfo(), relationshipUUID);
}

bool Relationship::anyThingsNotMembersOfRelationshipUUID(Story &story,
                                                         const QString &relationshipUUID)
{
    return anyEntitiesNotMembers(story, Thing::staticTableInfo(), relationshipUUID);
}

std::optional<qint64> Relationship::sortOrderForNewRelationshipOfType(
    Story &story, const QString &relationshipTypeUUID, ChangeContext &context)
{
    // Can renumber and save relationships of later types before the new one exists, so call it
    // only when a relationship is really about to be added, and check the optional before using
    // the number.
    return WorldQueries::sortOrderForNewOfType<Relationship, RelationshipType>(
        story, relationshipTypeUUID, Col::RelationshipTypeUUID, context);
}

SearchResults Relationship::searchRelationshipField(Story &story, qint32 searchField,
                                                    const QString &fieldName,
                                                    const QString &criteria, qint32, bool,
                                                    Story *resultStory, bool *ok)
{
    // The two unnamed parameters, matching and matchCase, are accepted but not passed on.
    return WorldQueries::searchField<Relationship>(story, searchField, fieldName, criteria,
                                                   resultStory, ok);
}
