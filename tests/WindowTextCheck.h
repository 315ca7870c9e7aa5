#pragma once

#include <QStringList>

class QWidget;

// What a writer would see wrong in a window: a text wider or taller than the
// widget that shows it or cut by the widgets around it, a tab or chooser that
// cuts its text without a tool tip, an "&" taken as a mnemonic, two texts of
// one pane drawn over each other, and a bare string-table key where words belong.
namespace WindowTextCheck {

// The problems of the texts shown in window (its visible labels, buttons, tabs,
// combo boxes and text fields), one line each naming the widget and its text.
QStringList problems(const QWidget *window);

// For the widget tests' main: every window that paints is checked once its
// events have settled; a problem is a failure of the running test (or, outside
// a test, counted by unattributedProblems()). Each problem is reported once.
void install();
// Whether a problem fails the running test: it does unless QM_WINDOW_TEXT_CHECK
// is "report", which only writes what the check finds to the test log (for
// work on a pane that is not laid out right yet).
bool enforced();
int unattributedProblems();

} // namespace WindowTextCheck
