#pragma once

#include <QColor>
#include <QString>

// Colours of report text and boxes from stored colour texts.
namespace ReportColors {

// The colour of a stored colour text; the empty text, which stored colours
// read as white, prints black, so that a heading without a colour shows.
QColor textColor(const QString &colorText);
// The colour of a type's indicator as text printed on the white page: the
// indicator's colour, darkened where it would hardly stand out (a yellow).
QColor onPageColor(const QString &colorText);
// The colour of a stored colour text for a fill; white for the empty text.
QColor fillColor(const QString &colorText);

} // namespace ReportColors
