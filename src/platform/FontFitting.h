#pragma once

#include <QFont>
#include <QString>

#include <optional>

// The largest whole font size at which a text fits a width (and a height) on one
// line, for views that shrink their titles to fit. Sizes count down by one point
// from the start size and stop at 2 points, the smallest result.
namespace FontFitting {

// A width or height from which on nothing is fitted.
constexpr int kUnlimited = 10000;

// The face of font at the largest size, from its own size down, at which text
// fits width on one line. No value for a width of kUnlimited or more.
std::optional<QFont> fitFontSizeForTextFieldWithFontInWidth(const QString &text,
                                                            const QFont &font, int width);

// As above, fitting both width and height. No value only when both are
// kUnlimited or more.
std::optional<QFont> fitFontSizeForTextFieldWithFontInWidthInHeight(const QString &text,
                                                                    const QFont &font, int width,
                                                                    int height);

// The largest whole size of the system font (bold when asked), from size down,
// at which text fits width on one line. For a width of kUnlimited or more,
// size + 1 without measuring.
int fitFontSizeStartingWithFontSizeInWidthUseBold(const QString &text, int size, int width,
                                                  bool useBold);

} // namespace FontFitting
