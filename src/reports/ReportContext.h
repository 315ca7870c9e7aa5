#pragma once

#include "reports/ReportDocument.h"
#include "reports/ReportInfo.h"

#include <QPageLayout>

class Story;
class TextMeasurer;

// The state of one report run, which every report's layout reads and writes:
// the project object, the story the report is about (the open member story,
// else the main story), the measurer and the document being laid out. Nothing
// of a run is kept in the project window or at file scope.
struct ReportContext {
    Story &project;
    Story &thisStory;
    const TextMeasurer &measurer;
    ReportDocument &document;

    // Gives the document the page header of the list reports for info's
    // settings and answers the content top of the first page.
    float startListReport(ReportInfo &info);
    // Sets the page count for content that ends at bottom.
    void finish(float bottom) { document.setPageCountForContentBottom(bottom); }
};
