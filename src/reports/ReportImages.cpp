#include "ReportImages.h"

#include "records/annotations/Attachment.h"

#include <QBuffer>
#include <QImageReader>

#include <vector>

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
    reader.setAllocationLimit(kAllocationLimitMB);
    return reader.read();
}

QImage stockImage(qint64 entityType)
{
    static const char *const kPictures[] = {
        ":/images/cards/detailcharacter72x72.png", // 1 character
        ":/images/cards/detaillocation72x72.png",  // 2 location
        ":/images/cards/detailthing72x72.png",     // 3 thing
        ":/images/cards/Relationship.png",         // 4 relationship
        ":/images/tabs/IconSetup29x29.png",        // 5 set-up
        ":/images/tabs/IconPayoff29x29.png",       // 6 pay-off
    };
    // Decoded once: a list report asks for one per row without a picture.
    static const std::vector<QImage> decoded = [] {
        std::vector<QImage> images;
        for (const char *path : kPictures)
            images.emplace_back(QString::fromLatin1(path));
        return images;
    }();
    if (entityType < 1 || entityType > qint64(decoded.size()))
        return QImage();
    return decoded[std::size_t(entityType - 1)];
}

QImage primaryImage(Story &project, const QString &entityUUID, qint64 entityType)
{
    const std::optional<QByteArray> bytes =
        Attachment::getPrimaryImageForEntityUUIDOfEntityType(project, entityUUID, entityType);
    return bytes ? fromData(*bytes) : stockImage(entityType);
}

QImage PrimaryImages::of(const QString &entityUUID, qint64 entityType)
{
    const std::pair<QString, qint64> key(entityUUID, entityType);
    if (const auto known = m_images.constFind(key); known != m_images.constEnd())
        return *known;
    const QImage image = primaryImage(m_project, entityUUID, entityType);
    m_images.insert(key, image);
    return image;
}

} // namespace ReportImages
