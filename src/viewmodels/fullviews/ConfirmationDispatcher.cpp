/*
 * Carries out the answers to confirmation questions about deleting objects or moving them on the
 * board. Two tables map a question to its undo title, a liveness check and the function that does
 * the work; answer uses the first and answerBoardObject the second. Both look up the row, check
 * the button, refuse an empty or dead UUID, and then run the function as one undo step under a
 * fresh group UUID. A question found in neither table changes nothing.
 */
#include "ConfirmationDispatcher.h"

#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "records/annotations/Attachment.h"
#include "records/board/BoardEntity.h"
#include "records/board/BoardLabel.h"
#include "records/board/BoardSequence.h"
#include "records/scenes/Note.h"
#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"

#include <QUuid>

namespace ConfirmationDispatcher {

namespace {

using Delete = bool (*)(Story &, const QString &, const QString &, ChangeContext &);

// A record can still be found after its deletion, with its deleted flag set, so finding it is not
// enough.
template <class T>
bool isLive(Story &project, const QString &uuid)
{
    const std::shared_ptr<T> record = records<T>(project).getForUUID(uuid);
    return record && record->deletedFlag() == 0;
}

// Adapts the note's member function to the Delete signature, so that notes can stand in the same
// table as the static deletions; a note that is not found counts as a failure.
bool deleteNote(Story &project, const QString &uuid, const QString &group, ChangeContext &context)
{
    const std::shared_ptr<Note> note = records<Note>(project).getForUUID(uuid);
    return note && note->deleteFromDatabaseWithGroupUUID(group, context);
}

// The deletions, each with its cascade: the story-world objects and set-ups
// and pay-offs (whose kind the windows are told of), and the general notes
// and attachments (whose board follows their rows).
const struct Row {
    QuestionId id;
    std::optional<FullViewKind> kind;
    const char *undoTitle;      // a fixed title or a string-table key
    Delete remove;
    bool (*live)(Story &, const QString &);
} kDeletions[] = {
    {QuestionId::deleteCharacter, FullViewKind::Character, "Delete Character", &Character::deleteCharacter,
     &isLive<Character>},
    {QuestionId::deleteLocation, FullViewKind::SceneLocation, "Delete Location",
     &SceneLocation::deleteSceneLocation, &isLive<SceneLocation>},
    {QuestionId::deleteThing, FullViewKind::Thing, "Delete Thing", &Thing::deleteThing, &isLive<Thing>},
    {QuestionId::deleteRelationship, FullViewKind::Relationship, "DELETERELATIONSHIP",
     &Relationship::deleteRelationship, &isLive<Relationship>},
    {QuestionId::deleteSetup, FullViewKind::Setup, "DELETESETUP", &Setup::deleteSetup, &isLive<Setup>},
    {QuestionId::deletePayoff, FullViewKind::Payoff, "DELETEPAYOFF", &Payoff::deletePayoff,
     &isLive<Payoff>},
    {QuestionId::deleteNote, std::nullopt, "DELETENOTE", &deleteNote, &isLive<Note>},
    {QuestionId::deleteAttachment, std::nullopt, "DELETEATTACHMENT", &Attachment::deleteAttachment,
     &isLive<Attachment>},
};

bool deleteLabel(Story &project, const QString &uuid, int, const QString &group,
                 ChangeContext &context)
{
    Retained<BoardLabel> label = records<BoardLabel>(project).retainForUUID(uuid);
    if (!label || !label->deleteFromDatabaseWithGroupUUID(group, context))
        return false;
    // Reached only once the deletion succeeded; the early return above leaves the label to its
    // holder's destructor.
    label.release(true);
    return true;
}

// Button 1 frees the sequence's scene cards onto the board, 2 into the
// holding area.
bool deleteSequence(Story &project, const QString &uuid, int button, const QString &group,
                    ChangeContext &context)
{
    return BoardSequence::deleteBoardSequenceUUID(project, uuid, button, nullptr, group, context);
}

// Keeps the record and saves it with another board flag instead of deleting it. The button and the
// group are unnamed because a move needs neither; they are there to fit the table's signature.
template <class T>
bool toHoldingArea(Story &project, const QString &uuid, int, const QString &, ChangeContext &context)
{
    Retained<T> record = records<T>(project).retainForUUID(uuid);
    if (!record)
        return false;
    record->setOnBoardFlag(2);
    return record->save(context);
}

const struct BoardRow {
    QuestionId id;
    // An upper bound, not a choice: with 2, buttons 1 and 2 both reach run, which tells them
    // apart, and button 3 changes nothing.
    int buttons;                // the buttons 1 to this one act
    const char *undoTitle;
    bool (*live)(Story &, const QString &);
    bool (*run)(Story &, const QString &uuid, int button, const QString &group, ChangeContext &);
} kBoardObjects[] = {
    {QuestionId::deleteBoardLabel, 1, "DELETELABEL", &isLive<BoardLabel>, &deleteLabel},
    {QuestionId::deleteBoardSequence, 2, "DELETESEQUENCE", &isLive<BoardSequence>, &deleteSequence},
    {QuestionId::deleteBoardSequenceFromBlotbox, 1, "DELETESEQUENCE", &isLive<BoardSequence>,
     [](Story &project, const QString &uuid, int, const QString &group, ChangeContext &context) {
         // This question acts on button 1 only, but its sequence's cards must go to the holding
         // area, so the button is replaced by 2.
         return deleteSequence(project, uuid, 2, group, context);
     }},
    {QuestionId::boardEntityToBlotbox, 1, "MOVETOBLOTBOX", &isLive<BoardEntity>, &toHoldingArea<BoardEntity>},
    {QuestionId::boardSequenceToBlotbox, 1, "MOVETOBLOTBOX", &isLive<BoardSequence>,
     &toHoldingArea<BoardSequence>},
};

// Null means that the question belongs to another table, which callers treat as nothing to do. The
// pointer refers into a table of static lifetime, so it stays valid after the call.
template <class Rows>
auto rowOf(const Rows &rows, QuestionId id) -> decltype(&rows[0])
{
    for (const auto &row : rows) {
        if (row.id == id)
            return &row;
    }
    return nullptr;
}

} // namespace

Result answer(ProjectSession &session, QuestionId id, int button, const QString &info)
{
    Result result;
    const Row *row = rowOf(kDeletions, id);
    if (!row || button != 1)
        return result;                  // "NO", or answered elsewhere
    // Set before the check below, so a refused answer still tells which object it was about.
    result.kind = row->kind;
    result.uuid = info;
    if (info.isEmpty() || !row->live(session.project(), info)) {
        result.outcome = EditOutcome::Refused;
        return result;
    }
    // The object's cards, read before they go, so that the boards drop only those.
    RecordList<BoardEntity> cards;
    // When the cards cannot be read, the deletion goes on and the result's list stays as it was
    // constructed, while a successful read that finds no cards assigns an empty list.
    if (BoardEntity::retainBoardEntitiesForEntityUUIDIntoItems(session.project(), info, cards)) {
        QStringList keys;
        for (const std::shared_ptr<BoardEntity> &card : cards)
            keys << card->boardEntityUUID();
        result.boardEntityUUIDs = keys;
    }
    cards.release();
    // One group for the whole answer: the deletion hands it on to its cascade, and a new UUID for
    // each answer keeps two deletions apart.
    const QString group = QUuid::createUuid().toString(QUuid::WithoutBraces);
    result.outcome = editAsOneStep(
        session, QString::fromLatin1(row->undoTitle),
        [&](UndoableEdit &edit) { return row->remove(session.project(), info, group, edit.context()); });
    return result;
}

// Gives back the outcome alone, without the kind, UUID and cards that answer collects.
EditOutcome answerBoardObject(ProjectSession &session, QuestionId id, int button,
                              const QString &info)
{
    const BoardRow *row = rowOf(kBoardObjects, id);
    // The button is tested before the object, so cancelling gives Unchanged even when the object
    // has been deleted meanwhile; only an acting button can give Refused.
    if (!row || button < 1 || button > row->buttons)
        return EditOutcome::Unchanged;  // "NO", "CANCEL", or answered elsewhere
    if (info.isEmpty() || !row->live(session.project(), info))
        return EditOutcome::Refused;
    const QString group = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The window moves the objects between its views; a sequence's change
    // event would draw it on the canvas again.
    return editAsOneStep(session, QString::fromLatin1(row->undoTitle), [&](UndoableEdit &edit) {
        // The button is passed on as pressed, since deleting a sequence depends on it, and the
        // edit's context puts the writes into this one step.
        return row->run(session.project(), info, button, group, edit.context());
    });
}

} // namespace ConfirmationDispatcher
