#pragma once

#include <QString>

class Document;
struct SearchResultObject;

// Showing a search hit in its project window, by the hit's field code: a
// logline in the title pane, an object's field or annotation in its full
// view, a board card's note or tracking entry on the board canvas, a general
// note or attachment on the notes board. The first piece of the criteria
// (SearchTextSelection::textToSelect) is then selected where the field still
// holds it; nothing is selected where it does not, or where the piece is empty.
//
// A hidden title or notes section is shown first without an undo step
// (SectionLayout::revealSection); the text is selected once the window's views are
// built again. Hits in the title pane, on the board or the notes board close
// the full-view windows that agree to close and bring the project window to
// the front; a full view is a window of its own and comes to the front itself.
// Hits on a relationship member and on a scene's location only bring the
// project window to the front. Nothing is written to the project.
namespace SearchHitReveal {

void show(Document &document, const SearchResultObject &hit, const QString &criteria);

} // namespace SearchHitReveal
