#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

class Story;

// Where a popup editor opens and how it follows the pointer, without widgets.
// A popup keeps its place in a story setting as four fractions of the project
// window's size, "x|y|w|h", written with six decimals in the C locale; width
// and height are stored at 100 % zoom. Points are those of the window's
// content (y downward).
namespace PopupPlacement {

struct Fractions {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
};

// The placement setting of one kind of popup: its key, what a story without
// the row opens at, what a new project holds (also used for a damaged value),
// and the smallest size the popup may be opened or resized to at 100 %.
struct Kind {
    const QString &key;             // a project setting (ProjectSettings)
    Fractions fallback;
    Fractions projectDefault;
    QSizeF minimum;
    bool raiseToMinimum = false;    // the stored size is raised to the minimum on opening
    bool minimumFollowsZoom = false;    // a resize keeps the minimum times the zoom
};

// The smallest size a resize of the kind accepts at zoom.
QSizeF resizeMinimum(const Kind &kind, float zoom);

// The note editor's and the chapter-title editor's placements.
const Kind &noteKind();
const Kind &chapterKind();
// The attachment editor's placement, shared by its two modes.
const Kind &attachmentKind();
// The link editors' of a set-up's and a pay-off's objects, and the
// relationship member editor's.
const Kind &setupLinkKind();
const Kind &payoffLinkKind();
const Kind &relationshipMemberKind();

// The four fractions of a stored text; nothing when the text does not have
// exactly four parts that each read as a number in the C locale.
std::optional<Fractions> parse(const QString &text);
// "%f|%f|%f|%f" in the C locale, whatever the process's locale.
QString format(const Fractions &fractions);

// The fractions a popup opens at: the kind's fallback without a stored row
// (stored empty), its project default for a damaged text.
Fractions fractionsFor(const Kind &kind, const std::optional<QString> &stored);

// The popup's frame in a window of size window at zoom: the origin at the
// fractions of the window, the size the fractions times the window times the
// zoom (raised to the kind's minimum first when it asks so), then kept inside
// the window, which may be smaller than when the place was stored.
// unzoomed receives the size at 100 %.
QRectF frameFor(const Kind &kind, const Fractions &fractions, const QSizeF &window, float zoom,
                QSizeF *unzoomed = nullptr);
// The fractions that store a frame shown at zoom in the window.
Fractions fractionsFor(const QRectF &frame, const QSizeF &window, float zoom);

// Whether a press (in the popup's own points) lies in the grip square of
// side grip at its lower right corner, where a drag resizes.
bool inGrip(const QPointF &press, const QSizeF &size, qreal grip);

// One step of a move by delta from origin: the popup stays inside its
// container, pinned to an edge it was dragged past.
QPointF movedOrigin(const QPointF &origin, const QSizeF &size, const QSizeF &container,
                    const QPointF &delta);
// One step of a resize by delta from the size at the press: a dimension that
// would fall below the minimum keeps its current value; accepted values are
// truncated to whole points.
QSizeF resizedSize(const QSizeF &atPress, const QSizeF &current, const QPointF &delta,
                   const QSizeF &minimum);

// The stored placement text of a kind for a story of the project; nothing
// when the story has no row (or it cannot be read).
std::optional<QString> storedText(Story &project, const Kind &kind, const QString &storyUUID);
// Writes the fractions into the story's row of the kind, without undo,
// sharing or log; a story without the row keeps none.
bool store(Story &project, const Kind &kind, const QString &storyUUID, const Fractions &fractions);

} // namespace PopupPlacement
