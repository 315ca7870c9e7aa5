/*
 * Turns the calls of an add-to-entity chooser into handler calls and add requests, and keeps the
 * chooser itself. The note, fact, tracking and relationship calls meet in annotation(), which
 * fills one request for the addAnnotation handler. The static addTo and addFromDivider carry such
 * a request out on a card list and give back, or pass on, the editor to open; both ask
 * EditPopovers for room before they write. show() replaces a chooser by way of drop(), so the old
 * one has ended before the new one starts to call these handlers.
 */
#include "views/fullviews/ChooserHandlers.h"

#include "controls/CustomView.h"
#include "core/Story.h"
#include "platform/StringTable.h"
#include "session/ProjectSession.h"
#include "views/common/ProjectDialogs.h"
#include "views/common/SectionHost.h"
#include "viewmodels/cardlists/CardListModel.h"
#include "views/cardlists/CardListView.h"
#include "views/fullviews/AnnotationEditorKinds.h"
#include "views/notes/EditPopovers.h"
#include "views/common/PopoverEditor.h"

void ChooserHandlers::annotation(DividerAddRequest::Kind kind, const QString &typeUUID,
                                 int memberType)
{
    // Calling an empty std::function throws, so a host that sets no handler must be caught here.
    if (!addAnnotation)
        return;
    DividerAddRequest request;
    request.kind = kind;
    request.typeUUID = typeUUID;
    // Stays at the default 0 for notes, facts and tracking entries; only addRelationshipOfType
    // passes a value.
    request.memberEntityType = memberType;
    addAnnotation(request);
}

void ChooserHandlers::addRelationshipOfType(const QString &uuid, int entityType)
{
    annotation(DividerAddRequest::Kind::RelationshipOfType, uuid, entityType);
}

void ChooserHandlers::addEntityNoteOfType(const QString &uuid)
{
    annotation(DividerAddRequest::Kind::NoteOfType, uuid);
}

void ChooserHandlers::addEntityFactOfTopic(const QString &uuid)
{
    annotation(DividerAddRequest::Kind::FactOfTopic, uuid);
}

void ChooserHandlers::addEntityTrackingOfType(const QString &uuid)
{
    annotation(DividerAddRequest::Kind::TrackingOfType, uuid);
}

std::optional<EditRequest> ChooserHandlers::addTo(CardListView &list,
                                                  const DividerAddRequest &request)
{
    // Looked up before anything is touched: a request kind without an editor leaves at the test
    // below, before an open editor is asked to end.
    const std::optional<EditRequest::Kind> kind = AnnotationEditorKinds::ofAddRequest(request.kind);
    // An editor of the window that stays open (it asks something first)
    // keeps the window: nothing is added that its editor could not show.
    if (!kind || !list.model() || !EditPopovers::makeRoom(&list))
        return std::nullopt;
    const QString uuid = list.model()->addAnnotation(request);
    // An empty UUID is how the model tells that nothing was added, so there is no editor to open.
    if (uuid.isEmpty())
        return std::nullopt;
    return AnnotationEditorKinds::request(*kind, uuid, true);
}

void ChooserHandlers::addFromDivider(CardListView &list, const DividerAddRequest &request,
                                     SectionHost &host, QObject *context,
                                     std::function<void(const EditRequest &request)> edit)
{
    if (request.kind != DividerAddRequest::Kind::AttachmentOfType) {
        // edit is called without a test, here and in the panel's answer, so the caller must pass a
        // callable one.
        if (const std::optional<EditRequest> made = addTo(list, request))
            edit(*made);
        return;
    }
    if (!list.model() || !EditPopovers::makeRoom(&list))
        return;
    // The list may be read again while the panel is up: the attachment goes
    // to the list that stands when the file is chosen.
    const QPointer<CardListView> shown(&list);
    // The panel may be answered after the list or the context was destroyed; a guarded pointer is
    // null by then, where a captured reference would dangle.
    const QPointer<QObject> owner(context);
    // Copied because the request is the caller's and need not outlive this call.
    const QString type = request.typeUUID;
    host.dialogs().chooseOpenPath(
        list.window(), localizedString(QStringLiteral("ADDATTACHMENT")), host.panelFolder(),
        QStringLiteral("*"), [shown, owner, type, edit = std::move(edit)](const QString &path) {
            // Room is asked for a second time, since an editor may have opened while the panel was
            // up.
            if (path.isEmpty() || !shown || !owner || !shown->model()
                || !EditPopovers::makeRoom(shown))
                return;
            // Placed on the notes board as a new attachment of the board is.
            const QString uuid =
                shown->model()->addAttachment(type, path, QPointF(0.1, 0.1), false);
            if (!uuid.isEmpty())
                edit(AnnotationEditorKinds::request(EditRequest::Kind::Attachment, uuid, true));
        });
}

ChooserHandlers::~ChooserHandlers()
{
    if (m_chooser)
        m_chooser->cleanHouse();
}

void ChooserHandlers::show(ProjectSession &session, Story &shownStory, QWidget *parent, int mode,
                           int entityType, const QString &uuid,
                           const std::function<void()> &placed)
{
    // Only the mode is compared, not the entity type or the UUID. When the chooser stays, neither
    // placed nor the setters at the end run.
    if (m_chooser && m_chooser->chooser().mode() == mode && m_chooser->chooser().takesNewTypes())
        return;
    drop();
    if (mode > 0) {
        m_chooser = new AddEntityNoteViewController(session, shownStory, parent, this);
        // The chooser is the connection's context, so the connection ends with it. adviceWanted is
        // read when the signal comes, so a handler set after show() still counts.
        QObject::connect(m_chooser, &AddEntityNoteViewController::infoRequested, m_chooser,
                         [this](const QString &identifier) {
                             if (adviceWanted)
                                 adviceWanted(identifier);
                         });
        m_chooser->view()->setEnabled(!session.project().fileIsReadOnly());
        m_chooser->view()->show();
    }
    // Runs for mode 0 as well, so that the host can lay itself out without a chooser.
    if (placed)
        placed();
    // Null for mode 0, and also when placed has itself led to drop().
    if (!m_chooser)
        return;
    m_chooser->setSelectingObjectType(mode);
    m_chooser->setEntityUUID(uuid);
    m_chooser->setSceneCardUUID(uuid);
    m_chooser->setEntityType(entityType);
}

void ChooserHandlers::drop()
{
    if (!m_chooser)
        return;
    m_chooser->cleanHouse();
    m_chooser->view()->hide();
    m_chooser->view()->deleteLater();   // its own answer may have led here
    // Cleared at once although the view lives until the event loop deletes it, so a show() in the
    // same event starts without the old chooser.
    m_chooser = nullptr;
}
