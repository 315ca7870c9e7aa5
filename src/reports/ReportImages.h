#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>

#include <utility>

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

// The primary images of one report run, each read and decoded once: a report
// that shows the same object on many cards asks for its picture many times.
class PrimaryImages
{
public:
    explicit PrimaryImages(Story &project) : m_project(project) {}
    QImage of(const QString &entityUUID, qint64 entityType);

private:
    Story &m_project;
    QHash<std::pair<QString, qint64>, QImage> m_images;
};

} // namespace ReportImages
