/*
 * Turns a drop between two rows of a board's card list into new board places and saves them.
 * rowsOf flattens the list into plain rows, place computes from these without touching a record,
 * and placeDropped finds the dragged row, calls both and writes the result through the caller's
 * edit. Row indexes tie the three together: rowsOf yields one row per list row, so an index from
 * place is valid in the list as well.
 */
#include "viewmodels/cardlists/BoardListPlacement.h"

#include <cmath>

namespace BoardListPlacement {

namespace {

// The increments are added in double precision to the stored single value.
float plus(float value, double increment)
{
    return float(double(value) + increment);
}

// The list as it is after the moved row went from `from` to `destination`.
std::vector<const Row *> afterMove(const std::vector<Row> &rows, std::size_t from,
                                   std::size_t destination)
{
    // Pointers, not copies, so that place can turn an entry back into its index; rows must outlive
    // them and not be resized.
    std::vector<const Row *> moved;
    moved.reserve(rows.size());
    for (const Row &row : rows)
        moved.push_back(&row);
    const Row *row = moved[from];
    moved.erase(moved.begin() + qsizetype(from));
    // destination counts in the list without the moved row and is cut to its end. A B C D with
    // from 0 and destination 2 becomes B C A D.
    moved.insert(moved.begin() + qsizetype(std::min(destination, moved.size())), row);
    return moved;
}

} // namespace

// dropRow means the gap above that row in the list before the move, so rows.size() is below the
// last row. 0 is refused because the row above the gap decides the place.
std::optional<Result> place(const std::vector<Row> &rows, std::size_t from, std::size_t dropRow,
                            std::size_t destination, qint64 boardWidth, qint64 boardHeight,
                            float zoom)
{
    if (from >= rows.size() || rows[from].isDivider() || dropRow == 0 || dropRow > rows.size())
        return std::nullopt;
    // Header positions are divided by these sizes further down, so columnLeft and actTop have to
    // be in the same zoomed units: a board 1000 wide at zoom 0.5 gives 500, and a column at 100 a
    // left of 0.2.
    const float width = float(boardWidth) * zoom;
    const float height = float(boardHeight) * zoom;
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height))
        return std::nullopt;

    const Row &moving = rows[from];
    Result result;
    // Starts from the old place, so a card dropped among cards of its own section keeps its top.
    result.moved = moving.place;
    const Row &above = rows[dropRow - 1];
    if (!above.isDivider()) {
        // Between the card above and the row at the drop; below the list's
        // last row counts as the end of the section.
        const Place &p = above.place;
        const bool endOfSection = dropRow >= rows.size() || rows[dropRow].isDivider();
        // Lefts of 0.30 above and 0.40 below give 0.35; at the end of a section the next left is
        // taken as 0.32, which gives 0.31.
        const float nextLeft = endOfSection ? plus(p.left, 0.02) : rows[dropRow].place.left;
        const float midpoint = p.left + (nextLeft - p.left) * 0.5f;
        if (moving.place.sectionUUID != p.sectionUUID)
            result.moved.top = plus(p.top, 0.01);
        result.moved.left = midpoint;
        result.moved.sectionUUID = p.sectionUUID;
        result.moved.page = p.page;
        return result;
    }

    // At the top of the section whose header is the nearest above the drop.
    const Row *section = nullptr;
    for (std::size_t i = dropRow - 1; i >= 1; --i) {
        if (rows[i].kind == Row::Kind::SectionHeader) {
            section = &rows[i];
            break;
        }
    }
    // With no section header found the card gets an empty section key, page 0 and left and top 0;
    // a header without an act top gives 0 for the top alone.
    result.moved.sectionUUID = section ? section->sectionUUID : QString();
    result.moved.page = section ? section->startingPage : 0;
    result.moved.left = (section ? float(section->columnLeft) : 0.0f) / width;
    result.moved.top = (section && section->actTop ? float(*section->actTop) : 0.0f) / height;

    // The cards of the section below it move down under it, up to the next
    // header; the pass starts two rows below the drop row.
    float top = result.moved.top;
    const std::vector<const Row *> moved = afterMove(rows, from, destination);
    for (std::size_t i = dropRow + 2; i < moved.size(); ++i) {
        const Row &row = *moved[i];
        if (row.isDivider())
            break;
        if (row.place.sectionUUID != result.moved.sectionUUID)
            continue;
        // An entity already lower than the running top stays; labels and sequences skip this test
        // and are always set. From top 0.1, entities at 0.1, 0.102 and 0.2 end at 0.105, 0.11 and
        // an unchanged 0.2.
        if (row.kind == Row::Kind::Entity && row.place.top > top)
            continue;
        top = plus(top, 0.005);
        // The pointer difference gives the index before the move, which is the one the caller's
        // list uses.
        result.pushed.emplace_back(std::size_t(moved[i] - rows.data()), top);
    }
    return result;
}

} // namespace BoardListPlacement

#include "records/beatsheets/BeatBoardSection.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardLabel.h"
#include "records/board/BoardSequence.h"
#include "session/UndoableEdit.h"
#include "viewmodels/cardlists/CardListDrag.h"
#include "viewmodels/cardlists/CardListRow.h"

