#pragma once

#include <QString>

#include <functional>

// What the cards read of the application's appearance settings that no theme
// applier hands them: colour texts of the current theme (the set-up and
// pay-off indicator dots) and whether tool tips are shown. The shell installs
// both from its master file; until then every colour key reads as the empty
// text, which paints white, and tool tips are shown, as a new master file
// says.
namespace CardAppearance {

using ColorReader = std::function<QString(const QString &themeSettingKey)>;

void setThemeColorReader(ColorReader reader);
QString themeColorText(const QString &themeSettingKey);

void setShowToolTips(bool show);
bool showToolTips();

} // namespace CardAppearance
