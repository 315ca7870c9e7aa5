/*
 * Writes the texts of scene cards and beats, each edit through editAsOneStep, so that two rows
 * changed together make one undo step. changeScene carries a description on to the beat and
 * changeBeat carries it to the scene card, both only when keptInStep says so. A write callback
 * that answers false turns the whole edit into Failed.
 */
#include "viewmodels/cards/SceneBeatText.h"

#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "records/beatsheets/Beat.h"
#include "records/project/ProjectSettings.h"
#include "records/scenes/SceneCard.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"

namespace SceneBeatText {

namespace {

template <class Column>
QString nameOf(const Column &column)
{
    // The size is passed along, so the name does not have to end in a null character.
    return QString::fromLatin1(column.name.data(), qsizetype(column.name.size()));
}

} // namespace

QString columnOf(Field field)
{
    using C = SceneCard::Col;
    switch (field) {
    case Field::Heading:
        return nameOf(C::SceneHeading);
    case Field::Description:
        return nameOf(C::Description);
    case Field::EmotionalChange:
        return nameOf(C::EmotionalChange);
    case Field::Conflict:
        return nameOf(C::Conflict);
    }
    return QString();
}

bool keptInStep(Story &project)
{
    // A setting without a value counts as off.
    return StorySettings::QMKSyncBeatSceneCardsFlag.read(project).value_or(false);
}

EditOutcome changeScene(ProjectSession &session, SceneCard &scene, Field field,
                        const QString &text)
{
    Story &project = session.project();
    return editAsOneStep(session, QStringLiteral("CHANGESCENE"), [&](UndoableEdit &edit) {
        switch (field) {
        case Field::Heading:
            scene.setSceneHeading(text.toUpper());
            break;
        case Field::Description:
            scene.setDescription(text);
            break;
        case Field::EmotionalChange:
            scene.setEmotionalChange(text);
            break;
        case Field::Conflict:
            scene.setConflict(text);
            break;
        }
        // A scene with nothing to save does not end the step, since its beat may still hold
        // another description.
        if (scene.isDirty() && !scene.save(edit.context()))
            return false;
        if (field != Field::Description || scene.beatUUID().isEmpty() || !keptInStep(project))
            return true;
        const Retained<Beat> beat = records<Beat>(project).retainForUUID(scene.beatUUID());
        // With no beat, or one that has this text already, the scene's row is all there is to
        // write.
        if (!beat || beat->description() == text)
            return true;
        beat->setDescription(text);
        return beat->save(edit.context());
    });
}

EditOutcome changeBeat(ProjectSession &session, Beat &beat, const QString &text)
{
    // Equal text returns before the scene card is looked up, so a card with another description
    // stays as it is.
    if (text == beat.description())
        return EditOutcome::Unchanged;
    Story &project = session.project();
    // Starts true because the lookup is skipped when the two are not in step. It tells a failed
    // read from a beat without a card, as both give a null card.
    bool read = true;
    const std::shared_ptr<SceneCard> card =
        keptInStep(project) ? SceneCard::getSceneCardForBeatUUID(project, beat.uuid(), &read)
                            : nullptr;
    if (!read)
        return EditOutcome::Failed;
    return editAsOneStep(session, QStringLiteral("BEATCHANGED"), [&](UndoableEdit &edit) {
        // The card is saved first; if that fails, the beat object has not been given the new text.
        if (card) {
            card->setDescription(text);
            if (!card->save(edit.context()))
                return false;
        }
        beat.setDescription(text);
        return beat.save(edit.context());
    });
}

} // namespace SceneBeatText
