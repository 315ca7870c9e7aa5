#pragma once

#include <QString>

#include <functional>

class MasterData;
class Story;

// The last steps of making a new project, run by the creation on its own
// thread inside its one transaction (ProjectFileCreator::Request::completeProject):
// the owner's writer row when a member is signed in, the main story's first
// logline, and by StoryFileType either the first story group with its member
// story (series and novels by chapter) or the beat sheet of the project
// type's default style with its board and starter cards (a single story; no
// style matching the default gives no beat sheet). Nothing is written into
// undo or data-sharing texts.
//
// The member UUID and names are plain values: the caller reads the user
// defaults QMK4MemberUUID, QMK4UserFirstName and QMK4UserLastName on the main
// thread. An empty member UUID means signed out: no writer row.
namespace NewProjectCompletion {

struct Owner {
    QString memberUUID;
    QString firstName;
    QString lastName;
};

// False when a step failed; the creation then rolls everything back.
bool completeProject(Story &project, MasterData &masterData, const Owner &owner);

// The same as a Request::completeProject step.
std::function<bool(Story &, MasterData &)> step(const Owner &owner);

} // namespace NewProjectCompletion
