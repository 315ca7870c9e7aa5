#include "views/fullviews/ChooserHandlers.h"

#include "viewmodels/cardlists/CardListModel.h"
#include "views/cardlists/CardListView.h"
#include "views/fullviews/AnnotationEditorKinds.h"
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
    if (!kind || !list.model())
        return std::nullopt;
    const QString uuid = list.model()->addAnnotation(request);
    if (uuid.isEmpty())
        return std::nullopt;
    return AnnotationEditorKinds::request(*kind, uuid, true);
}
