/*
 * Creates new story-world rows and hands each new object on to be opened. addObject picks an add
 * method from the request's kind; the character and relationship methods first settle on a live
 * type, then every method passes a lambda to add, which runs it as one undo step. An empty key is
 * the failure signal all the way up: from insertNew through the lambda, which makes the step
 * report no change, to the caller. Characters, locations, things and relationships carry the
 * project's story key, set-ups and pay-offs that of the story on show.
 */
#include "StoryWorldCommands.h"

#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "records/picklists/CharacterType.h"
#include "records/picklists/RelationshipType.h"
#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/RelationshipMember.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"
#include "session/UndoableEdit.h"
#include "viewmodels/common/EditStep.h"

#include <utility>

namespace {

// Whether the key names a live row of the table.
template <class T>
bool isLive(Story &project, const QString &uuid)
{
    if (uuid.isEmpty())
        return false;
    const std::shared_ptr<T> record = records<T>(project).getForUUID(uuid);
    // A record that is found but marked deleted counts as absent, so a caller falls back as it
    // does for an unknown key.
    return record && record->deletedFlag() == 0;
}

// The key when it names a live type; else the live type with the lowest sort
// order (a detail window's + on an object whose type was deleted adds to the
// first type, where the new object lists at once); "" when no type is live.
template <class T>
QString liveTypeOrFirst(Story &project, const QString &uuid)
{
    if (isLive<T>(project, uuid))
        return uuid;
    RecordList<T> types;
    // A failed read is treated like a project without types: the caller gets "" and adds nothing.
    if (!records<T>(project).retainAll(types))
        return QString();
    const T *first = nullptr;
    for (const auto &type : types) {
        // The strict comparison keeps the earlier entry on a tie: with sort orders 3, 1, 1 the
        // second entry wins. The pointer stays valid because types holds the records until the key
        // has been read.
        if (!first || type->sortOrder() < first->sortOrder())
            first = type.get();
    }
    return first ? first->uuid() : QString();
}

// Inserts a new record of the story, which joins the project's cache, so
// that the views that retain it share the one object; "" when the file took
// no write.
template <class T>
QString insertNew(Story &project, const QString &storyUUID, qint64 sortOrder,
                  ChangeContext &context, const std::function<void(T &)> &fill = {})
{
    auto record = std::make_shared<T>();
    record->setStoryUUID(storyUUID);
    record->setSortOrder(sortOrder);
    // Runs after the story key and sort order are set and before the insert, so a type key set
    // here is part of the row's first write.
    if (fill)
        fill(*record);
    if (!record->insertIntoDatabase(project, true, context))
        return QString();
    return record->uuid();
}

} // namespace

StoryWorldCommands::StoryWorldCommands(ProjectSession &session,
                                       std::function<Story &()> shownStory, Opened opened)
    : m_session(session), m_shownStory(std::move(shownStory)), m_opened(std::move(opened))
{
}

QString StoryWorldCommands::add(FullViewKind kind, const char *titleKey, const Insert &insert)
{
    // Filled from inside the step. The lambda turns an empty key into false, which tells the step
    // that nothing was made.
    QString added;
    const EditOutcome outcome =
        editAsOneStep(m_session, QString::fromLatin1(titleKey), [&](UndoableEdit &edit) {
            added = insert(edit);
            return !added.isEmpty();
        });
    // The outcome decides, not the key: added can already hold a key when the step did not end as
    // Changed, and such an object must not be opened.
    if (outcome != EditOutcome::Changed)
        return QString();
    // An empty std::function throws when called, so a missing callback is skipped; the key is
    // still returned.
    if (m_opened)
        m_opened(kind, added);
    return added;
}

QString StoryWorldCommands::addCharacterOfType(const QString &askedTypeUUID)
{
    Story &project = m_session.project();
    // Settled before add is called, so a project with no live type starts no undo step.
    const QString typeUUID = liveTypeOrFirst<CharacterType>(project, askedTypeUUID);
    if (typeUUID.isEmpty())
        return QString();
    return add(FullViewKind::Character, "ADDCHARACTER", [&](UndoableEdit &edit) {
        // The later types' characters are renumbered in the same step.
        const std::optional<qint64> sortOrder =
            Character::sortOrderForNewCharacterOfType(project, typeUUID, edit.context());
        // Without a sort order nothing is inserted, and the empty key ends the step as a failure.
        if (!sortOrder)
            return QString();
        return insertNew<Character>(project, project.storyUUID(), *sortOrder, edit.context(),
                                    [&](Character &c) { c.setCharacterTypeUUID(typeUUID); });
    });
}

