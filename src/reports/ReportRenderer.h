#pragma once

#include <QImage>
#include <QString>

#include <QPageLayout>

class QPainter;
class QPagedPaintDevice;
class ReportDocument;

// Paints a laid-out report. Every device is drawn on in points: the painter is
// scaled from 72 dots per inch to the device's resolution, and page p is drawn
// translated by −p·H, so each page shows its own slice of the tall sheet.
namespace ReportRenderer {

// The page layout of paper of size (points), margins 0: landscape when it is
// wider than tall, so that every device takes the size as it is.
QPageLayout pageLayoutFor(const QSizeF &size);

// Paints page p (from 0) with its header, if the report has one, on a painter
// whose origin is the page's top-left corner and whose unit is one point.
void paintPage(const ReportDocument &document, QPainter &painter, qint64 page);

// Paints every page on a printer or PDF writer, a new page before each but the
// first. The device's page size and margins must already be the report's
// (pageLayoutFor). False when painting could not begin.
bool paintAllPages(const ReportDocument &document, QPagedPaintDevice &device);

// The report as a PDF file at 72 dots per inch, text kept as text. False when
// the file cannot be written.
bool writePdf(const ReportDocument &document, const QString &path,
              const QString &title = QString());

// Page p as an image of scale pixels per point, on white.
QImage pageImage(const ReportDocument &document, qint64 page, qreal scale = 1.0);

} // namespace ReportRenderer
