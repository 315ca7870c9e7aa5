/*
 * Lays out report text on one continuous y axis where page n starts at n times the page height, so
 * a block can run over several pages and its height stays a plain sum. The two block functions
 * measure a text, place it whole when it fits above its page's content bottom, and otherwise keep
 * a first part and hand the rest to a shared loop that fills the following pages. No state is kept
 * between calls: the running y comes in as an argument, and the returned frame's bottom is where
 * the next block starts.
 */
#include "TextBlock.h"

#include <algorithm>

#include "reports/ReportDocument.h"
#include "reports/ReportFonts.h"
#include "reports/TextMeasurer.h"
#include "reports/TextSplitting.h"

namespace {

// The page geometry a block reads from the report's record.
struct BlockPages {
    // Filled by position: page height, top margin, bottom margin, header height, footer height.
    // All are floats, so a changed order still compiles but shifts the content area.
    float H;
    float T;
    float B;
    float Hh;
    float Hf;

    // With H 800, T and B 50, Hh and Hf 20, the content of page 0 runs from 70 to 730 and that of
    // page 1 starts at 870: a gap of 140 and a content height of 660.
    float contentBottom(qint64 page) const { return float(page + 1) * H - B - Hf; }
    float contentTop(qint64 page) const { return float(page) * H + T + Hh; }
    // The gap from one page's content bottom to the next one's content top.
    float pageGap() const { return Hf + B + T + Hh; }
    float contentHeight() const { return H - T - Hh - Hf - B; }
};

// Places what is left of a cut text on the following pages, each part at its
// page's content top in the cell at x, width CW; total is the block's height so
// far from y0 and page the page of the part placed last. Answers the block's
// height down to the end of the last part, and afterLast more. A page without
// room for content ends the flow.
float flowContinuations(ReportDocument &document, const TextMeasurer &measurer,
                        const BlockPages &pages, QString remainder, float y0, float total,
                        qint64 page, float x, float CW, const QFont &font, const QColor &color,
                        quint64 alignment, float spacing, float firstIndent,
                        float afterLast = 0.0f)
{
    // On entry to each pass y0 + total is the content bottom of page, so adding the page gap lands
    // on the next content top. The height test also guarantees progress: with no room splitLength
    // would answer 0 and the remainder would never shrink.
    while (!remainder.isEmpty() && pages.contentHeight() > 0.0f) {
        const float h = measurer.heightForText(remainder, CW, font, alignment, spacing,
                                               firstIndent);
        total += pages.pageGap();
        const float top = y0 + total;
        const float nextBottom = pages.contentBottom(page + 1);
        if (top + h > nextBottom) {
            // Cut as left-aligned text, since the right and centred codes measure everything as
            // one line and would give no wrapped height to cut by.
            const qsizetype cut = TextSplitting::splitLength(measurer, remainder,
                                                             nextBottom - top, CW, font,
                                                             ReportAlignment::Left, spacing,
                                                             firstIndent);
            // A cut part takes the whole page, even if its last line ends higher, which keeps y0 +
            // total on a content bottom for the next pass.
            total += pages.contentHeight();
            placeTextCell(document, QRectF(x, top, CW, nextBottom - top), remainder.left(cut),
                          font, color, alignment);
            remainder = TextSplitting::remainderAfterCut(remainder, cut);
        } else {
            // The last part counts with its real height, so the next block can follow on the same
            // page.
            total += h + afterLast;
            placeTextCell(document, QRectF(x, top, CW, h), remainder, font, color, alignment);
            remainder.clear();
        }
        ++page;
    }
    return total;
}

} // namespace

float lineHeight(const TextMeasurer &measurer, const QFont &font)
{
    // The width of 1000 keeps the sample word on one line at report font sizes.
    return measurer.heightForText(QStringLiteral("Bob"), 1000.0f, font, ReportAlignment::Left);
}

float textBlockHeight(const ReportDocument &document, const TextMeasurer &measurer,
                      const ReportInfo &info, const QString &text, const QFont &font,
                      float textRightInset)
{
    // Width, spacing and indent are derived as in placeTextBlock; if the two drift apart, room
    // reserved with this height no longer matches what is placed.
    const float CW = document.pageWidth() - float(info.leftMargin) - float(info.rightMargin)
                     - float(info.leftIndent) - textRightInset;
    const bool styled = info.lineSpacing > 0.0f || info.firstLineIndent > 0.0f;
    const float height = measurer.heightForText(text, CW, font, info.textAlignment,
                                                styled ? info.lineSpacing : 0.0f,
                                                styled ? info.firstLineIndent : 0.0f);
    // An empty text measures 0 but still takes a line, as it does when placed.
    return std::max(height, lineHeight(measurer, font));
}

float startWithRoomFor(const ReportDocument &document, const ReportInfo &info, float y,
                       float height)
{
    const BlockPages pages{document.pageHeight(), float(info.topMargin), float(info.bottomMargin),
                           float(info.reportHeaderHeight), float(info.reportFooterHeight)};
    const qint64 page = document.pageIndexOf(y);
    // With content from 70 to 730, a height of 36 at y 710 would end at 746 and moves to 870; at
    // 690 it ends at 726 and stays.
    if (y + height <= pages.contentBottom(page) || height > pages.contentHeight()
        || y <= pages.contentTop(page))
        return y;
    return pages.contentTop(page + 1);
}

