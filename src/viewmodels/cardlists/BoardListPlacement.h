#pragma once

#include <QString>

#include <optional>
#include <vector>

// The board place an object takes when it is dropped into a board shown as a
// list, so that the board's reading order, which rebuilds the list, puts it
// where it was dropped. Plain values: the caller reads the rows' records and
// writes the answer.
namespace BoardListPlacement {

struct Place {
    QString sectionUUID;        // beatBoardSectionUUID
    qint64 page = 0;
    float left = 0;             // percentageLeft
    float top = 0;              // percentageTop
    bool operator==(const Place &) const = default;
};

struct Row {
    enum class Kind { ActHeader, SectionHeader, Entity, Label, Sequence };
    Kind kind = Kind::Entity;
    // Section headers: the section, its adjusted starting page, the left of
    // its column and the top of its act's band (none when its act is not
    // among the board's).
    QString sectionUUID;
    qint64 startingPage = 0;
    qint64 columnLeft = 0;
    std::optional<qint64> actTop;
    // Object rows: where the object stands.
    Place place;

    bool isDivider() const { return kind == Kind::ActHeader || kind == Kind::SectionHeader; }
};

struct Result {
    Place moved;
    // Objects pushed down below a drop at the top of a section: the index of
    // their row in the rows given, and the new top.
    std::vector<std::pair<std::size_t, float>> pushed;
};

// The object of row `from` dropped at row `dropRow` (the row it is put
// above), landing at row `destination` once its row has moved. None when
// nothing can be placed: rows out of range, the drop at row 0, or a board
// of no width, height or zoom.
std::optional<Result> place(const std::vector<Row> &rows, std::size_t from, std::size_t dropRow,
                            std::size_t destination, qint64 boardWidth, qint64 boardHeight,
                            float zoom);

} // namespace BoardListPlacement

class Board;
class UndoableEdit;
struct CardListRow;

namespace BoardListPlacement {

// The rows of a single-story board's list for place(): the act and section
// headers with the board's layout of their columns and bands, the objects
// with their places.
std::vector<Row> rowsOf(const Board &board, const std::vector<CardListRow> &listRows);

// Places the object of the string ("BoardEntity", "BoardLabel" or
// "BoardSequence" and its key) dropped at dropRow of the list, saving it and
// the objects it pushes down into edit. The object's row index, none when
// the string names no object row of the list or nothing could be placed;
// false in the pair when a save failed.
struct Placed {
    std::size_t from = 0;
    std::size_t destination = 0;
    bool saved = false;
};
std::optional<Placed> placeDropped(UndoableEdit &edit, const Board &board, float zoom,
                                   const std::vector<CardListRow> &listRows,
                                   const QString &string, std::size_t dropRow);

} // namespace BoardListPlacement
