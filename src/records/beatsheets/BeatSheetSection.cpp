/*
 * Copies, compares and loads the sections of a beat-sheet style by handing each task to shared
 * record helpers.
 */
#include "BeatSheetSection.h"

#include "master/MasterBeatSheetSection.h"
#include "core/RecordQueries.h"
#include "core/Story.h"

void BeatSheetSection::copyFromMasterBeatSheetSection(const MasterBeatSheetSection &master)
{
    copySameNamedColumns(master);
}

void BeatSheetSection::copyFromBeatSheetSection(const BeatSheetSection &other)
{
    copySameNamedColumns(other);
}

int BeatSheetSection::sortBeatSheetSectionsBySortOrder(const BeatSheetSection &other) const
{
    return MasterOrdering::compareSortOrder(*this, other);
}

bool BeatSheetSection::retainBeatSheetSectionsForBeatSheetStyleUUIDIntoItems(
    Story &story, const QString &beatSheetStyleUUID, RecordList<BeatSheetSection> &items)
{
    // The result tells whether the read worked; BeatSheetStyle's copying stops on false rather
    // than copy an incomplete list of sections.
    return RecordQueries::retainWhere(story, items, Col::BeatSheetStyleUUID, beatSheetStyleUUID,
                                      Col::SortOrder);
}
