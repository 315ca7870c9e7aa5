/*
 * Copies board sections from master rows or from each other, compares them by SortOrder and lists
 * those of a style.
 */
#include "BeatBoardSection.h"

#include "master/MasterBeatBoardSection.h"
#include "core/RecordQueries.h"
#include "core/Story.h"

void BeatBoardSection::copyFromMasterBeatBoardSection(const MasterBeatBoardSection &master)
{
    copySameNamedColumns(master);
}

void BeatBoardSection::copyFromBeatBoardSection(const BeatBoardSection &other)
{
    // The adjusted pages are not columns, so this object keeps its own values until a beat sheet
    // sets them.
    copySameNamedColumns(other);
}

int BeatBoardSection::sortBeatBoardSectionsBySortOrder(const BeatBoardSection &other) const
{
    return MasterOrdering::compareSortOrder(*this, other);
}

bool BeatBoardSection::retainBeatBoardSectionsForBeatSheetStyleUUIDIntoItems(
    Story &story, const QString &beatSheetStyleUUID, RecordList<BeatBoardSection> &items)
{
    return RecordQueries::retainWhere(story, items, Col::BeatSheetStyleUUID, beatSheetStyleUUID,
                                      Col::SortOrder);
}
