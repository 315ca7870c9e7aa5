/*
 * Starts a list report: gathers the story's texts for the page header, has it set up, and answers
 * where the content begins.
 */
#include "ReportContext.h"

#include "core/Story.h"
#include "records/project/Genre.h"
#include "records/project/Logline.h"
#include "reports/PageHeader.h"

#include <QDate>

float ReportContext::startListReport(ReportInfo &info)
{
    PageHeaderTexts texts;
    texts.projectTitle = thisStory.title();
    if (Retained<Genre> genre = records<Genre>(project).retainForUUID(thisStory.genreUUID()))
        texts.genre = genre->title();
    if (Retained<Logline> logline =
            Logline::retainCurrentLoglineForStoryUUID(project, thisStory.uuid()))
        texts.currentLogline = logline->logline();
    texts.dateText = QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
    setUpPageHeader(document, measurer, info, texts);
    // Read after the setup, which writes the header height: a top margin of 30 and a height of 64
    // give 94.
    return float(info.topMargin + info.reportHeaderHeight);
}
