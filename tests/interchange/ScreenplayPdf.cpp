/*
 * Collects screenplay elements as rows of positioned text, page by page, and draws them only when
 * write() is called. The element methods go through startElement(), which handles the page break
 * and the blank line, and then add rows to the last page. Footer and watermark also belong to the
 * last page, so they have to be set before the next one begins.
 */
#include "ScreenplayPdf.h"

#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

using namespace Qt::StringLiterals;

namespace {
constexpr int kRowsPerPage = 54;
}

void ScreenplayPdf::startElement()
{
    // Reserves eight rows, the blank line included: after 46 rows an element still starts here,
    // after 47 it moves on. Elements are not split, so a longer one keeps adding rows to its page.
    if (m_pages.last().rows.size() + 8 > kRowsPerPage)
        newPage();
    // Checked after the page break, so a fresh page opens without a blank line.
    if (!m_pages.last().rows.isEmpty())
        row({});
}

void ScreenplayPdf::heading(const QString &number, const QString &text)
{
    startElement();
    if (m_sceneNumbers)
        row({{0.75, number}, {1.5, text}, {7.4, number}});
    else
        row({{1.5, text}});
}

void ScreenplayPdf::action(const QStringList &lines)
{
    startElement();
    for (const QString &line : lines)
        row({{1.5, line}});
}

void ScreenplayPdf::dialogue(const QString &cue, const QStringList &lines)
{
    startElement();
    row({{3.7, cue}});
    for (const QString &line : lines)
        row({{line.startsWith(u'(') ? 3.1 : 2.5, line}});
}

void ScreenplayPdf::dual(const QString &leftCue, const QStringList &left, const QString &rightCue,
                         const QStringList &right)
{
    startElement();
    row({{2.5, leftCue}, {5.5, rightCue}});
    // Runs to the end of the longer side; the shorter one just adds no piece to the remaining
    // rows.
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        QList<Piece> pieces;
        if (i < left.size())
            pieces.append({2.0, left[i]});
        if (i < right.size())
            pieces.append({4.5, right[i]});
        row(pieces);
    }
}

void ScreenplayPdf::transition(const QString &text)
{
    startElement();
    row({{6.0, text}});
}

void ScreenplayPdf::centered(const QString &text)
{
    startElement();
    row({{3.8, text}});
}

void ScreenplayPdf::continuedPage(const QString &sceneNumber)
{
    // Has to come before newPage(), after which last() is the new page.
    m_pages.last().footer = true;
    newPage();
    if (!sceneNumber.isEmpty())
        row({{0.75, sceneNumber}, {1.5, u"CONTINUED:"_s}, {7.4, sceneNumber}});
}

void ScreenplayPdf::newPage()
{
    m_pages.append(Page());
}

void ScreenplayPdf::watermark(const QString &text)
{
    m_pages.last().watermark = text;
}

bool ScreenplayPdf::write(const QString &path) const
{
    QPdfWriter writer(path);
    // At 72 dpi one unit is one point, so inches times 72 gives the position.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    QFont font(u"Liberation Mono"_s);
    font.setPixelSize(12);
    painter.setFont(font);
    for (qsizetype p = 0; p < m_pages.size(); ++p) {
        // The writer opens with its first page ready; a call for page 0 would leave a blank sheet
        // in front.
        if (p > 0)
            writer.newPage();
        const Page &page = m_pages[p];
        if (m_pageHeaders && p > 0)
            painter.drawText(QPointF(7.0 * 72, 0.5 * 72), u"%1."_s.arg(p + 1));
        for (qsizetype r = 0; r < page.rows.size(); ++r) {
            // The first baseline is at 72 points, row 53 at 708, and the footer below at 732.
            const double baseline = 72 + 12 * double(r);
            for (const Piece &piece : page.rows[r])
                painter.drawText(QPointF(piece.inches * 72, baseline), piece.text);
        }
        if (page.footer)
            painter.drawText(QPointF(6.0 * 72, 72 + 12 * double(kRowsPerPage + 1)),
                             u"(CONTINUED)"_s);
        if (!page.watermark.isEmpty()) {
            // Keeps the large font and the rotation from carrying over to the next page.
            painter.save();
            QFont big = font;
            big.setPixelSize(60);
            painter.setFont(big);
            painter.translate(150, 600);
            painter.rotate(-40);
            painter.drawText(QPointF(0, 0), page.watermark);
            painter.restore();
        }
    }
    return painter.end();
}
