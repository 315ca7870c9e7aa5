/*
 * Packs strings into mime data, unpacks any incoming drag into Contents, and filters that by the
 * kinds a target takes. Writer and reader share one stream layout, hot spot first and strings
 * second, and must change together. Starting a drag goes through a replaceable loop.
 */
#include "DragPayload.h"

#include <QDataStream>
#include <QDrag>
#include <QIODevice>
#include <QMimeData>
#include <QUrl>

namespace DragPayload {

QMimeData *mimeDataForStrings(const QStringList &strings, const QPoint &hotSpot)
{
    QByteArray payload;
    QDataStream out(&payload, QIODevice::WriteOnly);
    // Pinned to the same version as in read(), so programs built with different Qt releases still
    // understand each other's drags.
    out.setVersion(QDataStream::Qt_6_0);
    out << hotSpot << strings;
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(kMimeType), payload);
    data->setText(strings.join(QLatin1Char('\n')));
    return data;
}

bool isOurs(const QMimeData *data)
{
    return data && data->hasFormat(QString::fromLatin1(kMimeType));
}

Contents read(const QMimeData *data)
{
    Contents contents;
    if (!data)
        return contents;
    if (data->hasUrls()) {
        for (const QUrl &url : data->urls()) {
            if (url.isLocalFile())
                contents.files.append(url.toLocalFile());
        }
    }
    if (data->hasImage()) {
        contents.image = qvariant_cast<QImage>(data->imageData());
        contents.hasImage = !contents.image.isNull();
    }
    if (isOurs(data)) {
        QDataStream in(data->data(QString::fromLatin1(kMimeType)));
        in.setVersion(QDataStream::Qt_6_0);
        QPoint hotSpot;
        QStringList strings;
        in >> hotSpot >> strings;
        // Decoding went into locals, so a half-read payload adds no strings or hot spot. Files and
        // image found above stay, and the plain text is not tried instead.
        if (in.status() != QDataStream::Ok)
            return contents;            // a damaged payload carries nothing
        contents.hotSpot = hotSpot;
        // With "A:1" and "note" in the payload, the first becomes an object string and the second
        // plain text.
        for (const QString &s : strings)
            contents.strings.push_back({s, s.contains(QLatin1Char(':'))});
        return contents;
    }
    if (data->hasText() && !data->text().isEmpty())
        contents.strings.push_back({data->text(), false});
    return contents;
}

Contents restrictedTo(Contents contents, unsigned types)
{
    if (!(types & FileNamesType))
        contents.files.clear();
    if (!(types & ImageType)) {
        contents.hasImage = false;
        contents.image = QImage();
    }
    if (!(types & StringType))
        contents.strings.clear();
    // For types 9 (StringType with ObjectStringsOnly), "A:1" stays and "note" goes. With 8 alone
    // the strings are already cleared above.
    if (types & ObjectStringsOnly)
        std::erase_if(contents.strings, [](const DraggedString &s) { return !s.isObject; });
    return contents;
}

namespace {
// A function-local static is built on first use, so a loop can be set from any other static
// initializer.
DragLoop &dragLoop()
{
    static DragLoop loop;
    return loop;
}
} // namespace

Qt::DropAction run(QDrag &drag, Qt::DropActions actions)
{
    // An empty function tests false and falls through to exec. The loop is called by reference, so
    // it must not call setDragLoop() while it runs.
    if (const DragLoop &loop = dragLoop())
        return loop(drag, actions);
    return drag.exec(actions);
}

void setDragLoop(DragLoop loop)
{
    dragLoop() = std::move(loop);
}

} // namespace DragPayload
