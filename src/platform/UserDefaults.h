#pragma once

#include <QHash>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <memory>

// The application's per-user defaults, kept in an INI file through QSettings.
//
// Reads answer the stored value of a key, else its registered default, else an
// empty value. registerDefaults() fills the registered table in memory only: a
// value the user's file holds always wins, and nothing is written by it.
class UserDefaults
{
public:
    // The keys of the registered table, and the one kept but never registered.
#define QM_USER_DEFAULT(key, type, value) static inline const QString key = QStringLiteral(#key);
#include "platform/userDefaults.def"
    static inline const QString QMKLastFileSavePath = QStringLiteral("QMKLastFileSavePath");

    // The defaults of the running user, in the per-user configuration folder.
    UserDefaults();
    // Defaults kept in the INI file at path (tests, benchmarks).
    explicit UserDefaults(const QString &path);

    // The registered table of the application, as registerDefaults takes it.
    static QHash<QString, QVariant> applicationDefaults();

    // Adds values for keys that the file does not hold; stored values win.
    void registerDefaults(const QHash<QString, QVariant> &defaults);

    QVariant objectForKey(const QString &key) const;
    QString stringForKey(const QString &key) const { return objectForKey(key).toString(); }
    bool boolForKey(const QString &key) const { return objectForKey(key).toBool(); }
    qint64 integerForKey(const QString &key) const { return objectForKey(key).toLongLong(); }
    // Whether the user's file holds the key (registered values do not count).
    bool holdsKey(const QString &key) const { return m_settings->contains(key); }

    void setObject(const QVariant &value, const QString &key) { m_settings->setValue(key, value); }
    void setBool(bool value, const QString &key) { m_settings->setValue(key, value); }
    void setInteger(qint64 value, const QString &key) { m_settings->setValue(key, value); }

    // Writes pending changes to the file; false when the file could not be written.
    bool synchronize();

    QString fileName() const { return m_settings->fileName(); }

private:
    std::unique_ptr<QSettings> m_settings;
    QHash<QString, QVariant> m_registered;
};
