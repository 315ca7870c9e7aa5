#pragma once

#include <QString>

// The scroll position a card list keeps in its setting: the first visible
// row as a fraction of the rows, written as "%f" in the C locale whatever the
// user's locale, and read back clamped to 0..1, so that a value written under
// another locale or edited by hand never scrolls past the list.
namespace ScrollFraction {

// first / count in single precision; 0 for a list without rows.
double ofRows(int first, int count);
QString text(double fraction);
// 0 for text that is no number.
double parse(const QString &text);

} // namespace ScrollFraction
