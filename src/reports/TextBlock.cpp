#include "TextBlock.h"

#include "reports/ReportDocument.h"
#include "reports/TextMeasurer.h"
#include "reports/TextSplitting.h"

namespace {

// The page geometry a block reads from the report's record.
struct BlockPages {
    float H;
    float T;
    float B;
    float Hh;
    float Hf;

    float contentBottom(qint64 page) const { return float(page + 1) * H - B - Hf; }
    float contentTop(qint64 page) const { return float(page) * H + T + Hh; }
    // The gap from one page's content bottom to the next one's content top.
    float pageGap() const { return Hf + B + T + Hh; }
    float contentHeight() const { return H - T - Hh - Hf - B; }
};

} // namespace

void placeTextCell(ReportDocument &document, const QRectF &frame, const QString &text,
                   const QFont &font, const QColor &color, quint64 alignment,
                   bool drawLineAfter, bool truncateTail)
{
    document.addText(frame, text, font, color, alignment, truncateTail);
    if (drawLineAfter) {
        const float y = float(frame.bottom()) - 2.0f;
        document.addRule(float(frame.left()), float(frame.right()), y);
    }
}

QRectF placeTextBlock(ReportDocument &document, const TextMeasurer &measurer,
                      const ReportInfo &info, const QString &text, const QFont &font,
                      float startY, bool drawLineAfter, std::optional<QColor> textColor)
{
    const float W = document.pageWidth();
    const BlockPages pages{document.pageHeight(), float(info.topMargin), float(info.bottomMargin),
                           float(info.reportHeaderHeight), float(info.reportFooterHeight)};
    const float L = float(info.leftMargin);
    const float indent = float(info.leftIndent);
    const float CW = W - L - float(info.rightMargin) - indent;
    const QColor color = textColor.value_or(info.textColor);
    const quint64 alignment = info.textAlignment;
    const bool styled = info.lineSpacing > 0.0f || info.firstLineIndent > 0.0f;
    const float spacing = styled ? info.lineSpacing : 0.0f;
    const float firstIndent = styled ? info.firstLineIndent : 0.0f;
    const float gap = drawLineAfter ? 5.0f : 0.0f;

    auto measure = [&](const QString &part, quint64 code) {
        return measurer.heightForText(part, CW, font, code, spacing, firstIndent);
    };
    auto split = [&](const QString &part, float height) {
        return TextSplitting::splitLength(measurer, part, height, CW, font, ReportAlignment::Left,
                                          spacing, firstIndent);
    };

    float total = measure(text, alignment);
    const float singleLine = measure(QStringLiteral("Bob"), ReportAlignment::Left);
    total = std::max(total, singleLine);

    float y0 = startY;
    qint64 page = document.pageIndexOf(y0);
    float bottom = pages.contentBottom(page);
    if (info.minLineSpace >= 2 && float(info.minLineSpace) * singleLine + y0 + gap > bottom) {
        y0 = pages.contentTop(page + 1);
        page = document.pageIndexOf(y0);
        bottom = pages.contentBottom(page);
    }

    QString firstPart = text;
    QString remainder;
    bool rule = drawLineAfter;
    bool addGap = drawLineAfter;
    const float end = y0 + total;
    if (end + gap <= bottom) {
        // fits with its rule
    } else if (end <= bottom) {
        rule = false;                   // the text fits, its rule would not: drop the rule
        addGap = false;
    } else {
        const float available = bottom - y0;
        total = available;
        if (available > singleLine) {
            const qsizetype cut = split(text, available);
            firstPart = text.left(cut);
            remainder = TextSplitting::remainderAfterCut(text, cut);
        } else {
            firstPart.clear();
            remainder = text;
        }
        // Continuations, each at the next page's content top; a page without
        // room for content ends the flow.
        while (!remainder.isEmpty() && pages.contentHeight() > 0.0f) {
            const float h = measure(remainder, alignment);
            total += pages.pageGap();
            const float top = y0 + total;
            const float nextBottom = pages.contentBottom(page + 1);
            const float x = L + indent;
            if (top + h > nextBottom) {
                const qsizetype cut = split(remainder, nextBottom - top);
                total += pages.contentHeight();
                placeTextCell(document, QRectF(x, top, CW, nextBottom - top), remainder.left(cut),
                              font, color, alignment);
                remainder = TextSplitting::remainderAfterCut(remainder, cut);
            } else {
                total += h;
                placeTextCell(document, QRectF(x, top, CW, h), remainder, font, color,
                              alignment);
                remainder.clear();
            }
            ++page;
        }
    }
    if (addGap)
        total += gap;

    const float h1 = measure(firstPart, alignment);
    document.addText(QRectF(L + indent, y0, CW, std::max(h1, singleLine)), firstPart, font, color,
                     alignment, ReportAlignment::isSingleLine(alignment), spacing, firstIndent);
    if (rule)
        document.addRule(L, W - float(info.rightMargin), y0 + total);
    return QRectF(0.0, y0, W, total);
}
