#pragma once

#include <QtGlobal>

// The page margins of a report in points: its blocks are placed inside them and
// its page header, which copies them from the report, is drawn inside them.
struct ReportMargins {
    qint64 topMargin = 30;
    qint64 bottomMargin = 20;
    qint64 leftMargin = 30;
    qint64 rightMargin = 30;
};
