/*
 * Ties the Print menu's items to report kinds and runs the chosen report. The constructor turns a
 * table into menu answers and registers them with the host; the destructor takes them out again.
 * When an item is picked, print ends an edit in this window, gathers the options, builds a run and
 * gives it to the print dialog, whose result decides whether a message follows.
 */
#include "document/ReportCommands.h"

#include "platform/LogSink.h"
#include "platform/StringTable.h"
#include "reports/ReportPrintDialog.h"
#include "reports/ReportRun.h"
#include "reports/ReportSwitches.h"
#include "views/common/SectionHost.h"

#include <QApplication>
#include <QPrinterInfo>
#include <QWidget>

namespace {

// One row of the table below: picking the item prints the kind.
struct PrintItem {
    MenuItem item;
    ReportKind kind;
};

// The constructor makes one menu answer per row, so a new report needs a row here and no further
// wiring in this class.
constexpr PrintItem kPrintItems[] = {
    {MenuItem::mnuPLoglines, ReportKind::Loglines},
    {MenuItem::mnuPCharactersList, ReportKind::CharactersList},
    {MenuItem::mnuPLocationsList, ReportKind::LocationsList},
    {MenuItem::mnuPThingsList, ReportKind::ThingsList},
    {MenuItem::mnuPRelationshipsList, ReportKind::RelationshipsList},
    {MenuItem::mnuPCharacterBiographies, ReportKind::CharacterBiographies},
    {MenuItem::mnuPLocationDetails, ReportKind::LocationDetails},
    {MenuItem::mnuPThingDetails, ReportKind::ThingDetails},
    {MenuItem::mnuPRelationshipDetails, ReportKind::RelationshipDetails},
    {MenuItem::mnuPSetups, ReportKind::Setups},
    {MenuItem::mnuPPayoffs, ReportKind::Payoffs},
    {MenuItem::mnuPNotesByType, ReportKind::NotesByType},
    {MenuItem::mnuPAttachmentsByType, ReportKind::AttachmentsByType},
    {MenuItem::mnuPBCurrentBeatSheet, ReportKind::BeatSheetCurrent},
    {MenuItem::mnuPBAllBeatSheets, ReportKind::BeatSheetAll},
    {MenuItem::mnuPBCurrentBeatSheetWithoutNotes, ReportKind::BeatSheetWithoutNotes},
    {MenuItem::mnuPSA3x5, ReportKind::LabelSheet3x5},
    {MenuItem::mnuPSABusiness, ReportKind::BusinessCardLabels},
    {MenuItem::mnuPSI3x5, ReportKind::IndexCards3x5},
    {MenuItem::mnuPSI4x6, ReportKind::IndexCards4x6},
    {MenuItem::mnuPHoldingArea, ReportKind::HoldingArea},
    {MenuItem::mnuPSceneCardSummary, ReportKind::SceneCardSummary},
    {MenuItem::mnuPSceneCardDetails, ReportKind::SceneCardDetails},
    {MenuItem::mnuPScript, ReportKind::Script},
};

} // namespace

ReportCommands::ReportCommands(SectionHost &host, MasterData *master, BoardUUID shownBoard)
    : m_host(host), m_master(master), m_shownBoard(std::move(shownBoard))
{
    // Shared by the answers of all rows: the reports are available exactly while the host has a
    // project.
    const MenuAnswers::Validate withProject = [this] { return m_host.hasProject(); };
    for (const PrintItem &report : kPrintItems) {
        // The kind is copied into the lambda, which runs long after this loop has ended.
        const ReportKind kind = report.kind;
        m_menuAnswers.add(report.item, withProject, [this, kind](QAction *) { print(kind); });
    }
    m_host.addMenuSection(nullptr, &m_menuAnswers);
}

ReportCommands::~ReportCommands()
{
    // The host was given the address of a member, so it must let go of it before the member is
    // destroyed.
    m_host.removeMenuSection(&m_menuAnswers);
}

QPageLayout ReportCommands::documentPageLayout()
{
    // Without a default printer the page size is not valid, and the layout falls back to Letter.
    // The margins are zero in both cases.
    const QPageSize paper = QPrinterInfo::defaultPrinter().defaultPageSize();
    return QPageLayout(paper.isValid() ? paper : QPageSize(QPageSize::Letter),
                       QPageLayout::Portrait, QMarginsF());
}

void ReportCommands::print(ReportKind kind)
{
    // Both stories are needed, since the run takes references to them; with either one null,
    // nothing is printed and no message is shown.
    Story *project = m_host.currentStory();
    Story *story = m_host.thisStory();
    if (!project || !story)
        return;
    // A field being edited stores its text before the records are read.
    if (QWidget *focused = QApplication::focusWidget();
        focused && focused->window() == m_host.windowWidget())
        focused->clearFocus();

    // The board callback may be empty, which gives an empty board string.
    const QString board = m_shownBoard ? m_shownBoard() : QString();
    ReportOptions options;
    if (m_master)
        options = ReportSwitches::optionsFromSettings(*m_master, board);
    else
        options.boardUUID = board;
    // Built after the focus was cleared, so the run is made from records that already hold the
    // edited text. Ownership then moves to the dialog call.
    auto run = std::make_unique<ReportRun>(*project, *story, kind, documentPageLayout(), options);
    switch (showReportPrintDialog(m_host.windowWidget(), std::move(run))) {
    case ReportDialogResult::Shown:
        break;
    case ReportDialogResult::NoScenes:
        m_host.showMessage(localizedString(QStringLiteral("NOSCENES")),
                           localizedString(QStringLiteral("NOSCENESTOPRINT")));
        break;
    case ReportDialogResult::Failed:
        m_host.showMessage(localizedString(QStringLiteral("REPORTFAILED")),
                           localizedString(QStringLiteral("REPORTFAILEDMESSAGE")));
        break;
    }
}
