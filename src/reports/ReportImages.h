#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

class Story;

// Pictures of the reports.
namespace ReportImages {

// The image stored in bytes, decoded with an allocation limit, so that a
// picture claiming huge dimensions cannot exhaust memory; a null image when
// the bytes hold no image within the limit.
QImage fromData(const QByteArray &bytes);

// The entity's primary image (entity types 1 character, 2 location, 3 thing,
// 4 relationship); a null image when it has none or it cannot be read.
QImage primaryImage(Story &project, const QString &entityUUID, qint64 entityType);

} // namespace ReportImages
