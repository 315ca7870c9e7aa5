#include "ListReports.h"

#include "core/Story.h"
#include "platform/StringTable.h"
#include "records/project/Logline.h"
#include "reports/ReportContext.h"
#include "reports/ReportFonts.h"
#include "reports/ReportOrdering.h"
#include "reports/TextBlock.h"

namespace ListReports {

bool loglines(ReportContext &run)
{
    ReportInfo info;
    info.reportTitle = localizedString(QStringLiteral("LOGLINES"));
    info.includeLoglineInHeader = true;
    float y = run.startListReport(info);

    RecordList<Logline> loglines;
    if (!Logline::retainAllLoglinesForStoryUUIDIntoItems(run.project, run.thisStory.uuid(),
                                                         loglines))
        return false;
    const auto ordered = ReportOrdering::sorted(loglines, [](const Logline &a, const Logline &b) {
        return a.sortLoglinesByCurrentThenLogline(b) < 0;
    });
    for (const auto &logline : ordered) {
        if (logline->currentLoglineFlag() != 0)
            continue;               // the current logline heads every page already
        const QString text = logline->logline().isEmpty()
                                 ? localizedString(QStringLiteral("BLANK"))
                                 : logline->logline();
        y = float(placeTextBlock(run.document, run.measurer, info, text, ReportFonts::system(10),
                                 y, true)
                      .bottom());
    }
    run.finish(y);
    return true;
}

} // namespace ListReports
