/*
 * Computes board sides in whole units from the visible area, typed text or stored settings,
 * capping these at kMaximumSide.
 */
#include "viewmodels/boards/BoardResizeRules.h"

#include <algorithm>
#include <cmath>

namespace BoardResizeRules {

namespace {

qint64 sideOf(double visible, double zoom)
{
    // Written as a negated comparison so that NaN is caught too; such a side sets no minimum.
    if (!(visible > 0) || !std::isfinite(visible))
        return 0;
    // The fraction is dropped: 1000 visible at zoom 1.5 gives 666.
    return std::min(kMaximumSide, qint64(std::trunc(visible / zoom)));
}

qint64 settingNumber(std::optional<qint64> value, qint64 fallback)
{
    return value && *value > 0 ? std::min(*value, kMaximumSide) : fallback;
}

} // namespace

Size minimumSize(double visibleWidth, double visibleHeight, double zoom)
{
    const double z = zoom > 0 && std::isfinite(zoom) ? zoom : 1.0;
    return {sideOf(visibleWidth, z), sideOf(visibleHeight, z)};
}

std::optional<qint64> acceptedSide(const QString &typed, qint64 minimum)
{
    bool ok = false;
    qint64 value = typed.trimmed().toLongLong(&ok);
    if (!ok)
        value = 0;
    // Unreadable text has become 0 and is refused here even when the minimum is 0. With a minimum
    // of 500, "400" is refused and " 600 " gives 600.
    if (value < minimum || value <= 0)
        return std::nullopt;
    return std::min(value, kMaximumSide);
}

Size defaultSize(std::optional<qint64> defaultWidth, std::optional<qint64> defaultHeight,
                 bool singleStory, qsizetype actCount, Size minimum)
{
    const qint64 width = settingNumber(defaultWidth, 7500);
    const qint64 height = singleStory ? qint64(actCount) * kActBandHeight + kBandEdge
                                      : settingNumber(defaultHeight, 1000);
    // The minimum wins last: a missing width setting gives 7500, but a minimum of 8000 raises it
    // to 8000.
    return {std::max(width, minimum.width), std::max(height, minimum.height)};
}

} // namespace BoardResizeRules
