#include "ReportRenderer.h"

#include "reports/ReportDocument.h"
#include "reports/ReportTextLayout.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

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
    if (item.kind == ReportItem::Kind::Rule)
        return item.rect.top() >= page.top() && item.rect.top() < page.bottom();
    return item.rect.intersects(page);
}

} // namespace

QPageLayout pageLayoutFor(const QSizeF &size)
{
    const bool wide = size.width() > size.height();
    const QSizeF portrait = wide ? size.transposed() : size;
    return QPageLayout(QPageSize(portrait, QPageSize::Point, QString(), QPageSize::ExactMatch),
                       wide ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

void paintPage(const ReportDocument &document, QPainter &painter, qint64 page)
{
    const QRectF pageRect = document.pageRect(page);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setClipRect(QRectF(QPointF(0, 0), pageRect.size()), Qt::IntersectClip);
    painter.translate(0.0, -pageRect.top());
    // Content is cut to the band between header and foot; the header and the
    // page number are painted over it afterwards.
    const QRectF band = document.contentBand(page);
    painter.save();
    painter.setClipRect(band, Qt::IntersectClip);
    for (const ReportItem &item : document.items()) {
        if (intersectsPage(item, band))
            paintItem(painter, item);
    }
    painter.restore();
    for (const ReportItem &item : document.headerItems(page))
        paintItem(painter, item);
    painter.restore();
}

bool paintAllPages(const ReportDocument &document, QPagedPaintDevice &device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const qreal scale = qreal(device.logicalDpiX()) / 72.0;
    painter.scale(scale, qreal(device.logicalDpiY()) / 72.0);
    for (qint64 page = 0; page < document.pageCount(); ++page) {
        if (page > 0 && !device.newPage()) {
            painter.end();
            return false;
        }
        paintPage(document, painter, page);
    }
    return painter.end();
}

bool writePdf(const ReportDocument &document, const QString &path, const QString &title)
{
    QFile probe(path);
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
