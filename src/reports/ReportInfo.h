#pragma once

#include "reports/ReportMargins.h"

#include <QColor>
#include <QString>

// The page margins and text settings that a report hands to its page header and
// to every block it places. All lengths are in points. The page header writes
// the two heights into the report's own record, and the blocks read them from
// it, so a report makes its header before its first block.
struct ReportInfo : ReportMargins {
    QString reportTitle;
    // Extra indent of block text to the right of the left margin.
    qint64 leftIndent = 15;
    // 0 left with word wrapping, 1 right and 2 centred on one line cut at the tail.
    quint64 textAlignment = 0;
    bool includeLoglineInHeader = true;
    // How many lines of a block must fit below its start on the current page;
    // below 2 a block may start anywhere.
    qint64 minLineSpace = 0;
    qint64 reportHeaderHeight = 0;
    qint64 reportFooterHeight = 0;
    // Applied only when greater than 0.
    float lineSpacing = 0.0f;
    float firstLineIndent = 0.0f;
    QColor textColor = Qt::black;
};
