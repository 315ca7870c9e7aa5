#pragma once

#include "viewmodels/cardlists/CardListRow.h"
#include "viewmodels/cardlists/CardListSource.h"

#include <vector>

struct CardListHeld;
class Story;

// Which records a card list's display type lists and in which order, with
// the dividers between them, read from the project for the shown story.
namespace CardListBuild {

// Appends the list's rows to rows and retains their records into held (a
// board list's records are held by its board). A display type with no build
// of its own (those built by other views) lists nothing. False when the
// records could not be read (logged by the records); the rows are then
// incomplete.
bool build(Story &project, Story &shown, const CardListSource &source, CardListHeld &held,
           std::vector<CardListRow> &rows);

} // namespace CardListBuild
