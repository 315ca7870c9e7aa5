#include "CardAppearance.h"

namespace CardAppearance {

namespace {

struct Installed {
    ColorReader colorReader;
    bool showToolTips = true;
};

Installed &installed()
{
    static Installed settings;
    return settings;
}

} // namespace

void setThemeColorReader(ColorReader reader)
{
    installed().colorReader = std::move(reader);
}

QString themeColorText(const QString &themeSettingKey)
{
    const ColorReader &reader = installed().colorReader;
    return reader ? reader(themeSettingKey) : QString();
}

void setShowToolTips(bool show)
{
    installed().showToolTips = show;
}

bool showToolTips()
{
    return installed().showToolTips;
}

} // namespace CardAppearance
