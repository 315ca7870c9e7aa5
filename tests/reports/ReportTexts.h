#pragma once

#include "reports/ReportDocument.h"

#include <QStringList>

// The texts of a report's content in the order they come down the pages
// (by the top of their frames), empty ones left out.
QStringList textsDownThePage(const ReportDocument &report);
