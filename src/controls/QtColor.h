#pragma once

#include "core/ColorText.h"

#include <QColor>
#include <QString>

// Colour texts and the colours that views paint with.
namespace QtColor {

QColor fromRgba(const ColorText::RgbaColor &color);
ColorText::RgbaColor toRgba(const QColor &color);
// White for the empty text, as ColorText reads it.
QColor fromColorString(const QString &text);

} // namespace QtColor
