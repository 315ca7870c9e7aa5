#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The English string table: upper-case keys to user-visible texts, read once
// from the resources ":/strings/*.strings" (lines "KEY = text"; "#" starts a
// comment line; "\n" in a text stands for a line break).
class StringTable
{
public:
    static const StringTable &shared();

    // The text for key, or the key itself when the table has none (a miss,
    // kept while recording is on).
    QString text(const QString &key) const;
    bool contains(const QString &key) const { return m_texts.contains(key); }

    static QHash<QString, QString> parse(const QString &source);

    // Misses are kept from the first look-up after recording is turned on;
    // tests turn it on and fail on every key that had no text.
    static void setRecordingMisses(bool on);
    // The keys asked for without a text since the last call, sorted; clears them.
    static QStringList takeMissedKeys();

private:
    StringTable();
    QHash<QString, QString> m_texts;
};

// The user-visible text for a string-table key (the key itself when the table
// has none): every text the user sees goes through it.
inline QString localizedString(const QString &key)
{
    return StringTable::shared().text(key);
}

// A string-table text for a button, tab or menu item label: a "&" in the text
// stands for itself, not for a mnemonic.
inline QString localizedLabel(const QString &key)
{
    QString text = localizedString(key);
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}