QString StoryWorldCommands::addLocation()
{
    Story &project = m_session.project();
    return add(FullViewKind::SceneLocation, "ADDLOCATION", [&](UndoableEdit &edit) {
        // One past the highest sort order puts the new location last: after a highest of 7 it gets
        // 8.
        return insertNew<SceneLocation>(project, project.storyUUID(),
                                        SceneLocation::maxSortOrderForSceneLocation(project) + 1,
                                        edit.context());
    });
}

QString StoryWorldCommands::addThing()
{
    Story &project = m_session.project();
    return add(FullViewKind::Thing, "ADDTHING", [&](UndoableEdit &edit) {
        return insertNew<Thing>(project, project.storyUUID(),
                                Thing::maxSortOrderForThing(project) + 1, edit.context());
    });
}

QString StoryWorldCommands::addRelationshipOfType(const QString &askedTypeUUID,
                                                  const QString &memberUUID, int entityType)
{
    Story &project = m_session.project();
    const QString typeUUID = liveTypeOrFirst<RelationshipType>(project, askedTypeUUID);
    if (typeUUID.isEmpty())
        return QString();
    // The entity type matters only with a member, so the default 0 passes when memberUUID is
    // empty. A value outside 1 to 3 is turned down before any row is written.
    if (!memberUUID.isEmpty() && (entityType < 1 || entityType > 3))
        return QString();
    return add(FullViewKind::Relationship, "ADDEDRELATIONSHIP", [&](UndoableEdit &edit) {
        const std::optional<qint64> sortOrder =
            Relationship::sortOrderForNewRelationshipOfType(project, typeUUID, edit.context());
        if (!sortOrder)
            return QString();
        const QString added = insertNew<Relationship>(
            project, project.storyUUID(), *sortOrder, edit.context(),
            [&](Relationship &r) { r.setRelationshipTypeUUID(typeUUID); });
        // Covers two cases with one return: a failed insert gives "", and a relationship asked for
        // without a member is finished here.
        if (added.isEmpty() || memberUUID.isEmpty())
            return added;
        // The first member goes in the same step, so one undo removes both.
        RelationshipMember member;
        // The member row refers to the relationship by key, so the relationship has to be inserted
        // first.
        member.setRelationshipUUID(added);
        member.setEntityType(entityType);
        member.setEntityUUID(memberUUID);
        member.setSortOrder(1);
        // If the member can't be written the answer is "", although the relationship's insert
        // succeeded, so add sees the whole step as failed.
        return member.insertIntoDatabase(project, true, edit.context()) ? added : QString();
    });
}

QString StoryWorldCommands::addSetup()
{
    Story &project = m_session.project();
    // Asked for at each call, so the row goes to the story on show now. The write itself still
    // goes through the project.
    Story &shown = m_shownStory();
    return add(FullViewKind::Setup, "ADDEDSETUP", [&](UndoableEdit &edit) {
        return insertNew<Setup>(project, shown.storyUUID(),
                                Setup::sortOrderForNewSetupInCurrentStoryThisStory(project, shown),
                                edit.context());
    });
}

QString StoryWorldCommands::addPayoff()
{
    Story &project = m_session.project();
    Story &shown = m_shownStory();
    return add(FullViewKind::Payoff, "ADDEDPAYOFF", [&](UndoableEdit &edit) {
        return insertNew<Payoff>(project, shown.storyUUID(),
                                 Payoff::sortOrderForNewPayoffThisStory(project, shown),
                                 edit.context());
    });
}

QString StoryWorldCommands::addObject(const DividerAddRequest &request)
{
    using K = DividerAddRequest::Kind;
    switch (request.kind) {
    case K::CharacterOfType: return addCharacterOfType(request.typeUUID);
    case K::RelationshipOfType:
        return addRelationshipOfType(request.typeUUID, request.memberUUID,
                                     request.memberEntityType);
    case K::Location: return addLocation();
    case K::Thing: return addThing();
    case K::Setup: return addSetup();
    case K::Payoff: return addPayoff();
    // A kind that names no object falls through to "", which callers read as nothing added.
    default: return QString();
    }
}
