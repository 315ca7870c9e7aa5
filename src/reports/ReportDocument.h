#pragma once

#include "reports/ReportMargins.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

// One thing drawn on a report: all positions are in points on the tall sheet
// of the report's pages stacked top to bottom, y downwards, so page p spans y
// p·H to (p + 1)·H.
struct ReportItem {
    enum class Kind { Text, Rule, Box, Image };
    Kind kind = Kind::Text;
    // Text: the box its lines are laid out in (lines below it are not drawn).
    // Rule: a line from left() to right() at top(). Box and image: their frame.
    QRectF rect;

    QString text;
    QFont font;
    QColor color = Qt::black;
    quint64 alignment = 0;
    // One line cut with an ellipsis at the tail, whatever the alignment.
    bool truncateTail = false;
    float lineSpacing = 0.0f;
    float firstLineIndent = 0.0f;

    // Box: a black 1-point border at inset 1, then this fill over its inner half.
    QColor fill;
    // Image: drawn scaled to fit rect, keeping its proportions.
    QImage image;
};

// The page header of the list reports: the texts each page repeats. The page
// number line reads "Page %ld of %ld".
struct ReportHeader : ReportMargins {
    QString projectTitle;
    QString reportTitle;
    QString genre;
    QString dateText;
    std::optional<QString> logline;       // only when the header carries the logline
    float loglineHeight = 0.0f;
    quint64 textAlignment = 0;
    QImage logo;
};

// A laid-out report: the paper size, the page count and the items. Reports
// build it with a measurer; the renderer paints it on any device.
class ReportDocument
{
public:
    explicit ReportDocument(const QSizeF &pageSize) : m_pageSize(pageSize) {}

    QSizeF pageSize() const { return m_pageSize; }
    float pageWidth() const { return float(m_pageSize.width()); }
    float pageHeight() const { return float(m_pageSize.height()); }

    qint64 pageCount() const { return m_pageCount; }
    void setPageCount(qint64 count) { m_pageCount = count; }
    // The page count for content that ends at y: max(1, ceil(y / H)), so that a
    // block ending on a page boundary adds no empty page.
    void setPageCountForContentBottom(float y);
    // Page p (from 0): x 0, y p·H, the paper's size.
    QRectF pageRect(qint64 page) const;
    // The index of the page that y lies on.
    qint64 pageIndexOf(float y) const;

    const std::vector<ReportItem> &items() const { return m_items; }
    void add(ReportItem item) { m_items.push_back(std::move(item)); }
    // Puts a box behind the items added since mark (a count of items()).
    void insertBehind(std::size_t mark, ReportItem item);

    void addText(const QRectF &rect, const QString &text, const QFont &font,
                 const QColor &color = Qt::black, quint64 alignment = 0,
                 bool truncateTail = false, float lineSpacing = 0.0f,
                 float firstLineIndent = 0.0f);
    void addRule(float left, float right, float y);
    void addBox(const QRectF &rect, const QColor &fill);
    void addImage(const QRectF &rect, const QImage &image);

    const std::optional<ReportHeader> &header() const { return m_header; }
    void setHeader(ReportHeader header) { m_header = std::move(header); }
    // The header and foot items of page p, in the order they are painted.
    std::vector<ReportItem> headerItems(qint64 page) const;
    // The part of page p that content paints in: the whole page, or with a
    // header the band between the header's last rule and the page number, so
    // that a box crossing a page break is cut at both edges.
    QRectF contentBand(qint64 page) const;

private:
    QSizeF m_pageSize;
    qint64 m_pageCount = 1;
    std::vector<ReportItem> m_items;
    std::optional<ReportHeader> m_header;
};
