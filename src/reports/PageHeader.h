#pragma once

#include "reports/ReportDocument.h"
#include "reports/ReportInfo.h"

#include <optional>

class TextMeasurer;

// What the page header of a list report shows besides the report's title.
struct PageHeaderTexts {
    QString projectTitle;
    QString genre;
    // The story's current logline; none when it has none.
    std::optional<QString> currentLogline;
    QString dateText;
};

// Gives a list report its page header: stores the header in document and
// writes the header and foot heights into info, the report's own record, which
// its blocks then read. The header is 64 points tall below the top margin, and
// with the logline as many more as the logline's text is tall plus 10, whole
// points; the foot keeps 20 points for the page number.
void setUpPageHeader(ReportDocument &document, const TextMeasurer &measurer, ReportInfo &info,
                     const PageHeaderTexts &texts);
