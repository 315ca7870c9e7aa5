#include "views/fullviews/ChooserHandlers.h"

#include "controls/CustomView.h"
#include "core/Story.h"
#include "session/ProjectSession.h"
#include "viewmodels/cardlists/CardListModel.h"
#include "views/cardlists/CardListView.h"
#include "views/fullviews/AnnotationEditorKinds.h"
#include "views/notes/EditPopovers.h"
#include "views/notes/PopoverEditor.h"

void ChooserHandlers::annotation(DividerAddRequest::Kind kind, const QString &typeUUID,
                                 int memberType)
{
    if (!addAnnotation)
        return;
    DividerAddRequest request;
    request.kind = kind;
    request.typeUUID = typeUUID;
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
    const std::optional<EditRequest::Kind> kind = AnnotationEditorKinds::ofAddRequest(request.kind);
    // An editor of the window that stays open (it asks something first)
    // keeps the window: nothing is added that its editor could not show.
    if (!kind || !list.model() || !EditPopovers::makeRoom(&list))
        return std::nullopt;
    const QString uuid = list.model()->addAnnotation(request);
    if (uuid.isEmpty())
        return std::nullopt;
    return AnnotationEditorKinds::request(*kind, uuid, true);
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
    if (m_chooser && m_chooser->chooser().mode() == mode && m_chooser->chooser().takesNewTypes())
        return;
    drop();
    if (mode > 0) {
        m_chooser = new AddEntityNoteViewController(session, shownStory, parent, this);
        QObject::connect(m_chooser, &AddEntityNoteViewController::infoRequested, m_chooser,
                         [this](const QString &identifier) {
                             if (adviceWanted)
                                 adviceWanted(identifier);
                         });
        m_chooser->view()->setEnabled(!session.project().fileIsReadOnly());
        m_chooser->view()->show();
    }
    if (placed)
        placed();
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
    m_chooser = nullptr;
}
