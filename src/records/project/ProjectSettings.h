#pragma once

#include <QString>

#include <optional>

struct ChangeContext;
class Story;

// The keys of the project settings (projectSettings.def), one constant each,
// for the tables that name a key per row: ProjectSettings::QMKSyncBeatSceneCardsFlag.
struct ProjectSettings {
#define QM_PROJECT_SETTING(key, type, defaultValue, scope) \
    static inline const QString key = QStringLiteral(#key);
#include "records/project/projectSettings.def"
};

// The kinds of value a story setting holds (the type column of projectSettings.def).
enum class SettingType { Flag, Integer, Fraction, Uuid, Text };

// How a type's value is kept as text: read answers none for a text that is
// no value of the type; text writes what the files carry.
template <SettingType Type>
struct SettingText;

template <>
struct SettingText<SettingType::Flag> {
    using Value = bool;
    static std::optional<bool> read(const QString &text);      // "1" on, "0" off
    static QString text(bool on);
};

template <>
struct SettingText<SettingType::Integer> {
    using Value = qint64;
    static std::optional<qint64> read(const QString &text);    // decimal
    static QString text(qint64 value);
};

template <>
struct SettingText<SettingType::Fraction> {
    using Value = double;
    static std::optional<double> read(const QString &text);    // C locale, whatever the user's
    static QString text(double value);                          // "%f" in the C locale
};

template <>
struct SettingText<SettingType::Uuid> {
    using Value = QString;                                      // "" for none
    static std::optional<QString> read(const QString &text) { return text; }
    static QString text(const QString &uuid) { return uuid; }
};

template <>
struct SettingText<SettingType::Text> {
    using Value = QString;                                      // parsed by its own reader
    static std::optional<QString> read(const QString &text) { return text; }
    static QString text(const QString &value) { return value; }
};

// One story setting, typed: the accessor through which code reads and writes
// its rows (StorySettings::QMKSyncBeatSceneCardsFlag.read(project)).
template <SettingType Type>
class StorySetting
{
public:
    using Value = typename SettingText<Type>::Value;

    constexpr StorySetting(const QString &key, const char *defaultText)
        : m_key(key), m_defaultText(defaultText)
    {
    }

    const QString &key() const { return m_key; }
    // The value a story's row starts with.
    Value defaultValue() const { return *SettingText<Type>::read(QString::fromLatin1(m_defaultText)); }
    static QString textOf(const Value &value) { return SettingText<Type>::text(value); }

    // The value of storyUUID's row, read through project; none when there is
    // no row, when its text is no value of the type, and when the rows cannot
    // be read (*ok then false, logged).
    std::optional<Value> read(Story &project, const QString &storyUUID, bool *ok = nullptr) const;
    // The value of the story's own row, read through the story.
    std::optional<Value> read(Story &story, bool *ok = nullptr) const;
    // Writes the value's text into storyUUID's existing row (no row: nothing
    // is written). False when the rows could not be read or the save failed.
    bool write(Story &project, const QString &storyUUID, const Value &value,
               ChangeContext &context, bool logChanges) const;

private:
    const QString &m_key;
    const char *m_defaultText;
};

using FlagSetting = StorySetting<SettingType::Flag>;
using IntegerSetting = StorySetting<SettingType::Integer>;
using FractionSetting = StorySetting<SettingType::Fraction>;
using UuidSetting = StorySetting<SettingType::Uuid>;
using TextSetting = StorySetting<SettingType::Text>;

// Every project setting's typed accessor, named as its key.
namespace StorySettings {
#define QM_PROJECT_SETTING(key, type, defaultValue, scope) \
    inline constexpr StorySetting<SettingType::type> key{ProjectSettings::key, defaultValue};
#include "records/project/projectSettings.def"
} // namespace StorySettings
