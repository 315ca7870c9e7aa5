/*
 * Copies note types from the master list into a project, compares them by SortOrder, and asks
 * RecordQueries about titles, usage and the ends of the order. These are the types of general
 * notes, so no entity type takes part in the queries.
 */
#include "NoteType.h"

#include "master/MasterNoteType.h"
#include "core/RecordQueries.h"
#include "core/Story.h"

void NoteType::copyFromMasterNoteType(const MasterNoteType &master)
{
    copySameNamedColumns(master);
}

int NoteType::sortNoteTypesBySortOrder(const NoteType &other) const
{
    return MasterOrdering::compareSortOrder(*this, other);
}

bool NoteType::noteTypeExists(Story &story, const QString &title)
{
    // "Draft" and "DRAFT" count as the same title.
    return RecordQueries::titleExists<NoteType>(story, title, Qt::CaseInsensitive);
}

bool NoteType::noteTypeIsInUse(Story &story, const QString &uuid)
{
    return RecordQueries::isReferenced(story, NoteRecord::staticTableInfo(),
                                       {NoteRecord::NoteTypeUUIDColumn}, uuid);
}

qint64 NoteType::maxNoteTypeSortOrder(Story &story)
{
    return RecordQueries::maxSortOrder<NoteType>(story);
}

QString NoteType::getLastNoteTypeUUID(Story &story)
{
    // End::Last picks the high end: of SortOrders 1, 4 and 2, the entry with 4.
    return RecordQueries::uuidAtSortOrderEnd<NoteType>(story, RecordQueries::End::Last);
}
