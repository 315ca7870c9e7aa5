#include "ListReports.h"

#include "core/Story.h"
#include "platform/StringTable.h"
#include "records/project/Logline.h"
#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"
#include "reports/ReportContext.h"
#include "reports/ReportFonts.h"
#include "reports/ReportOrdering.h"
#include "reports/TextBlock.h"

namespace ListReports {
namespace {

// The common layout of the two: per item its title in bold, then its
// partner's title (or the no-partner text) with a rule.
template <class Item, class PartnerOf>
void titleAndPartnerList(ReportContext &run, const char *titleKey,
                         const std::vector<std::shared_ptr<Item>> &items, PartnerOf partnerOf)
{
    ReportInfo info;
    info.reportTitle = localizedString(QString::fromLatin1(titleKey));
    info.minLineSpace = 2;
    float y = run.startListReport(info);
    for (const auto &item : items) {
        y = float(placeTextBlock(run.document, run.measurer, info, item->title(),
                                 ReportFonts::system(10, true), y, false)
                      .bottom());
        y = float(placeTextBlock(run.document, run.measurer, info, partnerOf(*item),
                                 ReportFonts::system(10), y, true)
                      .bottom());
    }
    run.finish(y);
}

} // namespace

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

bool setups(ReportContext &run)
{
    RecordList<::Setup> setups;
    if (!::Setup::retainSetupsForStoryUUIDIntoItems(run.project, run.thisStory.uuid(), setups))
        return false;
    titleAndPartnerList(run, "SETUPS", ReportOrdering::bySortOrder(setups), [&](const ::Setup &s) {
        // A deleted pay-off counts as none.
        if (Retained<Payoff> payoff = records<Payoff>(run.project).retainForUUID(s.payoffUUID()))
            return payoff->title();
        return localizedString(QStringLiteral("NOPAYOFF"));
    });
    return true;
}

bool payoffs(ReportContext &run)
{
    RecordList<Payoff> payoffs;
    RecordList<::Setup> allSetups;
    if (!Payoff::retainPayoffsForStoryUUIDIntoItems(run.project, run.thisStory.uuid(), payoffs)
        || !records<::Setup>(run.project).retainAll(allSetups))
        return false;
    // Of several set-ups naming one pay-off, the first by sort order.
    const auto setupsInOrder = ReportOrdering::bySortOrder(allSetups);
    titleAndPartnerList(run, "PAYOFFS", ReportOrdering::bySortOrder(payoffs),
                        [&](const Payoff &p) {
                            for (const auto &setup : setupsInOrder) {
                                if (setup->payoffUUID() == p.uuid())
                                    return setup->title();
                            }
                            return localizedString(QStringLiteral("NOSETUP"));
                        });
    return true;
}

} // namespace ListReports
