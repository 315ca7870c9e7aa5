/*
 * Turns a relationship's members and their conflicts into one flat list of rows and writes
 * additions and reorderings back as undoable steps. load() builds the rows and keeps the records
 * beside them, and drop() later edits those held records. The editing methods never touch the rows
 * themselves: the table subscription made in the constructor reads everything again after a change
 * and then signals it. Pictures take a second path, through a picture follower that is told the
 * listed objects on each load and asked for their bytes afterwards.
 */
#include "viewmodels/cardlists/RelationshipMemberList.h"

#include "core/Story.h"
#include "master/MasterOrdering.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "records/picklists/RelationshipMemberType.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"
#include "viewmodels/common/EditStep.h"
#include "viewmodels/cardlists/CardListDrag.h"
#include "viewmodels/cardlists/ReorderPlan.h"
#include "viewmodels/cards/EntityNames.h"
#include "viewmodels/cards/PictureFollower.h"

#include <QHash>

RelationshipMemberList::RelationshipMemberList(ProjectSession &session, QObject *parent)
    : QObject(parent), m_session(session),
      m_pictures(new PictureFollower(session, PictureFollower::Mode::Follow, this))
{
    // Members, conflicts and the objects they name added, changed or deleted.
    session.subscribe(Follower::RelationshipMembers, this, shownTables(),
                      [this](const MatchedChanges &) {
                          // The signal goes out even when the read failed, because load() has then
                          // emptied the rows and a view would otherwise go on showing the old
                          // ones.
                          reload();
                          emit rowsChanged();
                      });
    // A picture given to a member's object, made primary or taken away, or
    // an attachment that is gone.
    connect(m_pictures, &PictureFollower::picturesChanged, this, [this] {
        // The follower's signal is passed on only if a listed row's picture really differs, which
        // spares the view needless repainting.
        if (readPictures())
            emit picturesChanged();
    });
}

RelationshipMemberList::~RelationshipMemberList() = default;

const std::vector<int> &RelationshipMemberList::shownTables()
{
    // Built once on first use, so the returned reference stays valid for every caller.
    static const std::vector<int> tables{RelationshipMember::kTableNumber,
                                         RelationshipMemberConflict::kTableNumber,
                                         RelationshipMemberType::kTableNumber,
                                         Character::kTableNumber,
                                         SceneLocation::kTableNumber,
                                         Thing::kTableNumber};
    return tables;
}

