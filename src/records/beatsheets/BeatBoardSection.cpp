#include "BeatBoardSection.h"

#include "master/MasterBeatBoardSection.h"
#include "records/RecordQueries.h"

void BeatBoardSection::copyFromMasterBeatBoardSection(const MasterBeatBoardSection &master)
{
    copySameNamedColumns(master);
}

void BeatBoardSection::copyFromBeatBoardSection(const BeatBoardSection &other)
{
    copySameNamedColumns(other);
}

int BeatBoardSection::sortBeatBoardSectionsBySortOrder(const BeatBoardSection &other) const
{
    return MasterOrdering::compareSortOrder(*this, other);
}

void BeatBoardSection::retainBeatBoardSectionsForBeatSheetStyleUUIDIntoItems(
    Story &story, const QString &beatSheetStyleUUID, RecordList<BeatBoardSection> &items)
{
    RecordQueries::retainWhere(story, items, QStringLiteral("BeatSheetStyleUUID"),
                               beatSheetStyleUUID, true);
}
