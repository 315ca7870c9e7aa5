#pragma once

struct ReportContext;

// The script of the board options.boardUUID: for each scene card on it in the
// board's order (the cards of a sequence at the sequence's place, in its link
// order) the paragraphs of its active script version in screenplay geometry,
// prose as book text, or a "%@ (Not Written)" line. In a novel by chapter each
// member story starts a page under its centred title. No report title, no
// logline in the header. False when the records could not be read (logged).
namespace ScriptReport {

bool place(ReportContext &run);

} // namespace ScriptReport
