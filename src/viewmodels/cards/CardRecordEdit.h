#pragma once

#include <QString>

class BoardSequence;
class ProjectSession;
class SceneCard;
class Story;

// The in-place edits of a card's own record, one undo step each: nothing is
// filed when nothing changed, and nothing is written on a read-only file or
// without a project. No widgets.
namespace CardCommands {

// The scene's emotional change type to the next of none, positive and
// negative ("CHANGEDEMOTIONALCHANGE"); a type outside them stays.
void cycleEmotionalChange(ProjectSession *session, Story *project, SceneCard &scene);

// The scene's colour code in slot 0..5 ("CHANGESCENECOLORCODE"; a slot past
// the last names the last); an empty UUID clears the slot.
void setSceneColourCode(ProjectSession *session, Story *project, SceneCard &scene, int slot,
                        const QString &colorCodeUUID);

enum class SequenceField { Title, Description };

// The sequence card's title or description as typed ("CHANGEDBOARDSEQUENCE").
void changeSequenceText(ProjectSession *session, Story *project, BoardSequence &sequence,
                        SequenceField field, const QString &text);

} // namespace CardCommands
