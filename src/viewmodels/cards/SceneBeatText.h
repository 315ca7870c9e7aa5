#pragma once

#include "viewmodels/common/EditStep.h"

#include <QString>

class Beat;
class ProjectSession;
class SceneCard;
class Story;

// The texts of a scene card and the description of its beat, as the board's
// scene card, the scene's full view and the beat's full view edit them: a
// scene's description and its beat's are one text while the project keeps
// them in step (StorySettings::QMKSyncBeatSceneCardsFlag on), and an edit
// of either is one undo step with both rows.
namespace SceneBeatText {

enum class Field { Heading, Description, EmotionalChange, Conflict };

// The scene card column of a field.
QString columnOf(Field field);

// Whether the project keeps the two descriptions in step.
bool keptInStep(Story &project);

// The text into the scene's field ("CHANGESCENE"; a heading in upper case),
// and a description also into the scene's beat when kept in step. Unchanged
// when neither row changed (no step).
EditOutcome changeScene(ProjectSession &session, SceneCard &scene, Field field,
                        const QString &text);

// The beat's description ("BEATCHANGED"), and, when kept in step, that of the
// beat's scene card. Failed when the scene card could not be read: it would
// be left behind.
EditOutcome changeBeat(ProjectSession &session, Beat &beat, const QString &text);

} // namespace SceneBeatText