namespace BoardListPlacement {

namespace {

template <class Record>
Place placeOf(const Record &record)
{
    return {record.beatBoardSectionUUID(), record.pageNumber(), record.percentageLeft(),
            record.percentageTop()};
}

// Calls use with the row's board object (entity, label or sequence).
template <class Use>
bool withObject(const CardListRow &row, Use use)
{
    // The concrete type is passed on, so one generic lambda serves all three classes. A null
    // record or one of another class answers false without calling use.
    if (auto entity = std::dynamic_pointer_cast<BoardEntity>(row.record))
        return use(*entity, Row::Kind::Entity);
    if (auto label = std::dynamic_pointer_cast<BoardLabel>(row.record))
        return use(*label, Row::Kind::Label);
    if (auto sequence = std::dynamic_pointer_cast<BoardSequence>(row.record))
        return use(*sequence, Row::Kind::Sequence);
    return false;
}

} // namespace

std::vector<Row> rowsOf(const Board &board, const std::vector<CardListRow> &listRows)
{
    std::vector<Row> rows;
    rows.reserve(listRows.size());
    for (const CardListRow &listRow : listRows) {
        // A row is pushed even when its header or record cannot be resolved and it keeps its
        // defaults: leaving one out would shift the indexes after it.
        Row row;
        if (listRow.kind == CardRowKind::Divider) {
            row.kind = listRow.divider == DividerKind::BoardSection ? Row::Kind::SectionHeader
                                                                    : Row::Kind::ActHeader;
            const auto section = std::dynamic_pointer_cast<BeatBoardSection>(listRow.record);
            if (row.kind == Row::Kind::SectionHeader && section) {
                row.sectionUUID = section->uuid();
                row.startingPage = section->adjustedStartingPageNumber();
                // Sections and their layout data are parallel lists, so the key found in one gives
                // the index into the other.
                for (std::size_t i = 0; i < board.beatBoardSections.size()
                                        && i < board.beatBoardSectionsData.size();
                     ++i) {
                    if (board.beatBoardSections[i]->uuid() == section->uuid()) {
                        row.columnLeft = board.beatBoardSectionsData[i].left;
                        break;
                    }
                }
                // The top comes from the act the section belongs to; if none matches, actTop stays
                // empty and place uses 0.
                for (std::size_t i = 0; i < board.acts.size() && i < board.actsData.size(); ++i) {
                    if (board.acts[i]->uuid() == section->actUUID()) {
                        row.actTop = board.actsData[i].normalLayoutTop;
                        break;
                    }
                }
            }
        } else {
            withObject(listRow, [&row](const auto &record, Row::Kind kind) {
                row.kind = kind;
                row.place = placeOf(record);
                return true;
            });
        }
        rows.push_back(row);
    }
    return rows;
}

// An empty result means nothing was touched. Later failures show only as saved being false, when
// records may already be changed in memory, so the caller has to check it before committing edit,
// which is not done here.
std::optional<Placed> placeDropped(UndoableEdit &edit, const Board &board, float zoom,
                                   const std::vector<CardListRow> &listRows,
                                   const QString &string, std::size_t dropRow)
{
    const std::optional<CardListDrag::ObjectString> object = CardListDrag::parse(string);
    if (!object || (object->kind != QLatin1String("BoardEntity")
                    && object->kind != QLatin1String("BoardLabel")
                    && object->kind != QLatin1String("BoardSequence")))
        return std::nullopt;
    std::optional<std::size_t> from;
    // Class and key must both match. The loop runs on after a hit, so the last matching row
    // counts.
    for (std::size_t i = 0; i < listRows.size(); ++i) {
        if (listRows[i].kind != CardRowKind::Divider && listRows[i].recordClass == object->kind
            && listRows[i].uuid == object->uuid)
            from = i;
    }
    if (!from)
        return std::nullopt;
    // Taking the row out moves those below it up by one: from 2 with dropRow 5 lands at 4, from 5
    // with dropRow 2 at 2.
    const std::size_t destination = dropRow > *from ? dropRow - 1 : dropRow;
    // The places are computed before the first save, because saving changes the very records
    // rowsOf reads.
    const std::optional<Result> result =
        place(rowsOf(board, listRows), *from, dropRow, destination, board.boardWidth(),
              board.boardHeight(), zoom);
    if (!result)
        return std::nullopt;
    Placed placed{*from, destination, true};
    const auto save = [&](const CardListRow &row, const auto &change) {
        return withObject(row, [&](auto &record, Row::Kind) {
            change(record);
            return record.save(edit.context());
        });
    };
    placed.saved = save(listRows[*from], [&](auto &record) {
        record.setBeatBoardSectionUUID(result->moved.sectionUUID);
        record.setPageNumber(result->moved.page);
        record.setPercentageLeft(result->moved.left);
        record.setPercentageTop(result->moved.top);
    });
    // Pushed rows get a new top only; their section, page and left stay. The first failed save
    // ends the loop.
    for (const auto &[index, top] : result->pushed) {
        if (!placed.saved)
            break;
        placed.saved = save(listRows[index], [top = top](auto &record) { record.setPercentageTop(top); });
    }
    return placed;
}

} // namespace BoardListPlacement
