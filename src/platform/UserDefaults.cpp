/*
 * Keeps user settings in an INI file, with a second table in memory for defaults. objectForKey()
 * asks the file first and the table second, and the typed readers in the header go through it.
 */
#include "UserDefaults.h"

UserDefaults::UserDefaults()
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             QStringLiteral("Quillmark"),
                                             QStringLiteral("Quillmark")))
{
}

UserDefaults::UserDefaults(const QString &path)
    : m_settings(std::make_unique<QSettings>(path, QSettings::IniFormat))
{
}

QHash<QString, QVariant> UserDefaults::applicationDefaults()
{
    QHash<QString, QVariant> defaults;
#define QM_USER_DEFAULT(key, type, value) defaults.insert(key, QVariant(value));
#include "platform/userDefaults.def"
    return defaults;
}

void UserDefaults::registerDefaults(const QHash<QString, QVariant> &defaults)
{
    // A key registered twice keeps the later value.
    for (auto entry = defaults.begin(); entry != defaults.end(); ++entry)
        m_registered.insert(entry.key(), entry.value());
}

QVariant UserDefaults::objectForKey(const QString &key) const
{
    const QVariant stored = m_settings->value(key);
    if (stored.isValid())
        return stored;
    return m_registered.value(key);
}

bool UserDefaults::synchronize()
{
    // sync() also takes in changes made to the file by others, and status() reports the first
    // error met.
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}
