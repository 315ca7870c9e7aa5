/*
 * Builds the report fonts through one helper, so that the three families differ in name alone and
 * treat size, weight and rendering alike.
 */
#include "ReportFonts.h"

namespace ReportFonts {
namespace {

QFont face(const QString &family, qreal pointSize, bool bold)
{
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Asks for outline glyphs, which scale to any size, instead of bitmap ones.
    font.setStyleStrategy(QFont::ForceOutline);
    return font;
}

} // namespace

QFont system(qreal pointSize, bool bold)
{
    return face(QStringLiteral("Liberation Sans"), pointSize, bold);
}

QFont mono(qreal pointSize, bool bold)
{
    return face(QStringLiteral("Liberation Mono"), pointSize, bold);
}

QFont serif(qreal pointSize, bool bold)
{
    return face(QStringLiteral("Liberation Serif"), pointSize, bold);
}

} // namespace ReportFonts
