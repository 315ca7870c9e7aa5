#include "BeatSheetStyle.h"

#include "master/MasterBeatSheetStyle.h"
#include "records/RecordQueries.h"

void BeatSheetStyle::copyFromMasterBeatSheetStyle(const MasterBeatSheetStyle &master)
{
    copySameNamedColumns(master);
}

int BeatSheetStyle::sortBeatSheetStylesByTitle(const BeatSheetStyle &other) const
{
    return MasterOrdering::compareTitles(title(), other.title());
}

bool BeatSheetStyle::beatSheetStyleIsInUse(Story &story, const QString &uuid)
{
    return RecordQueries::isReferenced(story, BeatSheetRecord::staticTableInfo(),
                                       {BeatSheetRecord::BeatSheetStyleUUIDColumn}, uuid);
}
