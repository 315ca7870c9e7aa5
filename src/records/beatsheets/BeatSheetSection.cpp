#include "BeatSheetSection.h"

#include "master/MasterBeatSheetSection.h"
#include "records/RecordQueries.h"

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

void BeatSheetSection::retainBeatSheetSectionsForBeatSheetStyleUUIDIntoItems(
    Story &story, const QString &beatSheetStyleUUID, RecordList<BeatSheetSection> &items)
{
    RecordQueries::retainWhere(story, items, QStringLiteral("BeatSheetStyleUUID"),
                               beatSheetStyleUUID, true);
}
