#pragma once

#include <QString>
#include <QStringList>

#include <ostream>

// Readable texts in the failure messages of the importer tests.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &texts, std::ostream *os)
{
    *os << '{';
    for (const QString &text : texts) {
        PrintTo(text, os);
        *os << ", ";
    }
    *os << '}';
}
