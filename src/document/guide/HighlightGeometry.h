#pragma once

#include <QRectF>
#include <QSizeF>

#include <optional>

// Where the section highlighter cuts the dark layer open and where it puts the
// tour panel, for each numbered section of a project window, without a widget.
//
// Every frame is in the overlay's coordinates, which are the main window's:
// origin at the top left, y growing downwards. The controls are given as the
// panes hold them, mapped into the window; a control that is not on show is
// left empty. The places that are measured from the window's bottom edge
// (the toolbar band, the top of the window, the buttons of panes drawn from
// the bottom up) are worked out there and turned over by the one frame
// conversion of the controls kit.
namespace HighlightGeometry {

struct Controls {
    QSizeF window;          // the main window's frame (H is its height)
    QRectF content;         // the window's content view
    // The title and logline pane.
    std::optional<QRectF> lblTitle, txtTitle, lblLogline, txtLogline, lblGenre, cmbGenre;
    std::optional<QRectF> beatPane;             // first pane of the beat split view
    std::optional<QRectF> sceneCardEdit;        // edit button of the board's first scene card
    std::optional<QRectF> adviceBeatDescription;    // of the beat-sheet selector
    std::optional<QRectF> holdingArea;          // second pane of the board split view
    std::optional<double> fourthToolbarItemWidth;
    std::optional<QRectF> toolbar;              // the main toolbar, when it is on show
};

struct Highlight {
    QRectF cutOut;          // empty: nothing is cut out
    QRectF panel;           // the panel's new frame, its size unchanged
};

// Sections 0 to 6 and 9 to 11 are highlighted; any other number only scrolls
// the board.
bool isSection(int section);

// The cut-out and the panel's frame for a section; none for a number that is
// no section. A section whose control is not on show (no scene card on the
// board, a hidden pane) cuts nothing out and centres the panel on the
// content, as section 0 does.
std::optional<Highlight> highlight(int section, const Controls &controls, const QSizeF &panel);

} // namespace HighlightGeometry
