/*
 * Replaces whole lines of a stored text by their string-table texts. A cheap look at the first
 * character and for line breaks comes first, then the key shape, and only then the table.
 */
#include "StoredKeys.h"

#include "platform/StringTable.h"

#include <QStringList>

namespace StoredKeys {
namespace {

bool isCapital(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool isKeyShaped(QStringView line)
{
    // "ACT2" can be a key; "ACT" is too short and "2ACT" starts with a digit. The size test also
    // keeps front() off an empty line.
    if (line.size() < 4 || !isCapital(line.front()))
        return false;
    for (const QChar c : line) {
        if (!isCapital(c) && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            return false;
    }
    return true;
}

} // namespace

QString textOf(const QString &stored)
{
    // Most texts start with no capital and hold one line: nothing to look up.
    if (stored.isEmpty() || (!isCapital(stored.front()) && !stored.contains(QLatin1Char('\n'))))
        return stored;
    const StringTable &table = StringTable::shared();
    QStringList lines = stored.split(QLatin1Char('\n'));
    bool changed = false;
    for (QString &line : lines) {
        if (isKeyShaped(line) && table.contains(line)) {
            line = table.text(line);
            changed = true;
        }
    }
    return changed ? lines.join(QLatin1Char('\n')) : stored;
}

} // namespace StoredKeys
