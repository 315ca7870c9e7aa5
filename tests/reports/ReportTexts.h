#pragma once

#include "reports/ReportDocument.h"

#include <QRectF>
#include <QStringList>

// The texts of a report's content in the order they come down the pages
// (by the top of their frames), empty ones left out.
QStringList textsDownThePage(const ReportDocument &report);
// The frame of the first content text item holding text; a null rect when none.
QRectF textRect(const ReportDocument &report, const QString &text);

// count words stem0 stem1 … joined by spaces: texts of a chosen length that
// a test can find again.
inline QString numberedWords(int count, const QString &stem)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << stem + QString::number(i);
    return list.join(u' ');
}

// The pictures that reach past the content band of the page they start on,
// which the band's clip would cut, as "page p at y" (y from the page's top).
inline QStringList picturesPastTheirBand(const ReportDocument &report)
{
    QStringList cut;
    for (const ReportItem &item : report.items()) {
        if (item.kind != ReportItem::Kind::Image)
            continue;
        const qint64 page = report.pageIndexOf(float(item.rect.top()));
        if (!report.contentBand(page).adjusted(0, -0.5, 0, 0.5).contains(item.rect))
            cut << QStringLiteral("page %1 at %2")
                       .arg(page + 1)
                       .arg(item.rect.top() - report.pageRect(page).top());
    }
    return cut;
}
