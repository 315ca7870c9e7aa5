/*
 * Prints a story's beat sheets as a paged list, with one running y handed from block to block.
 * place() picks out the last selected sheet and sends it through placeSheet(), which writes the
 * title, configures the sheet and then places its beats. In the All scope the other sheets follow
 * in title order. beatHeading() asks the sheet for its page ranges, so configureBeatSheet() has to
 * run before the beats are placed. A failed read returns false before run.finish() is reached.
 */
#include "BeatSheetReport.h"

#include "core/Story.h"
#include "records/beatsheets/Beat.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/beatsheets/BeatSheetSection.h"
#include "records/project/ProjectSettings.h"
#include "reports/EntitySections.h"
#include "reports/ReportContext.h"
#include "reports/ReportFonts.h"
#include "reports/ReportOrdering.h"
#include "reports/TextBlock.h"

namespace BeatSheetReport {
namespace {

// "%@ (%ld)" for a section of one page, "%@ (%ld-%ld)" for a range.
QString beatHeading(ReportContext &run, const BeatSheet &sheet, const Beat &beat)
{
    const auto section = records<BeatSheetSection>(run.project).getForUUID(
        beat.beatSheetSectionUUID());
    const QString title = section ? section->title() : QString();
    const BeatSheet::PageRange pages = sheet.adjustedPagesForUUID(beat.beatSheetSectionUUID());
    // A section that starts and ends on page 12 prints as "Title (12)", one from 12 to 15 as
    // "Title (12-15)".
    if (pages.start == pages.end)
        return QStringLiteral("%1 (%2)").arg(title).arg(pages.start);
    return QStringLiteral("%1 (%2-%3)").arg(title).arg(pages.start).arg(pages.end);
}

bool placeSheet(ReportContext &run, ReportInfo &info, BeatSheet &sheet, bool withNotes,
                float &y)
{
    info.textAlignment = 2;
    y = float(placeTextBlock(run.document, run.measurer, info, sheet.title(),
                             ReportFonts::system(12, true), y, true)
                  .bottom()) + 4.0f;
    info.textAlignment = 0;
    if (!sheet.configureBeatSheet())
        return false;
    RecordList<Beat> beats;
    if (!Beat::retainBeatsForBeatSheetUUIDIntoItems(run.project, sheet.uuid(), beats))
        return false;
    for (const auto &beat : beats) {
        y = float(placeBeatBlock(run.document, run.measurer, info, beatHeading(run, sheet, *beat),
                                 beat->description(), y)
                      .bottom());
        if (!withNotes)
            continue;
        y -= 10.0f;             // the notes begin in the free space at the block's foot
        if (!EntitySections::notes(run, info, beat->uuid(), y))
            return false;
        y += 5.0f;
    }
    return true;
}

} // namespace

bool place(ReportContext &run, Scope scope)
{
    ReportInfo info;
    float y = run.startListReport(info);
    bool ok = false;
    // A setting that reads well but holds no value becomes an empty string and the run goes on; a
    // failed read, told by ok, stops it.
    const QString current =
        StorySettings::QMKLastSelectedBeatSheetUUID.read(run.thisStory, &ok).value_or(QString());
    if (!ok)
        return false;
    RecordList<BeatSheet> sheets;
    if (!BeatSheet::retainBeatSheetsForStoryUUIDIntoItems(run.project, run.thisStory.uuid(),
                                                          sheets))
        return false;
    const auto ordered = ReportOrdering::sorted(sheets, [](const BeatSheet &a, const BeatSheet &b) {
        return a.sortBeatSheetsByTitle(b) < 0;
    });
    const bool currentNotes = scope == Scope::Current ? run.options.beatSheetIncludeNotes
                              : scope == Scope::All   ? run.options.beatSheetsIncludeNotes
                                                      : false;
    std::shared_ptr<BeatSheet> currentSheet;
    for (const auto &sheet : ordered) {
        if (sheet->uuid() == current) {
            currentSheet = sheet;
            if (!placeSheet(run, info, *sheet, currentNotes, y))
                return false;
            break;
        }
    }
    if (scope == Scope::All && ordered.size() >= 2) {
        const float H = run.document.pageHeight();
        for (const auto &sheet : ordered) {
            if (sheet->uuid() == current)
                continue;
            // pageIndexOf() counts from zero: with y on page index 2, page becomes 3 and y lands
            // at 3 * H plus the top margin and the header height, the first content position of
            // that page.
            const qint64 page = run.document.pageIndexOf(y) + 1;     // a new page for each
            y = float(page) * H + float(info.topMargin + info.reportHeaderHeight);
            if (!placeSheet(run, info, *sheet, run.options.beatSheetsIncludeNotes, y))
                return false;
        }
        // The shared section records show the current sheet's pages again.
        if (currentSheet && !currentSheet->configureBeatSheet())
            return false;
    }
    run.finish(y);
    return true;
}

} // namespace BeatSheetReport
