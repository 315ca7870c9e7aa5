/*
 * Checks how a number at the start of a text is read as an integer and as a float, with 0 where
 * there is none.
 */
#include "records/ColumnUpdate.h"

#include <gtest/gtest.h>

#include <limits>

TEST(ColumnUpdateText, LeadingNumbersReadAsTheCLibraryReadsThem)
{
    // In 2e3 the integer stops at the e, while the float takes the exponent. An integer too large
    // stays at the qint64 maximum.
    struct Case { const char *text; qint64 integer; float real; };
    const Case cases[] = {
        {"12abc", 12, 12.0f},       {"  -3", -3, -3.0f},   {"+7", 7, 7.0f},
        {"x1", 0, 0.0f},            {"", 0, 0.0f},         {"0.125000", 0, 0.125f},
        {".5", 0, 0.5f},            {"2e3", 2, 2000.0f},   {"1.5.2", 1, 1.5f},
        {"99999999999999999999", std::numeric_limits<qint64>::max(), 1e20f},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ColumnUpdateText::leadingInteger(QString::fromUtf8(c.text)), c.integer) << c.text;
        EXPECT_FLOAT_EQ(ColumnUpdateText::leadingReal(QString::fromUtf8(c.text)), c.real) << c.text;
    }
}
