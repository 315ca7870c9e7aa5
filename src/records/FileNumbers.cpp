/*
 * Hands back numbers inside their range unchanged and replaces the others with 0, logging each
 * replacement.
 */
#include "FileNumbers.h"
#include "FileFractions.h"

#include "platform/LogSink.h"

#include <QString>

namespace FileNumbers {

qint64 checked(qint64 value, qint64 most, const char *what)
{
    // Both ends belong to the range: with a most of 2000, 2000 is kept, while 2001 and -1 become
    // 0.
    if (value >= 0 && value <= most)
        return value;
    logLine("Error: %s", qPrintable(QStringLiteral("a %1 of %2 is out of range; 0 is used")
                                        .arg(QLatin1String(what))
                                        .arg(value)));
    return 0;
}

float checkedFraction(float fraction, const char *what)
{
    // A NaN fails both comparisons and so falls through to 0; a test for lying outside the range
    // would let it pass.
    if (fraction >= -kMostFraction && fraction <= kMostFraction)
        return fraction;
    logLine("Error: %s", qPrintable(QStringLiteral("a %1 of %2 is out of range; 0 is used")
                                        .arg(QLatin1String(what))
                                        .arg(QString::number(double(fraction), 'g', 7))));
    return 0.0f;
}

} // namespace FileNumbers
