#include "views/cards/NoteViewController.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>

namespace {

QFont cardFont(qreal points, bool bold, const QString &family = QString())
{
    QFont font;
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace

// A text that plainly fits on one line takes the height of a line without
// being laid out: the same height as measuring it wrapped gives, for the
// cards' fonts at several zooms and at every width from too narrow to wide.
TEST(TextHeights, OneLineHeightsAreTheMeasuredOnes)
{
    const QString texts[] = {
        QStringLiteral("Note 1"),
        QStringLiteral("Attachment 100"),
        QStringLiteral("plan.pdf"),
        QStringLiteral("AVAVAV To WA Ty"),
        QStringLiteral("ffi fl office affluent"),
        QStringLiteral("\u00c7a, d\u00e9j\u00e0 vu \u00ff \u00a7 \u00b5"),
        QStringLiteral("  spaced out  "),
        QStringLiteral("a-b-c-d-e-f-g-h-i-j-k"),
        QStringLiteral("tab\there"),
        QStringLiteral("line\nbreak"),
        QStringLiteral("soft\u00adhyphenated"),
        QStringLiteral("smile \U0001F642"),
        QStringLiteral("\u65e5\u672c\u8a9e\u306e\u984c"),
        QStringLiteral("What happens at the station, and who sees it."),
        QString(30, u'W'),
        QString(60, u'i'),
        QStringLiteral(" "),
    };
    const QFont fonts[] = {
        cardFont(12, true),        cardFont(11, false),          cardFont(6, true),
        cardFont(24, false),       cardFont(18, true),           cardFont(11, false, "Serif"),
        cardFont(12, true, "Monospace"),
    };
    int fast = 0;
    for (const QFont &font : fonts) {
        TextHeights heights;
        const QFontMetricsF metrics(font);
        for (const QString &text : texts) {
            SCOPED_TRACE(QStringLiteral("%1 in %2 %3").arg(text, font.family())
                             .arg(font.pointSizeF()).toStdString());
            for (qreal width = 4; width < 520; width += 3.5) {
                const qreal measured = TextHeights::measured(metrics, text, width);
                if (const std::optional<qreal> line = heights.oneLineHeight(text, font, width)) {
                    ++fast;
                    ASSERT_EQ(*line, measured) << "at " << width;
                }
                ASSERT_EQ(heights.of(text, font, width), measured) << "at " << width;
            }
        }
    }
    EXPECT_GT(fast, 1000);
}

// Titles of the board's cards in the cards' fonts take the shortcut.
TEST(TextHeights, ShortTitlesAreNotLaidOut)
{
    TextHeights heights;
    EXPECT_TRUE(heights.oneLineHeight(QStringLiteral("Note 600"), cardFont(12, true), 188));
    EXPECT_TRUE(heights.oneLineHeight(QStringLiteral("Attachment 100"), cardFont(12, true), 287));
    EXPECT_FALSE(heights.oneLineHeight(QStringLiteral("line\nbreak"), cardFont(12, true), 500));
    EXPECT_FALSE(heights.oneLineHeight(QStringLiteral("Note 600"), cardFont(12, true), 40));
}
