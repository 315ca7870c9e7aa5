#include "TextDrawing.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextDocument>
#include <QtMath>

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
    const QSizeF size = QFontMetricsF(font, painter.device()).size(Qt::TextSingleLine, text);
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
    drawWithBasePointAndAngleAndFontAndColor(painter, text, centre,
                                             isFlipped ? diagonal : -diagonal, font, color);
}

} // namespace TextDrawing
