/*
 * Translates laid-out board items one for one into the rows a card list displays, keeping their
 * order. A header becomes a divider and any other item a board row, and both carry the record, its
 * class and its UUID, so the list can identify a row without knowing the board types.
 */
#include "viewmodels/boards/BoardListRows.h"

#include "viewmodels/boards/BoardListItems.h"

namespace BoardListRows {

namespace {

DividerKind dividerOf(BoardListItems::Item::Kind kind)
{
    using Kind = BoardListItems::Item::Kind;
    // There is no default case, so a compiler that checks enum switches can point out a kind added
    // later without a divider.
    switch (kind) {
    case Kind::Act:
        return DividerKind::BoardAct;
    case Kind::Section:
        return DividerKind::BoardSection;
    case Kind::StoryGroup:
        return DividerKind::BoardStoryGroup;
    case Kind::Story:
        return DividerKind::BoardStory;
    case Kind::Object:
        break;
    }
    return DividerKind::None;
}

// Labels and sequences must be ruled out first, because entity() is dereferenced without a test. A
// label gives 9 and a sequence 8; an entity of type 2 falls through to ImageCard, 1, and one of
// type 6 gives BeatStyleCard, 5.
int variantOf(const BoardObject &object)
{
    if (BoardObjects::label(object))
        return LabelCard;
    if (BoardObjects::sequence(object))
        return SequenceCard;
    const qint64 type = BoardObjects::entity(object)->entityType();
    if (type == BoardEntity::kSceneCardType)
        return SceneCard;
    return type == 5 || type == 6 ? BeatStyleCard : ImageCard;
}

} // namespace

bool isBoardList(int displayType)
{
    return displayType == BoardListItems::kHoldingArea
           || displayType == BoardListItems::kSingleStoryBoard
           || displayType == BoardListItems::kSceneBoard
           || displayType == BoardListItems::kStoryGroupBoard;
}

std::vector<CardListRow> rowsFor(Story &project, const Board &board, int displayType,
                                 bool storyGroupBoard)
{
    return rowsOf(BoardListItems::itemsFor(project, board, displayType, storyGroupBoard));
}

std::vector<CardListRow> rowsOf(const std::vector<BoardListItems::Item> &items)
{
    std::vector<CardListRow> rows;
    for (const BoardListItems::Item &item : items) {
        CardListRow row;
        if (item.isHeader()) {
            row.kind = CardRowKind::Divider;
            row.divider = dividerOf(item.kind);
            row.record = item.header;
            row.recordClass = item.header->tableInfo().recordClass();
            row.uuid = item.header->uuid();
        } else {
            const BaseDatabaseObject &record = BoardObjects::record(item.object);
            row.kind = CardRowKind::BoardObject;
            row.heightVariant = variantOf(item.object);
            // The alternatives hold pointers to different record types; the visitor converts
            // whichever is set to the common base pointer. The row shares ownership and so keeps
            // the record alive.
            row.record = std::visit(
                [](const auto &pointer) { return std::shared_ptr<BaseDatabaseObject>(pointer); },
                item.object);
            row.recordClass = record.tableInfo().recordClass();
            row.uuid = record.uuid();
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace BoardListRows
