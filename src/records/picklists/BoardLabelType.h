#pragma once

#include "core/ProjectRecordBases.h"
#include "records/CopyableRecord.h"

class MasterBoardLabelType;
class Story;

// A row of tblBoardLabelType: one entry of the types of the labels on boards.
// Its queries run on the project's story.
class BoardLabelType final : public CopyableRecord<BoardLabelTypeRecord>
{
public:
    // Takes every column of the master entry, its key included; StoryUUID and
    // DeletedFlag keep their values.
    void copyFromMasterBoardLabelType(const MasterBoardLabelType &master);
    // -1, 0 or 1 as this SortOrder is below, equal to or above the other's; lists
    // are sorted with MasterOrdering::sortBySortOrder, which also orders the ties.
    int sortBoardLabelTypesBySortOrder(const BoardLabelType &other) const;

    // Whether a live entry has the title, exactly.
    static bool boardLabelTypeExists(Story &story, const QString &title);
    // Whether a live row of tblBoardLabel names the entry.
    static bool boardLabelTypeIsInUse(Story &story, const QString &uuid);
};
