#pragma once

#include "ControlInfo.h"

#include <QRectF>
#include <QSizeF>

#include <optional>

// The arithmetic of the view resizer, apart from widgets. Factors are plain
// (1.0 is the designed size). Products are formed in single precision, as the
// recorded fractions are.
namespace ResizerMaths {

// The record of a control of frame (top-left, in its view) in a view of
// viewSize. No record for a view without area: its fractions would not be
// finite.
std::optional<ControlInfo> record(const QString &name, const QRectF &frame,
                                  const QSizeF &viewSize, float fontSize, quint64 mask);

// The frame of a recorded control in a view of viewSize.
QRectF scaledFrame(const ControlInfo &info, const QSizeF &viewSize);

// The font factor of a resize by a horizontally and b vertically: their mean.
float fontFactor(float a, float b);

// The recorded font size times factor.
float scaledFontSize(const ControlInfo &info, float factor);

} // namespace ResizerMaths
