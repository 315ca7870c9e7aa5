#pragma once

#include "viewmodels/cardlists/CardListRow.h"
#include "viewmodels/cardlists/DisplayTypes.h"

#include <QString>

#include <vector>

// What selecting a row of a card list does. Only the lists that choose a
// set-up or a pay-off for an object (display types 15 and 16) and the filter
// check boxes (36) select rows; a selection is acted on at once and never
// stays.
namespace CardListSelection {

struct Outcome {
    enum class Action {
        None,
        SetupChosen,        // uuid: the set-up of the row
        PayoffChosen,       // uuid: the pay-off of the row
        Ticked,             // changedRows: the rows whose tick changed
    };
    Action action = Action::None;
    QString uuid;
    std::vector<int> changedRows;

    bool operator==(const Outcome &) const = default;
};

// Whether the rows of a list can be selected: the object-bound lists 15, 16
// and 36.
bool selects(int displayType, DisplayTypes::Variant variant);

// Selects row of rows. Lists 15 and 16 choose the set-up or pay-off the row
// shows (nothing for a row of another record). List 36 ticks by the list's
// entity type: for 2, 3, 5, 6 and 7 the row's tick is inverted; for 1 and 4
// an object row is inverted alone, while a character-type or relationship-
// type heading gives the inverse of its own tick to every character of that
// type (relationship of that type) and then to itself; other entity types
// tick nothing. The new ticks are written into the rows. A row outside the
// list, or a list that does not select, does nothing.
Outcome select(int displayType, DisplayTypes::Variant variant, int entityType,
               std::vector<CardListRow> &rows, int row);

} // namespace CardListSelection
