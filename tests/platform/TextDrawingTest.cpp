#include "platform/TextDrawing.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

// The bounding box of the pixels that are not white.
QRect inkBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

QImage watermarked(const QString &text, QSize image, QSizeF paper, bool isFlipped)
{
    QImage page(image, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    TextDrawing::drawWatermarkOnPaperSizeWithColorIsFlipped(painter, text, paper, Qt::red,
                                                            isFlipped);
    return page;
}

} // namespace

TEST(TextDrawing, HeightsGrowWithTheLinesTheWidthForces)
{
    const QFont font(u"Liberation Serif"_s, 12);
    const QString text = u"one two three four five six seven eight nine ten"_s;
    const float oneLine = TextDrawing::heightInWidthWithFont(text, 5000, font);
    EXPECT_GT(oneLine, 0);
    EXPECT_GE(TextDrawing::heightInWidthWithFont(text, 60, font), 3 * oneLine);

    const double documentLine = TextDrawing::heightForWidthWithFont(text, 5000, font);
    EXPECT_GT(documentLine, 0);
    EXPECT_GE(TextDrawing::heightForWidthWithFont(text, 60, font), 3 * documentLine);
}

TEST(TextDrawing, WatermarkIsCentredAndRunsAlongTheDiagonal)
{
    const QSize page(600, 400);
    for (bool isFlipped : {false, true}) {
        SCOPED_TRACE(isFlipped);
        const QImage image = watermarked(u"DRAFT"_s, page, QSizeF(page), isFlipped);
        const QRect box = inkBox(image);
        ASSERT_FALSE(box.isEmpty());
        // The layout box is centred; the ink of capitals sits a little off its middle.
        EXPECT_NEAR(box.center().x(), page.width() / 2, 25);
        EXPECT_NEAR(box.center().y(), page.height() / 2, 25);
        // Turned text is taller than one line of the page's width allows.
        EXPECT_GT(box.height(), page.height() / 3);

        // Unflipped it rises to the right: more ink at the upper right than the upper left.
        int upperLeft = 0;
        int upperRight = 0;
        for (int y = 0; y < page.height() / 3; ++y) {
            for (int x = 0; x < page.width(); ++x) {
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    ++(x < page.width() / 2 ? upperLeft : upperRight);
            }
        }
        if (isFlipped)
            EXPECT_GT(upperLeft, upperRight);
        else
            EXPECT_GT(upperRight, upperLeft);
    }
}

TEST(TextDrawing, WatermarkOnATinyPageFallsBackToTheSmallestFont)
{
    // Below 72 points of height no size fits; the text is drawn at 2 points.
    EXPECT_FALSE(inkBox(watermarked(u"DRAFT"_s, {40, 20}, {40, 20}, false)).isEmpty());
    (void)watermarked(u"DRAFT"_s, {40, 20}, {0, 0}, true);
}

// A text colour keeps its own colour where it stands out; else it keeps its hue
// and moves away from the background until it does.
TEST(TextDrawing, LegibleColoursKeepTheirHue)
{
    const struct {
        const char *name;
        QColor text;
        QColor background;
        double contrast;
        bool kept;
    } cases[] = {
        {"yellow on white", QColor(255, 255, 0), Qt::white, 3.0, false},
        {"gold on white", QColor(255, 215, 0), Qt::white, 3.0, false},
        {"red on white, large text", QColor(255, 0, 0), Qt::white, 3.0, true},
        {"grey on pale grey", QColor(121, 121, 121), QColor(232, 232, 232), 4.5, false},
        {"black on white", Qt::black, Qt::white, 4.5, true},
        {"dark blue on black", QColor(0, 0, 128), Qt::black, 4.5, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QColor shown = TextDrawing::legibleOn(c.text, c.background, c.contrast);
        EXPECT_GE(TextDrawing::contrastRatio(shown, c.background), c.contrast);
        EXPECT_EQ(shown == c.text, c.kept);
        if (c.text.hsvHue() >= 0) {
            EXPECT_NEAR(shown.hsvHue(), c.text.hsvHue(), 2);
        }
    }
    EXPECT_NEAR(TextDrawing::contrastRatio(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(TextDrawing::contrastRatio(Qt::white, Qt::white), 1.0, 0.01);
}
