/*
 * Finds, deletes and searches the rows that tie a character, location or thing to a relationship.
 * A member row holds only the entity's key and not its kind, so a search by name runs one pass for
 * each of the three entity tables and gathers the hits in one list. All searches go through one
 * local function that builds the joins and the live-row conditions, turns matching keys into
 * records and reports whether everything could be read. Deleting a member takes its conflict rows
 * along under the same delete group.
 */
#include "RelationshipMember.h"

#include "core/SqliteQueryFunctions.h"
#include "master/MasterOrdering.h"
#include "records/RecordDeletion.h"
#include "core/RecordQueries.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/RelationshipMemberConflict.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"
#include "records/world/WorldQueries.h"

namespace {

// One search pass over live members of live relationships: join (a join of
// entity table "e", or empty) and the column matched. Appends one hit per row.
// False (logged) when the rows could not be read.
bool searchMembers(Story &story, const QString &join, const QString &field, const QString &criteria,
                   qint32 searchField, Story *resultStory, SearchResults &results)
{
    // Both accessors are made once and captured by reference, so they serve every row the callback
    // is given.
    auto members = records<RelationshipMember>(story);
    auto relationships = records<Relationship>(story);
    // Begins with AND because it follows the text match that is placed after the query's open
    // WHERE. A member of a soft-deleted relationship is kept out even if its own row is still
    // live.
    QString suffix = QStringLiteral(" AND m.DeletedFlag = 0 AND r.DeletedFlag = 0");
    // The alias e exists only when a join was given; without this test the description search
    // would name an unknown table and fail.
    if (!join.isEmpty())
        suffix += QStringLiteral(" AND e.DeletedFlag = 0");
    // Kept apart from read: the key query can succeed while a record behind one of its keys cannot
    // be fetched. Either case makes the answer false.
    bool complete = true;
    const bool read = WorldQueries::searchKeys(
        story,
        QStringLiteral(
            "SELECT m.RelationshipMemberUUID FROM tblRelationshipMember m "
            "JOIN tblRelationship r ON r.RelationshipUUID = m.RelationshipUUID %1 WHERE ")
            .arg(join),
        {}, criteria, field, suffix, [&](const QString &uuid) {
            const std::shared_ptr<RelationshipMember> member = members.getForUUID(uuid);
            // Leaves only this row out; the callback goes on with later keys, so the hits that can
            // be built are kept.
            if (!member) {
                complete = false;
                return;
            }
            // The hit carries the relationship ahead of the member, so a result leads to the
            // relationship in which the match was found.
            results.push_back({resultStory, searchField,
                               relationships.getForUUID(member->relationshipUUID()), member});
        });
    return read && complete;
}

QString entityJoin(const TableInfo &entities)
{
    // An inner join, so it also picks the kind: a member naming a location has no partner in the
    // character table and drops out of that pass. The aliases e and m must agree with the query
    // and suffix in searchMembers.
    return QStringLiteral("JOIN %1 e ON e.%2 = m.EntityUUID")
        .arg(entities.name(), entities.keyColumn());
}

} // namespace

int RelationshipMember::sortRelationshipMembersBySortOrder(const RelationshipMember &other) const
{
    return MasterOrdering::compareSortOrder(*this, other);
}

bool RelationshipMember::retainRelationshipMembersForRelationshipUUIDIntoItems(
    Story &story, const QString &relationshipUUID, RecordList<RelationshipMember> &items)
{
    return RecordQueries::retainWhere<RelationshipMember>(story, items, Col::RelationshipUUID,
                                                          relationshipUUID);
}

bool RelationshipMember::retainRelationshipMembersForEntityUUIDIntoItems(
    Story &story, const QString &entityUUID, RecordList<RelationshipMember> &items)
{
    return RecordQueries::retainWhere<RelationshipMember>(story, items, Col::EntityUUID,
                                                          entityUUID);
}

std::shared_ptr<RelationshipMember>
RelationshipMember::getRelationshipMemberForRelationshipUUIDEntityUUID(
    Story &story, const QString &relationshipUUID, const QString &entityUUID)
{
    if (!story.connection())
        return nullptr;
    // Fetches only the key; the record itself comes from the accessor below. There is no ORDER BY,
    // so the answer is definite only while a pair has at most one live member row.
    const QString uuid = SqliteQueryFunctions::stringScalarFromQuery(
        QStringLiteral("SELECT RelationshipMemberUUID FROM tblRelationshipMember "
                       "WHERE RelationshipUUID = ? AND EntityUUID = ? AND DeletedFlag = 0"),
        {relationshipUUID, entityUUID}, *story.connection());
    return records<RelationshipMember>(story).getForUUID(uuid);
}

bool RelationshipMember::deleteRelationshipMember(Story &story,
                                                  const QString &relationshipMemberUUID,
                                                  const QString &deleteGroupUUID,
                                                  ChangeContext &context)
{
    return WorldQueries::deleteWithDependants<RelationshipMember>(
        story, relationshipMemberUUID, deleteGroupUUID, context, [&](WorldQueries::SavedRecords &) {
            // Conflicts hang on the member's key, so they are deleted with it, under the same
            // group and context. The result goes back to deleteWithDependants, which is how a
            // failed step becomes known to it.
            return RecordDeletion::deleteWhere<RelationshipMemberConflict>(
                story, RelationshipMemberConflict::Col::RelationshipMemberUUID,
                relationshipMemberUUID, deleteGroupUUID, context);
        });
}

SearchResults RelationshipMember::searchRelationshipMember(Story &story, qint32 searchField,
                                                           const QString &criteria, qint32, bool,
                                                           Story *resultStory, bool *ok)
{
    SearchResults results;
    // The single & is deliberate in effect: unlike &&, it runs all three passes even after one
    // fails. If the locations cannot be read, hits on characters and things are still answered and
    // *ok is false. C++ does not fix which operand runs first, so do not rely on the order of hits
    // between kinds. Characters are matched by CharacterName, the other two by Title.
    const bool read =
        searchMembers(story, entityJoin(Character::staticTableInfo()),
                      QStringLiteral("e.CharacterName"), criteria, searchField, resultStory, results)
        & searchMembers(story, entityJoin(SceneLocation::staticTableInfo()),
                        QStringLiteral("e.Title"), criteria, searchField, resultStory, results)
        & searchMembers(story, entityJoin(Thing::staticTableInfo()), QStringLiteral("e.Title"),
                        criteria, searchField, resultStory, results);
    // Callers that do not need the outcome may pass null.
    if (ok)
        *ok = read;
    return results;
}

SearchResults RelationshipMember::searchRelationshipMemberDescription(
    Story &story, qint32 searchField, const QString &criteria, qint32, bool, Story *resultStory,
    bool *ok)
{
    SearchResults results;
    // The text belongs to the member row itself, so one pass with no entity join covers every
    // kind. The entity's own DeletedFlag therefore plays no part here, unlike in the search by
    // name.
    const bool read = searchMembers(story, QString(), QStringLiteral("m.Description"), criteria,
                                    searchField, resultStory, results);
    if (ok)
        *ok = read;
    return results;
}
