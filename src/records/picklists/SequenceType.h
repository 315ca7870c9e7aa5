#pragma once

#include "core/ProjectRecordBases.h"
#include "records/CopyableRecord.h"

class MasterSequenceType;
class Story;

// A row of tblSequenceType: one entry of the types of the sequences on boards.
// Its queries run on the project's story.
class SequenceType final : public CopyableRecord<SequenceTypeRecord>
{
public:
    // Takes every column of the master entry, its key included; StoryUUID and
    // DeletedFlag keep their values.
    void copyFromMasterSequenceType(const MasterSequenceType &master);
    // -1, 0 or 1 as this SortOrder is below, equal to or above the other's; lists
    // are sorted with MasterOrdering::sortBySortOrder, which also orders the ties.
    int sortSequenceTypesBySortOrder(const SequenceType &other) const;

    // Whether a live entry has the title, without regard to case.
    static bool sequenceTypeExists(Story &story, const QString &title);
    // Whether a live row of tblBoardSequence names the entry.
    static bool sequenceTypeIsInUse(Story &story, const QString &uuid);
};
