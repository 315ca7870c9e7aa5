#pragma once

#include <QString>

#include <optional>

// The board resize panel's rules: the smallest size a board may take (the
// size of the area that shows it), the largest (within what a widget can be
// at any zoom), what typed text means and what the check boxes fill in.
namespace BoardResizeRules {

// Each side at most this many points at 100 %, so that the zoomed canvas
// stays far inside the largest widget size.
inline constexpr qint64 kMaximumSide = 100000;
// The height of one act band of a default single-story board, and its edge.
inline constexpr qint64 kActBandHeight = 217;
inline constexpr qint64 kBandEdge = 10;

struct Size {
    qint64 width = 0;
    qint64 height = 0;
    bool operator==(const Size &) const = default;
};

// The minimums: the visible area divided by the zoom, cut to whole points;
// 0 without a visible area. A zoom that is not above 0 counts as 1.
Size minimumSize(double visibleWidth, double visibleHeight, double zoom);

// What a typed side becomes: no value (refused, the field shows the board's
// side again) when it is below the minimum or not a number; else the number,
// at most kMaximumSide.
std::optional<qint64> acceptedSide(const QString &typed, qint64 minimum);

// Set to default: the project's default width and, for a single story, one
// band per act of the board's beat sheet (else the default height), each at
// least its minimum. A setting that could not be read, or is not above 0,
// counts as 7500 and 1000.
Size defaultSize(std::optional<qint64> defaultWidth, std::optional<qint64> defaultHeight,
                 bool singleStory, qsizetype actCount, Size minimum);

} // namespace BoardResizeRules