float closingRuleStart(const TextMeasurer &measurer, const QFont &font, float y, float back)
{
    // An empty block puts its rule a line and 5 points below its start. For y 300, a line of 12
    // and back 20, the start is 285 rather than 280, and the rule falls at 302.
    return std::max(y - back, y + 2.0f - 5.0f - lineHeight(measurer, font));
}

void placeTextCell(ReportDocument &document, const QRectF &frame, const QString &text,
                   const QFont &font, const QColor &color, quint64 alignment,
                   bool drawLineAfter, bool truncateTail)
{
    // No measuring or page breaking happens here: the caller chooses a frame that lies within one
    // page.
    document.addText(frame, text, font, color, alignment, truncateTail);
    if (drawLineAfter) {
        const float y = float(frame.bottom()) - 2.0f;
        document.addRule(float(frame.left()), float(frame.right()), y);
    }
}

QRectF placeTextBlock(ReportDocument &document, const TextMeasurer &measurer,
                      const ReportInfo &info, const QString &text, const QFont &font,
                      float startY, bool drawLineAfter, std::optional<QColor> textColor,
                      float textRightInset)
{
    const float W = document.pageWidth();
    const BlockPages pages{document.pageHeight(), float(info.topMargin), float(info.bottomMargin),
                           float(info.reportHeaderHeight), float(info.reportFooterHeight)};
    const float L = float(info.leftMargin);
    const float indent = float(info.leftIndent);
    const float CW = W - L - float(info.rightMargin) - indent - textRightInset;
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
    // With two lines of 12, a gap of 5 and a bottom of 730, a start at 700 needs 729 and stays,
    // while 702 needs 731 and moves. Page and bottom must be taken again after the move, as the
    // cut below relies on them.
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
        // Setting the height to what is left of the page puts y0 + total on the content bottom,
        // where flowContinuations expects it.
        const float available = bottom - y0;
        total = available;
        // With no more than one line of room nothing is cut: the first part stays empty and the
        // whole text goes to the next page.
        if (available > singleLine) {
            const qsizetype cut = split(text, available);
            firstPart = text.left(cut);
            remainder = TextSplitting::remainderAfterCut(text, cut);
        } else {
            firstPart.clear();
            remainder = text;
        }
        total = flowContinuations(document, measurer, pages, remainder, y0, total, page,
                                  L + indent, CW, font, color, alignment, spacing, firstIndent);
    }
    // The gap is added before the rule is drawn, so the rule lies on the block's bottom edge, 5
    // points below the text.
    if (addGap)
        total += gap;

    const float h1 = measure(firstPart, alignment);
    // Added after the continuations, so the document receives the parts of a cut text out of
    // reading order.
    document.addText(QRectF(L + indent, y0, CW, std::max(h1, singleLine)), firstPart, font, color,
                     alignment, ReportAlignment::isSingleLine(alignment), spacing, firstIndent);
    if (rule)
        document.addRule(L, W - float(info.rightMargin), y0 + total);
    return QRectF(0.0, y0, W, total);
}

QRectF placeBeatBlock(ReportDocument &document, const TextMeasurer &measurer,
                      const ReportInfo &info, const QString &heading,
                      const QString &description, float startY)
{
    const float W = document.pageWidth();
    const BlockPages pages{document.pageHeight(), float(info.topMargin), float(info.bottomMargin),
                           float(info.reportHeaderHeight), float(info.reportFooterHeight)};
    const float L = float(info.leftMargin);
    const float CW = W - L - float(info.rightMargin);
    const QFont font = ReportFonts::system(10);
    const float y0 = startY;
    const float d = measurer.heightForText(description, CW, font, info.textAlignment);
    // 16 points for the heading row and 10 below the text: a description of 50 gives 76, one of 12
    // gives the minimum of 42.
    float height = std::max(42.0f, d + 16.0f + 10.0f);

    QString firstPart = description;
    const qint64 page = document.pageIndexOf(y0);
    const float bottom = pages.contentBottom(page);
    if (y0 + height > bottom) {
        const float available = bottom - (y0 + 16.0f + 10.0f);
        height = bottom - y0;
        QString remainder = description;
        firstPart.clear();
        // A first part is kept only with more than 42 points for the text itself, beyond the
        // heading row and the space below.
        if (available > 42.0f) {
            const qsizetype cut = TextSplitting::splitLength(measurer, description, available, CW,
                                                             font, ReportAlignment::Left);
            firstPart = description.left(cut);
            remainder = TextSplitting::remainderAfterCut(description, cut);
        }
        // A heading that would end the page without a line of its text, or
        // stand in the foot, starts the next page with it.
        if (firstPart.isEmpty() && pages.contentHeight() > 42.0f
            && y0 > pages.contentTop(page))
            return placeBeatBlock(document, measurer, info, heading, description,
                                  pages.contentTop(page + 1));
        // Reached when the cut left only line feeds, or when the description is empty and the
        // block could not move.
        if (remainder.isEmpty())
            height += pages.pageGap();      // the block reaches the next page's content top
        else
            height = flowContinuations(document, measurer, pages, remainder, y0, height, page, L,
                                       CW, font, Qt::black, info.textAlignment, 0.0f, 0.0f,
                                       10.0f);
    }

    document.addText(QRectF(L, y0, CW, 16), heading, ReportFonts::system(10, true));
    const float h = measurer.heightForText(firstPart, CW, font, info.textAlignment);
    // The minimum of 26 together with the 16-point heading row makes up the block's 42 points.
    document.addText(QRectF(L, y0 + 16, CW, std::max(26.0f, h + 10.0f)), firstPart, font);
    return QRectF(0.0, y0, W, height);
}
