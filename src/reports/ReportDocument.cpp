#include "ReportDocument.h"

#include "reports/ReportFonts.h"
#include "reports/TextMeasurer.h"

#include <algorithm>
#include <cmath>

namespace {

// The header's rule under the genre, below the top margin, and the height of
// the page-number line above the bottom margin.
constexpr float kHeaderRuleY = 61.0f;
constexpr float kFootHeight = 18.0f;
// The date's label and value at the right margin, wider than the logo at the
// left, and the space kept between them and the centred titles.
constexpr float kDateWidth = 110.0f;
constexpr float kTitleGap = 4.0f;

// Appends an item of the kind in rect to items; the caller fills in the rest.
ReportItem &appended(std::vector<ReportItem> &items, ReportItem::Kind kind, const QRectF &rect)
{
    ReportItem &item = items.emplace_back();
    item.kind = kind;
    item.rect = rect;
    return item;
}

} // namespace

void ReportDocument::setPageCountForContentBottom(float y)
{
    const double pages = std::ceil(double(y) / m_pageSize.height());
    m_pageCount = std::max<qint64>(1, qint64(pages));
}

QRectF ReportDocument::pageRect(qint64 page) const
{
    return QRectF(0.0, double(page) * m_pageSize.height(), m_pageSize.width(),
                  m_pageSize.height());
}

qint64 ReportDocument::pageIndexOf(float y) const
{
    return qint64(y / pageHeight());
}

void ReportDocument::insertBehind(std::size_t mark, ReportItem item)
{
    m_items.insert(m_items.begin() + std::ptrdiff_t(std::min(mark, m_items.size())),
                   std::move(item));
}

void ReportDocument::addText(const QRectF &rect, const QString &text, const QFont &font,
                             const QColor &color, quint64 alignment, bool truncateTail,
                             float lineSpacing, float firstLineIndent)
{
    ReportItem &item = appended(m_items, ReportItem::Kind::Text, rect);
    item.text = text;
    item.font = font;
    item.color = color;
    item.alignment = alignment;
    item.truncateTail = truncateTail;
    item.lineSpacing = lineSpacing;
    item.firstLineIndent = firstLineIndent;
}

void ReportDocument::addRule(float left, float right, float y)
{
    appended(m_items, ReportItem::Kind::Rule, QRectF(left, y, right - left, 0.0));
}

void ReportDocument::addBox(const QRectF &rect, const QColor &fill)
{
    appended(m_items, ReportItem::Kind::Box, rect).fill = fill;
}

void ReportDocument::addImage(const QRectF &rect, const QImage &image)
{
    appended(m_items, ReportItem::Kind::Image, rect).image = image;
}

QRectF ReportDocument::contentBand(qint64 page) const
{
    const QRectF whole = pageRect(page);
    if (!m_header)
        return whole;
    const float top = float(whole.top()) + float(m_header->topMargin) + kHeaderRuleY
                      + m_header->loglineHeight + 1.0f;
    const float bottom = float(whole.bottom()) - float(m_header->bottomMargin) - kFootHeight - 1.0f;
    return QRectF(whole.left(), top, whole.width(), std::max(0.0f, bottom - top));
}

std::vector<ReportItem> ReportDocument::headerItems(qint64 page) const
{
    std::vector<ReportItem> items;
    if (!m_header)
        return items;
    const ReportHeader &h = *m_header;
    const float W = pageWidth();
    const float H = pageHeight();
    const float L = float(h.leftMargin);
    const float CW = W - float(h.leftMargin) - float(h.rightMargin);
    const float y0 = float(page) * H + float(h.topMargin);
    auto text = [&](const QRectF &rect, const QString &content, const QFont &font,
                    bool centred) {
        if (content.isEmpty())
            return;
        ReportItem &item = appended(items, ReportItem::Kind::Text, rect);
        item.text = content;
        item.font = font;
        item.alignment = centred ? ReportAlignment::Center : ReportAlignment::Left;
        item.truncateTail = centred;
    };
    auto rule = [&](float y) { appended(items, ReportItem::Kind::Rule, QRectF(L, y, CW, 0.0)); };

    // The centred texts keep clear of the logo on the left and of the date on
    // the right, by the same inset on both sides so that they stay centred.
    const float inset = kDateWidth + kTitleGap;
    const float TL = L + inset;
    const float TW = std::max(0.0f, CW - 2 * inset);
    text(QRectF(TL, y0, TW, 20), h.projectTitle, ReportFonts::system(15, true), true);
    text(QRectF(L, float(page + 1) * H - float(h.bottomMargin) - kFootHeight, CW, kFootHeight),
         QStringLiteral("Page %1 of %2").arg(page + 1).arg(m_pageCount),
         ReportFonts::system(10), true);
    text(QRectF(TL, y0 + 20, TW, 20), h.reportTitle, ReportFonts::system(15, true), true);
    text(QRectF(TL, y0 + 40, TW, 18), h.genre, ReportFonts::system(12), true);
    rule(y0 + kHeaderRuleY);
    if (h.logline)
        rule(y0 + kHeaderRuleY + h.loglineHeight);
    // The date's place is measured from the left margin on both sides.
    text(QRectF(W - L - kDateWidth, y0 + 25, 40, 20), QStringLiteral("Date:"),
         ReportFonts::system(10, true), false);
    text(QRectF(W - L - 80, y0 + 25, 80, 20), h.dateText, ReportFonts::system(10), false);
    if (!h.logo.isNull())
        appended(items, ReportItem::Kind::Image, QRectF(L, y0 - 10, 64, 64)).image = h.logo;
    if (h.logline && !h.logline->isEmpty()) {
        ReportItem &item =
            appended(items, ReportItem::Kind::Text, QRectF(L, y0 + 63, CW, h.loglineHeight));
        item.text = *h.logline;
        item.font = ReportFonts::system(10);
        item.alignment = h.textAlignment;
    }
    return items;
}
