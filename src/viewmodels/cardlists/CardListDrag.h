#pragma once

#include "viewmodels/cardlists/CardListRow.h"
#include "viewmodels/cardlists/DisplayTypes.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// What the rows of a card list carry when dragged, and which drops a list
// takes. Widget-free: the list view asks these and the list model acts.
namespace CardListDrag {

// The list a drag string is written for.
struct ListInputs {
    int displayType = DisplayTypes::kCleared;
    DisplayTypes::Variant variant = DisplayTypes::Variant::Plain;
    QString entityUUID;
    int entityType = 0;
    int storiesInGroup = 0;     // display type 8: the live stories of the group
};

// The drag string of the row at rowIndex ("Character:<uuid>:3"), or "" when
// the row cannot be dragged (dividers, headers, the only story of a group).
QString dragString(const ListInputs &list, const CardListRow &row, int rowIndex);

// A dragged string split at ":": kind, UUID (or row), further fields.
struct ObjectString {
    QString kind;
    QString uuid;
    std::optional<int> row;     // the last field, when it is a number
};
// Only strings with ":" are object strings.
std::optional<ObjectString> parse(const QString &text);

// A drop proposed above row. ours is the range of this list's own dragged
// rows (first row and count) when the drag started here.
struct DropQuery {
    int proposedRow = 0;
    bool aboveRow = true;
    std::optional<std::pair<int, int>> ours;
    bool fromOurViews = false;  // the drag is one of our drags (private type)
    QStringList strings;        // the object strings of the drag
};

// What the model answers of its own rows for the rules that read them.
struct RowFacts {
    // The on-board flag of a board entity or sequence of the story (1 board,
    // 2 holding area), none when the string names no live one.
    std::function<std::optional<int>(const QString &kind, const QString &uuid)> onBoardFlag;
    // The relationship member a row of a member list belongs to, "" none.
    std::function<QString(int row)> memberOfRow;
    // Whether the row is an act divider of a board list.
    std::function<bool(int row)> rowIsAct;
};

// Whether the drop is taken (a move) or refused. A drop of this list's rows
// is refused on or right below the dragged rows; every dragged string obeys
// the same-list rules, however many rows were dragged. Drops from other views
// are taken only by the holding area and the board list, by their rules.
bool validate(const ListInputs &list, const DropQuery &query, const RowFacts &facts);

} // namespace CardListDrag
