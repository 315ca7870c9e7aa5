#include "viewmodels/cardlists/RelationshipMemberList.h"

#include "core/Story.h"
#include "master/MasterOrdering.h"
#include "records/picklists/RelationshipMemberType.h"
#include "records/world/Character.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"
#include "viewmodels/common/EditStep.h"
#include "viewmodels/cardlists/CardListDrag.h"
#include "viewmodels/cardlists/ReorderPlan.h"

RelationshipMemberList::RelationshipMemberList(ProjectSession &session) : m_session(session) {}

const std::vector<int> &RelationshipMemberList::shownTables()
{
    static const std::vector<int> tables{RelationshipMember::kTableNumber,
                                         RelationshipMemberConflict::kTableNumber,
                                         RelationshipMemberType::kTableNumber,
                                         Character::kTableNumber,
                                         SceneLocation::kTableNumber,
                                         Thing::kTableNumber};
    return tables;
}

QString RelationshipMemberList::memberTitle(const RelationshipMember &member) const
{
    Story &project = m_session.project();
    const QString uuid = member.entityUUID();
    if (uuid.isEmpty())
        return QString();
    switch (member.entityType()) {
    case 1:
        if (const auto character = records<Character>(project).getForUUID(uuid))
            return character->characterName();
        return QString();
    case 2:
        if (const auto location = records<SceneLocation>(project).getForUUID(uuid))
            return location->title();
        return QString();
    case 3:
        if (const auto thing = records<Thing>(project).getForUUID(uuid))
            return thing->title();
        return QString();
    default:
        return QString();
    }
}

bool RelationshipMemberList::load(const QString &relationshipUUID)
{
    m_relationshipUUID = relationshipUUID;
    std::vector<Row> rows;
    RecordList<RelationshipMember> members;
    std::vector<RecordList<RelationshipMemberConflict>> conflicts;
    Story &project = m_session.project();
    bool read = relationshipUUID.isEmpty()
        || RelationshipMember::retainRelationshipMembersForRelationshipUUIDIntoItems(
               project, relationshipUUID, members);
    MasterOrdering::sortBySortOrder(members);
    for (const std::shared_ptr<RelationshipMember> &member : members) {
        if (!read)
            break;
        rows.push_back({false, member->uuid(), member->uuid(), member->sortOrder(),
                        int(member->entityType()), memberTitle(*member)});
        RecordList<RelationshipMemberConflict> own;
        read = RelationshipMemberConflict::
            retainRelationshipMemberConflictsForRelationshipMemberUUIDIntoItems(
                project, member->uuid(), own);
        MasterOrdering::sortBySortOrder(own);
        for (const std::shared_ptr<RelationshipMemberConflict> &conflict : own) {
            rows.push_back({true, conflict->uuid(), member->uuid(), conflict->sortOrder(), 0,
                            conflict->conflict()});
        }
        conflicts.push_back(std::move(own));
    }
    if (!read) {
        rows.clear();
        members.release(false);
        conflicts.clear();
    }
    m_rows = std::move(rows);
    m_members = std::move(members);         // the old counts go after the new are held
    m_conflicts = std::move(conflicts);
    return read;
}

int RelationshipMemberList::indexOf(const QString &uuid) const
{
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].uuid == uuid)
            return int(i);
    }
    return -1;
}

qint64 RelationshipMemberList::newMemberSortOrder(const std::vector<Row> &rows)
{
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (!row->isConflict)
            return row->sortOrder + 1;
    }
    return 1;
}

RelationshipMemberList::Place RelationshipMemberList::newConflictPlace(const std::vector<Row> &rows,
                                                                       const QString &memberUUID)
{
    Place place{-1, 0};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row &row = rows[i];
        if (row.memberUUID != memberUUID)
            continue;
        place.row = int(i);
        if (row.isConflict)
            place.sortOrder = row.sortOrder;
    }
    ++place.sortOrder;
    if (place.row >= 0)
        ++place.row;                        // below the member's last row
    return place;
}

