#include "ChangeTexts.h"

#include "core/DateHelpers.h"

#include <QDateTime>
#include <QRegularExpression>

namespace ChangeTexts {

QString recordEnd(const QString &divider)
{
    return QStringLiteral("<r") + divider + QLatin1Char('>');
}

QString elementSeparator(const QString &divider)
{
    return QStringLiteral("<e") + divider + QLatin1Char('>');
}

QString columnSeparator(const QString &divider)
{
    return QStringLiteral("<c") + divider + QLatin1Char('>');
}

QString valueSeparator(const QString &divider)
{
    return QStringLiteral("<v") + divider + QLatin1Char('>');
}

QString valueText(DataType type, const FieldValue &value)
{
    switch (type) {
    case DataType::Integer:
        return QString::number(value.integer);
    case DataType::Real:
        return QString::asprintf("%f", double(value.real));
    case DataType::AttachmentObject:
    case DataType::Thumbnail:
    case DataType::None:
        return QString();
    default:
        return value.text;
    }
}

namespace {

const QRegularExpression &separatorRun()
{
    static const QRegularExpression run(QStringLiteral("<([recv])(\\|+)>"));
    return run;
}

bool hasSeparatorRun(const QString &value)
{
    return value.contains(QLatin1Char('<')) && separatorRun().match(value).hasMatch();
}

QString adjustBars(const QString &value, int delta)
{
    QString result;
    qsizetype last = 0;
    auto matches = separatorRun().globalMatch(value);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const qsizetype bars = match.capturedLength(2) + delta;
        result += value.mid(last, match.capturedStart() - last);
        result += QLatin1Char('<') + match.captured(1) + QString(bars, QLatin1Char('|'))
                  + QLatin1Char('>');
        last = match.capturedEnd();
    }
    result += value.mid(last);
    return result;
}

} // namespace

QString escapeUndoValue(const QString &value)
{
    return hasSeparatorRun(value) ? adjustBars(value, +1) : value;
}

QString unescapeUndoValue(const QString &value)
{
    // An escaped value has every run at two bars or more; one that needed no
    // escape has no run at all.
    return hasSeparatorRun(value) ? adjustBars(value, -1) : value;
}

QString utcDateForSharing()
{
    return DateHelpers::stringWithUTCDateFromDate(QDateTime::currentDateTimeUtc());
}

QString utcDateTimeForLog()
{
    return DateHelpers::stringWithUTCDateTimeFromDate(QDateTime::currentDateTimeUtc());
}

} // namespace ChangeTexts
