#pragma once

struct ReportContext;

// The beat sheet report on US Letter: a sheet's title centred over a rule,
// then a block per beat in section order headed by its section and the pages
// the section covers on that sheet, optionally followed by the beat's notes.
namespace BeatSheetReport {

enum class Scope {
    Current,                // the current sheet, notes by QMKBeatSheetIncludeNotes
    All,                    // then every other, each from a new page, notes by
                            // QMKBeatSheetsIncludeNotes
    WithoutNotes,           // the current sheet without notes
};

// Lays the report out. Each sheet is configured just before its beats are
// placed and their headings are computed then, so every sheet shows its own
// pages; the current sheet is configured again at the end, so the shared
// section records hold its pages as before the run. False when the records
// could not be read (logged).
bool place(ReportContext &run, Scope scope);

} // namespace BeatSheetReport
