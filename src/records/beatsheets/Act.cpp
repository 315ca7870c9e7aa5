/*
 * Copies acts from master acts and into working copies, and answers questions of order, title and
 * use through shared helpers.
 */
#include "Act.h"

#include "master/MasterAct.h"
#include "core/RecordQueries.h"
#include "core/Story.h"

void Act::copyFromMasterAct(const MasterAct &master)
{
    copySameNamedColumns(master);
}

// The page ranges are not taken over; BeatSheet::buildActs sets them right after the copy.
void Act::copyFromAct(const Act &other)
{
    setActUUID(other.actUUID());
    setTitle(other.title());
    setSortOrder(other.sortOrder());
}

void Act::copyActFromMasterAct(Act &act, const MasterAct &master)
{
    act.setActUUID(master.masterActUUID());
    act.setTitle(master.title());
    act.setSortOrder(master.sortOrder());
}

int Act::sortActsBySortOrder(const Act &other) const
{
    return MasterOrdering::compareSortOrder(*this, other);
}

bool Act::actExists(Story &story, const QString &title)
{
    return RecordQueries::titleExists<Act>(story, title, Qt::CaseSensitive);
}

bool Act::actIsInUse(Story &story, const QString &uuid)
{
    // isReferenced says yes when the table cannot be read, so the act then counts as in use.
    return RecordQueries::isReferenced(story, BeatBoardSectionRecord::staticTableInfo(),
                                       {BeatBoardSectionRecord::ActUUIDColumn}, uuid);
}