bool RelationshipMemberList::load(const QString &relationshipUUID)
{
    // Stored before reading, so that reload() can try the same relationship again after a failed
    // read. reload() passes this very field in, which makes the assignment one to itself; QString
    // allows that.
    m_relationshipUUID = relationshipUUID;
    std::vector<Row> rows;
    RecordList<RelationshipMember> members;
    std::vector<RecordList<RelationshipMemberConflict>> conflicts;
    Story &project = m_session.project();
    // An empty UUID counts as a successful read without any query, which leaves an empty list.
    bool read = relationshipUUID.isEmpty()
        || RelationshipMember::retainRelationshipMembersForRelationshipUUIDIntoItems(
               project, relationshipUUID, members);
    // The row order comes from this sort, and newMemberSortOrder() depends on it: it takes the
    // last listed member to be the one with the highest sort order.
    MasterOrdering::sortBySortOrder(members);
    for (const std::shared_ptr<RelationshipMember> &member : members) {
        // Stops for a failed member query on the first pass, and for a failed conflict query of
        // the previous member on later ones.
        if (!read)
            break;
        Row shown;
        shown.uuid = member->uuid();
        shown.memberUUID = member->uuid();
        shown.sortOrder = member->sortOrder();
        shown.entityType = int(member->entityType());
        // Other entity types are not looked up and keep an empty title. Without a title the row
        // gets no entityUUID either, so it also stays out of the picture requests below.
        if (shown.entityType >= 1 && shown.entityType <= 3)
            shown.title = EntityNames::nameOfEntity(project, shown.entityType, member->entityUUID());
        if (!shown.title.isEmpty())
            shown.entityUUID = member->entityUUID();
        const auto type = records<RelationshipMemberType>(project).getForUUID(
            member->relationshipMemberTypeUUID());
        shown.typeTitle = type && !type->deletedFlag() ? type->title() : QString();
        shown.description = member->description();
        rows.push_back(std::move(shown));
        RecordList<RelationshipMemberConflict> own;
        read = RelationshipMemberConflict::
            retainRelationshipMemberConflictsForRelationshipMemberUUIDIntoItems(
                project, member->uuid(), own);
        MasterOrdering::sortBySortOrder(own);
        for (const std::shared_ptr<RelationshipMemberConflict> &conflict : own) {
            Row shown;
            shown.isConflict = true;
            shown.uuid = conflict->uuid();
            // A conflict carries its member's UUID, which is how newConflictPlace() and canDrop()
            // tell which rows belong together.
            shown.memberUUID = member->uuid();
            shown.sortOrder = conflict->sortOrder();
            shown.title = conflict->conflict();
            shown.description = conflict->resolution();
            rows.push_back(std::move(shown));
        }
        conflicts.push_back(std::move(own));
    }
    if (!read) {
        // A read is all or nothing: if the conflicts of the third member can't be read, the rows
        // of the first two are dropped as well.
        rows.clear();
        members.release(false);
        conflicts.clear();
    }
    m_rows = std::move(rows);
    m_members = std::move(members);         // the old counts go after the new are held
    m_conflicts = std::move(conflicts);
    std::vector<PictureFollower::Object> pictured;
    for (const Row &row : m_rows) {
        if (!row.isConflict && !row.entityUUID.isEmpty())
            pictured.push_back({row.entityType, row.entityUUID});
    }
    // The follower must know the objects of the new rows before readPictures() asks for their
    // pictures.
    m_pictures->show(pictured);
    // The new rows start without pictures, so the result says nothing useful here and is ignored;
    // callers of load() treat all rows as new.
    readPictures();
    return read;
}

bool RelationshipMemberList::readPictures()
{
    bool changed = false;
    for (Row &row : m_rows) {
        if (row.isConflict)
            continue;
        std::optional<QByteArray> picture;
        if (!row.entityUUID.isEmpty())
            picture = m_pictures->picture(row.entityUUID);
        // Compares the optionals, so gaining or losing a picture counts as a change just as
        // different bytes do.
        if (picture == row.picture)
            continue;
        row.picture = std::move(picture);
        changed = true;
    }
    return changed;
}

int RelationshipMemberList::indexOf(const QString &uuid) const
{
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].uuid == uuid)
            return int(i);
    }
    return -1;
}

// Walks backwards to skip the conflicts below the last member. With member 1, conflict 2, member
// 3, conflict 4 the result is 4; sharing that number with a conflict does no harm, as load() sorts
// members and conflicts separately.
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
    // The sort order starts at 0 and takes over each conflict's number in turn, so the increment
    // after the loop gives 1 for a first conflict. For rows A, a conflict of A numbered 5, and B,
    // a new conflict of A goes to row 2 with number 6, and one of B to row 3 with number 1.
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
    // A member that isn't listed keeps row -1, which addConflict() tests for.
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
    // The record is written but no row is added here; the new member shows up once the
    // subscription has reloaded the list.
    const EditOutcome outcome = editAsOneStep(
        m_session, QStringLiteral("ADDRELATIONSHIPMEMBER"),
        [&](UndoableEdit &edit) { return member->insertIntoDatabase(project, true, edit.context()); });
    return outcome == EditOutcome::Changed ? member->uuid() : QString();
}

QString RelationshipMemberList::addConflict(const QString &memberUUID)
{
    const Place place = newConflictPlace(m_rows, memberUUID);
    // Also covers the case of no relationship, since there are then no rows to match.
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
    return outcome == EditOutcome::Changed ? conflict->uuid() : QString();
}

