/*
 * Tests the conversion between a colour text such as "255|0|0|255", with red, green, blue and
 * alpha out of 255, and a colour whose components run from 0 to 1. Reading is checked for
 * incomplete and malformed texts, writing for how it drops fractions, and the two together for
 * integer texts that must survive a round trip.
 */
#include "core/ColorText.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace Qt::StringLiterals;
using ColorText::RgbaColor;

TEST(ColorText, ReadsComponentsOutOf255)
{
    const struct {
        const char *name;
        QString text;
        RgbaColor color;
    } cases[] = {
        {"opaque red", u"255|0|0|255"_s, {1, 0, 0, 1}},
        {"transparent black", u"0|0|0|0"_s, {0, 0, 0, 0}},
        {"empty is white", QString(), {1, 1, 1, 1}},
        {"fifth part ignored", u"12|34|56|255|99"_s, {12 / 255.0, 34 / 255.0, 56 / 255.0, 1}},
        {"fraction kept", u"127.5|0|0|255"_s, {127.5 / 255.0, 0, 0, 1}},
        {"not a number", u"red|0|0|255"_s, {0, 0, 0, 1}},
        {"missing alpha is opaque", u"255|0|0"_s, {1, 0, 0, 1}},
        {"missing colour parts", u"255"_s, {1, 0, 0, 1}},
        {"empty part reads 0", u"255||51|255"_s, {1, 0, 0.2, 1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const RgbaColor color = ColorText::colorFromColorString(c.text);
        EXPECT_DOUBLE_EQ(color.red, c.color.red);
        EXPECT_DOUBLE_EQ(color.green, c.color.green);
        EXPECT_DOUBLE_EQ(color.blue, c.color.blue);
        EXPECT_DOUBLE_EQ(color.alpha, c.color.alpha);
    }
}

TEST(ColorText, WritesTruncatedComponents)
{
    // 0.5 * 255 is 127.5, which is cut to 127 and not rounded to 128.
    EXPECT_EQ(ColorText::stringFromColor({0.5, 0.5, 0.5, 1.0}), u"127|127|127|255"_s);
    // Reading keeps the fraction of 12.9, so it is the writing that drops it.
    EXPECT_EQ(ColorText::stringFromColor(ColorText::colorFromColorString(u"12.9|0|0|255"_s)),
              u"12|0|0|255"_s);
    // A default colour is opaque white, the same as an empty text reads.
    EXPECT_EQ(ColorText::stringFromColor(RgbaColor()), u"255|255|255|255"_s);
}

// Every colour text that the system writes must read back unchanged.
TEST(ColorText, EveryIntegerComponentRoundTrips)
{
    // Writing truncates, so a component whose division and multiplication by 255 landed just below
    // its integer would come back one lower. Hence the run over each value.
    for (int value = 0; value <= 255; ++value) {
        const QString text = QString::asprintf("%d|%d|%d|%d", value, 255 - value, value, value);
        ASSERT_EQ(ColorText::stringFromColor(ColorText::colorFromColorString(text)), text);
    }
}

TEST(ColorText, OutOfRangeComponentsWriteWithoutOverflow)
{
    const QString text =
        ColorText::stringFromColor(ColorText::colorFromColorString(u"1e300|-1e300|0|255"_s));
    const QStringList parts = text.split(u'|');
    // The parts are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(parts.size(), 4) << text.toStdString();
    // toLongLong gives 0 for a text that is no number or does not fit 64 bits, so both checks also
    // demand a readable integer.
    EXPECT_GT(parts[0].toLongLong(), 255);
    EXPECT_LT(parts[1].toLongLong(), 0);
}
