/*
 * Applies a drop to a card list by working out the new row order and writing it to the records
 * inside one undoable edit. drop repeats the canDrop check, then sends the list's own rows to
 * reorder and strings from another view to BoardListDrops. reorder in turn has three paths: board
 * placement, story renumbering, and plain sort orders with an optional change of type. On each of
 * these paths a failed save returns before commit, so the edit is abandoned as a whole. The rows
 * are only read here; the list catches up from the records.
 */
#include "CardListDrops.h"

#include "viewmodels/boards/BoardListItems.h"
#include "viewmodels/cardlists/BoardListPlacement.h"
#include "viewmodels/cardlists/BoardListDrops.h"
#include "viewmodels/cardlists/CardListRecordClass.h"
#include "viewmodels/cardlists/ReorderPlan.h"
#include "viewmodels/cardlists/SetupPayoffLists.h"

#include "core/Story.h"
#include "platform/StringTable.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"

#include <algorithm>
#include <type_traits>

namespace {

// Gives the record the type of the divider it was dropped under: the
// characters' and relationships' types, the annotations' types and topics.
template <class Record>
void adoptType(Record &record, const QString &typeUUID)
{
    // An empty type means the row gets no new one, so the record keeps its current type instead of
    // having it cleared.
    if (typeUUID.isEmpty())
        return;
    // Calls the setter only for a different type, so a record that already has it is not touched.
    const auto take = [&typeUUID](const QString &current, auto set) {
        if (current != typeUUID)
            set(typeUUID);
    };
    // The choice is made at compile time because each setter exists only on its own record class.
    // A class without a branch, such as Setup, compiles to nothing and only takes a sort order.
    if constexpr (std::is_same_v<Record, Character>)
        take(record.characterTypeUUID(), [&](const QString &t) { record.setCharacterTypeUUID(t); });
    else if constexpr (std::is_same_v<Record, Relationship>)
        take(record.relationshipTypeUUID(), [&](const QString &t) { record.setRelationshipTypeUUID(t); });
    else if constexpr (std::is_same_v<Record, EntityNote>)
        take(record.entityNoteTypeUUID(), [&](const QString &t) { record.setEntityNoteTypeUUID(t); });
    else if constexpr (std::is_same_v<Record, EntityAttachment>)
        take(record.entityAttachmentTypeUUID(),
             [&](const QString &t) { record.setEntityAttachmentTypeUUID(t); });
    else if constexpr (std::is_same_v<Record, EntityFact>)
        take(record.entityFactTopicUUID(), [&](const QString &t) { record.setEntityFactTopicUUID(t); });
    else if constexpr (std::is_same_v<Record, EntityTracking>)
        take(record.entityTrackingTypeUUID(),
             [&](const QString &t) { record.setEntityTrackingTypeUUID(t); });
}

// The record class a list bound to one object reorders, "" none: its
// notes, attachments, facts and tracking entries, under their types, and the
// links of a set-up or pay-off.
QString reorderedBoundClass(int code)
{
    switch (code) {
    case 9: return QStringLiteral("EntityNote");
    case 10: return QStringLiteral("EntityAttachment");
    case SetupPayoffLists::kSetupLinks: return QStringLiteral("SetupEntity");
    case SetupPayoffLists::kPayoffLinks: return QStringLiteral("PayoffEntity");
    case 19: return QStringLiteral("EntityFact");
    case 20: return QStringLiteral("EntityTracking");
    default: return QString();
    }
}

// Whether the row is a type divider that a dropped row takes its type from.
bool isTypeDivider(const CardListRow &row)
{
    switch (row.divider) {
    case DividerKind::CharacterType:
    case DividerKind::RelationshipType:
    case DividerKind::EntityNoteType:
    case DividerKind::EntityFactTopic:
    case DividerKind::EntityTrackingType:
    case DividerKind::EntityAttachmentType:
        return true;
    default:
        return false;
    }
}

// The record class a plain list reorders, "" none; stories drag as
// "StoryGroupStory".
QString reorderedClass(int code)
{
    switch (code) {
    case 1: return QStringLiteral("Character");
    case 2: return QStringLiteral("SceneLocation");
    case 3: return QStringLiteral("Thing");
    case 4: return QStringLiteral("Relationship");
    case 5: return QStringLiteral("Setup");
    case 6: return QStringLiteral("Payoff");
    case 8: return QStringLiteral("StoryGroupStory");
    default: return QString();
    }
}

} // namespace

