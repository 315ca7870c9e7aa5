#include "core/VersionCompare.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(VersionCompare, ComparesTheFirstThreePartsAsNumbers)
{
    const struct {
        QString first;
        QString second;
        qint64 result;
    } cases[] = {
        {u"4.1.2"_s, u"4.1.10"_s, -1},
        {u"4.2.0"_s, u"4.1.10"_s, 1},
        {u"4.1.2.7"_s, u"4.1.2"_s, 0},
        {u"5.0.0"_s, u"4.9.9"_s, 1},
        {u"10.0.0"_s, u"9.99.99"_s, 1},
        {u"4.1.2"_s, u"4.1.2"_s, 0},
        {u"4.1.2b"_s, u"4.1.2"_s, 0},
        // Missing parts read as 0.
        {u"4.1"_s, u"4.1.0"_s, 0},
        {u"4"_s, u"4.0.1"_s, -1},
        {u""_s, u"0.0.0"_s, 0},
        {u"4.x.1"_s, u"4.0.1"_s, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first.toStdString() + " vs " + c.second.toStdString());
        EXPECT_EQ(VersionCompare::compareVersionWithVersion(c.first, c.second), c.result);
    }
}
