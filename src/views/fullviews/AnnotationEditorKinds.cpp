/*
 * Decides what a click or an added record in a full view's list leads to, without opening anything
 * itself. Four lookups map a record class, a card's target, a scene list's display type or an add
 * request to an editor kind, and give nullopt where they know none. ofActivation() and
 * ofBoardCard() build on them and return a ListAction that holds an editor request, a full view to
 * open, or neither. The caller carries it out.
 */
#include "views/fullviews/AnnotationEditorKinds.h"

#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "records/board/BoardEntity.h"

namespace AnnotationEditorKinds {

std::optional<EditRequest::Kind> ofRecordClass(const QString &recordClass)
{
    using Kind = EditRequest::Kind;
    // The names are compared exactly, case included, so a class name that differs in any letter
    // finds no editor.
    static const std::pair<QLatin1String, Kind> kClasses[] = {
        {QLatin1String("EntityNote"), Kind::EntityNote},
        {QLatin1String("EntityFact"), Kind::EntityFact},
        {QLatin1String("EntityTracking"), Kind::Tracking},
        {QLatin1String("EntityAttachment"), Kind::Attachment},
        {QLatin1String("SceneCardCharacter"), Kind::SceneCharacter},
        {QLatin1String("SceneCardThing"), Kind::SceneThing},
        {QLatin1String("SceneCardRelationship"), Kind::SceneRelationship},
        {QLatin1String("SetupEntity"), Kind::SetupEntity},
        {QLatin1String("PayoffEntity"), Kind::PayoffEntity},
    };
    for (const auto &[name, kind] : kClasses) {
        if (recordClass == name)
            return kind;
    }
    return std::nullopt;
}

std::optional<EditRequest::Kind> ofCardTarget(CardViewController::Target target)
{
    using Target = CardViewController::Target;
    switch (target) {
    case Target::EntityAttachment: return EditRequest::Kind::Attachment;
    case Target::EntityNote: return EditRequest::Kind::EntityNote;
    case Target::EntityFact: return EditRequest::Kind::EntityFact;
    case Target::EntityTracking: return EditRequest::Kind::Tracking;
    case Target::SceneCardCharacter: return EditRequest::Kind::SceneCharacter;
    case Target::SceneCardThing: return EditRequest::Kind::SceneThing;
    case Target::SceneCardRelationship: return EditRequest::Kind::SceneRelationship;
    case Target::SetupEntity: return EditRequest::Kind::SetupEntity;
    case Target::PayoffEntity: return EditRequest::Kind::PayoffEntity;
    // Board cards, labels and sequences end here too; ofBoardCard() deals with those targets
    // before it asks this function.
    default: return std::nullopt;
    }
}

std::optional<EditRequest::Kind> ofSceneLinkList(int displayType)
{
    // These are the display types of a scene's link lists: a link added to list 22, for instance,
    // asks for the SceneThing editor.
    switch (displayType) {
    case 21: return EditRequest::Kind::SceneCharacter;
    case 22: return EditRequest::Kind::SceneThing;
    case 23: return EditRequest::Kind::SceneRelationship;
    default: return std::nullopt;
    }
}

std::optional<EditRequest::Kind> ofAddRequest(DividerAddRequest::Kind kind)
{
    using Add = DividerAddRequest::Kind;
    switch (kind) {
    case Add::NoteOfType: return EditRequest::Kind::EntityNote;
    case Add::FactOfTopic: return EditRequest::Kind::EntityFact;
    case Add::TrackingOfType: return EditRequest::Kind::Tracking;
    default: return std::nullopt;
    }
}

EditRequest request(EditRequest::Kind kind, const QString &uuid, bool isNew)
{
    // The fields not set here keep the defaults of EditRequest.
    EditRequest edit;
    edit.kind = kind;
    edit.uuid = uuid;
    edit.isNew = isNew;
    return edit;
}

ListAction ofActivation(const CardListActivation &activation)
{
    using Action = CardListActivation::Action;
    ListAction action;
    if (activation.action == Action::FullView) {
        // The action's own uuid belongs to the full view. An editor request carries its uuid
        // inside, so in that case the field here stays empty.
        action.open = activation.kind;
        action.uuid = activation.uuid;
    } else if (activation.action == Action::EditAnnotation) {
        // A double click on a SceneCardThing row gives a SceneThing request. A class missing from
        // the table leaves the action empty, and so nothing opens.
        if (const std::optional<EditRequest::Kind> kind = ofRecordClass(activation.recordClass))
            action.edit = request(*kind, activation.uuid);
    }
    return action;
}

ListAction ofBoardCard(Story &project, CardViewController::Target target, const QString &uuid)
{
    using Target = CardViewController::Target;
    ListAction action;
    switch (target) {
    case Target::BoardEntity: {
        // The target alone does not tell a scene card from the other board cards, so the record is
        // read for its type. Without a record the action stays empty.
        const auto entity = records<BoardEntity>(project).getForUUID(uuid);
        if (!entity)
            break;
        if (entity->entityType() == BoardEntity::kSceneCardType) {
            action.open = FullViewKind::SceneCard;
            action.uuid = uuid;
        } else {
            action.edit = request(EditRequest::Kind::BoardEntity, uuid);
        }
        break;
    }
    case Target::BoardLabel: action.edit = request(EditRequest::Kind::BoardLabel, uuid); break;
    case Target::EntityTracking: action.edit = request(EditRequest::Kind::Tracking, uuid); break;
    case Target::BoardSequence:
        action.open = FullViewKind::Sequence;
        action.uuid = uuid;
        break;
    default:
        // Targets not tied to a board fall back on the general lookup, so notes, facts and links
        // on cards get their usual editors here as well.
        if (const std::optional<EditRequest::Kind> kind = ofCardTarget(target))
            action.edit = request(*kind, uuid);
        break;
    }
    return action;
}

} // namespace AnnotationEditorKinds
