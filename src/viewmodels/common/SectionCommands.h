#pragma once

#include "viewmodels/common/EditStep.h"

class ProjectSession;
class Story;

// The show, hide and full-view commands of a project window's sections, on
// the section fields of the story on show. Each is one undo step; the window
// lays its sections out again after a Changed or Unchanged outcome. No widgets.
namespace SectionCommands {

// Whether showing or hiding the section (1 to 4) waits for the normal view:
// sections are shown and hidden only while none fills the window.
bool waitsForNormalView(const Story &shown, int code);
// Shows a hidden section or hides a shown one (1 title and logline, 2 beats,
// 3 holding area, 4 general notes). Refused while a section fills the window,
// and for a code outside 1 to 4.
EditOutcome showHideSection(ProjectSession &session, Story &shown, int code);
// Lets a section fill the window (1 to 4) or restores the normal view (5).
// Choosing the section that already fills it writes nothing: Unchanged.
EditOutcome fullViewSection(ProjectSession &session, Story &shown, int code);

} // namespace SectionCommands
