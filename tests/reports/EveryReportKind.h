#pragma once

#include "reports/ReportRun.h"

// Every report the Print menu reaches, in the menu's order: the tests that
// print them all take this one list.
inline constexpr ReportKind kEveryReportKind[] = {
    ReportKind::Loglines,          ReportKind::CharactersList,
    ReportKind::LocationsList,     ReportKind::ThingsList,
    ReportKind::RelationshipsList, ReportKind::CharacterBiographies,
    ReportKind::LocationDetails,   ReportKind::ThingDetails,
    ReportKind::RelationshipDetails, ReportKind::Setups,
    ReportKind::Payoffs,           ReportKind::NotesByType,
    ReportKind::AttachmentsByType, ReportKind::BeatSheetCurrent,
    ReportKind::BeatSheetAll,      ReportKind::BeatSheetWithoutNotes,
    ReportKind::LabelSheet3x5,     ReportKind::BusinessCardLabels,
    ReportKind::IndexCards3x5,     ReportKind::IndexCards4x6,
    ReportKind::HoldingArea,       ReportKind::SceneCardSummary,
    ReportKind::SceneCardDetails,  ReportKind::Script,
};
