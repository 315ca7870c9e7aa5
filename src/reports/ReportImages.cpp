#include "ReportImages.h"

#include "records/annotations/Attachment.h"

#include <QBuffer>
#include <QImageReader>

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

QImage primaryImage(Story &project, const QString &entityUUID, qint64 entityType)
{
    const std::optional<QByteArray> bytes =
        Attachment::getPrimaryImageForEntityUUIDOfEntityType(project, entityUUID, entityType);
    return bytes ? fromData(*bytes) : QImage();
}

} // namespace ReportImages
