#pragma once

// The range of a card's place as a project file gives it to the board layout: a fraction of the
// board, its column or its band, no further out than 100 times the board. With the sides and
// zooms of FileNumbers no product of them overflows, and every point they give fits a widget's
// integer geometry. A fraction outside the range (a NaN, an infinity, a huge number from a
// damaged or foreign file) is read as 0, the column's default, and logged.
namespace FileNumbers {

inline constexpr float kMostFraction = 100.0f;

// fraction when it is a number in [-kMostFraction, kMostFraction]; otherwise 0, with a log line
// naming what it is ("board card left fraction").
float checkedFraction(float fraction, const char *what);

} // namespace FileNumbers
