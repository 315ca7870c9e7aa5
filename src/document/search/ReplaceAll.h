#pragma once

#include "records/SearchResultObject.h"

#include <QString>

class ProjectSession;

// Replace All over the search window's hits, widget-free: for each hit in
// order, the field its code names (SearchFieldCodes) gets every criteria term
// replaced by the replacement (SearchCriteria), in the record the project
// holds now, and is saved; all of it is one undo step "REPLACEALL", so one
// Edit > Undo puts every text back. The field-changed event of each saved
// field ("UUID|Column", and the kind's own event where views follow one) is
// sent after the step is committed, so that open cards, lists and full views
// show the new text and none writes the old one back.
//
// A hit whose code names no field that may be edited (a member's name, a
// scene's location title or dates), or whose record is no longer live, is
// passed over.
namespace ReplaceAll {

struct Outcome {
    // False when nothing was written: the step could not begin, a record
    // could not be read, or a save failed (the whole step is rolled back).
    bool ok = true;
    int changed = 0;        // fields saved with a new text
    int passedOver = 0;     // hits without an editable field or a live record
};

Outcome replaceInHits(ProjectSession &session, const SearchResults &hits, const QString &criteria,
                      const QString &replacement);

} // namespace ReplaceAll
