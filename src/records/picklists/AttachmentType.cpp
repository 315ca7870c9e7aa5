/*
 * Fills attachment types from their master records, orders them, and answers questions about
 * titles, use and sort orders through shared record queries.
 */
#include "AttachmentType.h"

#include "master/MasterAttachmentType.h"
#include "core/RecordQueries.h"
#include "core/Story.h"

void AttachmentType::copyFromMasterAttachmentType(const MasterAttachmentType &master)
{
    copySameNamedColumns(master);
}

int AttachmentType::sortAttachmentTypesBySortOrder(const AttachmentType &other) const
{
    return MasterOrdering::compareSortOrder(*this, other);
}

bool AttachmentType::attachmentTypeExists(Story &story, const QString &title)
{
    // Case matters here, so "Photo" and "photo" count as two different titles.
    return RecordQueries::titleExists<AttachmentType>(story, title, Qt::CaseSensitive);
}

bool AttachmentType::attachmentTypeIsInUse(Story &story, const QString &uuid)
{
    // Use is judged by the attachment table: the type is in use when the AttachmentTypeUUID column
    // there refers to it.
    return RecordQueries::isReferenced(story, AttachmentRecord::staticTableInfo(),
                                       {AttachmentRecord::AttachmentTypeUUIDColumn}, uuid);
}

qint64 AttachmentType::maxAttachmentTypeSortOrder(Story &story)
{
    return RecordQueries::maxSortOrder<AttachmentType>(story);
}

QString AttachmentType::getLastAttachmentTypeUUID(Story &story)
{
    return RecordQueries::uuidAtSortOrderEnd<AttachmentType>(story, RecordQueries::End::Last);
}
