#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <QString>

class QPainter;

// Measuring and drawing of plain text for views and printed pages. Sizes are in
// points of the font; angles in radians, turning as QPainter::rotate() does.
namespace TextDrawing {

// Height of text wrapped at word boundaries in width, lines spaced by the font's
// leading.
float heightInWidthWithFont(const QString &text, float width, const QFont &font);

// Height that a text document with no margin uses for text laid out in width.
double heightForWidthWithFont(const QString &text, float width, const QFont &font);

// Draws text on one line centred on point, turned about it by angle; the
// painter's state is restored afterwards.
void drawWithBasePointAndAngleAndFontAndColor(QPainter &painter, const QString &text,
                                              const QPointF &point, double angle,
                                              const QFont &font, const QColor &color);

// Draws text as a watermark centred on a page of paperSize in the largest bold
// system font, from 299 points down to 2, whose one-line size fits the page's
// width and its height less 72 points. Turned along the page diagonal: by
// atan(height / width) on a flipped page, by the opposite angle otherwise, so
// that it rises from the lower left to the upper right on the unflipped page.
void drawWatermarkOnPaperSizeWithColorIsFlipped(QPainter &painter, const QString &text,
                                                const QSizeF &paperSize, const QColor &color,
                                                bool isFlipped);

// The colour of a text to be read on background: the text's own colour where
// it stands out enough (a contrast ratio of at least minimumContrast to 1, by
// relative luminance), else the same hue darkened on a light background or
// lightened on a dark one until it does (pure yellow becomes a dark yellow on
// white). Alpha is kept.
QColor legibleOn(const QColor &text, const QColor &background, double minimumContrast);
// The contrast ratio of two colours by relative luminance, from 1 to 21.
double contrastRatio(const QColor &a, const QColor &b);

} // namespace TextDrawing
