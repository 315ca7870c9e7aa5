#pragma once

#include "core/ProjectRecordBases.h"
#include "core/RecordAccessor.h"
#include "records/ColumnUpdate.h"
#include "records/SearchResultObject.h"

class Story;

// A row of tblRelationshipMember: one character (EntityType 1), scene
// location (2) or thing (3) in one relationship, in the relationship's member
// order.
class RelationshipMember final : public ColumnUpdatable<RelationshipMemberRecord>
{
public:
    // -1, 0 or 1 by SortOrder alone.
    int sortRelationshipMembersBySortOrder(const RelationshipMember &other) const;

    // The live members of a relationship, or the live member rows naming an
    // entity in any relationship; in no set order. False when the rows could
    // not be read.
    static bool retainRelationshipMembersForRelationshipUUIDIntoItems(
        Story &story, const QString &relationshipUUID, RecordList<RelationshipMember> &items);
    static bool retainRelationshipMembersForEntityUUIDIntoItems(
        Story &story, const QString &entityUUID, RecordList<RelationshipMember> &items);
    // A live member row of the entity in the relationship, not retained;
    // nullptr when there is none.
    static std::shared_ptr<RelationshipMember> getRelationshipMemberForRelationshipUUIDEntityUUID(
        Story &story, const QString &relationshipUUID, const QString &entityUUID);

    // Soft-deletes the member and then its live conflicts under
    // deleteGroupUUID, in one transaction. False, with nothing written, for an
    // empty key or one of no live member and when a delete failed.
    static bool deleteRelationshipMember(Story &story, const QString &relationshipMemberUUID,
                                         const QString &deleteGroupUUID, ChangeContext &context);

    // The live members of live relationships whose entity's name matches the
    // criteria: characters by CharacterName, then locations and things by
    // Title, each pass in row order. Each hit has the relationship as main
    // object and the member as sub-object. matching and matchCase do not
    // change the search.
    // *ok: false (logged) when the rows could not be read; the hits read until
    // then are answered.
    static SearchResults searchRelationshipMember(Story &story, qint32 searchField,
                                                  const QString &criteria, qint32 matching,
                                                  bool matchCase, Story *resultStory, bool *ok = nullptr);
    // The same for the members whose Description matches.
    // *ok: false (logged) when the rows could not be read; the hits read until
    // then are answered.
    static SearchResults searchRelationshipMemberDescription(Story &story, qint32 searchField,
                                                             const QString &criteria,
                                                             qint32 matching, bool matchCase,
                                                             Story *resultStory, bool *ok = nullptr);
};
