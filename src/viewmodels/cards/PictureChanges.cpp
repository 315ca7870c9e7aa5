#include "viewmodels/cards/PictureChanges.h"

#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "session/RecordSubscriptions.h"

#include <algorithm>

namespace PictureChanges {

bool mayChangePrimaryImage(Story &project, const MatchedChanges &changes, const QString &entityUUID)
{
    // A link not cached (one restored by a redo) is read from the file; one
    // that cannot be read may be the object's.
    return changes.any([&project, &entityUUID](const RecordChangeRow &row) {
        if (row.table != EntityAttachment::kTableNumber)
            return false;
        const auto link = records<EntityAttachment>(project).getForUUID(row.key);
        return !link || link->entityUUID() == entityUUID;
    }) || mayChangePictureOf(project, changes, {entityUUID});
}

bool mayChangePictureOf(Story &project, const MatchedChanges &changes, const QStringList &entityUUIDs)
{
    // The links are read from the file: they stay when their attachment is
    // deleted. Links that cannot be read may be the objects'.
    return changes.any([&project, &entityUUIDs](const RecordChangeRow &row) {
        if (row.table != Attachment::kTableNumber)
            return false;
        RecordList<EntityAttachment> links;
        if (!EntityAttachment::retainEntityAttachmentsForAttachmentIntoItems(project, row.key, links))
            return true;
        const auto &linked = links.records();
        return std::any_of(linked.begin(), linked.end(), [&entityUUIDs](const auto &link) {
            return entityUUIDs.contains(link->entityUUID());
        });
    });
}

} // namespace PictureChanges
