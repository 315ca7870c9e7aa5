/*
 * Turns a frame into fractions of its view and back, and scales font sizes; nothing here keeps
 * state.
 */
#include "ResizerMaths.h"

namespace ResizerMaths {

std::optional<ControlInfo> record(const QString &name, const QRectF &frame,
                                  const QSizeF &viewSize, float fontSize, quint64 mask)
{
    const float w = float(viewSize.width());
    const float h = float(viewSize.height());
    // Written as a negation so that NaN is refused as well as zero and negative sizes.
    if (!(w > 0) || !(h > 0))
        return std::nullopt;
    ControlInfo info;
    info.controlName = name;
    // In a view 400 wide, a control at x 100 and 50 wide gets 0.25 and 0.125.
    info.topOffsetPercentage = float(frame.y() / double(h));
    info.leftOffsetPercentage = float(frame.x() / double(w));
    info.heightPercentage = float(frame.height() / double(h));
    info.widthPercentage = float(frame.width() / double(w));
    info.originalFontSize = fontSize;
    // The conversion drops the fraction: 24.8 is kept as 24.
    info.originalHeight = qint64(frame.height());
    info.originalWidth = qint64(frame.width());
    info.anchorStyles = mask;
    return info;
}

QRectF scaledFrame(const ControlInfo &info, const QSizeF &viewSize)
{
    const float w = float(viewSize.width());
    const float h = float(viewSize.height());
    // The inverse of record: 0.25 and 0.125 in a view 600 wide give x 150 and width 75.
    return QRectF(double(info.leftOffsetPercentage * w), double(info.topOffsetPercentage * h),
                  double(info.widthPercentage * w), double(info.heightPercentage * h));
}

float fontFactor(float a, float b)
{
    return (a + b) * 0.5f;
}

float scaledFontSize(const ControlInfo &info, float factor)
{
    return info.originalFontSize * factor;
}

} // namespace ResizerMaths
