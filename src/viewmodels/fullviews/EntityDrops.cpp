/*
 * Turns drops on a full view into edits of an entity's attachment links. A dragged attachment is
 * first resolved to a link by imageLinkOf(), and makePrimaryImage() then moves the primary flag to
 * that link within one step. Dropped files and image data share attach(), which finds the
 * attachment type and hands CardListAdds::linkAttachment a callback that creates the attachment
 * record. The two creators differ just in that callback and in their test for empty input.
 */
#include "viewmodels/fullviews/EntityDrops.h"

#include "core/Story.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "records/picklists/EntityAttachmentType.h"
#include "session/UndoableEdit.h"
#include "viewmodels/cardlists/CardListAdds.h"
#include "viewmodels/cardlists/CardListModel.h"

#include <QStringList>

#include <functional>

namespace EntityDrops {

Retained<EntityAttachment> imageLinkOf(Story &project, const QString &dragText,
                                       const QString &entityUUID)
{
    // The attachments tab's rows drag "EntityAttachment:<link key>:<row>",
    // attachment cards "Attachment:<link key>:filler": the second field names
    // the link either way.
    const QStringList fields = dragText.split(QLatin1Char(':'));
    // The size is tested before fields[1] is read: "Attachment" without a colon splits into one
    // field and is turned down here, while "Attachment:k1:filler" gives three, with "k1" at index
    // 1.
    if (fields.size() < 2 || entityUUID.isEmpty()
        || (fields[0] != QLatin1String("Attachment") && fields[0] != QLatin1String("EntityAttachment")))
        return {};
    Retained<EntityAttachment> link = records<EntityAttachment>(project).retainForUUID(fields[1]);
    // A link that is primary already counts as no match, so dropping the current primary image on
    // its own entity is refused before a step is opened.
    if (!link || link->entityUUID() != entityUUID || link->primaryImageFlag() == 1)
        return {};
    const Retained<Attachment> attachment =
        records<Attachment>(project).retainForUUID(link->attachmentUUID());
    if (!attachment || attachment->objectType() != Attachment::ImageObject)
        return {};
    return link;
}

EditOutcome makePrimaryImage(ProjectSession &session, const QString &dragText,
                             const QString &entityUUID)
{
    Retained<EntityAttachment> link = imageLinkOf(session.project(), dragText, entityUUID);
    if (!link)
        return EditOutcome::Refused;
    return editAsOneStep(session, QStringLiteral("CHANGEDPRIMARYIMAGE"), [&](UndoableEdit &edit) {
        // The clear comes before the new flag is set, so that it cannot take the flag off the link
        // just chosen. Returning false reports the failed write to editAsOneStep.
        if (!EntityAttachment::clearPrimaryImageForEntity(session.project(), entityUUID,
                                                          edit.context()))
            return false;
        link->setPrimaryImageFlag(1);
        return link->save(edit.context());
    });
}

namespace {

using MakeAttachment = CardListAdds::MakeAttachment;

// The object's last attachment type takes the new link.
QString attach(ProjectSession &session, const Entity &entity, bool primary,
               const MakeAttachment &make)
{
    // The type may be null; linkAttachment then receives an empty type key.
    const std::shared_ptr<EntityAttachmentType> type =
        EntityAttachmentType::getLastEntityAttachmentTypeForEntityType(session.project(),
                                                                      entity.type);
    return CardListAdds::linkAttachment(session, entity.type, entity.uuid,
                                        type ? type->uuid() : QString(), primary, make);
}

} // namespace

QString attachFile(ProjectSession &session, Story &shownStory, const Entity &entity,
                   const QString &path, bool primary, QString *errorMessage)
{
    if (path.isEmpty())
        return QString();
    // The callback captures its surroundings by reference, so linkAttachment has to run it before
    // returning. Its context argument ties the new attachment to the same step as the link.
    return attach(session, entity, primary, [&](ChangeContext &context) {
        return Attachment::createAttachmentFromFileAtLocationCurrentStoryThisStory(
            path, kDropLocation, session.project(), shownStory, context, errorMessage);
    });
}

QString attachImageData(ProjectSession &session, Story &shownStory, const Entity &entity,
                        const QByteArray &data, bool primary, QString *errorMessage)
{
    if (data.isEmpty())
        return QString();
    return attach(session, entity, primary, [&](ChangeContext &context) {
        return Attachment::createAttachmentFromTIFFAtLocationCurrentStoryThisStory(
            data, kDropLocation, session.project(), shownStory, context, errorMessage);
    });
}

} // namespace EntityDrops
