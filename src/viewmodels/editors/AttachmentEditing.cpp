/*
 * Edits an attachment, alone or through its link to an object, on records held from load() until
 * the editor is destroyed. load() must have succeeded before the texts, colours, close() or
 * escape() are asked for, since they use the attachment without a check. Choices in the two type
 * lists are kept as indexes and reach the records only in close(), which writes everything inside
 * one step. escape() is the other way out and deletes only what was new.
 */
#include "viewmodels/editors/AttachmentEditing.h"

#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "platform/StringTable.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "records/picklists/AttachmentType.h"
#include "records/picklists/EntityAttachmentType.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"
#include "viewmodels/common/EditStep.h"
#include "viewmodels/editors/AttachmentFiles.h"
#include "viewmodels/editors/EditorTypeList.h"

namespace {

// The kind names of the objects a link may belong to, by entity type.
const char *kindKey(qint64 entityType)
{
    static const char *const kKeys[] = {"CHARACTER", "LOCATION", "THING", "RELATIONSHIP",
                                        "SETUP",     "PAYOFF",   "SCENE"};
    // The table starts at type 1: 1 gives "CHARACTER" and 7 "SCENE", while 0 or 8 gives null,
    // which leaves the caption empty.
    return entityType >= 1 && entityType <= 7 ? kKeys[entityType - 1] : nullptr;
}

} // namespace

// Defined here so that the header needs only forward declarations of the record classes. An empty
// link is what marks project mode throughout.
struct AttachmentEditing::Holders {
    Retained<Attachment> attachment;
    Retained<EntityAttachment> link;
};

AttachmentEditing::AttachmentEditing(ProjectSession &session, Story &shown, const QString &uuid,
                                     bool isNew, bool editingContent)
    : PopupEditing(session, shown, uuid, isNew, PopupPlacement::attachmentKind()),
      m_editingContent(editingContent),
      m_holders(std::make_unique<Holders>())
{
}

// Defaulted here because the unique_ptr can only destroy Holders where that type is complete.
AttachmentEditing::~AttachmentEditing() = default;

Attachment *AttachmentEditing::attachment() const
{
    return m_holders->attachment.get();
}

EntityAttachment *AttachmentEditing::link() const
{
    return m_holders->link.get();
}

bool AttachmentEditing::load()
{
    Story &project = m_session.project();
    if (m_uuid.isEmpty())
        return false;
    // The key is tried as a link first. If one is found, its attachmentUUID() leads to the
    // attachment; otherwise the same key is read as the attachment's own.
    m_holders->link = records<EntityAttachment>(project).retainForUUID(m_uuid);
    const QString attachmentUUID = link() ? link()->attachmentUUID() : m_uuid;
    m_holders->attachment = records<Attachment>(project).retainForUUID(attachmentUUID);
    if (!attachment())
        return false;
    m_attachmentTypes = makeEditorTypeList(EditorTypeTable::AttachmentType);
    if (!m_attachmentTypes->load(project, 0))
        return false;
    // A stored type that is not listed leaves -1 here, and close() then answers
    // BlankAttachmentType until an entry is chosen.
    m_selectedAttachmentType = m_attachmentTypes->indexOf(attachment()->attachmentTypeUUID());
    // Project mode ends here with m_linkTypes still null, which is why the methods taking a List
    // test the pointer first.
    if (!link())
        return true;
    m_linkTypes = makeEditorTypeList(EditorTypeTable::EntityAttachmentType);
    // The link's types depend on the kind of object it belongs to, so this list is loaded with the
    // link's entity type, where the attachment's list passes 0.
    if (!m_linkTypes->load(project, link()->entityType()))
        return false;
    m_selectedLinkType = m_linkTypes->indexOf(link()->entityAttachmentTypeUUID());
    return true;
}

bool AttachmentEditing::isEntityMode() const
{
    return link() != nullptr;
}

QString AttachmentEditing::headingKey() const
{
    if (isEntityMode())
        return m_isNew ? QStringLiteral("ADDENTITYATTACHMENT")
                       : QStringLiteral("EDITENTITYATTACHMENT");
    return m_isNew ? QStringLiteral("ADDATTACHMENT") : QStringLiteral("EDITATTACHMENT");
}

QString AttachmentEditing::entityCaption() const
{
    const char *kind = link() ? kindKey(link()->entityType()) : nullptr;
    if (!kind)
        return QString();
    // Both texts are put in by one arg() call, so a percent sign in the first cannot be taken for
    // a place marker.
    return QStringLiteral("%1 %2").arg(localizedString(QStringLiteral("FORTHIS")),
                                      localizedString(QLatin1String(kind)));
}

