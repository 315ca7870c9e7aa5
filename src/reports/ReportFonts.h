#pragma once

#include <QFont>

// The faces of printed reports. They are named fonts, not the desktop's
// system font, so that text measures, and pages break, the same on every
// machine: Liberation Sans for the report text, Liberation Mono and Liberation
// Serif (metric-compatible with Courier and Times New Roman) for scripts.
// Hinting is off, so widths are the same at every resolution.
namespace ReportFonts {
QFont system(qreal pointSize, bool bold = false);
QFont mono(qreal pointSize, bool bold = false);
QFont serif(qreal pointSize, bool bold = false);
} // namespace ReportFonts
