#include "Act.h"

#include "master/MasterAct.h"
#include "records/RecordQueries.h"

void Act::copyFromMasterAct(const MasterAct &master)
{
    copySameNamedColumns(master);
}

void Act::copyFromAct(const Act &other)
{
    setActUUID(other.actUUID());
    setTitle(other.title());
    setSortOrder(other.sortOrder());
}

int Act::sortActsBySortOrder(const Act &other) const
{
    return MasterOrdering::compareSortOrder(*this, other);
}

bool Act::actExists(Story &story, const QString &title)
{
    return RecordQueries::titleExists(story, staticTableInfo(), title, Qt::CaseSensitive);
}

bool Act::actIsInUse(Story &story, const QString &uuid)
{
    return RecordQueries::isReferenced(story, BeatBoardSectionRecord::staticTableInfo(),
                                       {BeatBoardSectionRecord::ActUUIDColumn}, uuid);
}
