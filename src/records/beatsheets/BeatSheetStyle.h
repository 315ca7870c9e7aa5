#pragma once

#include "core/ProjectRecordBases.h"
#include "records/CopyableRecord.h"

#include <memory>

class MasterBeatSheetStyle;
class Story;

// A row of tblBeatSheetStyle: a named structure for beat sheets. Its sections
// are the beats with their page ranges, its board sections the board's columns,
// and DefaultPageCount the page count a new beat sheet of the style starts with.
class BeatSheetStyle final : public CopyableRecord<BeatSheetStyleRecord>
{
public:
    // Takes the master style's key, Title, DefaultPageCount and LockedFlag;
    // StoryUUID and DeletedFlag keep their values.
    void copyFromMasterBeatSheetStyle(const MasterBeatSheetStyle &master);
    // -1, 0 or 1 as this title sorts before, with or after the other's, without
    // regard to case; lists are sorted with MasterOrdering::sortByTitle.
    int sortBeatSheetStylesByTitle(const BeatSheetStyle &other) const;

    // Whether a live beat sheet uses the style.
    static bool beatSheetStyleIsInUse(Story &story, const QString &uuid);
    // A new, unlocked style with the source's StoryUUID, Title and
    // DefaultPageCount, and copies of its live sections and board sections
    // under new keys. Every board section that starts with a section of the
    // source starts with that section's copy; one whose start is no live
    // section of the source starts with none. Written without texts, in one
    // transaction: the new style (not cached), or nullptr with nothing written.
    static std::shared_ptr<BeatSheetStyle> addBeatSheetStyleFromStyle(Story &story,
                                                                      const BeatSheetStyle &source);
};
