/*
 * Computes sizes and rectangles from numbers alone and keeps no state between calls. Callers
 * measure their texts first and pass the heights in; for a conflict card, conflictTextWidth()
 * gives the width to measure in, and conflictCard() then uses that same width. Several results are
 * truncated to whole points, so the order of adding and truncating matters.
 */
#include "viewmodels/editors/AnnotationGeometry.h"

#include <algorithm>
#include <cmath>

namespace AnnotationGeometry {

namespace {

constexpr qreal kFileTileExtra = 85;        // icon, gaps and margins of a file tile
constexpr qreal kPictureTileExtra = 94;     // 10 + 60 of picture + 5 + 9 + 10
constexpr qreal kColumnPicture = 200;

} // namespace

QSizeF tileSize(qreal storedWidth, qreal storedHeight, float zoom)
{
    return QSizeF(storedWidth * zoom, storedHeight * zoom);
}

qreal fileTileHeight(qreal height, int titleHeight, int descriptionHeight, bool inColumns)
{
    // Texts of 20 and 40 need 145: a tile stored 200 high stays at 200 on the free board but
    // becomes 145 in columns.
    const qreal needed = titleHeight + descriptionHeight + kFileTileExtra;
    return inColumns ? needed : std::max(height, needed);
}

QRectF fileTileIcon(qreal width)
{
    return QRectF(width * 0.5 - 30, 8, 60, 60);
}

PictureTile pictureTile(const QSizeF &size, int titleHeight, int descriptionHeight)
{
    PictureTile tile;
    const qreal w = size.width();
    // The layout runs from the bottom up, so the height comes first. With a size of 200 x 100 and
    // texts of 20 and 30, the height is 144, the description starts at 104, the title at 75, and
    // the picture gets 75 - 15 = 60.
    tile.height = std::max(size.height(), titleHeight + descriptionHeight + kPictureTileExtra);
    tile.description = QRectF(10, tile.height - descriptionHeight - 10, w - 20, descriptionHeight);
    tile.title = QRectF(10, tile.description.y() - 9 - titleHeight, w - 20, titleHeight);
    // The 15 is the top margin of 10 plus a gap of 5 between the picture and the title.
    tile.picture = QRectF(10, 10, w - 20, tile.title.y() - 15);
    return tile;
}

qreal columnPictureGrowth(qreal pictureHeight, float zoom)
{
    // At zoom 0.5 the goal is 100: a picture 60 high grows by 40, one 120 high by 0.
    return std::max<qreal>(0, kColumnPicture * zoom - pictureHeight);
}

QSizeF tileMinimum()
{
    return QSizeF(160, 110);
}

int memberCardHeight(qreal pictureY, qreal pictureHeight, int descriptionHeight)
{
    // The sum is truncated once: 33 + 10 + 60.7 + 10 + 10 = 123.7 gives 123.
    return int(std::trunc(descriptionHeight + pictureY + pictureHeight + pictureY + 10));
}

qreal conflictTextWidth(qreal cardWidth, qreal x0, qreal conflictCaptionWidth,
                        qreal resolutionCaptionWidth)
{
    const qreal column = std::trunc(std::max(conflictCaptionWidth, resolutionCaptionWidth));
    // Taking x0 twice leaves the left margin free on the right too: with a card of 300, x0 10 and
    // captions of 50.6 and 70.9, the column is 70 and the width 300 - 94 = 206.
    return cardWidth - std::trunc(2 * x0 + column + 4);
}

ConflictCard conflictCard(qreal cardWidth, qreal x0, qreal captionY, qreal conflictCaptionWidth,
                          qreal resolutionCaptionWidth, int conflictHeight, int resolutionHeight)
{
    // Must stay the same sum as in conflictTextWidth(), or the text's left edge and its width no
    // longer fit together: here 84 + 206 ends at 290 of 300.
    const qreal column = std::trunc(std::max(conflictCaptionWidth, resolutionCaptionWidth));
    ConflictCard card;
    card.textX = std::trunc(x0 + column + 4);
    card.textWidth = conflictTextWidth(cardWidth, x0, conflictCaptionWidth, resolutionCaptionWidth);
    // With captionY 8 and texts of 40 and 30, the resolution starts at 52 and the card is 90 high.
    card.resolutionCaptionY = captionY + conflictHeight + 4;
    card.resolutionY = card.resolutionCaptionY;
    card.height = std::trunc(card.resolutionY + resolutionHeight + captionY);
    return card;
}

ConflictEditorFields conflictEditorFields(const QSizeF &popup, qreal headingBottom,
                                          const QPointF &conflictCaption,
                                          qreal conflictCaptionHeight,
                                          qreal resolutionCaptionHeight)
{
    // A popup 400 high with its heading ending at 42 leaves 336, so each half is 168. With
    // captions 20 high, each field gets 168 - 20 - 4 = 144.
    const qreal free = popup.height() - (headingBottom + 8) - 14;
    const qreal half = std::trunc(free * 0.5);
    ConflictEditorFields fields;
    fields.conflict = QRectF(conflictCaption.x(), conflictCaption.y() + conflictCaptionHeight,
                             popup.width() - 40, half - conflictCaptionHeight - 4);
    fields.resolutionCaption = QPointF(conflictCaption.x(), conflictCaption.y() + half);
    // Takes its height from the conflict field, so both fields are equally high even when the
    // captions differ.
    fields.resolution = QRectF(conflictCaption.x(),
                               fields.resolutionCaption.y() + resolutionCaptionHeight,
                               fields.conflict.width(), fields.conflict.height());
    return fields;
}

} // namespace AnnotationGeometry
