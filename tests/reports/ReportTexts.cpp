/*
 * Flattens a laid-out report into texts or frames that tests can compare, reading only its content
 * items.
 */
#include "ReportTexts.h"

#include <algorithm>

QStringList textsDownThePage(const ReportDocument &report)
{
    std::vector<ReportItem> texts;
    for (const ReportItem &item : report.items()) {
        if (item.kind == ReportItem::Kind::Text && !item.text.isEmpty())
            texts.push_back(item);
    }
    // Items with equal tops keep their order in the report, so texts side by side in a row compare
    // predictably.
    std::stable_sort(texts.begin(), texts.end(), [](const ReportItem &a, const ReportItem &b) {
        return a.rect.top() < b.rect.top();
    });
    QStringList result;
    for (const ReportItem &item : texts)
        result << item.text;
    return result;
}

QRectF textRect(const ReportDocument &report, const QString &text)
{
    for (const ReportItem &item : report.items()) {
        if (item.kind == ReportItem::Kind::Text && item.text == text)
            return item.rect;
    }
    return QRectF();
}