// Source and rows are kept as references, so both must outlive this object, and row indexes passed
// in must refer to the rows as they are at the time of the call.
CardListDrops::CardListDrops(ProjectSession &session, Story &shownStory,
                             const CardListSource &source, const std::vector<CardListRow> &rows)
    : m_session(session), m_shown(shownStory), m_source(source), m_rows(rows)
{
}

CardListDrag::ListInputs CardListDrops::listInputs() const
{
    CardListDrag::ListInputs list;
    list.displayType = m_source.displayType;
    list.variant = m_source.variant();
    list.entityUUID = m_source.entityUUID;
    list.entityType = m_source.entityType;
    // Each row of this list counts as a story; dragString refuses to drag when there are fewer
    // than two.
    if (m_source.displayType == 8)
        list.storiesInGroup = int(m_rows.size());
    return list;
}

CardListDrag::RowFacts CardListDrops::rowFacts() const
{
    CardListDrag::RowFacts facts;
    // Both functions capture this, so the returned facts must not be kept longer than this object.
    facts.onBoardFlag = [this](const QString &kind, const QString &uuid) {
        return BoardListDrops::onBoardFlag(m_session.project(), kind, uuid);
    };
    // A board list takes no drop right under an act's header.
    facts.rowIsAct = [this](int row) {
        // The bounds check matters at the top of the list: a drop at row 0 asks about row -1,
        // which is answered with false.
        return row >= 0 && row < int(m_rows.size())
               && m_rows[std::size_t(row)].divider == DividerKind::BoardAct;
    };
    return facts;
}

QString CardListDrops::dragString(int row) const
{
    if (row < 0 || row >= int(m_rows.size()))
        return QString();
    return CardListDrag::dragString(listInputs(), m_rows[std::size_t(row)], row);
}

bool CardListDrops::canDrop(const CardListDrag::DropQuery &query) const
{
    return CardListDrag::validate(listInputs(), query, rowFacts());
}

CardListDrops::Outcome CardListDrops::drop(const CardListDrag::DropQuery &query) const
{
    // Checked again here, so a caller that skips canDrop still cannot write a refused drop.
    if (!canDrop(query))
        return {};
    if (query.ours)
        return reorder(query);
    // Validation takes drops from other views only into the holding area
    // and the board list.
    const auto target = m_source.displayType == 7 ? BoardListDrops::Target::HoldingArea
                                                  : BoardListDrops::Target::Board;
    // Taken only if the insert returns a value.
    return {BoardListDrops::insert(m_session, query.strings, target).has_value()};
}

