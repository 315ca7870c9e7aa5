#pragma once

#include "DocumentFixture.h"

#include "core/Story.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"

#include <QBuffer>
#include <QImage>
#include <QStringList>

// One red 40 x 40 picture, stored as an attachment, made the primary image of
// each object of the entity type (3 a thing, 7 a scene card); false when a
// row could not be written.
inline bool giveRedPictures(Story &project, int entityType, const QStringList &uuids)
{
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    if (!image.save(&buffer, "PNG"))
        return false;
    const auto attachment = inserted<Attachment>(project, [&project](Attachment &a) {
        a.setObjectType(Attachment::FileObject);
        a.setStoryUUID(project.uuid());
    });
    ChangeContext none;
    if (!attachment || !attachment->saveThumbnail(png, none))
        return false;
    for (const QString &uuid : uuids) {
        if (!inserted<EntityAttachment>(project, [&](EntityAttachment &link) {
                link.setEntityType(entityType);
                link.setEntityUUID(uuid);
                link.setAttachmentUUID(attachment->uuid());
                link.setPrimaryImageFlag(1);
            }))
            return false;
    }
    return true;
}
