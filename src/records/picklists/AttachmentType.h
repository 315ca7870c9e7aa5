#pragma once

#include "core/ProjectRecordBases.h"
#include "records/CopyableRecord.h"

class MasterAttachmentType;
class Story;

// A row of tblAttachmentType: one entry of the types of the general attachments.
// Its queries run on the project's story.
class AttachmentType final : public CopyableRecord<AttachmentTypeRecord>
{
public:
    // Takes every column of the master entry, its key included; StoryUUID and
    // DeletedFlag keep their values.
    void copyFromMasterAttachmentType(const MasterAttachmentType &master);
    // -1, 0 or 1 as this SortOrder is below, equal to or above the other's; lists
    // are sorted with MasterOrdering::sortBySortOrder, which also orders the ties.
    int sortAttachmentTypesBySortOrder(const AttachmentType &other) const;

    // Whether a live entry has the title, exactly.
    static bool attachmentTypeExists(Story &story, const QString &title);
    // Whether a live row of tblAttachment names the entry.
    static bool attachmentTypeIsInUse(Story &story, const QString &uuid);
    // The highest SortOrder of the live entries, 0 for none.
    static qint64 maxAttachmentTypeSortOrder(Story &story);
    // The key of the live entry with the highest SortOrder, "" when there is none.
    static QString getLastAttachmentTypeUUID(Story &story);
};
