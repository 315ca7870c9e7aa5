/*
 * Reads the number at the start of a text and ignores whatever follows it.
 */
#include "records/ColumnUpdate.h"

#include <QRegularExpression>

#include <cstdlib>

namespace ColumnUpdateText {

qint64 leadingInteger(const QString &text)
{
    // Kept in a variable because constData() points into it during the parse.
    const QByteArray bytes = text.toUtf8();
    return std::strtoll(bytes.constData(), nullptr, 10);
}

float leadingReal(const QString &text)
{
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const QRegularExpressionMatch match = number.match(text);
    // "12.5abc" gives 12.5; toFloat() reads in the C locale whatever the user's locale is.
    return match.hasMatch() ? match.captured(0).trimmed().toFloat() : 0.0f;
}

} // namespace ColumnUpdateText
