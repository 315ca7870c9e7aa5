#include "ReportRun.h"

#include "reports/ListReports.h"
#include "reports/QtTextMeasurer.h"
#include "reports/ReportContext.h"
#include "reports/ReportRenderer.h"
#include "reports/WorldReports.h"

#include <QPrinter>

namespace {

QPageLayout withoutMargins(const QPageLayout &layout)
{
    QPageLayout copy = layout;
    copy.setUnits(QPageLayout::Point);
    copy.setMinimumMargins(QMarginsF());
    copy.setMargins(QMarginsF());
    return copy;
}

bool buildReport(ReportKind kind, ReportContext &run)
{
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
    }
    return false;
}

} // namespace

ReportRun::ReportRun(Story &project, Story &thisStory, ReportKind kind,
                     const QPageLayout &documentLayout, std::unique_ptr<TextMeasurer> measurer)
    : m_project(project), m_thisStory(thisStory), m_kind(kind),
      m_layout(withoutMargins(documentLayout)),
      m_measurer(measurer ? std::move(measurer) : std::make_unique<QtTextMeasurer>()),
      m_document(std::make_unique<ReportDocument>(m_layout.fullRect(QPageLayout::Point).size()))
{
}

ReportRun::~ReportRun() = default;

bool ReportRun::build()
{
    m_document = std::make_unique<ReportDocument>(m_layout.fullRect(QPageLayout::Point).size());
    ReportContext run{m_project, m_thisStory, *m_measurer, *m_document};
    return buildReport(m_kind, run);
}

bool ReportRun::print(QPrinter &printer) const
{
    printer.setFullPage(true);
    const QPageSize size(m_document->pageSize(), QPageSize::Point, QString(),
                         QPageSize::ExactMatch);
    if (!printer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF())))
        return false;
    return ReportRenderer::paintAllPages(*m_document, printer);
}

bool ReportRun::writePdf(const QString &path) const
{
    return ReportRenderer::writePdf(*m_document, path);
}
