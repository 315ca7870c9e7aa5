/*
 * Measures plain text, draws it turned about a point, and picks readable colours. The watermark
 * function finds a font size and an angle, then leaves the drawing to the general function.
 * legibleOn() steps a colour towards black or white and asks contrastRatio() after each step.
 */
#include "TextDrawing.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextDocument>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace TextDrawing {

namespace {

constexpr int kLargestWatermarkSize = 299;
constexpr int kSmallestWatermarkSize = 2;
constexpr double kWatermarkHeightMargin = 72.0;

// Large enough to count as unlimited, small enough to keep layout arithmetic exact.
constexpr qreal kUnlimitedHeight = 1.0e7;

} // namespace

float heightInWidthWithFont(const QString &text, float width, const QFont &font)
{
    const QFontMetricsF metrics(font);
    const QRectF box(0, 0, width, kUnlimitedHeight);
    return static_cast<float>(metrics.boundingRect(box, Qt::TextWordWrap, text).height());
}

double heightForWidthWithFont(const QString &text, float width, const QFont &font)
{
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setDefaultFont(font);
    document.setPlainText(text);
    document.setTextWidth(width);
    return document.size().height();
}

void drawWithBasePointAndAngleAndFontAndColor(QPainter &painter, const QString &text,
                                              const QPointF &point, double angle,
                                              const QFont &font, const QColor &color)
{
    painter.save();
    painter.translate(point);
    painter.rotate(qRadiansToDegrees(angle));
    painter.setFont(font);
    painter.setPen(color);
    // Measured for the painter's own device, since the same point size covers more units on a
    // printer than on a screen.
    const QSizeF size = QFontMetricsF(font, painter.device()).size(Qt::TextSingleLine, text);
    // The origin now lies on the point, so a box from minus half to plus half the size is centred
    // on it.
    const QRectF box(-size.width() / 2, -size.height() / 2, size.width(), size.height());
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
    painter.restore();
}

void drawWatermarkOnPaperSizeWithColorIsFlipped(QPainter &painter, const QString &text,
                                                const QSizeF &paperSize, const QColor &color,
                                                bool isFlipped)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setBold(true);
    int size = kLargestWatermarkSize;
    // Counts down from the largest size and stops at the first that fits. When none fits, the loop
    // ends at 2 without having set it on the font, so the size is set once more below.
    for (; size > kSmallestWatermarkSize; --size) {
        font.setPointSize(size);
        const QSizeF textSize =
            QFontMetricsF(font, painter.device()).size(Qt::TextSingleLine, text);
        if (textSize.width() <= paperSize.width()
            && textSize.height() <= paperSize.height() - kWatermarkHeightMargin)
            break;
    }
    font.setPointSize(size);

    // atan2 gives atan(height / width) for every page, and 0 for an empty one.
    const double diagonal = std::atan2(paperSize.height(), paperSize.width());
    const QPointF centre(paperSize.width() / 2, paperSize.height() / 2);
    // With y pointing down, a positive angle turns clockwise; the negative one therefore makes the
    // text rise to the right.
    drawWithBasePointAndAngleAndFontAndColor(painter, text, centre,
                                             isFlipped ? diagonal : -diagonal, font, color);
}

namespace {

// The relative luminance of an sRGB colour, from 0 (black) to 1 (white).
double luminance(const QColor &colour)
{
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
           + 0.0722 * linear(colour.blueF());
}

} // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double one = luminance(a);
    const double other = luminance(b);
    // The 0.05 keeps the divisor above zero: white on black gives 1.05 / 0.05 = 21, and equal
    // colours give 1.
    return (std::max(one, other) + 0.05) / (std::min(one, other) + 0.05);
}

QColor legibleOn(const QColor &text, const QColor &background, double minimumContrast)
{
    if (!text.isValid() || !background.isValid() || contrastRatio(text, background) >= minimumContrast)
        return text;
    // Towards black on a light background, towards white on a dark one, in
    // small steps so that the hue stays as near its own as it can.
    const bool light = luminance(background) > 0.18;
    QColor shown = text;
    for (int step = 1; step <= 20; ++step) {
        // At step 5 keep is 0.75: a channel of 0.8 becomes 0.6 on a light background and 0.85 on a
        // dark one. Step 20 reaches pure black or white, so a higher minimum than those can give
        // ends there.
        const double keep = 1.0 - step / 20.0;
        const auto towards = [&](double c) { return light ? c * keep : 1.0 - (1.0 - c) * keep; };
        shown = QColor::fromRgbF(float(towards(text.redF())), float(towards(text.greenF())),
                                 float(towards(text.blueF())), text.alphaF());
        if (contrastRatio(shown, background) >= minimumContrast)
            break;
    }
    return shown;
}

} // namespace TextDrawing
