/*
 * Carries one report from its kind to paper or PDF. The constructor fixes the paper and creates an
 * empty document of that size, build() has the function for the kind fill it, and print() and
 * writePdf() paint what it then holds. Both output methods work on the document as it stands, so
 * build() has to come first and its answer decides whether there is anything to output.
 */
#include "ReportRun.h"

#include "reports/BeatSheetReport.h"
#include "reports/BoardReports.h"
#include "reports/IndexCards.h"
#include "reports/LabelSheets.h"
#include "reports/ListReports.h"
#include "reports/QtTextMeasurer.h"
#include "reports/ReportContext.h"
#include "reports/ReportRenderer.h"
#include "reports/ScriptReport.h"
#include "reports/WorldReports.h"

#include <QPrinter>

namespace {

// The report's paper: the document's, margins 0; the beat sheet reports and
// the 3 x 5 labels always print on US Letter, the index cards on their cards.
QPageLayout reportLayout(ReportKind kind, const QPageLayout &layout)
{
    QPageLayout copy = layout;
    if (kind == ReportKind::BeatSheetCurrent || kind == ReportKind::BeatSheetAll
        || kind == ReportKind::BeatSheetWithoutNotes || kind == ReportKind::LabelSheet3x5)
        copy = QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF());
    // Card sizes are in points at 72 to the inch: 360 x 216 is 5 x 3 inches and 432 x 288 is 6 x
    // 4, both wider than tall and so landscape.
    if (kind == ReportKind::IndexCards3x5)
        copy = ReportRenderer::pageLayoutFor(QSizeF(360, 216));
    if (kind == ReportKind::IndexCards4x6)
        copy = ReportRenderer::pageLayoutFor(QSizeF(432, 288));
    copy.setUnits(QPageLayout::Point);
    // The minimum goes to 0 first, because a page layout in its standard mode refuses margins
    // below its minimum.
    copy.setMinimumMargins(QMarginsF());
    copy.setMargins(QMarginsF());
    return copy;
}

bool buildReport(ReportKind kind, ReportContext &run, bool &noScenes)
{
    // Splits the cards' result into two answers: NoScenes sets the flag and gives false, Built
    // gives true, and any other result gives false with the flag cleared, which the caller reads
    // as a failure.
    auto labels = [&noScenes](LabelSheets::Result result) {
        noScenes = result == LabelSheets::Result::NoScenes;
        return result == LabelSheets::Result::Built;
    };
    switch (kind) {
    case ReportKind::Loglines:
        return ListReports::loglines(run);
    case ReportKind::CharactersList:
        return WorldReports::charactersList(run);
    case ReportKind::LocationsList:
        return WorldReports::locationsList(run);
    case ReportKind::ThingsList:
        return WorldReports::thingsList(run);
    case ReportKind::RelationshipsList:
        return WorldReports::relationshipsList(run);
    case ReportKind::CharacterBiographies:
        return WorldReports::characterBiographies(run);
    case ReportKind::LocationDetails:
        return WorldReports::locationDetails(run);
    case ReportKind::ThingDetails:
        return WorldReports::thingDetails(run);
    case ReportKind::RelationshipDetails:
        return WorldReports::relationshipDetails(run);
    case ReportKind::Setups:
        return ListReports::setups(run);
    case ReportKind::Payoffs:
        return ListReports::payoffs(run);
    case ReportKind::NotesByType:
        return ListReports::notesByType(run);
    case ReportKind::AttachmentsByType:
        return ListReports::attachmentsByType(run);
    case ReportKind::BeatSheetCurrent:
        return BeatSheetReport::place(run, BeatSheetReport::Scope::Current);
    case ReportKind::BeatSheetAll:
        return BeatSheetReport::place(run, BeatSheetReport::Scope::All);
    case ReportKind::BeatSheetWithoutNotes:
        return BeatSheetReport::place(run, BeatSheetReport::Scope::WithoutNotes);
    case ReportKind::LabelSheet3x5:
        return labels(LabelSheets::threeByFive(run));
    case ReportKind::BusinessCardLabels:
        return labels(LabelSheets::businessCards(run));
    case ReportKind::IndexCards3x5:
        return labels(IndexCards::threeByFive(run));
    case ReportKind::IndexCards4x6:
        return labels(IndexCards::fourBySix(run));
    case ReportKind::HoldingArea:
        return BoardReports::holdingArea(run);
    case ReportKind::SceneCardSummary:
        // The two scene card reports get the flag itself and answer success directly, so they
        // bypass the lambda.
        return BoardReports::sceneCardSummary(run, noScenes);
    case ReportKind::SceneCardDetails:
        return BoardReports::sceneCardDetails(run, noScenes);
    case ReportKind::Script:
        return ScriptReport::place(run);
    }
    // Reached only by a value that is none of the enumerators. The switch has no default, so a
    // compiler can warn when a new kind lacks a case.
    return false;
}

} // namespace

// Members are initialised in the order the class declares them, so m_layout must stay declared
// before m_document, whose size is taken from it. Without a measurer from the caller, a
// QtTextMeasurer is made.
ReportRun::ReportRun(Story &project, Story &thisStory, ReportKind kind,
                     const QPageLayout &documentLayout, ReportOptions options,
                     std::unique_ptr<TextMeasurer> measurer)
    : m_project(project), m_thisStory(thisStory), m_kind(kind),
      m_layout(reportLayout(kind, documentLayout)), m_options(std::move(options)),
      m_measurer(measurer ? std::move(measurer) : std::make_unique<QtTextMeasurer>()),
      m_document(std::make_unique<ReportDocument>(m_layout.fullRect(QPageLayout::Point).size()))
{
}

ReportRun::~ReportRun() = default;

bool ReportRun::build()
{
    // Laid out anew in the same object, so that document() stays valid.
    *m_document = ReportDocument(m_layout.fullRect(QPageLayout::Point).size());
    ReportContext run{m_project, m_thisStory, *m_measurer, *m_document, m_options};
    // Cleared before each build, since many kinds never touch the flag and an earlier answer would
    // otherwise remain.
    m_noScenes = false;
    return buildReport(m_kind, run, m_noScenes);
}

bool ReportRun::print(QPrinter &printer) const
{
    // Full page puts the painter's origin at the corner of the paper instead of the printable
    // area, which the page coordinates of the renderer rely on. If the printer refuses the layout,
    // nothing is painted.
    printer.setFullPage(true);
    if (!printer.setPageLayout(ReportRenderer::pageLayoutFor(m_document->pageSize())))
        return false;
    return ReportRenderer::paintAllPages(*m_document, printer);
}

bool ReportRun::writePdf(const QString &path) const
{
    return ReportRenderer::writePdf(*m_document, path);
}
