/*
 * Decides whether a requested zoom needs applying, by comparing it with the factor returned last.
 */
#include "TextZoom.h"

#include <cmath>

namespace {

bool nearHundredPercent(float factor)
{
    return factor > 0.99f && factor < 1.01f;
}

} // namespace

std::optional<float> TextZoom::zoomTo(float factor)
{
    if (m_oldScaleFactor == 0)
        m_oldScaleFactor = 1;
    if (m_zoomFactor == 0)
        m_zoomFactor = 1;
    const float z = std::fabs(factor);
    if (!(z > 0) || !std::isfinite(z))
        return std::nullopt;
    // With 1.0 applied, 1.005 gives no value; with 1.5 applied, a return to 1.0 goes through.
    if (nearHundredPercent(z) && nearHundredPercent(m_oldScaleFactor))
        return std::nullopt;
    if (z == m_oldScaleFactor)
        return std::nullopt;
    m_zoomFactor = z;
    m_oldScaleFactor = z;
    return z;
}
