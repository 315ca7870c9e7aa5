#include "viewmodels/cards/PictureChanges.h"

#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "session/RecordSubscriptions.h"

namespace PictureChanges {

std::optional<QSet<QString>> objectsTouched(Story &project, const MatchedChanges &changes)
{
    QSet<QString> touched;
    for (const RecordChangeRow *row : changes.rows) {
        if (row->table == EntityAttachment::kTableNumber) {
            // A link not cached (one restored by a redo) is read from the file.
            const auto link = records<EntityAttachment>(project).getForUUID(row->key);
            if (!link)
                return std::nullopt;
            touched.insert(link->entityUUID());
        } else if (row->table == Attachment::kTableNumber) {
            // The links are read from the file: they stay when their
            // attachment is deleted.
            RecordList<EntityAttachment> links;
            if (!EntityAttachment::retainEntityAttachmentsForAttachmentIntoItems(project, row->key,
                                                                                 links))
                return std::nullopt;
            for (const auto &link : links.records())
                touched.insert(link->entityUUID());
        }
    }
    return touched;
}

} // namespace PictureChanges
