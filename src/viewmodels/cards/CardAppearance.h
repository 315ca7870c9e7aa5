#pragma once

#include <QString>

#include <functional>

// What the cards read of the current theme that no theme applier hands
// them: colour texts (the set-up and pay-off indicator dots). The shell
// installs the reader of its master file; until then every key reads as the
// empty text, which paints white.
namespace CardAppearance {

using ColorReader = std::function<QString(const QString &themeSettingKey)>;

void setThemeColorReader(ColorReader reader);
QString themeColorText(const QString &themeSettingKey);

} // namespace CardAppearance