QString AttachmentEditing::title() const
{
    return attachment()->title();
}

QString AttachmentEditing::description() const
{
    return attachment()->description();
}

QString AttachmentEditing::linkDescription() const
{
    return link() ? link()->description() : QString();
}

QByteArray AttachmentEditing::thumbnail() const
{
    // A missing thumbnail and an empty one look the same to the caller.
    return attachment()->getThumbnail().value_or(QByteArray());
}

EditorTypeList *AttachmentEditing::list(List which) const
{
    return which == List::Attachment ? m_attachmentTypes.get() : m_linkTypes.get();
}

QStringList AttachmentEditing::titles(List which) const
{
    QStringList titles;
    const EditorTypeList *types = list(which);
    // A list that was not loaded gives no titles.
    for (int i = 0; types && i < types->size(); ++i)
        titles << types->title(i);
    return titles;
}

int AttachmentEditing::selected(List which) const
{
    return which == List::Attachment ? m_selectedAttachmentType : m_selectedLinkType;
}

void AttachmentEditing::setSelected(List which, int index)
{
    const EditorTypeList *types = list(which);
    // An index outside the list becomes -1, meaning nothing chosen: with three entries 0 to 2 are
    // kept and 3 turns into -1.
    const int checked = types && index >= 0 && index < types->size() ? index : -1;
    (which == List::Attachment ? m_selectedAttachmentType : m_selectedLinkType) = checked;
}

int AttachmentEditing::storedIndex(List which) const
{
    const EditorTypeList *types = list(which);
    if (!types)
        return -1;
    // Reads the record, not the current choice, so the answer stays the same while the user tries
    // other entries. link() can be used unchecked, because the link list exists only when load()
    // found a link.
    return types->indexOf(which == List::Attachment ? attachment()->attachmentTypeUUID()
                                                    : link()->entityAttachmentTypeUUID());
}

QString AttachmentEditing::typeFill(List which, int index) const
{
    const EditorTypeList *types = list(which);
    return types && index >= 0 && index < types->size() ? types->fill(index) : QString();
}

QString AttachmentEditing::typeTextColour(List which, int index) const
{
    const EditorTypeList *types = list(which);
    return types && index >= 0 && index < types->size() ? types->textColour(index) : QString();
}

// The stored types decide, looked up whether or not they are in a list.
QString AttachmentEditing::fill() const
{
    Story &project = m_session.project();
    if (link()) {
        // A link whose type record is not found falls through to the attachment's type.
        if (auto type = records<EntityAttachmentType>(project).getForUUID(
                link()->entityAttachmentTypeUUID()))
            return type->fillColor();
    }
    auto type = records<AttachmentType>(project).getForUUID(attachment()->attachmentTypeUUID());
    return type ? type->fillColor() : QString();
}

QString AttachmentEditing::textColour() const
{
    Story &project = m_session.project();
    // Keeps the same order as fill(), so that the text colour and the fill come from the same
    // type; change both together.
    if (link()) {
        if (auto type = records<EntityAttachmentType>(project).getForUUID(
                link()->entityAttachmentTypeUUID()))
            return type->textColor();
    }
    auto type = records<AttachmentType>(project).getForUUID(attachment()->attachmentTypeUUID());
    return type ? type->textColor() : QString();
}

std::optional<NewTypeQuestion> AttachmentEditing::newTypeQuestion(List which) const
{
    const EditorTypeList *types = list(which);
    if (!types)
        return std::nullopt;
    return types->newTypeQuestion();
}

bool AttachmentEditing::typeExists(List which, const QString &title) const
{
    const EditorTypeList *types = list(which);
    return types && types->exists(m_session.project(), title);
}

