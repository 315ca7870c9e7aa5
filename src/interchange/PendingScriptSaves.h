#pragma once

#include <QObject>

#include <functional>

class Story;

// Scripts typed in an editor but not stored yet: each editor registers how
// to store its script, and the script exports store them all first, so that
// an export writes what was typed. Main thread only.
namespace PendingScriptSaves {

using Save = std::function<void()>;

// Registers the save of an editor of the project for as long as owner lives.
void add(const Story &project, QObject *owner, Save save);
// Runs the saves of the project's live editors.
void saveAll(const Story &project);

} // namespace PendingScriptSaves
