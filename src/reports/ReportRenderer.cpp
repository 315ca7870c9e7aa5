/*
 * Draws pages cut from one tall sheet of items, for a printer, a PDF file or an image. Items are
 * first sorted to the pages they reach, then tested against the page's content band and painted by
 * kind; header items follow without the band's clip. writePdf leads to paintAllPages and pageImage
 * to paintPage, and both paths end in paintPageItems, which expects a painter already scaled to
 * points.
 */
#include "ReportRenderer.h"

#include "reports/ReportDocument.h"
#include "reports/ReportTextLayout.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace ReportRenderer {
namespace {

void paintItem(QPainter &painter, const ReportItem &item)
{
    switch (item.kind) {
    case ReportItem::Kind::Text: {
        if (item.text.isEmpty())
            return;
        const ReportTextLayout layout(item.text, float(item.rect.width()), item.font,
                                      item.alignment, item.lineSpacing, item.firstLineIndent,
                                      item.truncateTail);
        painter.setPen(item.color.isValid() ? item.color : QColor(Qt::black));
        layout.draw(painter, item.rect.topLeft(), float(item.rect.height()));
        return;
    }
    case ReportItem::Kind::Rule:
        painter.setPen(QPen(Qt::black, 1.0));
        painter.drawLine(QPointF(item.rect.left(), item.rect.top()),
                         QPointF(item.rect.right(), item.rect.top()));
        return;
    case ReportItem::Kind::Box: {
        const QRectF inner = item.rect.adjusted(1, 1, -1, -1);
        painter.setPen(QPen(Qt::black, 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(inner);
        painter.fillRect(inner, item.fill.isValid() ? item.fill : QColor(Qt::white));
        return;
    }
    case ReportItem::Kind::Image: {
        if (item.image.isNull())
            return;
        // The image is fitted whole and centred: 200 x 100 pixels in a frame of 100 x 100 points
        // becomes 100 x 50, starting 25 points below the frame's top.
        const QSizeF size = QSizeF(item.image.size()).scaled(item.rect.size(), Qt::KeepAspectRatio);
        const QRectF target(item.rect.center() - QPointF(size.width() / 2, size.height() / 2),
                            size);
        painter.drawImage(target, item.image);
        return;
    }
    }
}

bool intersectsPage(const ReportItem &item, const QRectF &page)
{
    // A rule's frame may have no height, and QRectF::intersects is false for an empty rectangle,
    // so its top alone is tested. The lower edge is excluded: in a band from 72 to 720, a rule at
    // 720 is not painted.
    if (item.kind == ReportItem::Kind::Rule)
        return item.rect.top() >= page.top() && item.rect.top() < page.bottom();
    return item.rect.intersects(page);
}

} // namespace

QPageLayout pageLayoutFor(const QSizeF &size)
{
    // The size is turned upright and the orientation turns it back: 792 x 612 becomes 612 x 792 in
    // landscape. A square counts as portrait.
    const bool wide = size.width() > size.height();
    const QSizeF portrait = wide ? size.transposed() : size;
    return QPageLayout(QPageSize(portrait, QPageSize::Point, QString(), QPageSize::ExactMatch),
                       wide ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

namespace {

// The items each page may show, in the order they are painted: an item goes
// to the pages its frame reaches, so a page tests only its own items against
// its band. An item whose frame is not finite goes to every page.
std::vector<std::vector<const ReportItem *>> itemsByPage(const ReportDocument &document,
                                                        qint64 firstPage, qint64 lastPage)
{
    std::vector<std::vector<const ReportItem *>> pages(std::size_t(lastPage - firstPage + 1));
    const double height = document.pageRect(0).height();
    const auto pageOf = [&](double y) -> std::optional<qint64> {
        if (!std::isfinite(y) || !(height > 0))
            return std::nullopt;
        const double index = std::floor(y / height);
        // Clamped while still a double, since converting an out-of-range double to an integer is
        // undefined. An item outside the range lands on the nearest page in it and is left to the
        // band test there.
        return qint64(std::clamp(index, double(firstPage), double(lastPage)));
    };
    for (const ReportItem &item : document.items()) {
        const auto top = pageOf(item.rect.top());
        const auto bottom = pageOf(item.kind == ReportItem::Kind::Rule ? item.rect.top()
                                                                       : item.rect.bottom());
        // With pages 792 high, a frame from 700 to 800 goes to pages 0 and 1. min and max also
        // cover a frame of negative height, whose bottom lies above its top.
        const qint64 from = top && bottom ? std::min(*top, *bottom) : firstPage;
        const qint64 to = top && bottom ? std::max(*top, *bottom) : lastPage;
        for (qint64 page = from; page <= to; ++page)
            pages[std::size_t(page - firstPage)].push_back(&item);
    }
    return pages;
}

void paintPageItems(const ReportDocument &document, QPainter &painter, qint64 page,
                    const std::vector<const ReportItem *> &items)
{
    const QRectF pageRect = document.pageRect(page);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Set before the translation, so this clip is in page coordinates, while the band and the
    // items below are in sheet coordinates.
    painter.setClipRect(QRectF(QPointF(0, 0), pageRect.size()), Qt::IntersectClip);
    painter.translate(0.0, -pageRect.top());
    // Content is cut to the band between header and foot; the header and the
    // page number are painted over it afterwards.
    const QRectF band = document.contentBand(page);
    // The inner save lets the band's clip be dropped for the header while the page clip and the
    // translation stay.
    painter.save();
    painter.setClipRect(band, Qt::IntersectClip);
    for (const ReportItem *item : items) {
        if (intersectsPage(*item, band))
            paintItem(painter, *item);
    }
    painter.restore();
    for (const ReportItem &item : document.headerItems(page))
        paintItem(painter, item);
    painter.restore();
}

} // namespace

void paintPage(const ReportDocument &document, QPainter &painter, qint64 page)
{
    paintPageItems(document, painter, page, itemsByPage(document, page, page).front());
}

bool paintAllPages(const ReportDocument &document, QPagedPaintDevice &device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const qreal scale = qreal(device.logicalDpiX()) / 72.0;
    painter.scale(scale, qreal(device.logicalDpiY()) / 72.0);
    // A document without pages still gets one list, as a last page of -1 would leave the range
    // empty; the loop then paints nothing.
    const qint64 pages = std::max<qint64>(1, document.pageCount());
    const auto items = itemsByPage(document, 0, pages - 1);
    for (qint64 page = 0; page < document.pageCount(); ++page) {
        // The device starts on its first page, so a new one is asked for from the second on.
        if (page > 0 && !device.newPage()) {
            painter.end();
            return false;
        }
        paintPageItems(document, painter, page, items[std::size_t(page)]);
    }
    return painter.end();
}

bool writePdf(const ReportDocument &document, const QString &path, const QString &title)
{
    QFile probe(path);
    // Opening for writing creates or empties the file, so earlier contents are gone even if
    // painting fails later.
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    probe.close();
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Quillmark"));
    writer.setPageLayout(pageLayoutFor(document.pageSize()));
    return paintAllPages(document, writer);
}

QImage pageImage(const ReportDocument &document, qint64 page, qreal scale)
{
    const QSize pixels = (document.pageSize() * scale).toSize();
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // The resolution stays at 72 dots per inch whatever the scale; the painter's scale alone
    // enlarges the page. At scale 2, 612 x 792 points give 1224 x 1584 pixels.
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    paintPage(document, painter, page);
    painter.end();
    return image;
}

} // namespace ReportRenderer