std::optional<int> AttachmentEditing::addType(List which, const QString &title)
{
    EditorTypeList *types = list(which);
    // A title of blanks alone adds nothing; any other goes on to the list as typed, outer blanks
    // included.
    if (!types || title.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<int> index = types->add(m_session, m_shown, title);
    // The choice moves to the new type only when the add gave an index; otherwise the former
    // choice stays. The type is stored apart from close(), and escape() does not remove it.
    if (index)
        setSelected(which, *index);
    return index;
}

AttachmentEditing::CloseAnswer AttachmentEditing::close(const QString &title,
                                                        const QString &description,
                                                        const QString &linkDescription,
                                                        Outcome &outcome)
{
    // Both checks come before any setter runs, so a refused close leaves the records as they were.
    // The link's type is asked for only in entity mode.
    if (m_selectedAttachmentType < 0)
        return CloseAnswer::BlankAttachmentType;
    if (link() && m_selectedLinkType < 0)
        return CloseAnswer::BlankLinkType;
    Story &project = m_session.project();
    Attachment &edited = *attachment();
    bool linkTypeChanged = false;
    bool attachmentTypeChanged = false;
    // Empty unless the content is being edited and the copy written out in this run still exists;
    // an empty path skips reading the bytes back below.
    const QString readBack =
        m_editingContent ? AttachmentFiles::exportedPath(edited.attachmentUUID()) : QString();
    const EditOutcome result = editAsOneStep(
        m_session, QStringLiteral("CHANGEDATTACHMENT"), [&](UndoableEdit &edit) {
            if (EntityAttachment *joined = link()) {
                joined->setDescription(linkDescription);
                const QString type = m_linkTypes->uuid(m_selectedLinkType);
                // Only a different type moves the link: with a highest sort order of 4 it gets 5,
                // while choosing the stored type again keeps its place.
                if (type != joined->entityAttachmentTypeUUID()) {
                    joined->setEntityAttachmentTypeUUID(type);
                    // The link goes to the end of the object's attachments.
                    joined->setSortOrder(EntityAttachment::maxEntityAttachmentSortOrderForEntityUUID(
                                             project, joined->entityUUID())
                                         + 1);
                    linkTypeChanged = true;
                }
                // A failed save returns at once, so the attachment is not written after a link
                // that could not be.
                if (!joined->save(edit.context()))
                    return false;
            }
            edited.setTitle(title);
            edited.setDescription(description);
            const QString type = m_attachmentTypes->uuid(m_selectedAttachmentType);
            if (type != edited.attachmentTypeUUID()) {
                edited.setAttachmentTypeUUID(type);
                attachmentTypeChanged = true;
            }
            if (!edited.save(edit.context()))
                return false;
            // The stored bytes are read back only from the copy this run
            // wrote out; a copy that cannot be read leaves them as they are.
            if (!readBack.isEmpty())
                edited.saveObjectFromFile(readBack, edit.context());
            return true;
        });
    // An edit that changed nothing still closes the editor. On failure the caller's outcome is
    // left untouched.
    if (result == EditOutcome::Failed || result == EditOutcome::Refused)
        return CloseAnswer::Failed;
    outcome.changed = result == EditOutcome::Changed;
    // In entity mode a new type of the attachment alone shows up in changed but not here.
    outcome.typeChanged = link() ? linkTypeChanged : attachmentTypeChanged;
    return CloseAnswer::Closed;
}

AttachmentEditing::Outcome AttachmentEditing::escape()
{
    Outcome outcome;
    // An existing record is never deleted by dismissing; the empty outcome says that nothing went.
    if (!m_isNew)
        return outcome;
    Story &project = m_session.project();
    Attachment &brought = *attachment();
    // Copied before the step, as it is needed after the link is deleted.
    const QString attachmentUUID = brought.attachmentUUID();
    EntityAttachment *joined = link();
    const QString titleKey = joined ? QStringLiteral("DELETEENTITYATTACHMENT")
                                    : QStringLiteral("DELETEATTACHMENT");
    const EditOutcome result = editAsOneStep(
        m_session, titleKey,
        [&](UndoableEdit &edit) {
            if (!joined)
                return Attachment::deleteAttachment(project, attachmentUUID, QString(),
                                                    edit.context());
            // The link goes first, so that the lookup below finds only links of other objects: if
            // a second scene uses the attachment, the list is not empty and the attachment stays.
            if (!joined->deleteFromDatabaseWithGroupUUID(QString(), edit.context()))
                return false;
            // The attachment the new link brought in goes with it, unless
            // another object links it too.
            RecordList<EntityAttachment> others;
            // Without a readable list it is unknown whether another object needs the attachment,
            // so the step is given up rather than deleting it.
            if (!EntityAttachment::retainEntityAttachmentsForAttachmentIntoItems(
                    project, attachmentUUID, others))
                return false;
            return !others.empty()
                   || Attachment::deleteAttachment(project, attachmentUUID, QString(),
                                                   edit.context());
        });
    // The key is filled in only when the deletion took place. The holder still keeps the link's
    // record, so its key can be read after the row is gone.
    if (result == EditOutcome::Changed)
        outcome.deletedUUID = joined ? joined->uuid() : attachmentUUID;
    return outcome;
}
