/*
 * Finds and decodes the pictures of reports. A lookup goes from the run's cache to the entity's
 * stored bytes, and to the stock picture when there are none.
 */
#include "ReportImages.h"

#include "platform/ImageHelpers.h"
#include "records/annotations/Attachment.h"

#include <QBuffer>
#include <QImageReader>

#include <iterator>

namespace ReportImages {
namespace {

// Megabytes a decoded picture may take: a 4,000 × 4,000 picture of 32 bits.
constexpr int kAllocationLimitMB = 64;

} // namespace

QImage fromData(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QImage();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Must be set before read(), which answers a null image for a picture above the limit.
    reader.setAllocationLimit(kAllocationLimitMB);
    return reader.read();
}

QImage stockImage(qint64 entityType)
{
    static const char *const kPictures[] = {
        "detailcharacter72x72", // 1 character
        "detaillocation72x72",  // 2 location
        "detailthing72x72",     // 3 thing
        "Relationship",         // 4 relationship
        "IconSetup29x29",       // 5 set-up
        "IconPayoff29x29",      // 6 pay-off
    };
    // Guards the index below, which is the type less one: 6 picks the last name, while 0 or 7
    // gives a null image.
    if (entityType < 1 || entityType > qint64(std::size(kPictures)))
        return QImage();
    return ImageHelpers::applicationImage(QLatin1String(kPictures[entityType - 1]));
}

QImage primaryImage(Story &project, const QString &entityUUID, qint64 entityType)
{
    const std::optional<QByteArray> bytes =
        Attachment::getPrimaryImageForEntityUUIDOfEntityType(project, entityUUID, entityType);
    // Stored bytes that are present but empty also give a null image, not the stock picture.
    return bytes ? fromData(*bytes) : stockImage(entityType);
}

QImage PrimaryImages::of(const QString &entityUUID, qint64 entityType)
{
    const std::pair<QString, qint64> key(entityUUID, entityType);
    // Null images are kept too, so a picture that failed to decode is not read again.
    if (const auto known = m_images.constFind(key); known != m_images.constEnd())
        return *known;
    const QImage image = primaryImage(m_project, entityUUID, entityType);
    m_images.insert(key, image);
    return image;
}

} // namespace ReportImages
