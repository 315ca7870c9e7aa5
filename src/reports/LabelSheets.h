#pragma once

struct ReportContext;

// The scene cards of the board options.boardUUID on label sheets, in the
// board's reading order, one label per card: its heading and page number at
// the top, its description and the chosen lists (characters, things,
// relationships) below, and at the bottom its emotional change, its conflict
// and the strip of its six colour codes. Text that does not fit continues on
// the next label, which repeats the heading. The geometry is that of the
// US Letter label sheets on every paper.
namespace LabelSheets {

// The outcome of a label sheet layout.
enum class Result { Built, NoScenes, ReadFailed };

// Three 3 x 5 inch labels a page, one column, on US Letter.
Result threeByFive(ReportContext &run);
// Ten business-card labels a page, two columns of five, on the document's paper.
Result businessCards(ReportContext &run);

} // namespace LabelSheets
