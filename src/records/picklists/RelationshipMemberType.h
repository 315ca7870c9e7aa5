#pragma once

#include "core/ProjectRecordBases.h"
#include "core/RecordAccessor.h"
#include "records/CopyableRecord.h"

#include <memory>

class MasterRelationshipMemberType;
class Story;

// A row of tblRelationshipMemberType: one entry of the roles that members of a relationship can
// have, per entity type of the member.
// Its queries run on the project's story.
class RelationshipMemberType final : public CopyableRecord<RelationshipMemberTypeRecord>
{
public:
    // Takes every column of the master entry, its key included; StoryUUID and
    // DeletedFlag keep their values.
    void copyFromMasterRelationshipMemberType(const MasterRelationshipMemberType &master);
    // -1, 0 or 1 as this SortOrder is below, equal to or above the other's; lists
    // are sorted with MasterOrdering::sortBySortOrder, which also orders the ties.
    int sortRelationshipMemberTypesBySortOrder(const RelationshipMemberType &other) const;

    // Retains into items the live entries of one entity type, in no order.
    static bool
    retainRelationshipMemberTypesForEntityTypeIntoItems(Story &story, qint64 entityType,
                                                        RecordList<RelationshipMemberType> &items);
    // Whether a live entry of any entity type has the title, without regard to case.
    static bool relationshipMemberTypeExists(Story &story, const QString &title);
    // Whether a live row of tblRelationshipMember names the entry.
    static bool relationshipMemberTypeIsInUse(Story &story, const QString &uuid);
    // The highest SortOrder of the live entries of every entity type, 0 for none.
    static qint64 maxRelationshipMemberTypeSortOrder(Story &story);
};
