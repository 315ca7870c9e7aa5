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

// The application's picture of an entity type (1 character, 2 location, 3
// thing, 4 relationship, 5 set-up, 6 pay-off); a null image for other types.
QImage stockImage(qint64 entityType);

// The entity's primary image; the stock picture of its type when it has none,
// and a null image when its bytes cannot be decoded.
QImage primaryImage(Story &project, const QString &entityUUID, qint64 entityType);

} // namespace ReportImages
