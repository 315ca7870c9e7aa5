/*
 * Keeps one program-wide function that reads theme colours by key, and chooses the two colours of
 * a beat title with it.
 */
#include "CardAppearance.h"

namespace CardAppearance {

namespace {

// The local static is created on first use, so a reader can be installed at any point of start-up.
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

std::optional<TitleColors> beatTitleColors(int titleTag)
{
    if (titleTag != 1 && titleTag != 2)
        return std::nullopt;
    const bool onePage = titleTag == 1;
    const QString fill = themeColorText(onePage ? QStringLiteral("QMKBeatSinglePageFillColor")
                                                : QStringLiteral("QMKBeatMultiPageFillColor"));
    const QString text = themeColorText(onePage ? QStringLiteral("QMKBeatSinglePageTextColor")
                                                : QStringLiteral("QMKBeatMultiPageTextColor"));
    // Each colour falls back by itself: a theme with only a fill still gets the default text
    // colour.
    return TitleColors{fill.isEmpty() ? QStringLiteral("255|255|255|255") : fill,
                       text.isEmpty() ? QStringLiteral("0|0|0|255") : text};
}

} // namespace CardAppearance
