#pragma once

#include "core/ProjectRecordBases.h"
#include "records/CopyableRecord.h"

class MasterRelationshipType;
class Story;

// A row of tblRelationshipType: one entry of the relationship types that relationships are
// classified by.
// Its queries run on the project's story.
class RelationshipType final : public CopyableRecord<RelationshipTypeRecord>
{
public:
    // Spelled with a lower-case "t", the name the seeding sends.
    // Takes every column of the master entry, its key included; StoryUUID and
    // DeletedFlag keep their values.
    void copyFromMasterRelationshiptype(const MasterRelationshipType &master);
    // -1, 0 or 1 as this SortOrder is below, equal to or above the other's; lists
    // are sorted with MasterOrdering::sortBySortOrder, which also orders the ties.
    int sortRelationshipTypesBySortOrder(const RelationshipType &other) const;

    // Whether a live entry has the title, without regard to case.
    static bool relationshipTypeExists(Story &story, const QString &title);
    // Whether a live row of tblRelationship names the entry.
    static bool relationshipTypeIsInUse(Story &story, const QString &uuid);
    // The highest SortOrder of the live entries, 0 for none.
    static qint64 maxRelationshipTypeSortOrder(Story &story);
};
