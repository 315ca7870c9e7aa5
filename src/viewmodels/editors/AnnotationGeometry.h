#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

// The sizes of the annotation cards and tiles and the field layout of the
// conflict editor, without widgets. Text heights are measured by the caller
// (whole points) and passed in; everything else is arithmetic on them.
namespace AnnotationGeometry {

// An attachment tile on the free board: its stored size times the zoom.
QSizeF tileSize(qreal storedWidth, qreal storedHeight, float zoom);
// The height of a file tile (icon above its title and description): exactly
// the texts plus 85 in the column layouts, at least that on the free board.
qreal fileTileHeight(qreal height, int titleHeight, int descriptionHeight, bool inColumns);
// The icon of a file tile: 60 x 60, centred, 8 from the top.
QRectF fileTileIcon(qreal width);

// A picture tile laid out in a size: never shorter than its texts plus 94,
// which leaves the picture 60 high; the description 10 above the bottom, the
// title 9 above the description, the picture 10 from the top down to 15
// above the title.
struct PictureTile {
    qreal height = 0;
    QRectF picture;
    QRectF title;
    QRectF description;
};
PictureTile pictureTile(const QSizeF &size, int titleHeight, int descriptionHeight);
// How much a picture tile in a column layout grows so that its picture is
// at least 200 x zoom high (0 when it already is).
qreal columnPictureGrowth(qreal pictureHeight, float zoom);
// The smallest width and height a resize on the free board accepts.
QSizeF tileMinimum();

// A relationship member card's height: the picture with its top margin above
// and below it, the description (0 when empty), then 10 points.
int memberCardHeight(qreal pictureY, qreal pictureHeight, int descriptionHeight);

// A conflict card: the captions on the left (the wider one sets the column),
// the texts right of them, the resolution 4 points under the conflict; the
// bottom margin equals the top one.
struct ConflictCard {
    qreal textX = 0;
    qreal textWidth = 0;
    qreal resolutionCaptionY = 0;
    qreal resolutionY = 0;
    qreal height = 0;
};
// The width the texts are measured in.
qreal conflictTextWidth(qreal cardWidth, qreal x0, qreal conflictCaptionWidth,
                        qreal resolutionCaptionWidth);
ConflictCard conflictCard(qreal cardWidth, qreal x0, qreal captionY, qreal conflictCaptionWidth,
                          qreal resolutionCaptionWidth, int conflictHeight, int resolutionHeight);

// The conflict editor's two fields, sharing the height under the heading.
struct ConflictEditorFields {
    QRectF conflict;
    QPointF resolutionCaption;
    QRectF resolution;
};
ConflictEditorFields conflictEditorFields(const QSizeF &popup, qreal headingBottom,
                                          const QPointF &conflictCaption,
                                          qreal conflictCaptionHeight,
                                          qreal resolutionCaptionHeight);

} // namespace AnnotationGeometry
