/*
 * Answers theme colour texts through one installed reader shared by the whole program. While a
 * ReadOnce scope lives, themeColorText keeps what it read and answers repeated keys from there.
 * beatTitleColors builds on it and adds defaults.
 */
#include "viewmodels/common/CardAppearance.h"

#include <QHash>

namespace CardAppearance {

namespace {

ColorReader &installed()
{
    static ColorReader reader;
    return reader;
}

// The texts read while a ReadOnce scope lives, and how many scopes do.
struct Kept {
    int scopes = 0;
    QHash<QString, QString> texts;
};

Kept &kept()
{
    static Kept held;
    return held;
}

} // namespace

void setThemeColorReader(ColorReader reader)
{
    installed() = std::move(reader);
    // Texts of the former reader must not outlive it, even inside a running scope.
    kept().texts.clear();
}

QString themeColorText(const QString &themeSettingKey)
{
    const ColorReader &reader = installed();
    if (!reader)
        return QString();
    Kept &held = kept();
    // Outside a scope nothing is kept, so each call sees the reader's current answer.
    if (held.scopes == 0)
        return reader(themeSettingKey);
    const auto found = held.texts.constFind(themeSettingKey);
    // Tests for the key and not for a non-empty text, so a colour the theme lacks is also asked
    // for once.
    if (found != held.texts.constEnd())
        return *found;
    const QString text = reader(themeSettingKey);
    held.texts.insert(themeSettingKey, text);
    return text;
}

ReadOnce::ReadOnce()
{
    ++kept().scopes;
}

ReadOnce::~ReadOnce()
{
    // With two nested scopes, the inner end takes the count from 2 to 1 and keeps the texts; the
    // outer end reaches 0 and drops them.
    if (--kept().scopes == 0)
        kept().texts.clear();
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
    // Each default stands alone: a theme with only a fill keeps that fill and gets black text.
    return TitleColors{fill.isEmpty() ? QStringLiteral("255|255|255|255") : fill,
                       text.isEmpty() ? QStringLiteral("0|0|0|255") : text};
}

} // namespace CardAppearance
