#pragma once

#include <QString>

// The colour text of every stored colour: red, green, blue and alpha from 0 to
// 255 in decimal, joined by "|" ("255|255|255|255" is white). The empty text
// stands for white.
namespace ColorText {

// An RGB colour with components in double precision. Kept apart from QColor,
// whose 16-bit components would not give every colour text back unchanged;
// views convert when they paint. Components outside 0 to 1 are kept as read.
struct RgbaColor
{
    double red = 1.0;
    double green = 1.0;
    double blue = 1.0;
    double alpha = 1.0;

    bool operator==(const RgbaColor &) const = default;
};

// The colour of a colour text: each of the first four parts read by its leading
// number (0 when it has none; fractions are kept) and divided by 255; parts after
// the fourth are ignored. White for the empty text. A text with fewer than four
// parts reads its missing colour parts as 0 and a missing alpha as 255.
RgbaColor colorFromColorString(const QString &text);

// The colour text of a colour: each component times 255, truncated toward zero.
QString stringFromColor(const RgbaColor &color);

} // namespace ColorText
