#pragma once

#include "viewmodels/fullviews/FullViewRecords.h"

#include <memory>

class Story;

// The set-ups, pay-offs and beats along their full object views' sliders.
// Field 0 is the title (a beat's: its section's title), field 1 the
// description; the others are empty.
//
// Set-ups and pay-offs are those of shownStory by SortOrder, added after its
// last one and deleted with their dependants. Beats are those of shownStory's
// beat sheet (the one last selected, else its first) in section order; they
// are neither added nor deleted here.
std::unique_ptr<FullViewRecords> setupRecords(Story &project, Story &shownStory);
std::unique_ptr<FullViewRecords> payoffRecords(Story &project, Story &shownStory);
std::unique_ptr<FullViewRecords> beatRecords(Story &project, Story &shownStory);
