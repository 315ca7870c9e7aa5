#pragma once

#include "reports/ReportContext.h"
#include "reports/ReportDocument.h"
#include "reports/TextMeasurer.h"

#include <QPageLayout>
#include <QString>

#include <memory>

class QPrinter;
class Story;

// The reports of the Reports menu.
enum class ReportKind {
    Loglines,
    CharactersList,
    LocationsList,
    ThingsList,
    RelationshipsList,
    CharacterBiographies,
    LocationDetails,
    ThingDetails,
    RelationshipDetails,
    Setups,
    Payoffs,
    NotesByType,
    AttachmentsByType,
    // The current beat sheet; the current one then every other, each from a new
    // page; the current one without notes.
    BeatSheetCurrent,
    BeatSheetAll,
    BeatSheetWithoutNotes,
    LabelSheet3x5,
    BusinessCardLabels,
    IndexCards3x5,
    IndexCards4x6,
    HoldingArea,
    SceneCardSummary,
    SceneCardDetails,
    Script,
};

// One run of a report: the entry point of the Reports menu. It lays the
// report out from the project's records on a copy of the document's print
// settings, with margins 0 (the report sets its own), so the document's
// settings keep theirs; then prints it or writes it as a PDF file. The run
// holds all its state; make one per menu command and keep it until printing
// is done.
//
// project is the project object, thisStory the story the report is about (the
// open member story, else the main story); both must outlive the run.
class ReportRun
{
public:
    ReportRun(Story &project, Story &thisStory, ReportKind kind,
              const QPageLayout &documentLayout, ReportOptions options = {},
              std::unique_ptr<TextMeasurer> measurer = nullptr);
    ~ReportRun();
    ReportRun(const ReportRun &) = delete;
    ReportRun &operator=(const ReportRun &) = delete;

    ReportKind kind() const { return m_kind; }
    // The loglines report shows its print dialog modal for the application; the
    // others show it on the project window.
    bool usesApplicationModalDialog() const { return m_kind == ReportKind::Loglines; }

    // Reads the records and lays the report out. False when a read failed
    // (logged), or when a card report found no scene card on its board
    // (noScenes()): nothing is to be printed.
    bool build();
    // The board of a card report holds no scene card: the window tells the user
    // ("NOSCENES", "NOSCENESTOPRINT") instead of printing.
    bool noScenes() const { return m_noScenes; }
    const ReportDocument &document() const { return *m_document; }
    // The paper of the report, margins 0.
    QPageLayout pageLayout() const { return m_layout; }

    // Prints the built report on printer, whose page layout it sets to the
    // report's. False when printing could not begin or a page failed.
    bool print(QPrinter &printer) const;
    // Writes the built report as a PDF file. False when the file cannot be written.
    bool writePdf(const QString &path) const;

private:
    Story &m_project;
    Story &m_thisStory;
    ReportKind m_kind;
    QPageLayout m_layout;
    ReportOptions m_options;
    std::unique_ptr<TextMeasurer> m_measurer;
    std::unique_ptr<ReportDocument> m_document;
    bool m_noScenes = false;
};
