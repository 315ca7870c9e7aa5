#include "BeatSheetStyle.h"

#include "master/MasterBeatSheetStyle.h"
#include "core/RecordQueries.h"
#include "core/Story.h"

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
