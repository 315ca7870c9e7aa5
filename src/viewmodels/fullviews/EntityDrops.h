#pragma once

#include "core/RecordAccessor.h"
#include "records/annotations/EntityAttachment.h"
#include "viewmodels/common/EditStep.h"

#include <QByteArray>
#include <QPointF>
#include <QString>

class ProjectSession;
class Story;

// What a full view makes of files, image data and attachment cards dropped on
// it or on its picture, without widgets. The entity is named by its type
// (7 scene card, 5 set-up, 6 pay-off, ...) and key. Each drop is one undo step.
namespace EntityDrops {

// Where a dropped attachment's tile goes on the notes board (fractions).
inline constexpr QPointF kDropLocation{0.04, 0.04};

struct Entity {
    qint64 type = 0;
    QString uuid;
};

// The live link of the entity that a dragged attachment card or row names
// by its second field ("Attachment:<link key>:...",
// "EntityAttachment:<link key>:..."), when it is not the entity's primary image
// yet and its attachment is a live image; nullptr for anything else, a link
// of another entity among them.
Retained<EntityAttachment> imageLinkOf(Story &project, const QString &dragText,
                                       const QString &entityUUID);
// Makes the dragged link the entity's primary image, clearing the old one
// in the same step ("CHANGEDPRIMARYIMAGE"). Refused for a drag imageLinkOf()
// does not take.
EditOutcome makePrimaryImage(ProjectSession &session, const QString &dragText,
                             const QString &entityUUID);

// Stores the file (or the image data) as a new attachment of shownStory and
// links it to the entity under the last attachment type of the entity's type,
// after its other links (highest sort order + 1), in one step
// ("ADDATTACHMENT"). With primary, the entity's primary image moves to the
// new link in the same step. Answers the link's key; "" when nothing was
// stored: the entity or the path is empty, the entity's type has no
// attachment type, or the file could not be read or stored (errorMessage then
// tells why, when the record layer says).
QString attachFile(ProjectSession &session, Story &shownStory, const Entity &entity,
                   const QString &path, bool primary, QString *errorMessage = nullptr);
QString attachImageData(ProjectSession &session, Story &shownStory, const Entity &entity,
                        const QByteArray &data, bool primary, QString *errorMessage = nullptr);

} // namespace EntityDrops
