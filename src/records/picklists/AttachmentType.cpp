#include "AttachmentType.h"

#include "master/MasterAttachmentType.h"
#include "records/RecordQueries.h"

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
    return RecordQueries::titleExists(story, staticTableInfo(), title, Qt::CaseSensitive);
}

bool AttachmentType::attachmentTypeIsInUse(Story &story, const QString &uuid)
{
    return RecordQueries::isReferenced(story, AttachmentRecord::staticTableInfo(),
                                       {AttachmentRecord::AttachmentTypeUUIDColumn}, uuid);
}

qint64 AttachmentType::maxAttachmentTypeSortOrder(Story &story)
{
    return RecordQueries::maxSortOrder(story, staticTableInfo());
}

QString AttachmentType::getLastAttachmentTypeUUID(Story &story)
{
    return RecordQueries::uuidAtSortOrderEnd<AttachmentType>(story, RecordQueries::End::Last);
}
