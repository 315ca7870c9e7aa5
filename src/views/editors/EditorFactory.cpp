/*
 * Turns a request to edit one record into the popup that edits it, on whatever project and story
 * the window shows at that moment. The branches share one path: make the editing object for the
 * request's kind, let it load its record, and hand it over to a new popup, which becomes the
 * result. Set-up and pay-off links, attachments, relationship members and conflicts have branches
 * of their own, and the note kinds fall through to noteKindOf() and the note editor at the end. A
 * nullptr at any stage means that no popup was made.
 */
#include "views/editors/EditorFactory.h"

#include "core/Story.h"
#include "platform/StringTable.h"
#include "viewmodels/editors/NoteEditing.h"
#include "views/common/SectionHost.h"
#include "views/editors/EditAttachmentViewController.h"
#include "views/editors/EditNoteViewController.h"
#include "views/editors/EditRelationshipMemberConflictViewController.h"
#include "views/editors/EditRelationshipMemberViewController.h"
#include "views/editors/EditSetupPayoffEntityViewController.h"

#include <optional>

namespace {

// The kinds with an editor of their own are listed and not left to a default, so a compiler that
// checks enum switches can point here when a kind is added. They end in nullopt, as a value
// outside the enum would.
std::optional<NoteKind> noteKindOf(EditRequest::Kind kind)
{
    using K = EditRequest::Kind;
    switch (kind) {
    case K::Note: return NoteKind::GeneralNote;
    case K::BoardEntity: return NoteKind::BoardEntity;
    case K::BoardLabel: return NoteKind::BoardLabel;
    case K::Tracking: return NoteKind::Tracking;
    case K::EntityNote: return NoteKind::EntityNote;
    case K::EntityFact: return NoteKind::EntityFact;
    case K::SceneCharacter: return NoteKind::SceneCharacter;
    case K::SceneRelationship: return NoteKind::SceneRelationship;
    case K::SceneThing: return NoteKind::SceneThing;
    case K::Chapter: return NoteKind::Chapter;
    case K::Attachment:
    case K::SetupEntity:
    case K::PayoffEntity:
    case K::MemberConflict:
    case K::RelationshipMember: break;
    }
    return std::nullopt;
}

} // namespace

EditorFactory makeEditorFactory(SectionHost &host)
{
    // The function holds host by reference, so the host must outlive it. Session and story are
    // asked for on each call, which lets one factory serve a window whose project or shown story
    // changes.
    return [&host](QWidget *parent, const EditRequest &request) -> PopoverEditor * {
        ProjectSession *session = host.session();
        Story *shown = host.thisStory();
        if (!session || !shown)
            return nullptr;
        const float zoom = float(shown->zoomPercentage());
        if (request.kind == EditRequest::Kind::SetupEntity
            || request.kind == EditRequest::Kind::PayoffEntity) {
            // One editing class serves both ends of the link: the third argument is false for a
            // SetupEntity request and true for a PayoffEntity one.
            auto editing = std::make_unique<SetupPayoffLinkEditing>(
                *session, *shown, request.kind == EditRequest::Kind::PayoffEntity, request.uuid,
                request.isNew);
            // Loading comes before the popup is built, so a record that cannot be read leaves no
            // widget behind, and the unique_ptr frees the editing on return.
            if (!editing->load())
                return nullptr;
            return new EditSetupPayoffEntityViewController(parent, std::move(editing), zoom);
        }
        if (request.kind == EditRequest::Kind::Attachment) {
            // The notes board names an attachment, an object's list its link to one.
            auto editing = std::make_unique<AttachmentEditing>(*session, *shown, request.uuid,
                                                               request.isNew,
                                                               request.editingContent);
            if (!editing->load())
                return nullptr;
            return new EditAttachmentViewController(parent, std::move(editing), zoom);
        }
        if (request.kind == EditRequest::Kind::RelationshipMember) {
            auto editing = std::make_unique<RelationshipMemberEditing>(*session, *shown,
                                                                       request.uuid, request.isNew);
            if (!editing->load())
                return nullptr;
            return new EditRelationshipMemberViewController(parent, std::move(editing), zoom);
        }
        if (request.kind == EditRequest::Kind::MemberConflict) {
            auto editing = std::make_unique<ConflictEditing>(*session, *shown, request.uuid,
                                                             request.isNew);
            if (!editing->load())
                return nullptr;
            return new EditRelationshipMemberConflictViewController(parent, std::move(editing),
                                                                    zoom);
        }
        const std::optional<NoteKind> kind = noteKindOf(request.kind);
        if (!kind)
            return nullptr;
        const QString heading =
            localizedString(request.isNew ? QStringLiteral("ADDNOTE") : QStringLiteral("EDITNOTE"));
        auto editing = std::make_unique<NoteEditing>(*session, *shown, *kind, request.uuid,
                                                     request.isNew, heading);
        if (!editing->load())
            return nullptr;
        return new EditNoteViewController(parent, std::move(editing), zoom);
    };
}
