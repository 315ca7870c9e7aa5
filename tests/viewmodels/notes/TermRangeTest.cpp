#include "viewmodels/notes/TermRange.h"

#include <gtest/gtest.h>

// A lower-case term finds its first occurrence written in capitals; the range
// is that of the original text, also after a letter that upper-cases longer.
TEST(TermRange, FindsTheTermIgnoringCase)
{
    using Range = std::optional<std::pair<qsizetype, qsizetype>>;
    EXPECT_EQ(termRange(QStringLiteral("Meet at the STATION, then the station"),
                        QStringLiteral("station")),
              Range({12, 7}));
    EXPECT_EQ(termRange(QStringLiteral("Straße zum Bahnhof"), QStringLiteral("bahnhof")),
              Range({11, 7}));
    EXPECT_EQ(termRange(QStringLiteral("text"), QString()), std::nullopt);
    EXPECT_EQ(termRange(QStringLiteral("text"), QStringLiteral("other")), std::nullopt);
}
