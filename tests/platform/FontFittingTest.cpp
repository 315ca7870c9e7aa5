/*
 * Checks that the fitting functions pick the largest font size whose text still fits a given
 * width, and where given a height. Expected widths are measured with the same font through
 * QFontMetricsF instead of being written down, so they follow the font actually in use. The second
 * test covers the ends of the range: room to spare, and no room at all.
 */
#include "platform/FontFitting.h"

#include <gtest/gtest.h>

#include <QFontMetricsF>

namespace {

QFont liberation(int size)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(size);
    return font;
}

int widthAt(const QString &text, int size)
{
    // The cast drops the fraction, so a width from here can be up to one unit less than the exact
    // measure.
    return int(QFontMetricsF(liberation(size)).size(Qt::TextSingleLine, text).width());
}

} // namespace

TEST(FontFitting, LargestSizeThatFitsTheWidth)
{
    const QString text = QStringLiteral("The Long Goodbye of Act Two");
    // Text that fits at the start size keeps it.
    EXPECT_EQ(FontFitting::fitFontSizeForTextFieldWithFontInWidth(text, liberation(13),
                                                                  widthAt(text, 13))
                  ->pointSize(),
              13);
    // Half the width at 13 points needs a smaller size that fits, and one point
    // more does not fit.
    const int width = widthAt(text, 13) / 2;
    const int size =
        FontFitting::fitFontSizeForTextFieldWithFontInWidth(text, liberation(13), width)
            ->pointSize();
    // Three checks pin the size down: it shrank, it fits, and the next size up does not, so a
    // result that is merely small enough fails.
    EXPECT_LT(size, 13);
    EXPECT_LE(widthAt(text, size), width);
    EXPECT_GT(widthAt(text, size + 1), width);
    EXPECT_EQ(FontFitting::fitFontSizeForTextFieldWithFontInWidth(text, liberation(13), width)
                  ->family(),
              liberation(13).family());
}

TEST(FontFitting, LimitsAndSmallestSize)
{
    const QString text = QStringLiteral("Title");
    // With far more room than needed the font variants return an empty result, while the size
    // variant below returns 13, one above its start size of 12.
    EXPECT_FALSE(FontFitting::fitFontSizeForTextFieldWithFontInWidth(text, liberation(12), 10000));
    EXPECT_FALSE(
        FontFitting::fitFontSizeForTextFieldWithFontInWidthInHeight(text, liberation(12), 10000,
                                                                    10000));
    // The width is ample here, so it is the height of 5 alone that leads to a result.
    EXPECT_TRUE(FontFitting::fitFontSizeForTextFieldWithFontInWidthInHeight(text, liberation(12),
                                                                            10000, 5));
    EXPECT_EQ(FontFitting::fitFontSizeStartingWithFontSizeInWidthUseBold(text, 12, 10000, false),
              13);
    // Never below 2 points, also for a width of 0.
    EXPECT_EQ(FontFitting::fitFontSizeForTextFieldWithFontInWidth(text, liberation(12), 0)
                  ->pointSize(),
              2);
    EXPECT_EQ(FontFitting::fitFontSizeStartingWithFontSizeInWidthUseBold(text, 12, 0, true), 2);
    // A height of 0 leaves only the smallest size.
    EXPECT_EQ(FontFitting::fitFontSizeForTextFieldWithFontInWidthInHeight(text, liberation(12),
                                                                          10000, 0)
                  ->pointSize(),
              2);
}
