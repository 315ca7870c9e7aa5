/*
 * Decides what may be dropped on an object's card and carries out the drop as a note, a new
 * attachment or a link to an existing one. The operation functions change nothing and answer with
 * the drag operation to offer; attachFile and linkAttachment ask them again before acting. The
 * three attachment drops share linkInOneStep, which opens the undoable edit, gets the attachment
 * from the function passed in, links it through insertLink and commits. An Outcome holds success,
 * a title key and a localized message; an empty one has no message to show.
 */
#include "viewmodels/boards/ObjectCardDrops.h"

#include "viewmodels/cardlists/CardListDrag.h"
#include "viewmodels/fullviews/FullViewPresenter.h"

#include "core/Story.h"
#include "platform/ImageHelpers.h"
#include "platform/StringTable.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "records/picklists/EntityAttachmentType.h"
#include "records/picklists/EntityNoteType.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"

#include <QPointF>

#include <algorithm>
#include <functional>

namespace ObjectCardDrops {

namespace {

// New attachments stand at 4 % from the left and top of the notes board.
const QPointF kAttachmentLocation(0.04, 0.04);

// Used as it stands for an Outcome's title, and localized for the name of the undo step.
const QString kLinkAttachment = QStringLiteral("LINKATTACHMENT");

// The attachment an attachment card's drag names; empty for other strings.
QString attachmentKeyOf(const QString &string)
{
    // Text that does not parse and a card of another kind both end as an empty key, which
    // attachmentOperation answers with kNone.
    const std::optional<CardListDrag::ObjectString> object = CardListDrag::parse(string);
    if (!object || object->kind != QLatin1String("Attachment"))
        return QString();
    return object->uuid;
}

// The text that tells what the object was given, by its kind.
QString somethingAddedKey(qint64 entityType)
{
    static const char *const keys[] = {"CHARACTERSOMETHINGADDED", "LOCATIONSOMETHINGADDED",
                                       "THINGSOMETHINGADDED",     "RELATIONSHIPSOMETHINGADDED",
                                       "SETUPSOMETHINGADDED",     "PAYOFFSOMETHINGADDED"};
    // Type 3 gives index 2, the text for things. The clamp keeps the index within the six entries:
    // type 0 reads the first and type 9 the last.
    return QString::fromLatin1(keys[std::clamp<qint64>(entityType, 1, 6) - 1]);
}

Outcome refusedWithoutAttachmentType()
{
    return {false, kLinkAttachment, localizedString(QStringLiteral("NOENTITYATTACHMENTTYPE"))};
}

// One step "LINKATTACHMENT": the attachment that attach answers (made in
// the same step, or an existing one) linked to the target.
Outcome linkInOneStep(ProjectSession &session, const Target &target, bool primary,
                      const std::function<std::shared_ptr<Attachment>(UndoableEdit &)> &attach)
{
    Story &project = session.project();
    if (!target.isValid())
        return {};
    // Asked before the edit is opened, so a missing type ends with a message and without an undo
    // step begun.
    if (!EntityAttachmentType::getLastEntityAttachmentTypeForEntityType(project, target.entityType))
        return refusedWithoutAttachmentType();
    QString title;
    {
        // The edit lives only in this inner block, and each early return inside it leaves without
        // a commit.
        UndoableEdit edit(session, localizedString(kLinkAttachment));
        if (!edit.isActive())
            return {};
        const std::shared_ptr<Attachment> attachment = attach(edit);
        // A null attachment ends the step here, before its UUID would be read.
        if (!attachment
            || !insertLink(edit, target.entityType, target.entityUUID, attachment->uuid(), primary))
            return {};
        if (!edit.commit())
            return {};
        // Copied out because the attachment's pointer ends with the block, while the message is
        // built after it.
        title = attachment->title();
    }
    return {true, kLinkAttachment,
            QStringLiteral("%1 %2").arg(title, localizedString(somethingAddedKey(target.entityType)))};
}

} // namespace

int textOperation(bool picture)
{
    return picture ? kNone : kCopy;
}

int fileOperation(const QString &path, bool picture)
{
    // The two tests together form the condition: as a plain attachment any path is offered a copy,
    // as a picture only an image file.
    return !picture || ImageHelpers::isImageFilePath(path) ? kCopy : kNone;
}

int attachmentOperation(Story &project, const Target &target, const QString &string, bool picture)
{
    const QString key = attachmentKeyOf(string);
    if (key.isEmpty() || !target.isValid())
        return kNone;
    const Retained<Attachment> attachment = records<Attachment>(project).retainForUUID(key);
    if (!attachment || (picture && attachment->objectType() != Attachment::ImageObject))
        return kNone;
    // An attachment already linked to the object is not offered again, for a picture drop as well.
    if (EntityAttachment::attachmentIsInEntityAttachmentForEntity(project, key, target.entityUUID))
        return kNone;
    return kLink;
}

Outcome addNote(ProjectSession &session, const Target &target, const QString &text)
{
    const QString title = QStringLiteral("LINKTEXT");
    if (!target.isValid() || text.isEmpty())
        return {};
    // Checked ahead of the note itself, so that a missing note type gets its own message instead
    // of an empty Outcome.
    if (!EntityNoteType::getLastEntityNoteTypeForEntityType(session.project(), target.entityType))
        return {false, title, localizedString(QStringLiteral("NOENTITYNOTETYPE"))};
    // An empty result from addNoteTo is treated as a note that was not made.
    if (FullViewPresenter::addNoteTo(session, int(target.entityType), target.entityUUID, text)
            .isEmpty())
        return {};
    return {true, title, localizedString(QStringLiteral("ENTITYNOTECREATED"))};
}

Outcome attachFile(ProjectSession &session, Story &shown, const Target &target,
                   const QString &path, bool primary)
{
    if (fileOperation(path, primary) == kNone)
        return {};
    // Capturing by reference works because linkInOneStep calls the function before it returns. The
    // attachment is made with the edit's context, which puts it in the same step as its link.
    return linkInOneStep(session, target, primary, [&](UndoableEdit &edit) {
        return Attachment::createAttachmentFromFileAtLocationCurrentStoryThisStory(
            path, kAttachmentLocation, edit.project(), shown, edit.context());
    });
}

Outcome attachImage(ProjectSession &session, Story &shown, const Target &target,
                    const QByteArray &imageData, bool primary)
{
    if (imageData.isEmpty())
        return {};
    return linkInOneStep(session, target, primary, [&](UndoableEdit &edit) {
        return Attachment::createAttachmentFromTIFFAtLocationCurrentStoryThisStory(
            imageData, kAttachmentLocation, edit.project(), shown, edit.context());
    });
}

Outcome linkAttachment(ProjectSession &session, const Target &target, const QString &string,
                       bool primary)
{
    // The test made for the offer is repeated at the drop, as the attachment may have been linked
    // or removed in between.
    if (attachmentOperation(session.project(), target, string, primary) == kNone)
        return {};
    const QString key = attachmentKeyOf(string);
    return linkInOneStep(session, target, primary, [&](UndoableEdit &edit) {
        return records<Attachment>(edit.project()).getForUUID(key);
    });
}

bool insertLink(UndoableEdit &edit, qint64 entityType, const QString &entityUUID,
                const QString &attachmentUUID, bool primary)
{
    Story &project = edit.project();
    // The object's earlier primary image loses its flag before the new link is written, so that
    // two links do not both carry it. Nothing is committed here: both changes belong to the
    // caller's edit.
    if (primary && !EntityAttachment::clearPrimaryImageForEntity(project, entityUUID, edit.context()))
        return false;
    const auto type = EntityAttachmentType::getLastEntityAttachmentTypeForEntityType(project, entityType);
    EntityAttachment link;
    link.setEntityType(entityType);
    link.setEntityUUID(entityUUID);
    // linkInOneStep has already refused a target without a type; for another caller without one,
    // the link is written with no type set.
    if (type)
        link.setEntityAttachmentTypeUUID(type->uuid());
    link.setAttachmentUUID(attachmentUUID);
    if (primary)
        link.setPrimaryImageFlag(1);
    // With a highest sort order of 3 among the object's links, the new one gets 4 and so stands
    // last.
    link.setSortOrder(EntityAttachment::maxEntityAttachmentSortOrderForEntityUUID(project, entityUUID)
                      + 1);
    return link.insertIntoDatabase(project, true, edit.context());
}

} // namespace ObjectCardDrops
