#include "ImageHelpers.h"

#include "platform/LogSink.h"
#include "platform/PlatformResources.h"

#include <QBuffer>
#include <QFileInfo>
#include <QHash>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QImageWriter>
#include <QMimeDatabase>
#include <QMutex>
#include <QPainter>
#include <QThread>

#include <climits>
#include <cmath>

namespace ImageHelpers {

namespace {

// The desktop's icons are 32 pixels square.
constexpr int kIconSize = 32;

// Thumbnail target for an image: its own size below kThumbnailWidth, else
// kThumbnailWidth wide and as tall as the aspect ratio (in float) gives.
QSizeF thumbnailTarget(const QImage &image)
{
    if (image.width() < kThumbnailWidth)
        return QSizeF(image.size());
    const float ratio = static_cast<float>(image.width()) / static_cast<float>(image.height());
    return QSizeF(kThumbnailWidth, static_cast<float>(kThumbnailWidth) / ratio);
}

QByteArray thumbnailData(const QImage &image)
{
    if (image.isNull())
        return QByteArray();
    return tiffRepresentation(thumbnailImageWithSize(image, thumbnailTarget(image)));
}

// A plain sheet with a folded corner, for files the desktop has no icon for.
QImage genericFileIcon()
{
    QImage icon(kIconSize, kIconSize, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPolygonF sheet({{6.5, 2.5}, {20.5, 2.5}, {26.5, 8.5}, {26.5, 29.5}, {6.5, 29.5}});
    painter.setPen(QColor(120, 120, 120));
    painter.setBrush(Qt::white);
    painter.drawPolygon(sheet);
    painter.drawPolyline(QPolygonF({{20.5, 2.5}, {20.5, 8.5}, {26.5, 8.5}}));
    return icon;
}

// The desktop's icon for the file's type. Themed icons are pixmaps, which only
// the GUI thread may make; other threads get the generic icon.
QImage fileIcon(const QString &path)
{
    const auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread())
        return genericFileIcon();
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    for (const QString &name : {type.iconName(), type.genericIconName()}) {
        const QIcon icon = QIcon::fromTheme(name);
        if (!icon.isNull())
            return icon.pixmap(kIconSize, kIconSize).toImage();
    }
    return genericFileIcon();
}

} // namespace

bool isImageFilePath(const QString &path)
{
    static const QStringList extensions =
        QStringLiteral("jpg tif bmp png jpeg gif wmf tiff").split(u' ');
    return extensions.contains(QFileInfo(path).suffix().toLower());
}

QImage thumbnailImageWithSize(const QImage &image, const QSizeF &target)
{
    if (image.isNull())
        return QImage();
    double width = 0;
    double height = 0;
    if (image.width() >= image.height()) {
        width = target.width();
        height = image.height() * target.width() / image.width();
    } else {
        height = target.height();
        width = image.width() * target.height() / image.height();
    }
    const double roundedWidth = std::round(width);
    const double roundedHeight = std::round(height);
    // Also refuses NaN and sizes beyond what a QImage can address.
    if (!(roundedWidth >= 1 && roundedHeight >= 1 && roundedWidth <= INT_MAX
          && roundedHeight <= INT_MAX))
        return QImage();
    return image.scaled(static_cast<int>(roundedWidth), static_cast<int>(roundedHeight),
                        Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QByteArray thumbnailFromFile(const QString &path)
{
    if (isImageFilePath(path))
        return thumbnailData(QImageReader(path).read());
    const QImage icon = fileIcon(path);
    return tiffRepresentation(thumbnailImageWithSize(icon, QSizeF(icon.size())));
}

QByteArray thumbnailFromData(const QByteArray &data)
{
    return thumbnailData(QImage::fromData(data));
}

std::optional<QByteArray> imageDataWithMaximumDimension(const QByteArray &data, int maximum)
{
    const QImage image = QImage::fromData(data);
    if (image.isNull())
        return std::nullopt;
    if (maximum <= 0)
        return QByteArray();

    const float width = static_cast<float>(image.width());
    const float height = static_cast<float>(image.height());
    const float longest = static_cast<float>(maximum);
    QSizeF target;
    if (image.width() > image.height())
        target = QSizeF(longest, longest / (width / height));
    else
        target = QSizeF(longest / (height / width), longest);
    return tiffRepresentation(thumbnailImageWithSize(image, target));
}

QImage resourceImage(const QString &path)
{
    static QHash<QString, QImage> decoded;
    auto found = decoded.find(path);
    if (found == decoded.end()) {
        registerPlatformResources();
        found = decoded.insert(path, QImage(path));
    }
    return *found;
}

QImage applicationImage(const QString &name)
{
    static QMutex lock;
    static QHash<QString, QImage> decoded;
    const QMutexLocker locked(&lock);
    auto found = decoded.constFind(name);
    if (found == decoded.constEnd()) {
        registerPlatformResources();
        QImage image;
        for (const char *folder : {":/images/cards/", ":/images/tabs/"}) {
            image = QImage(QLatin1String(folder) + name + QStringLiteral(".png"));
            if (!image.isNull())
                break;
        }
        found = decoded.insert(name, image);
    }
    return *found;
}

QByteArray tiffRepresentation(const QImage &image)
{
    if (image.isNull())
        return QByteArray();
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "tiff");
    if (!writer.write(image)) {
        logLine("Error: %s", writer.errorString().toUtf8().constData());
        return QByteArray();
    }
    return data;
}

} // namespace ImageHelpers
