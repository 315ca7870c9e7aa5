#pragma once

#include "core/ProjectRecordBases.h"
#include "core/RecordAccessor.h"
#include "records/ColumnUpdate.h"
#include "records/SearchResultObject.h"

#include <optional>

class Story;

// A row of tblRelationship: a relationship between characters, locations and
// things (its members are rows of tblRelationshipMember). Relationships are
// listed by the SortOrder of their type, then by their own SortOrder, which
// runs on across the types in type order.
class Relationship final : public ColumnUpdatable<RelationshipRecord>
{
public:
    // -1, 0 or 1 by SortOrder alone.
    int sortRelationshipsBySortOrder(const Relationship &other) const;
    // -1, 0 or 1 by the SortOrder of the types (no type counts as 0), then by
    // SortOrder: the order in which relationships are listed.
    int sortRelationshipsByRelationshipTypeThenSortOrder(const Relationship &other) const;
    // Sorts a list in that order; ties by key.
    static void sortByRelationshipTypeThenSortOrder(RecordList<Relationship> &list);

    // The live relationships of a type, in no set order; false when the
    // rows could not be read.
    static bool retainRelationshipsOfTypeUUIDIntoItems(Story &story,
                                                       const QString &relationshipTypeUUID,
                                                       RecordList<Relationship> &items);
    // The live relationships of a type with a live member row naming the
    // entity, each once.
    static bool retainRelationshipsOfTypeForEntityUUIDIntoItems(Story &story,
                                                                const QString &relationshipTypeUUID,
                                                                const QString &entityUUID,
                                                                RecordList<Relationship> &items);
    // Whether the entity is a live member of a live relationship.
    static bool anyRelationshipsForEntityUUID(Story &story, const QString &entityUUID);
    // Whether a live relationship other than relationshipUUID has the title,
    // compared without regard to case. No when the rows cannot be read.
    static bool relationshipTitleExistsExceptForRelationshipUUID(Story &story, const QString &title,
                                                                 const QString &relationshipUUID);
    // The live relationships that the scene card has no live link to; false when the
    // rows could not be read.
    static bool retainRelationshipsNotLinkedToSceneCardUUIDIntoItems(
        Story &story, const QString &sceneCardUUID, RecordList<Relationship> &items);
    static bool anyRelationships(Story &story);
    // Whether a live character, location or thing has no live member row in
    // the relationship.
    static bool anyCharactersNotMembersOfRelationshipUUID(Story &story,
                                                          const QString &relationshipUUID);
    static bool anySceneLocationsNotMembersOfRelationshipUUID(Story &story,
                                                              const QString &relationshipUUID);
    static bool anyThingsNotMembersOfRelationshipUUID(Story &story,
                                                      const QString &relationshipUUID);
    // The SortOrder for a new relationship of the type; the relationships of
    // every later type are renumbered after it and saved with the context, in
    // one transaction. 1 for an empty type UUID or one that is no live type.
    // std::nullopt, with nothing written, when a save failed.
    static std::optional<qint64> sortOrderForNewRelationshipOfType(
        Story &story, const QString &relationshipTypeUUID, ChangeContext &context);
    // The live relationships whose column fieldName (a text column of
    // tblRelationship, checked) matches the criteria; see
    // Character::searchCharacterField.
    // *ok: false (logged) when the rows could not be read; the hits read until
    // then are answered.
    static SearchResults searchRelationshipField(Story &story, qint32 searchField,
                                                 const QString &fieldName, const QString &criteria,
                                                 qint32 matching, bool matchCase,
                                                 Story *resultStory, bool *ok = nullptr);

    // Soft-deletes the relationship and every live row that names it (notes,
    // attachment links, facts, tracking entries, board entities, set-up and
    // pay-off links, scene links) and then its members (their conflicts stay),
    // all under deleteGroupUUID, in one transaction. False, with nothing
    // written, for an empty key or one of no live relationship and when a step
    // failed.
    static bool deleteRelationship(Story &story, const QString &relationshipUUID,
                                   const QString &deleteGroupUUID, ChangeContext &context);
};
