#pragma once

#include <QtGlobal>

// The ranges of the numbers a project file gives the page and layout maths: pages as many as a
// script the importers take, sides as long as a board may be resized to, zooms up to 100 times.
// A number outside its range comes from a damaged or foreign file; read as its column's default,
// no sum or difference of such numbers can overflow.
namespace FileNumbers {

inline constexpr qint64 kMostPages = 2000;
inline constexpr qint64 kMostSide = 100000;
inline constexpr float kMostZoom = 100.0f;

// value when it lies in [0, most]; otherwise 0, with a log line naming what it is ("board
// width").
qint64 checked(qint64 value, qint64 most, const char *what);

inline qint64 checkedPage(qint64 page, const char *what = "board page number")
{
    return checked(page, kMostPages, what);
}

inline qint64 checkedSide(qint64 side, const char *what)
{
    return checked(side, kMostSide, what);
}

} // namespace FileNumbers
