#pragma once

#include "records/SearchResultObject.h"

// The orders in which the search window lists the hits of each group of a
// Find: each a strict weak ordering (a hit never sorts before itself, and
// hits that compare the same stay in the order the queries gave them), used
// with std::stable_sort.
namespace SearchHitOrder {

enum class Group {
    Loglines,           // the current logline first, then by text
    Beats,              // beat-sheet title, then the beat's section
    Characters,         // by the character, then by field
    Locations,
    Things,
    Relationships,
    SceneCards,         // board reading order of the cards, then by field
    Setups,
    Payoffs,
    GeneralNotes,       // board position of the notes
    GeneralAttachments, // board position of the attachments
};

// -1 when a sorts before b, 1 when after, 0 when the group's order does not
// tell them apart; compare(a, b) is always -compare(b, a).
//
// The kind groups compare the object each hit stands for (for a board card's
// tracking entry, the object the card shows), then, for hits on one object,
// the lower field code first, and hits of one code by their annotations'
// order (types, then their own sort order; board cards in the board's
// reading order, or the story groups' layout in a project of groups).
int compare(Group group, const SearchResultObject &a, const SearchResultObject &b);

// Sorts hits of one group ascending; ties keep their order.
void sort(Group group, SearchResults &hits);

} // namespace SearchHitOrder
