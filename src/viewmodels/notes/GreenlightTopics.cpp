/*
 * Finds a topic's question range by summing the row counts of the topics before it, and builds the
 * string-table keys from the numbers alone.
 */
#include "viewmodels/notes/GreenlightTopics.h"

#include <array>

namespace GreenlightTopics {

namespace {

// Rows of each topic, topic 1 first.
constexpr std::array<int, kTopicCount> kRows{1, 3, 1, 3, 3, 3, 3, 3, 3, 3,
                                             3, 3, 3, 3, 3, 3, 3, 3, 5};

} // namespace

QString Topic::titleKey() const
{
    return QStringLiteral("GCTOPIC%1").arg(number);
}

QString Topic::questionKey(int row) const
{
    return QStringLiteral("GCT%1Q%2").arg(number).arg(row);
}

std::optional<Topic> topic(int number)
{
    if (number < 1 || number > kTopicCount)
        return std::nullopt;
    int first = 1;
    // Topic 4 starts at 1 + 1 + 3 + 1 = 6 and shows questions 6 to 8.
    for (int t = 1; t < number; ++t)
        first += kRows[t - 1];
    return Topic{number, first, kRows[number - 1]};
}

} // namespace GreenlightTopics
