/*
 * Edits one member of a relationship: which object it stands for, its type and its description.
 * load() must succeed first; it reads the member, the objects that can be offered and the type
 * list, and sets both selections. The choose methods then move the selections without touching the
 * record. close() copies them into the record and saves it, and escape() deletes a member that was
 * new.
 */
#include "viewmodels/editors/RelationshipMemberEditing.h"

#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "records/world/RelationshipMember.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"
#include "viewmodels/common/EditStep.h"
#include "viewmodels/editors/EditorTypeList.h"
#include "viewmodels/editors/ObjectsOfKind.h"
#include "viewmodels/editors/RecordSteps.h"
#include "viewmodels/editors/SetupPayoffLinkEditing.h"

// The member, the relationship's members and the objects offered, held for
// the editor's life.
class RelationshipMemberEditing::Lists
{
public:
    Retained<RelationshipMember> member;
    RecordList<RelationshipMember> members;
    ObjectsOfKind objects;
    LinkOffer offer;
};

RelationshipMemberEditing::RelationshipMemberEditing(ProjectSession &session, Story &shown,
                                                     const QString &uuid, bool isNew)
    : PopupEditing(session, shown, uuid, isNew, PopupPlacement::relationshipMemberKind())
{
}

RelationshipMemberEditing::~RelationshipMemberEditing() = default;

bool RelationshipMemberEditing::load()
{
    Story &project = m_session.project();
    // Filled locally and moved into m_lists as the last step, so a first load that fails leaves
    // m_lists null; close() then answers Failed and escape() does nothing.
    auto lists = std::make_unique<Lists>();
    lists->member = records<RelationshipMember>(project).retainForUUID(m_uuid);
    if (!lists->member
        || !RelationshipMember::retainRelationshipMembersForRelationshipUUIDIntoItems(
            project, lists->member->relationshipUUID(), lists->members))
        return false;
    const qint64 type = lists->member->entityType();
    // The range test also keeps out type 4, which ObjectsOfKind would load as relationships.
    if (type >= 1 && type <= 3 && !lists->objects.load(project, type))
        return false;
    // No member is skipped here, so the edited one's own object can be among those taken; its UUID
    // is therefore passed to linkOffer() separately as well.
    QStringList taken;
    for (const auto &other : lists->members.records())
        taken << other->entityUUID();
    lists->offer = linkOffer(lists->objects.uuids, taken, lists->member->entityUUID());
    m_selectedMember = lists->offer.selected;
    m_types = makeEditorTypeList(EditorTypeTable::RelationshipMemberType);
    if (!m_types->load(project, type))
        return false;
    // An index into the list just loaded, so it has to follow load().
    m_selectedType = m_types->indexOf(lists->member->relationshipMemberTypeUUID());
    m_lists = std::move(lists);
    return true;
}

qint64 RelationshipMemberEditing::entityType() const
{
    return m_lists ? m_lists->member->entityType() : 0;
}

QString RelationshipMemberEditing::headingKey() const
{
    return m_isNew ? QStringLiteral("ADDRELATIONSHIPMEMBER")
                   : QStringLiteral("EDITRELATIONSHIPMEMBER");
}

QString RelationshipMemberEditing::description() const
{
    return m_lists ? m_lists->member->description() : QString();
}

int RelationshipMemberEditing::themeCode() const
{
    // Types 1, 2 and 3 give codes 3, 4 and 5; anything else gives 6, including the 0 that
    // entityType() returns before loading.
    const qint64 type = entityType();
    return type >= 1 && type <= 3 ? int(type) + 2 : 6;
}

QString RelationshipMemberEditing::mustSelectMemberKey() const
{
    // A member is a character, a location or a thing.
    const qint64 type = entityType();
    // Without the limit, type 4 would yield the relationship message.
    return type <= 3 ? ObjectsOfKind::mustSelectKey(type) : QString();
}

QStringList RelationshipMemberEditing::memberTitles() const
{
    return m_lists ? m_lists->offer.titlesOf(m_lists->objects.titles) : QStringList();
}

