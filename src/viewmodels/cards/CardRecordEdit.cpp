/*
 * Runs each card edit through one shared template that opens an undoable edit, applies the
 * caller's change to the record, saves it in the edit's context and commits. The public functions
 * supply only the undo title's key and a lambda that sets the field.
 */
#include "viewmodels/cards/CardRecordEdit.h"

#include "core/Story.h"
#include "platform/LogSink.h"
#include "platform/StringTable.h"
#include "records/board/BoardSequence.h"
#include "records/scenes/SceneCard.h"
#include "session/UndoableEdit.h"

namespace CardCommands {

namespace {

template <class Record, class Change>
void editRecord(ProjectSession *session, Story *project, const char *titleKey, Record &record,
                Change change)
{
    // These checks come before the change runs, so a refused edit leaves the caller's record
    // object untouched.
    if (!session || !project || project->fileIsReadOnly())
        return;
    UndoableEdit edit(*session, localizedString(QString::fromLatin1(titleKey)));
    if (!edit.isActive())
        return;
    change(record);
    // Asked only after the change has run, since the setters decide whether there is anything to
    // save; returning here skips both the save and the commit.
    if (!record.isDirty())
        return;
    // The save has to come before the commit and use this edit's context; when it fails, the
    // commit is never reached.
    if (!record.save(edit.context())) {
        logLine("Error: %s", "a card's record could not be saved");
        return;
    }
    if (!edit.commit())
        logLine("Error: %s", "a card's edit could not be kept");
}

} // namespace

void cycleEmotionalChange(ProjectSession *session, Story *project, SceneCard &scene)
{
    editRecord(session, project, "CHANGEDEMOTIONALCHANGE", scene, [](SceneCard &card) {
        const qint64 type = card.emotionalChangeType();
        // 0 goes to 1, 1 to 2 and 2 back to 0; for a type such as 5 no setter is called.
        if (type >= 0 && type <= 2)
            card.setEmotionalChangeType((type + 1) % 3);
    });
}

void setSceneColourCode(ProjectSession *session, Story *project, SceneCard &scene, int slot,
                        const QString &colorCodeUUID)
{
    // Capturing the UUID by reference is enough because editRecord calls the lambda before it
    // returns.
    const auto set = [slot, &colorCodeUUID](SceneCard &card) {
        switch (slot) {
        case 0: card.setColorCode1UUID(colorCodeUUID); break;
        case 1: card.setColorCode2UUID(colorCodeUUID); break;
        case 2: card.setColorCode3UUID(colorCodeUUID); break;
        case 3: card.setColorCode4UUID(colorCodeUUID); break;
        case 4: card.setColorCode5UUID(colorCodeUUID); break;
        // Slot 5 lands here, and so does a negative slot.
        default: card.setColorCode6UUID(colorCodeUUID); break;
        }
    };
    editRecord(session, project, "CHANGESCENECOLORCODE", scene, set);
}

void changeSequenceText(ProjectSession *session, Story *project, BoardSequence &sequence,
                        SequenceField field, const QString &text)
{
    const auto set = [field, &text](BoardSequence &row) {
        if (field == SequenceField::Title)
            row.setTitle(text);
        else
            row.setDescription(text);
    };
    editRecord(session, project, "CHANGEDBOARDSEQUENCE", sequence, set);
}

} // namespace CardCommands
