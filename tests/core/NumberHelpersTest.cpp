/*
 * Checks how page counts, running times and money amounts turn into text, and how numbers are read
 * back from text that may carry other characters. The currency test depends on the default locale
 * and sets it for its own duration.
 */
#include "core/NumberHelpers.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <limits>

using namespace Qt::StringLiterals;

TEST(NumberHelpers, PagesInEighths)
{
    // Quotient and remainder both keep the sign: -12 is -1 * 8 - 4, hence "-1 -4/8". The whole
    // part is left out when it is zero, so -7 gives "-7/8", while 83 is 10 * 8 + 3.
    const struct {
        qint64 eighths;
        QString text;
    } cases[] = {
        {12, u"1 4/8"_s}, {8, u"1 0/8"_s}, {7, u"7/8"_s}, {0, u"0/8"_s},
        {-7, u"-7/8"_s},  {-12, u"-1 -4/8"_s}, {83, u"10 3/8"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.eighths);
        EXPECT_EQ(NumberHelpers::stringWithPages(c.eighths), c.text);
    }
}

TEST(NumberHelpers, RunningTimes)
{
    // Hours are neither padded nor wrapped at a day: 125 is 2 * 60 + 5, and 6000 gives 100:00.
    const struct {
        qint64 minutes;
        QString text;
    } minuteCases[] = {
        {0, u"0:00"_s}, {125, u"2:05"_s}, {599, u"9:59"_s}, {600, u"10:00"_s},
        {5999, u"99:59"_s}, {6000, u"100:00"_s},
    };
    for (const auto &c : minuteCases) {
        SCOPED_TRACE(c.minutes);
        EXPECT_EQ(NumberHelpers::stringWithHoursMinutes(c.minutes), c.text);
    }
    // 3725 is 3600 + 2 * 60 + 5. Below one hour the hours part disappears and the minutes are
    // padded, so 125 gives "02:05".
    EXPECT_EQ(NumberHelpers::stringWithHoursMinutesSeconds(3725), u"1:02:05"_s);
    EXPECT_EQ(NumberHelpers::stringWithHoursMinutesSeconds(3599), u"59:59"_s);
    EXPECT_EQ(NumberHelpers::stringWithHoursMinutesSeconds(3600), u"1:00:00"_s);
    EXPECT_EQ(NumberHelpers::stringWithHoursMinutesSeconds(125), u"02:05"_s);

    EXPECT_EQ(NumberHelpers::minutesFromHoursMinutes(u"2:05"_s), 125);
    EXPECT_EQ(NumberHelpers::minutesFromHoursMinutes(u"45"_s), 45);
    EXPECT_EQ(NumberHelpers::minutesFromHoursMinutes(u"x"_s), 0);
}

TEST(NumberHelpers, LeadingNumbersReadLikeTheirPrefix)
{
    EXPECT_DOUBLE_EQ(NumberHelpers::leadingDoubleValue(u"12.9"_s), 12.9);
    EXPECT_DOUBLE_EQ(NumberHelpers::leadingDoubleValue(u" 127.5px"_s), 127.5);
    EXPECT_DOUBLE_EQ(NumberHelpers::leadingDoubleValue(u"-.5"_s), -0.5);
    EXPECT_DOUBLE_EQ(NumberHelpers::leadingDoubleValue(u"2e3|"_s), 2000.0);
    // An exponent without digits does not count, so the number ends before the "e".
    EXPECT_DOUBLE_EQ(NumberHelpers::leadingDoubleValue(u"7e"_s), 7.0);
    EXPECT_DOUBLE_EQ(NumberHelpers::leadingDoubleValue(u"red"_s), 0.0);
    EXPECT_DOUBLE_EQ(NumberHelpers::leadingDoubleValue(u""_s), 0.0);
    // Whole numbers, read without a parse, as a parse reads them.
    EXPECT_DOUBLE_EQ(NumberHelpers::leadingDoubleValue(u"255"_s), 255.0);
    EXPECT_DOUBLE_EQ(NumberHelpers::leadingDoubleValue(u" +42|"_s), 42.0);
    EXPECT_DOUBLE_EQ(NumberHelpers::leadingDoubleValue(u"-007"_s), -7.0);
    EXPECT_DOUBLE_EQ(NumberHelpers::leadingDoubleValue(u"3e2"_s), 300.0);
    // Twenty digits exceed a qint64, so a shortcut for whole numbers must not overflow here.
    EXPECT_DOUBLE_EQ(NumberHelpers::leadingDoubleValue(u"12345678901234567890"_s),
                     12345678901234567890.0);
    EXPECT_DOUBLE_EQ(NumberHelpers::leadingDoubleValue(u"-"_s), 0.0);

    EXPECT_EQ(NumberHelpers::leadingIntValue(u"10beta"_s), 10);
    EXPECT_EQ(NumberHelpers::leadingIntValue(u" -3"_s), -3);
    EXPECT_EQ(NumberHelpers::leadingIntValue(u"beta"_s), 0);
    // Values outside the 32-bit range stop at its limits and do not wrap.
    EXPECT_EQ(NumberHelpers::leadingIntValue(u"99999999999999999999"_s),
              std::numeric_limits<qint32>::max());
    EXPECT_EQ(NumberHelpers::leadingIntValue(u"-99999999999999999999"_s),
              std::numeric_limits<qint32>::min());
}

TEST(NumberHelpers, CurrencyTextsOfTheCurrentLocale)
{
    // Holds the current default until the last line restores it. The checks between are EXPECT,
    // not ASSERT, so a failed one cannot skip that line.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(NumberHelpers::currencyStringFromFloat(1234.5f), u"$1,234.50"_s);
    EXPECT_FLOAT_EQ(NumberHelpers::floatValueFromCurrencyString(u"$1,234.50"_s), 1234.5f);
    // Parentheses mark a negative amount, as in bookkeeping.
    EXPECT_FLOAT_EQ(NumberHelpers::floatValueFromCurrencyString(u"($1.25)"_s), -1.25f);
    EXPECT_FLOAT_EQ(NumberHelpers::floatValueFromCurrencyString(u"lots"_s), 0.0f);
    EXPECT_EQ(NumberHelpers::currencyString(u"$7.5"_s), u"$7.50"_s);
    EXPECT_EQ(NumberHelpers::currencyString(u"12.5 each"_s), u"$12.50"_s);
    QLocale::setDefault(previous);
}
