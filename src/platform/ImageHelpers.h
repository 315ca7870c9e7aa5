#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <optional>

// Reduced copies of images and image data. Sizes are in pixels (Qt's
// device-independent pixels); all image data made here is TIFF.
namespace ImageHelpers {

// Thumbnails from files and data are this wide; narrower images keep their size.
inline constexpr int kThumbnailWidth = 80;

// True when the path's extension, lower-cased, is one of the image file
// extensions: jpg, tif, bmp, png, jpeg, gif, wmf, tiff.
bool isImageFilePath(const QString &path);

// image scaled into target with smooth interpolation. An image at least as wide
// as tall becomes target's width wide, with its height in proportion; a taller
// one becomes target's height tall, with its width in proportion. Both are
// rounded to whole pixels (halves away from zero); target's other dimension is
// not used. A null image when image is null or the result would have no pixels.
QImage thumbnailImageWithSize(const QImage &image, const QSizeF &target);

// TIFF of a kThumbnailWidth-wide thumbnail of an image file (by extension), or of
// the desktop's icon for any other file. Empty when an image file does not load.
QByteArray thumbnailFromFile(const QString &path);

// TIFF of a kThumbnailWidth-wide thumbnail of image data; empty when the data
// holds no image.
QByteArray thumbnailFromData(const QByteArray &data);

// TIFF of the image in data scaled so that its longer side (the height for a
// square) is maximum; smaller images are enlarged. std::nullopt when the data
// holds no image; empty data for a maximum of 0 or less.
std::optional<QByteArray> imageDataWithMaximumDimension(const QByteArray &data, int maximum);

// The TIFF encoding of image; empty for a null image or when encoding fails
// (logged as "Error: %s").
QByteArray tiffRepresentation(const QImage &image);

// A picture of the program's resources (":/images/..."), decoded once per
// path, as the many buttons and cards that show it share it; main thread only.
// Null when the path holds no picture.
QImage resourceImage(const QString &path);

// The application's picture of the name ("detailcharacter72x72", "tbScene",
// "IconSetup29x29"), as the full views, the cards and the reports name their
// stock pictures: found among the card pictures, then the tab pictures,
// decoded once. Null for a name the application has no picture of. Safe on
// any thread (reports are drawn off the main thread too).
QImage applicationImage(const QString &name);

} // namespace ImageHelpers