CardListDrops::Outcome CardListDrops::reorder(const CardListDrag::DropQuery &query) const
{
    const int code = m_source.displayType;
    // A single story's board list: the dropped object takes the board place
    // the list shows where it was dropped.
    if (code == BoardListItems::kSingleStoryBoard && m_source.board) {
        UndoableEdit edit(m_session, localizedString(QStringLiteral("Reorder")));
        if (!edit.isActive())
            return {};
        for (const QString &string : query.strings) {
            // The row is raised to at least 0 before the cast, since a negative number would
            // become a huge unsigned index. A string that gives no result is passed over, while
            // one that could not be saved ends the whole drop.
            const auto done = BoardListPlacement::placeDropped(
                edit, *m_source.board, float(m_shown.zoomPercentage()), m_rows, string,
                std::size_t(std::max(0, query.proposedRow)));
            if (done && !done->saved)
                return {};                      // rolled back: nothing kept or registered
        }
        return {edit.commit()};
    }
    const bool plain = m_source.isPlain();
    const QString kind = plain ? reorderedClass(code) : reorderedBoundClass(code);
    // A list with no class to reorder writes nothing and reports the drop as not taken.
    if (kind.isEmpty())
        return {};
    // Types are adopted by plain lists 1 and 4 and by the bound lists of notes, attachments, facts
    // and tracking entries. Elsewhere a drop changes only the order.
    const bool adoptTypes = plain ? (code == 1 || code == 4)
                                  : !SetupPayoffLists::isSetupPayoffList(code);
    std::vector<ReorderItem> items;
    items.reserve(m_rows.size());
    for (const CardListRow &row : m_rows) {
        // Story rows are renamed to the kind their drag strings carry, "StoryGroupStory", so that
        // the plan can match the rows with the dragged strings.
        const QString recordClass =
            row.recordClass == QLatin1String("Story") ? kind : row.recordClass;
        items.push_back({recordClass, row.uuid, isTypeDivider(row)});
    }
    const ReorderPlan plan =
        ReorderPlan::plan(items, query.strings, query.proposedRow, kind, adoptTypes);
    // plan.order holds indexes into the current rows, listed in their new order: 2, 0, 1 puts the
    // third row first. The rows are copied, so the list on show stays as it is.
    std::vector<CardListRow> newRows;
    newRows.reserve(m_rows.size());
    for (int from : plan.order)
        newRows.push_back(m_rows[std::size_t(from)]);
    // Leaves before the edit below is opened, because renumberStories opens its own.
    if (code == 8)
        return renumberStories(newRows);

    UndoableEdit edit(m_session, localizedString(QStringLiteral("Reorder")));
    if (!edit.isActive())
        return {};
    qint64 sortOrder = 0;
    for (const CardListRow &row : newRows) {
        // Dividers and rows of other classes take no number, and counting does not restart at a
        // divider: divider, A, B, divider, C gives A 1, B 2 and C 3.
        if (row.recordClass != kind)
            continue;
        ++sortOrder;
        const QString newType = plan.newTypes.value(row.uuid);
        const bool saved = CardListRecordClass::withReorderedClass(row, [&](auto &record) {
            // Type and order are both set before the one save. A row without an entry in newTypes
            // passes an empty type and keeps its own, and a record that ends up unchanged is not
            // written.
            adoptType(record, newType);
            record.setSortOrder(sortOrder);
            // The record's other views follow its row.
            return !record.isDirty() || record.save(edit.context());
        });
        if (!saved)
            return {};                          // rolled back: nothing kept or registered
    }
    // Read before commit, while the edit is still open; an empty text is taken to mean that
    // nothing changed.
    const bool changed = !edit.undoText().isEmpty();
    // The rows move as the list follows the sort orders written.
    if (!edit.commit())
        return {false, true};
    // A change of order is reported for plain lists only; a bound list reports just that the drop
    // was taken.
    return {true, false, changed && plain};
}

CardListDrops::Outcome
CardListDrops::renumberStories(const std::vector<CardListRow> &inNewOrder) const
{
    // Each row must hold a Story record, as the cast is not checked and the pointer is used at
    // once. Titles go in with the numbers because renumbering gives back a title for each story
    // too.
    std::vector<StoryNumbering::Story> stories;
    for (const CardListRow &row : inNewOrder) {
        auto *story = static_cast<Story *>(row.record.get());
        stories.push_back({story->storyNumber(), story->title()});
    }
    const bool novel = m_shown.storyFileType() == 4;
    const std::vector<StoryNumbering::Renumbered> numbers =
        StoryNumbering::renumber(stories, novel, localizedString(QStringLiteral("CHAPTER")));

    UndoableEdit edit(m_session, localizedString(QStringLiteral("Reorder")));
    if (!edit.isActive())
        return {};
    // Results are matched to rows by position, so numbers must have one entry per row in the same
    // order. All three values are set before the dirty check, so stories the move did not affect
    // are skipped.
    for (std::size_t i = 0; i < inNewOrder.size(); ++i) {
        auto *story = static_cast<Story *>(inNewOrder[i].record.get());
        story->setStoryNumber(numbers[i].storyNumber);
        story->setSortOrder(numbers[i].sortOrder);
        story->setTitle(numbers[i].title);
        if (!story->isDirty())
            continue;
        if (!story->save(edit.context()))
            return {};
    }
    if (edit.commit())
        return {true};                          // the list follows the numbers written
    // Not taken, but the caller is asked to read the list again, as the step could not be
    // registered.
    return {false, true};
}
