#include "ReportTextLayout.h"

#include "reports/TextMeasurer.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextOption>

#include <cmath>

namespace {

// Points per metre at 72 dots per inch, as QImage stores its resolution.
constexpr int kPointsPerMetre = 2835;

} // namespace

QPaintDevice *ReportTextLayout::pointDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(kPointsPerMetre);
        image.setDotsPerMeterY(kPointsPerMetre);
        return image;
    }();
    return &device;
}

ReportTextLayout::ReportTextLayout(const QString &text, float width, const QFont &font,
                                   quint64 alignment, float lineSpacing, float firstLineIndent,
                                   bool truncateTail)
    : m_layout(QString(), font, pointDevice())
{
    if (text.isEmpty())
        return;
    const bool oneLine = truncateTail;
    QString shown = text;
    if (oneLine) {
        // One line: line breaks show as spaces and the tail is cut to the width.
        shown.replace(u'\n', u' ');
        const QFontMetricsF metrics(font, pointDevice());
        shown = metrics.elidedText(shown, Qt::ElideRight, width);
    } else {
        // A line feed breaks the line; the layout knows the separator only.
        shown.replace(u'\n', QChar::LineSeparator);
    }
    m_layout.setText(shown);
    QTextOption option;
    option.setWrapMode(oneLine ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    Qt::Alignment align = Qt::AlignLeft;
    if (alignment == ReportAlignment::Right)
        align = Qt::AlignRight;
    else if (alignment == ReportAlignment::Center)
        align = Qt::AlignHCenter;
    option.setAlignment(align);
    m_layout.setTextOption(option);
    m_layout.setCacheEnabled(true);

    const float indent = oneLine || firstLineIndent <= 0.0f ? 0.0f : firstLineIndent;
    const float spacing = oneLine || lineSpacing <= 0.0f ? 0.0f : lineSpacing;
    float y = 0.0f;
    m_layout.beginLayout();
    for (bool first = true;; first = false) {
        QTextLine line = m_layout.createLine();
        if (!line.isValid())
            break;
        line.setLeadingIncluded(true);
        const float lineIndent = first ? indent : 0.0f;
        line.setLineWidth(std::max(0.0f, width - lineIndent));
        if (!first)
            y += spacing;
        line.setPosition(QPointF(lineIndent, y));
        y += float(line.height());
    }
    m_layout.endLayout();
    m_height = y;
}

void ReportTextLayout::draw(QPainter &painter, const QPointF &topLeft, float height) const
{
    // A line counts as inside when its bottom is within the height, allowing for
    // the rounding of measured heights.
    const float limit = height + 0.01f;
    for (int i = 0; i < m_layout.lineCount(); ++i) {
        const QTextLine line = m_layout.lineAt(i);
        if (float(line.y() + line.height()) > limit)
            break;
        line.draw(&painter, topLeft);
    }
}
