#pragma once

#include "core/ProjectRecordBases.h"
#include "records/CopyableRecord.h"

class MasterColorCode;
class Story;

// A row of tblColorCode: one entry of the colour codes of scene cards (six slots per card).
// Its queries run on the project's story.
class ColorCode final : public CopyableRecord<ColorCodeRecord>
{
public:
    // Takes every column of the master entry, its key included; StoryUUID and
    // DeletedFlag keep their values.
    void copyFromMasterColorCode(const MasterColorCode &master);
    // -1, 0 or 1 as this SortOrder is below, equal to or above the other's; lists
    // are sorted with MasterOrdering::sortBySortOrder, which also orders the ties.
    int sortColorCodesBySortOrder(const ColorCode &other) const;

    // Whether a live colour code other than the one with uuid has exactly the
    // title. Cached colour codes take part with the titles they hold.
    static bool colorCodeTitleExistsExceptInColorCodeUUID(Story &story, const QString &title,
                                                          const QString &uuid);
    // Whether a live row of tblSceneCard names the entry in one of its slots.
    static bool colorCodeIsInUse(Story &story, const QString &uuid);
    // The highest SortOrder of the live entries, 0 for none.
    static qint64 maxColorCodeSortOrder(Story &story);
};
