#pragma once

#include "reports/ReportDocument.h"

#include <QRectF>
#include <QStringList>

// The texts of a report's content in the order they come down the pages
// (by the top of their frames), empty ones left out.
QStringList textsDownThePage(const ReportDocument &report);
// The frame of the first content text item holding text; a null rect when none.
QRectF textRect(const ReportDocument &report, const QString &text);
