#pragma once

#include <QString>

class MasterData;

// The theme colours of the previous and next buttons of a full view, by the
// full view's type: 1 beats, 2 characters, 3 locations, 4 things,
// 5 relationships, 6 set-ups, 7 pay-offs, 8 and 9 scenes.
namespace NextPrevTheme {

// The theme keys of the enabled and the disabled background of a view type;
// empty for other types.
QString enabledColorKey(int viewType);
QString disabledColorKey(int viewType);
// The theme colour kind of a view type; 0 for other types.
int themeKind(int viewType);

// The colour text of the current theme for the button's background, enabled
// or not: from masterData's current theme, or without one from the theme the
// application reads its cards' colours from (CardAppearance); empty when the
// type has no key or the theme has no such setting (or it could not be read,
// which is logged).
QString backgroundColorText(MasterData *masterData, int viewType, bool enabled);

} // namespace NextPrevTheme
