#pragma once

#include <QRegularExpression>
#include <QString>

// Numbers of imported texts as the platform's conversions read them: the
// number at the start of the text (after white space), 0 when it has none.
namespace ImportNumbers {

inline qint64 leadingInteger(const QString &text)
{
    static const QRegularExpression integer(QStringLiteral("^\\s*([+-]?\\d+)"));
    const QRegularExpressionMatch match = integer.match(text);
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

inline double leadingDouble(const QString &text)
{
    static const QRegularExpression number(
        QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0;
}

} // namespace ImportNumbers