QString RelationshipMemberList::addMember(int entityType)
{
    if (m_relationshipUUID.isEmpty())
        return QString();
    Story &project = m_session.project();
    auto member = std::make_shared<RelationshipMember>();
    member->setRelationshipUUID(m_relationshipUUID);
    member->setEntityType(entityType);
    member->setSortOrder(newMemberSortOrder(m_rows));
    const EditOutcome outcome = editAsOneStep(
        m_session, QStringLiteral("ADDRELATIONSHIPMEMBER"),
        [&](UndoableEdit &edit) { return member->insertIntoDatabase(project, true, edit.context()); });
    if (outcome != EditOutcome::Changed)
        return QString();
    reload();
    return member->uuid();
}

QString RelationshipMemberList::addConflict(const QString &memberUUID)
{
    const Place place = newConflictPlace(m_rows, memberUUID);
    if (place.row < 0)
        return QString();
    Story &project = m_session.project();
    auto conflict = std::make_shared<RelationshipMemberConflict>();
    conflict->setRelationshipMemberUUID(memberUUID);
    conflict->setSortOrder(place.sortOrder);
    const EditOutcome outcome = editAsOneStep(
        m_session, QStringLiteral("ADDEDCONFLICT"),
        [&](UndoableEdit &edit) {
            return conflict->insertIntoDatabase(project, true, edit.context());
        });
    if (outcome != EditOutcome::Changed)
        return QString();
    reload();
    return conflict->uuid();
}

namespace {

const QString kMemberClass = QStringLiteral("RelationshipMember");
const QString kConflictClass = QStringLiteral("RelationshipMemberConflict");

} // namespace

bool RelationshipMemberList::canDrop(const QStringList &strings, int draggedRow, int dropRow) const
{
    CardListDrag::ListInputs list;
    list.displayType = 11;
    list.variant = DisplayTypes::Variant::EntityBound;
    list.entityUUID = m_relationshipUUID;
    list.entityType = 4;
    CardListDrag::DropQuery query;
    query.proposedRow = dropRow;
    query.ours = std::pair{draggedRow, 1};
    query.fromOurViews = true;
    query.strings = strings;
    CardListDrag::RowFacts facts;
    facts.memberOfRow = [this](int row) {
        return row >= 0 && std::size_t(row) < m_rows.size() ? m_rows[std::size_t(row)].memberUUID
                                                            : QString();
    };
    return draggedRow >= 0 && std::size_t(draggedRow) < m_rows.size()
           && CardListDrag::validate(list, query, facts);
}

bool RelationshipMemberList::drop(const QStringList &strings, int draggedRow, int dropRow)
{
    if (!canDrop(strings, draggedRow, dropRow))
        return false;
    const QString kind = m_rows[std::size_t(draggedRow)].isConflict ? kConflictClass : kMemberClass;
    std::vector<ReorderItem> items;
    items.reserve(m_rows.size());
    for (const Row &row : m_rows)
        items.push_back({row.isConflict ? kConflictClass : kMemberClass, row.uuid, false});
    const ReorderPlan plan = ReorderPlan::plan(items, strings, dropRow, kind, false);

    const auto renumber = [](auto &record, qint64 sortOrder, UndoableEdit &edit) {
        record.setSortOrder(sortOrder);
        return !record.isDirty() || record.save(edit.context());
    };
    const EditOutcome outcome =
        editAsOneStep(m_session, QStringLiteral("Reorder"), [&](UndoableEdit &edit) {
            qint64 sortOrder = 0;
            for (int from : plan.order) {
                const Row &row = m_rows[std::size_t(from)];
                ++sortOrder;
                if (row.isConflict) {
                    for (const RecordList<RelationshipMemberConflict> &own : m_conflicts) {
                        for (const std::shared_ptr<RelationshipMemberConflict> &conflict : own) {
                            if (conflict->uuid() == row.uuid
                                && !renumber(*conflict, sortOrder, edit))
                                return false;
                        }
                    }
                } else {
                    for (const std::shared_ptr<RelationshipMember> &member : m_members) {
                        if (member->uuid() == row.uuid && !renumber(*member, sortOrder, edit))
                            return false;
                    }
                }
            }
            return true;
        });
    reload();
    return outcome != EditOutcome::Failed;
}
