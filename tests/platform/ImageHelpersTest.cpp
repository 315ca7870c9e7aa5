/*
 * Checks scaling and TIFF conversion of images built in memory. Solid pictures are encoded as PNG,
 * passed through the helpers, and the bytes that come back are decoded again to compare sizes or a
 * pixel. The cases cover both orientations, rounding, enlarging, and input that is empty or no
 * image.
 */
#include "platform/ImageHelpers.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImageReader>

using namespace Qt::StringLiterals;

namespace {

QImage solidImage(int width, int height, QColor color = QColor(200, 40, 90))
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

QByteArray pngData(int width, int height)
{
    QByteArray data;
    QBuffer buffer(&data);
    // The buffer writes straight into data, so data holds the whole PNG once save returns.
    buffer.open(QIODevice::WriteOnly);
    solidImage(width, height).save(&buffer, "PNG");
    return data;
}

// The size of TIFF data, or an invalid size when it is not a TIFF image.
QSize tiffSize(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    // Naming the format makes the reader refuse other encodings, so a valid size also shows that
    // the bytes are TIFF.
    QImageReader reader(&buffer, "tiff");
    const QImage image = reader.read();
    return image.isNull() ? QSize() : image.size();
}

} // namespace

TEST(ImageHelpers, ThumbnailsFitTheTargetByTheLongerSide)
{
    // The longer side of the image takes the target's size on that axis and the other side follows
    // the ratio: 400x300 into 80x80 gives 80 and 300 * 80 / 400 = 60.
    const struct {
        QSize image;
        QSizeF target;
        QSize result;
    } cases[] = {
        {{400, 300}, {80, 80}, {80, 60}},
        {{300, 400}, {80, 80}, {60, 80}},
        {{200, 100}, {100, 10}, {100, 50}},     // the target's height is not used
        {{300, 300}, {50, 500}, {50, 50}},
        {{3, 2}, {5, 5}, {5, 3}},               // 3.33 rounds down
        {{4, 3}, {6, 6}, {6, 5}},               // 4.5 rounds away from zero
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString(u"%1x%2"_s).arg(c.image.width()).arg(c.image.height()).toStdString());
        EXPECT_EQ(ImageHelpers::thumbnailImageWithSize(solidImage(c.image.width(),
                                                                  c.image.height()),
                                                       c.target)
                      .size(),
                  c.result);
    }
    EXPECT_TRUE(ImageHelpers::thumbnailImageWithSize(QImage(), {80, 80}).isNull());
}

TEST(ImageHelpers, ThumbnailDataIs80WideTiff)
{
    // Here the width decides, not the longer side: 100x200 becomes 80x160, although 160 is more
    // than 80. An image already narrower than 80, such as 60x40, keeps its size.
    EXPECT_EQ(tiffSize(ImageHelpers::thumbnailFromData(pngData(160, 120))), QSize(80, 60));
    EXPECT_EQ(tiffSize(ImageHelpers::thumbnailFromData(pngData(60, 40))), QSize(60, 40));
    EXPECT_EQ(tiffSize(ImageHelpers::thumbnailFromData(pngData(100, 200))), QSize(80, 160));
    EXPECT_TRUE(ImageHelpers::thumbnailFromData("no image here").isEmpty());
    EXPECT_TRUE(ImageHelpers::thumbnailFromData(QByteArray()).isEmpty());
}

TEST(ImageHelpers, TiffKeepsThePixels)
{
    const QColor colour(200, 40, 90);
    QBuffer buffer;
    buffer.setData(ImageHelpers::tiffRepresentation(solidImage(10, 10, colour)));
    const QImage decoded = QImageReader(&buffer, "tiff").read();
    ASSERT_FALSE(decoded.isNull());
    // A pixel from the middle is compared exactly, which holds only if the encoding loses nothing.
    EXPECT_EQ(decoded.pixelColor(5, 5), colour);
}

TEST(ImageHelpers, MaximumDimensionSetsTheLongerSideAndEnlarges)
{
    // The limit is a size to reach, not just a ceiling: 100x50 grows by 10.24 to 1024x512, and
    // 2048x1024 is halved to the same shape.
    const struct {
        QSize image;
        QSize result;
    } cases[] = {
        {{2048, 1024}, {1024, 512}},
        {{500, 1000}, {512, 1024}},
        {{100, 50}, {1024, 512}},
        {{300, 300}, {1024, 1024}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString(u"%1x%2"_s).arg(c.image.width()).arg(c.image.height()).toStdString());
        const auto data = ImageHelpers::imageDataWithMaximumDimension(
            pngData(c.image.width(), c.image.height()), 1024);
        // Stops before the dereference below when there is no value.
        ASSERT_TRUE(data);
        EXPECT_EQ(tiffSize(*data), c.result);
    }
    // A maximum of 0 yields a value holding empty data, whereas input that cannot be decoded
    // yields no value at all. Callers can tell the two apart.
    EXPECT_EQ(ImageHelpers::imageDataWithMaximumDimension(pngData(20, 10), 0), QByteArray());
    EXPECT_EQ(ImageHelpers::imageDataWithMaximumDimension("not an image", 1024), std::nullopt);
    EXPECT_EQ(ImageHelpers::imageDataWithMaximumDimension(QByteArray(), 1024), std::nullopt);
}

TEST(ImageHelpers, FileThumbnailsByExtension)
{
    TempFolder folder;
    // The upper-case extension shows that the match ignores case.
    const QString imagePath = folder.path(u"board.PNG"_s);
    ASSERT_TRUE(solidImage(400, 300).save(imagePath, "PNG"));
    EXPECT_EQ(tiffSize(ImageHelpers::thumbnailFromFile(imagePath)), QSize(80, 60));

    const QString documentPath = folder.path(u"outline.pdf"_s);
    QFile document(documentPath);
    ASSERT_TRUE(document.open(QIODevice::WriteOnly));
    document.write("%PDF-1.4\n");
    // Closing flushes the bytes to disk before the helper opens the path itself.
    document.close();
    const QSize iconSize = tiffSize(ImageHelpers::thumbnailFromFile(documentPath));
    // The file holds only a header line, so no page size can be expected; any non-empty TIFF
    // passes.
    EXPECT_TRUE(iconSize.isValid() && !iconSize.isEmpty());

    // An image file that does not load, or a file name dressed as an image.
    EXPECT_TRUE(ImageHelpers::thumbnailFromFile(folder.path(u"missing.jpg"_s)).isEmpty());
    EXPECT_TRUE(ImageHelpers::thumbnailFromFile(documentPath + u".png"_s).isEmpty());
}
