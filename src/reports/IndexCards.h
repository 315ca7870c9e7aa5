#pragma once

#include "reports/LabelSheets.h"

struct ReportContext;

// The scene cards of the board options.boardUUID as index cards, one card a
// page of the card's size, in the board's reading order: the heading with the
// page number, the description and the chosen lists, each with a rule, then
// the emotional change and conflict rows and the colour strip at the card's
// foot. A scene whose text passes the foot of a card continues on the next,
// which repeats the heading; every scene starts on a new card.
namespace IndexCards {

// 3 x 5 inch cards (360 × 216 points) and 4 x 6 inch cards (432 × 288).
LabelSheets::Result threeByFive(ReportContext &run);
LabelSheets::Result fourBySix(ReportContext &run);

} // namespace IndexCards
