#pragma once

#include <functional>

class CustomView;

// The seam through which controls get their theme colours: the preferences
// layer installs the applier of the current theme; until then controls keep
// their own colours. Kinds: 1 title, 2 beat, 3 character, 4 location, 5 thing,
// 6 relationship, 7 set-up, 8 pay-off, 9 scene card, 10 single-page and 11
// multi-page beat section.
namespace ThemeAppliers {

using CustomViewApplier = std::function<void(CustomView *view, int kind)>;

void setCustomViewApplier(CustomViewApplier applier);
void setThemeColorsForCustomViewOfType(CustomView *view, int kind);

} // namespace ThemeAppliers