namespace {

// These names must equal the kinds in the drag strings, because ReorderPlan::plan() compares the
// two and skips strings of another kind.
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
    // Rows outside the list, such as a drop row at the very end, answer with an empty UUID instead
    // of indexing past the rows.
    facts.memberOfRow = [this](int row) {
        return row >= 0 && std::size_t(row) < m_rows.size() ? m_rows[std::size_t(row)].memberUUID
                                                            : QString();
    };
    return draggedRow >= 0 && std::size_t(draggedRow) < m_rows.size()
           && CardListDrag::validate(list, query, facts);
}

bool RelationshipMemberList::drop(const QStringList &strings, int draggedRow, int dropRow)
{
    // Besides refusing bad drops, this guarantees that draggedRow is a valid index for the lines
    // below.
    if (!canDrop(strings, draggedRow, dropRow))
        return false;
    const QString kind = m_rows[std::size_t(draggedRow)].isConflict ? kConflictClass : kMemberClass;
    std::vector<ReorderItem> items;
    items.reserve(m_rows.size());
    // One item per row in the same order, so the old positions in plan.order can index m_rows
    // directly.
    for (const Row &row : m_rows)
        items.push_back({row.isConflict ? kConflictClass : kMemberClass, row.uuid, false});
    const ReorderPlan plan = ReorderPlan::plan(items, strings, dropRow, kind, false);

    // Sets the number and saves only a record that this left dirty. A clean record counts as
    // success, so a drop that changes no number writes nothing.
    const auto renumber = [](auto &record, qint64 sortOrder, UndoableEdit &edit) {
        record.setSortOrder(sortOrder);
        return !record.isDirty() || record.save(edit.context());
    };
    const EditOutcome outcome =
        editAsOneStep(m_session, QStringLiteral("Reorder"), [&](UndoableEdit &edit) {
            // One counter runs through members and conflicts. Dragging member A to the end of A,
            // its conflict a, and B plans the order a, B, A, numbered 1, 2, 3. The next load sorts
            // the members to B, A and lists a below A again, so conflicts follow their member
            // without being moved themselves.
            qint64 sortOrder = 0;
            for (int from : plan.order) {
                const Row &row = m_rows[std::size_t(from)];
                ++sortOrder;
                if (row.isConflict) {
                    // Rows hold only UUIDs, so the record to edit is looked up among those load()
                    // kept.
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
    // A drop that changed nothing also counts as accepted; only a failed write gives false.
    return outcome != EditOutcome::Failed;
}

// Sort orders are left out of the lines: two lists that show the same rows in the same order
// compare equal even if their numbers differ.
QStringList RelationshipMemberList::snapshot() const
{
    QStringList lines{QStringLiteral("members of ") + m_relationshipUUID};
    for (const Row &row : m_rows) {
        if (row.isConflict) {
            lines << QStringLiteral("conflict %1 %2 | %3").arg(row.uuid, row.title, row.description);
            continue;
        }
        const QString picture =
            row.entityUUID.isEmpty() ? QStringLiteral("none")
            : row.picture ? QStringLiteral("%1 bytes %2").arg(row.picture->size()).arg(qHash(*row.picture))
                          : QStringLiteral("stock %1").arg(row.entityType);
        // All texts go into one arg() call, which replaces the markers in a single pass; with
        // chained calls, a title containing "%2" would be filled in by a later argument.
        lines << QStringLiteral("member %1 %2 | %3 | %4 | picture %5")
                     .arg(row.uuid, row.title, row.typeTitle, row.description, picture);
    }
    return lines;
}

// Gives nullptr when the other session's project doesn't have the relationship. Without a
// relationship it builds an empty list.
std::unique_ptr<QObject> RelationshipMemberList::buildOn(ProjectSession &session) const
{
    if (!m_relationshipUUID.isEmpty()
        && !records<Relationship>(session.project()).retainForUUID(m_relationshipUUID))
        return nullptr;
    auto built = std::make_unique<RelationshipMemberList>(session);
    built->load(m_relationshipUUID);
    return built;
}
