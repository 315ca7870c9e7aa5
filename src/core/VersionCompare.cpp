/*
 * Splits both texts at their dots and compares the parts as numbers, so "4.10" ranks above "4.9",
 * where a comparison by characters would not.
 */
#include "VersionCompare.h"

#include "core/NumberHelpers.h"

#include <QStringList>

namespace VersionCompare {

namespace {

constexpr int kComparedParts = 3;

qint32 partAt(const QStringList &parts, qsizetype index)
{
    if (index >= parts.size())
        return 0;
    return NumberHelpers::leadingIntValue(parts[index]);
}

} // namespace

qint64 compareVersionWithVersion(const QString &first, const QString &second)
{
    const QStringList firstParts = first.split(u'.');
    const QStringList secondParts = second.split(u'.');
    for (int i = 0; i < kComparedParts; ++i) {
        const qint32 a = partAt(firstParts, i);
        const qint32 b = partAt(secondParts, i);
        // The first difference decides: 4.2.0 beats 4.1.9 at the second part.
        if (a != b)
            return a > b ? 1 : -1;
    }
    return 0;
}

} // namespace VersionCompare
