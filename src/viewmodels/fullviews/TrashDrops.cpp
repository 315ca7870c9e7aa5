/*
 * Turns the drag string of a row or card into a question, and carries out the chosen button as one
 * undoable edit. questionFor looks the record up and picks alert, texts and buttons by its kind;
 * answer later gets that question back and branches on its id, with info as the one link to the
 * record. No handle is held between the two, so answer looks the record up again and refuses when
 * it has gone. Small tables and templates let kinds that behave alike share one path.
 */
#include "viewmodels/fullviews/TrashDrops.h"

#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "records/annotations/EntityFact.h"
#include "records/annotations/EntityNote.h"
#include "records/annotations/EntityTracking.h"
#include "records/board/BoardEntity.h"
#include "records/scenes/SceneCard.h"
#include "records/scenes/SceneCardCharacter.h"
#include "records/scenes/SceneCardRelationship.h"
#include "records/scenes/SceneCardThing.h"
#include "records/setups/PayoffEntity.h"
#include "records/setups/SetupEntity.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/RelationshipMember.h"
#include "records/world/RelationshipMemberConflict.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"
#include "platform/StringTable.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"

#include <QUuid>

#include <array>

namespace TrashDrops {

namespace {

// The order matters: buttons count from 1, so YES is button 1, the one value answer accepts for
// these questions.
const QString kYesNo[] = {QStringLiteral("YES"), QStringLiteral("NO")};

// Tests by retaining the record and letting the handle go at the end of the statement, so a true
// result keeps nothing held. An empty UUID is turned down before any lookup.
template <class T>
bool isLive(Story &project, const QString &uuid)
{
    return !uuid.isEmpty() && bool(records<T>(project).retainForUUID(uuid));
}

// The message of an attachment link, by the kind of its owner.
QString attachmentMessage(qint64 entityType)
{
    // The empty entry at index 0 lets the entity type index the array directly: type 1 gives the
    // character text and type 7 the scene card text. A new type has to be appended in numeric
    // order, with the array size raised to match.
    static const std::array<const char *, 8> keys{
        "", "DELETECHARACTERATTACHMENT", "DELETELOCATIONATTACHMENT", "DELETETHINGATTACHMENT",
        "DELETERELATIONSHIPATTACHMENT", "DELETESETUPATTACHMENT", "DELETEPAYOFFATTACHMENT",
        "DELETESCENECARDATTACHMENT"};
    // The range is checked on the signed value, before the cast below, because a negative type
    // would turn into a huge index.
    if (entityType < 1 || entityType >= qint64(keys.size()))
        return QString();
    return QString::fromLatin1(keys[std::size_t(entityType)]);
}

// The key of an entity type (1 to 4) among keys; "" for another type.
QString keyOfType(qint64 entityType, std::initializer_list<const char *> keys)
{
    // The upper bound is the length of the list passed in, so a caller with three keys gets "" for
    // type 4. Type 2 reads begin() + 1, the second key; the lists must therefore stay in entity
    // type order.
    if (entityType < 1 || entityType > qint64(keys.size()))
        return QString();
    return QString::fromLatin1(*(keys.begin() + (entityType - 1)));
}

// "Are you sure you want to delete" the member's object "from the relationship?".
QString memberMessage(Story &project, const RelationshipMember &member)
{
    QString text = localizedString(QStringLiteral("AREYOUSUREYOUWANTTODELETE"));
    const QString entity = member.entityUUID();
    // Appends to text in place. The generic wording stands in just when the member holds no entity
    // UUID; otherwise a space and the name looked up by the caller are added.
    const auto named = [&](const QString &name, const char *none) {
        text += entity.isEmpty() ? localizedString(QLatin1String(none)) : u' ' + name;
    };
    switch (member.entityType()) {
    case 1: {
        const auto character = records<Character>(project).getForUUID(entity);
        named(character ? character->characterName() : QString(), "THISCHARACTER");
        break;
    }
    case 2: {
        const auto location = records<SceneLocation>(project).getForUUID(entity);
        named(location ? location->title() : QString(), "THISLOCATION");
        break;
    }
    case 3: {
        const auto thing = records<Thing>(project).getForUUID(entity);
        named(thing ? thing->title() : QString(), "THISTHING");
        break;
    }
    // A type outside 1 to 3 adds no name, and the sentence goes straight on to its ending.
    default:
        break;
    }
    return text + u' ' + localizedString(QStringLiteral("FROMTHERELATIONSHIP")) + u'?';
}

// The kinds whose answer YES deletes the one record named: its alert, title,
// message, undo title, and the event that tells the views.
struct LinkKind {
    // Compared with the first field of the drag string, and used again by withSceneLink to pick
    // the record class.
    const char *kind;
    QuestionId id;
    const char *titleKey;
    const char *messageKey;
    const char *undoKey;
};

// A row added here also needs its own branch in withSceneLink, which treats every kind it doesn't
// test for as a SceneCardRelationship.
constexpr LinkKind kSceneLinks[] = {
    {"SceneCardCharacter", QuestionId::deleteSceneCardCharacter, "DELETESCENECARDCHARACTERTITLE",
     "DELETESCENECARDCHARACTER", "DELETESCENECHARACTER"},
    {"SceneCardThing", QuestionId::deleteSceneCardThing, "DELETESCENECARDTHINGTITLE",
     "DELETESCENECARDTHING", "DELETESCENETHING"},
    {"SceneCardRelationship", QuestionId::deleteSceneCardRelationship, "DELETESCENECARDRELATIONSHIPTITLE",
     "DELETESCENECARDRELATIONSHIP", "DELETESCENERELATIONSHIP"},
};

// Lookup for questionFor, which knows the kind as text. Null means the kind is no scene link, and
// the caller goes on to its next test. The pointer leads into the constant table, so it stays
// valid.
const LinkKind *sceneLinkOf(const QString &kind)
{
    for (const LinkKind &link : kSceneLinks) {
        if (kind == QLatin1String(link.kind))
            return &link;
    }
    return nullptr;
}

// The same lookup for answer, which has just the question's id left to go by.
const LinkKind *sceneLinkOf(QuestionId id)
{
    for (const LinkKind &link : kSceneLinks) {
        if (id == link.id)
            return &link;
    }
    return nullptr;
}

// Runs f with the record accessor of a scene link kind.
template <class F>
bool withSceneLink(const LinkKind &link, F f)
{
    // The null pointer handed to f serves purely as a type tag: f recovers the record class with
    // remove_pointer_t<decltype(type)> and must never dereference it. This turns a kind known at
    // run time into a template argument, so f has to compile for all three classes.
    const QLatin1String kind(link.kind);
    if (kind == QLatin1String("SceneCardCharacter"))
        return f(static_cast<SceneCardCharacter *>(nullptr));
    if (kind == QLatin1String("SceneCardThing"))
        return f(static_cast<SceneCardThing *>(nullptr));
    return f(static_cast<SceneCardRelationship *>(nullptr));
}

// Looks the record up again inside the edit, so it doesn't rely on the caller's earlier check. It
// returns false when the record is gone or the delete fails, and release(true) is reached only
// after a delete that succeeded.
template <class T>
bool softDelete(Story &project, const QString &uuid, const QString &group, ChangeContext &context)
{
    Retained<T> record = records<T>(project).retainForUUID(uuid);
    if (!record || !record->deleteFromDatabaseWithGroupUUID(group, context))
        return false;
    record.release(true);
    return true;
}

} // namespace

namespace {

// Fills message from messageKey. An empty key, as keyOfType and attachmentMessage give for an
// unknown type, yields an empty message without asking the string table. Questions that build
// their message themselves must not pass through here, since it would be overwritten.
Question withMessage(Question question)
{
    question.message = question.messageKey.isEmpty() ? QString()
                                                     : localizedString(question.messageKey);
    return question;
}

} // namespace

// Each branch follows the same pattern: match the kind, confirm that the record is live, then fill
// in id and texts. A string that is malformed, of another kind or about a missing record gives
// nullopt, so no alert is due.
std::optional<Question> questionFor(ProjectSession &session, const QString &dragText)
{
    const QStringList fields = dragText.split(QLatin1Char(':'));
    // Guards the two index reads below. "EntityNote" alone has one field and "EntityNote:" has an
    // empty second one; both are turned away here.
    if (fields.size() < 2 || fields[1].isEmpty())
        return std::nullopt;
    Story &project = session.project();
    const QString &kind = fields[0];
    const QString &uuid = fields[1];
    Question question;
    // Defaults for the common case: the bare UUID as info and a YES/NO pair. The relationship row
    // replaces both, the attachment link just the buttons.
    question.info = uuid;
    question.buttonKeys = {kYesNo[0], kYesNo[1]};
    if (kind == QLatin1String("EntityNote")) {
        if (!isLive<EntityNote>(project, uuid))
            return std::nullopt;
        question.id = QuestionId::deleteEntityNote;
        question.titleKey = QStringLiteral("DELETEENTITYNOTE");
        question.messageKey = QStringLiteral("DELETENOTE");
        return withMessage(question);
    }
    if (kind == QLatin1String("EntityFact")) {
        if (!isLive<EntityFact>(project, uuid))
            return std::nullopt;
        question.id = QuestionId::deleteEntityFact;
        question.titleKey = QStringLiteral("DELETEFACTTITLE");
        question.messageKey = QStringLiteral("DELETEFACT");
        return withMessage(question);
    }
    if (kind == QLatin1String("EntityTracking")) {
        if (!isLive<EntityTracking>(project, uuid))
            return std::nullopt;
        question.id = QuestionId::deleteEntityTracking;
        question.titleKey = QStringLiteral("DELETETRACKINGTITLE");
        question.messageKey = QStringLiteral("DELETETRACKING");
        return withMessage(question);
    }
    if (kind == QLatin1String("DeleteRelationshipEntityOfType")) {
        // This kind needs four fields: the kind, the relationship's UUID, the entity's UUID and
        // the entity type. The size test comes first because fields[3] is read below.
        if (fields.size() < 4 || !isLive<Relationship>(project, uuid))
            return std::nullopt;
        question.id = QuestionId::deleteRelationshipEntityOfType;
        question.titleKey = QStringLiteral("DELETERELATIONSHIP");
        // For "DeleteRelationshipEntityOfType:R:E:2" the type is 2, which selects the location
        // text. Text that is no number converts to 0, which is out of range and leaves the message
        // empty.
        question.messageKey = keyOfType(fields[3].toLongLong(),
                                        {"DELETECHARACTERRELATIONSHIP",
                                         "DELETESCENELOCATIONRELATIONSHIP",
                                         "DELETETHINGRELATIONSHIP"});
        question.buttonKeys = {QStringLiteral("REMOVE"), QStringLiteral("DELETE"),
                               QStringLiteral("CANCEL")};
        // The whole string is kept because answer needs the entity's UUID from the third field as
        // well, to find the member to remove.
        question.info = dragText;
        return withMessage(question);
    }
    if (kind == QLatin1String("RelationshipMember")) {
        // Retained rather than just tested with isLive, since the message is built from the
        // member's entity type and UUID.
        Retained<RelationshipMember> member =
            records<RelationshipMember>(project).retainForUUID(uuid);
        if (!member)
            return std::nullopt;
        question.id = QuestionId::deleteRelationshipMember;
        question.titleKey = QStringLiteral("DELETERELATIONSHIPMEMBER");
        // Set directly, with messageKey left alone, so the question is returned without
        // withMessage.
        question.message = memberMessage(project, *member);
        return question;
    }
    if (kind == QLatin1String("RelationshipMemberConflict")) {
        if (!isLive<RelationshipMemberConflict>(project, uuid))
            return std::nullopt;
        question.id = QuestionId::deleteRelationshipMemberConflict;
        question.titleKey = QStringLiteral("DELETERELATIONSHIPMEMBERCONFLICT");
        // Joined from two localized strings, so there is no single key to store and withMessage is
        // bypassed here too.
        question.message = localizedString(QStringLiteral("AREYOUSUREYOUWANTTODELETE")) + u' '
                           + localizedString(QStringLiteral("THISCONFLICTRESOLUTION"));
        return question;
    }
    if (kind == QLatin1String("SetupEntity") || kind == QLatin1String("PayoffEntity")) {
        const bool setup = kind == QLatin1String("SetupEntity");
        // The two link classes need handles of different types, so each is read in its own block
        // and just the entity type is carried out. Everything after that depends on setup and
        // entityType alone.
        qint64 entityType = 0;
        if (setup) {
            Retained<SetupEntity> link = records<SetupEntity>(project).retainForUUID(uuid);
            if (!link)
                return std::nullopt;
            entityType = link->entityType();
        } else {
            Retained<PayoffEntity> link = records<PayoffEntity>(project).retainForUUID(uuid);
            if (!link)
                return std::nullopt;
            entityType = link->entityType();
        }
        question.id = setup ? QuestionId::deleteSetupEntity : QuestionId::deletePayoffEntity;
        question.titleKey = setup ? QStringLiteral("DELETESETUPENTITY")
                                  : QStringLiteral("DELETEPAYOFFENTITY");
        question.messageKey =
            setup ? keyOfType(entityType, {"REMOVESETUPCHARACTER", "REMOVESETUPLOCATION",
                                           "REMOVESETUPTHING", "REMOVESETUPRELATIONSHIP"})
                  : keyOfType(entityType, {"REMOVEPAYOFFCHARACTER", "REMOVEPAYOFFLOCATION",
                                           "REMOVEPAYOFFTHING", "REMOVEPAYOFFRELATIONSHIP"});
        return withMessage(question);
    }
    if (kind == QLatin1String("BoardEntity")) {
        Retained<BoardEntity> card = records<BoardEntity>(project).retainForUUID(uuid);
        if (!card)
            return std::nullopt;
        // The card's type is settled here and travels on in the id. answer doesn't read the type
        // again; it takes the scene card path by the id it's given.
        const bool scene = card->entityType() == BoardEntity::kSceneCardType;
        question.id = scene ? QuestionId::deleteSceneCardBoardEntity : QuestionId::deleteBoardEntity;
        question.titleKey = QStringLiteral("DELETEBOARDENTITYTITLE");
        question.messageKey = scene ? QStringLiteral("DELETESCENECARD")
                                    : QStringLiteral("DELETEBOARDENTITY");
        return withMessage(question);
    }
    if (const LinkKind *link = sceneLinkOf(kind)) {
        // The generic lambda is built for each of the three link classes, and withSceneLink runs
        // the one that fits the row found.
        const bool live = withSceneLink(*link, [&](auto *type) {
            return isLive<std::remove_pointer_t<decltype(type)>>(project, uuid);
        });
        if (!live)
            return std::nullopt;
        question.id = link->id;
        question.titleKey = QLatin1String(link->titleKey);
        question.messageKey = QLatin1String(link->messageKey);
        return withMessage(question);
    }
    if (kind == QLatin1String("EntityAttachment")) {
        Retained<EntityAttachment> link = records<EntityAttachment>(project).retainForUUID(uuid);
        if (!link)
            return std::nullopt;
        question.id = QuestionId::deleteEntityAttachment;
        question.titleKey = QStringLiteral("DELETEENTITYATTACHMENT");
        // The text follows the kind of owner the attachment hangs on, from 1 to 7; for another
        // type the question is still asked, with an empty message.
        question.messageKey = attachmentMessage(link->entityType());
        question.buttonKeys = {QStringLiteral("REMOVE"), QStringLiteral("DELETE"),
                               QStringLiteral("CANCEL")};
        return withMessage(question);
    }
    return std::nullopt;
}

// Unchanged means the button asked for no deletion; Refused means the record is no longer live or
// the id isn't handled here. Records are checked before editAsOneStep, so a stale question is
// refused without starting an edit. The questions with three buttons must come before the general
// test for button 1, because their button 2 also deletes.
EditOutcome answer(ProjectSession &session, const Question &question, int button)
{
    Story &project = session.project();
    // One fresh UUID for each answer, passed to every delete it makes, so that all records deleted
    // together carry the same group.
    const QString group = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString &uuid = question.info;
    // Shortens the branches whose write needs just the change context. The lambdas capture locals
    // by reference, so they must run before this function returns and must not be stored.
    const auto step = [&](const char *titleKey, const std::function<bool(ChangeContext &)> &write) {
        return editAsOneStep(session, QString::fromLatin1(titleKey),
                             [&](UndoableEdit &edit) { return write(edit.context()); });
    };
    if (question.id == QuestionId::deleteEntityAttachment) {
        // Button 1 is REMOVE and 2 is DELETE; CANCEL, or another number, leaves the project as it
        // was.
        if (button != 1 && button != 2)
            return EditOutcome::Unchanged;
        Retained<EntityAttachment> link = records<EntityAttachment>(project).retainForUUID(uuid);
        if (!link)
            return EditOutcome::Refused;
        // The attachment's UUID is copied out before the handle is released, as the DELETE path
        // works on the attachment and not on the link. The edit then starts with no handle held
        // here.
        const QString attachment = link->attachmentUUID();
        link.release();
        return step("DELETEENTITYATTACHMENT", [&](ChangeContext &context) {
            // REMOVE deletes the link row alone. DELETE hands the attachment itself to its class,
            // under the same undo title.
            if (button == 1)
                return softDelete<EntityAttachment>(project, uuid, group, context);
            return Attachment::deleteAttachment(project, attachment, group, context);
        });
    }
    if (question.id == QuestionId::deleteRelationshipEntityOfType) {
        if (button != 1 && button != 2)
            return EditOutcome::Unchanged;
        // Here info is the full drag string, so it is split again. value(1) and value(2) give an
        // empty string for a missing field, and isLive refuses an empty UUID.
        const QStringList fields = question.info.split(QLatin1Char(':'));
        const QString relationship = fields.value(1);
        if (!isLive<Relationship>(project, relationship))
            return EditOutcome::Refused;
        if (button == 1) {
            // The row names the relationship and the entity, not the member that ties them, so the
            // member is found by that pair. None found means there is nothing to remove, and the
            // answer is refused.
            const std::shared_ptr<RelationshipMember> member =
                RelationshipMember::getRelationshipMemberForRelationshipUUIDEntityUUID(
                    project, relationship, fields.value(2));
            if (!member)
                return EditOutcome::Refused;
            // The UUID is what the edit works with: softDelete retains the record for itself.
            const QString memberUUID = member->uuid();
            return editAsOneStep(session, QStringLiteral("REMOVERELATIONSHIPMEMBER"),
                                 [&](UndoableEdit &edit) {
                                     return softDelete<RelationshipMember>(project, memberUUID,
                                                                           group, edit.context());
                                 });
        }
        // Button 2 goes for the relationship itself, not just the one entity's membership of it.
        return editAsOneStep(session, QStringLiteral("DELETERELATIONSHIP"),
                             [&](UndoableEdit &edit) {
                                 return Relationship::deleteRelationship(project, relationship,
                                                                         group, edit.context());
                             });
    }
    // From here on the questions have YES and NO. This one test covers NO and all other button
    // values for every branch below, so a question with a meaningful second button can't be
    // handled after it.
    if (button != 1)
        return EditOutcome::Unchanged;
    if (question.id == QuestionId::deleteRelationshipMember) {
        if (!isLive<RelationshipMember>(project, uuid))
            return EditOutcome::Refused;
        return editAsOneStep(
            session, QStringLiteral("DELETERELATIONSHIPMEMBER"),
            [&](UndoableEdit &edit) {
                // Deleted through the record class's own function, whereas the plain link rows
                // below use softDelete.
                return RelationshipMember::deleteRelationshipMember(project, uuid, group,
                                                                    edit.context());
            });
    }
    if (question.id == QuestionId::deleteRelationshipMemberConflict) {
        if (!isLive<RelationshipMemberConflict>(project, uuid))
            return EditOutcome::Refused;
        return editAsOneStep(
            session, QStringLiteral("DELETECONFLICT"),
            [&](UndoableEdit &edit) {
                return softDelete<RelationshipMemberConflict>(project, uuid, group,
                                                              edit.context());
            });
    }
    if (question.id == QuestionId::deleteSetupEntity) {
        if (!isLive<SetupEntity>(project, uuid))
            return EditOutcome::Refused;
        return editAsOneStep(
            session, QStringLiteral("DELETESETUPENTITY"),
            [&](UndoableEdit &edit) {
                return softDelete<SetupEntity>(project, uuid, group, edit.context());
            });
    }
    if (question.id == QuestionId::deletePayoffEntity) {
        if (!isLive<PayoffEntity>(project, uuid))
            return EditOutcome::Refused;
        return editAsOneStep(
            session, QStringLiteral("DELETEPAYOFFENTITY"),
            [&](UndoableEdit &edit) {
                return softDelete<PayoffEntity>(project, uuid, group, edit.context());
            });
    }
    if (question.id == QuestionId::deleteSceneCardBoardEntity
        || question.id == QuestionId::deleteBoardEntity) {
        Retained<BoardEntity> card = records<BoardEntity>(project).retainForUUID(uuid);
        if (!card)
            return EditOutcome::Refused;
        // Read while the card is still retained, because the scene card path needs the UUID of the
        // scene the card stands for, not that of the card.
        const QString scene = card->entityUUID();
        const bool sceneCard = question.id == QuestionId::deleteSceneCardBoardEntity;
        card.release();
        // The two questions delete different things: one the scene card behind the board card, by
        // the scene's UUID, the other the board card, by its own. Swapping scene and uuid would
        // look for a record under the wrong class.
        if (sceneCard)
            return editAsOneStep(session, QStringLiteral("DELETESCENECARD"),
                                 [&](UndoableEdit &edit) {
                                     return SceneCard::deleteSceneCard(project, scene, group,
                                                                       edit.context());
                                 });
        return editAsOneStep(session, QStringLiteral("DELETEBOARDENTITY"),
                             [&](UndoableEdit &edit) {
                                 return BoardEntity::deleteBoardEntityUUID(project, uuid, group,
                                                                           edit.context());
                             });
    }
    if (const LinkKind *link = sceneLinkOf(question.id)) {
        // The record class is resolved twice, first to check that the link is live and then,
        // inside the edit, to delete it. The conditional keeps a missing link from opening an
        // edit; the undo title comes from the same table row as the question's texts.
        return withSceneLink(*link, [&](auto *type) {
            using T = std::remove_pointer_t<decltype(type)>;
            if (!isLive<T>(project, uuid))
                return false;
            return true;
        }) ? editAsOneStep(
                 session, QLatin1String(link->undoKey),
                 [&](UndoableEdit &edit) {
                     return withSceneLink(*link, [&](auto *type) {
                         using T = std::remove_pointer_t<decltype(type)>;
                         return softDelete<T>(project, uuid, group, edit.context());
                     });
                 })
           : EditOutcome::Refused;
    }
    if (question.id == QuestionId::deleteEntityNote) {
        if (!isLive<EntityNote>(project, uuid))
            return EditOutcome::Refused;
        return step("DELETEENTITYNOTE", [&](ChangeContext &context) {
            return softDelete<EntityNote>(project, uuid, group, context);
        });
    }
    if (question.id == QuestionId::deleteEntityFact) {
        if (!isLive<EntityFact>(project, uuid))
            return EditOutcome::Refused;
        return step("DELETEFACT", [&](ChangeContext &context) {
            return softDelete<EntityFact>(project, uuid, group, context);
        });
    }
    if (question.id == QuestionId::deleteEntityTracking) {
        if (!isLive<EntityTracking>(project, uuid))
            return EditOutcome::Refused;
        return step("DELETETRACKING", [&](ChangeContext &context) {
            // Tracking goes through its own class's delete function, unlike notes and facts; a
            // change to softDelete therefore doesn't reach it.
            return EntityTracking::deleteEntityTrackingUUID(project, uuid, group, context);
        });
    }
    // Reached with button 1 and an id that none of the branches handles.
    return EditOutcome::Refused;
}

} // namespace TrashDrops
