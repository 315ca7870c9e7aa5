#pragma once

#include <QHash>
#include <QString>

// The English string table: upper-case keys to user-visible texts, read once
// from the resources ":/strings/*.strings" (lines "KEY = text"; "#" starts a
// comment line; "\n" in a text stands for a line break).
class StringTable
{
public:
    static const StringTable &shared();

    // The text for key, or the key itself when the table has none.
    QString text(const QString &key) const;
    bool contains(const QString &key) const { return m_texts.contains(key); }

    static QHash<QString, QString> parse(const QString &source);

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
