#include "CardAppearance.h"

namespace CardAppearance {

namespace {

ColorReader &installed()
{
    static ColorReader reader;
    return reader;
}

} // namespace

void setThemeColorReader(ColorReader reader)
{
    installed() = std::move(reader);
}

QString themeColorText(const QString &themeSettingKey)
{
    const ColorReader &reader = installed();
    return reader ? reader(themeSettingKey) : QString();
}

} // namespace CardAppearance
