#include "ColumnUpdate.h"

#include <QRegularExpression>

#include <cstdlib>

qint64 leadingInteger(const QString &text)
{
    // strtoll saturates where atoll's overflow is undefined.
    return std::strtoll(text.toUtf8().constData(), nullptr, 10);
}

float leadingReal(const QString &text)
{
    // The number is read in the C locale, whatever the user's language.
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(0).trimmed().toFloat() : 0.0f;
}
