/*
 * Converts setting values to and from their stored text and connects the typed accessors with the
 * Setting rows. A read goes from key and story to the row and then through SettingText; a write
 * takes the opposite way.
 */
#include "records/project/ProjectSettings.h"

#include "core/ChangeContext.h"
#include "core/Story.h"
#include "records/project/Setting.h"

#include <QLocale>

#include <cmath>

std::optional<bool> SettingText<SettingType::Flag>::read(const QString &text)
{
    // The match is exact, so "true", " 1" and an empty text are no flag at all rather than off.
    if (text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("0"))
        return false;
    return std::nullopt;
}

QString SettingText<SettingType::Flag>::text(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

std::optional<qint64> SettingText<SettingType::Integer>::read(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // The conversion must take the whole text and fit 64 bits: "42" gives 42, while "12.5" and ""
    // give none.
    return ok ? std::optional(value) : std::nullopt;
}

QString SettingText<SettingType::Integer>::text(qint64 value)
{
    return QString::number(value);
}

std::optional<double> SettingText<SettingType::Fraction>::read(const QString &text)
{
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    // The parser accepts "nan" as a number, so that value is turned away separately.
    return ok && !std::isnan(value) ? std::optional(value) : std::nullopt;
}

QString SettingText<SettingType::Fraction>::text(double value)
{
    // Six decimals are kept, so 0.1234567 is stored as 0.123457.
    return QString::asprintf("%f", value);     // printf formats in the C locale
}

template <SettingType Type>
auto StorySetting<Type>::read(Story &project, const QString &storyUUID, bool *ok) const
    -> std::optional<Value>
{
    const std::shared_ptr<Setting> row = Setting::getSettingForStoryUUID(project, m_key, storyUUID, ok);
    // A null row means either no row or a failed read; only *ok tells the two apart.
    if (!row)
        return std::nullopt;
    return SettingText<Type>::read(row->settingValue());
}

template <SettingType Type>
auto StorySetting<Type>::read(Story &story, bool *ok) const -> std::optional<Value>
{
    return read(story, story.storyUUID(), ok);
}

template <SettingType Type>
bool StorySetting<Type>::write(Story &project, const QString &storyUUID, const Value &value,
                               ChangeContext &context, bool logChanges) const
{
    return Setting::saveSettingValueForSettingKeyStoryUUID(project, textOf(value), m_key, storyUUID,
                                                           context, logChanges);
}

// The bodies of read and write are visible in this file alone, so other files link against these
// instantiations. A new SettingType needs a line here as well.
template class StorySetting<SettingType::Flag>;
template class StorySetting<SettingType::Integer>;
template class StorySetting<SettingType::Fraction>;
template class StorySetting<SettingType::Uuid>;
template class StorySetting<SettingType::Text>;