void RelationshipMemberEditing::chooseMember(int index)
{
    // index counts the offered titles, not all objects. An index that is not accepted clears the
    // selection, and close() then asks for a member.
    m_selectedMember = m_lists ? m_lists->offer.placeOrNone(index) : -1;
    m_memberChosen = true;
}

QStringList RelationshipMemberEditing::typeTitles() const
{
    QStringList titles;
    for (int i = 0; m_types && i < m_types->size(); ++i)
        titles << m_types->title(i);
    return titles;
}

void RelationshipMemberEditing::chooseType(int index)
{
    // An index outside the list becomes -1, which close() answers with MustSelectType.
    m_selectedType = m_types && index >= 0 && index < m_types->size() ? index : -1;
    m_typeChosen = true;
}

std::optional<NewTypeQuestion> RelationshipMemberEditing::newTypeQuestion() const
{
    if (!m_types)
        return std::nullopt;
    return m_types->newTypeQuestion();
}

bool RelationshipMemberEditing::typeExists(const QString &title) const
{
    return m_types && m_types->exists(m_session.project(), title);
}

std::optional<int> RelationshipMemberEditing::addType(const QString &title)
{
    if (!m_types || title.trimmed().isEmpty())
        return std::nullopt;
    // When the type cannot be added, the earlier selection stays as it was.
    const std::optional<int> index = m_types->add(m_session, m_shown, title);
    if (index)
        m_selectedType = *index;
    return index;
}

void RelationshipMemberEditing::declineType()
{
    // Falls back to the first type of the list, not to the one selected before the question.
    m_selectedType = m_types && m_types->size() > 0 ? 0 : -1;
}

RelationshipMemberEditing::CloseAnswer RelationshipMemberEditing::close(const QString &description,
                                                                        Outcome &outcome)
{
    // Cleared first, so an early return leaves no flags from an earlier call.
    outcome = Outcome{};
    if (!m_lists)
        return CloseAnswer::Failed;
    // Both selections are checked before any setter runs, so a refused close leaves the record as
    // it was. The member is asked for before the type.
    if (m_selectedMember < 0)
        return CloseAnswer::MustSelectMember;
    if (m_selectedType < 0)
        return CloseAnswer::MustSelectType;
    RelationshipMember &member = *m_lists->member;
    member.setRelationshipMemberTypeUUID(m_types->uuid(m_selectedType));
    // Two steps of lookup: the selection is a position in the offer, and offered holds the
    // position among all objects. With objects A, B, C and B not offered, offered is {0, 2}, so
    // selection 1 gives C.
    member.setEntityUUID(m_lists->objects.uuids[m_lists->offer.offered[m_selectedMember]]);
    member.setDescription(description);
    EditOutcome written = EditOutcome::Unchanged;
    if (m_isNew) {
        // A new member's first fields belong to the step that added it.
        written = RecordSteps::saveFirstFields(m_session, QStringLiteral("CHANGEDRELATIONSHIPMEMBER"),
                                               member);
    } else {
        written = editAsOneStep(
            m_session, QStringLiteral("CHANGEDRELATIONSHIPMEMBER"),
            [&member](UndoableEdit &edit) { return member.save(edit.context()); });
    }
    if (written == EditOutcome::Failed)
        return CloseAnswer::Failed;
    outcome.changed = written == EditOutcome::Changed;
    // Tells that a member was chosen and that the save wrote something, not that the object
    // differs: choosing the same member again and editing the description also sets it. The type
    // flag works alike.
    outcome.memberChanged = outcome.changed && m_memberChosen;
    outcome.memberTypeChanged = outcome.changed && m_typeChosen;
    return CloseAnswer::Closed;
}

RelationshipMemberEditing::Outcome RelationshipMemberEditing::escape()
{
    Outcome outcome;
    // A member that existed before the editor opened is never deleted here.
    if (!m_lists || !m_isNew)
        return outcome;
    // deletedUUID stays empty when the deletion did not go through.
    if (RecordSteps::remove(m_session, QStringLiteral("DELETERELATIONSHIPMEMBER"),
                            *m_lists->member))
        outcome.deletedUUID = m_uuid;
    return outcome;
}
