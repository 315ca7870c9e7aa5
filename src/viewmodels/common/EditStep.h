#pragma once

#include <QString>

#include <functional>

class ProjectSession;
class UndoableEdit;

// What one edit of a pane came to.
enum class EditOutcome {
    Changed,        // written, one undo step
    Unchanged,      // nothing to write, no step
    Refused,        // not allowed (an empty title, an index outside the list)
    Failed,         // the file took no write: rolled back, no step
};

// Runs write as one undo step titled with the text of titleKey. write saves
// through the edit's context and answers whether the file took it; when
// anything was written, changed posts the edit's events before the commit.
EditOutcome editAsOneStep(ProjectSession &session, const QString &titleKey,
                          const std::function<bool(UndoableEdit &edit)> &write,
                          const std::function<void(UndoableEdit &edit)> &changed = {});
