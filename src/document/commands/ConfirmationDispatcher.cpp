/*
 * Maps the name of a delete alert to a table row and carries out that row's deletion. The answer
 * function finds the row, checks that the object is still live, reads its board cards, then runs
 * the row's remove function inside editAsOneStep and reports the outcome, kind and cards. Rows
 * with a kind leave it to the caller to tell the windows; the note and attachment rows have no
 * kind and post session events through their changed function instead.
 */
#include "ConfirmationDispatcher.h"

#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "records/annotations/Attachment.h"
#include "records/board/BoardEntity.h"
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

template <class T>
bool isLive(Story &project, const QString &uuid)
{
    // A record that is not found counts as not live, the same as one flagged deleted.
    const std::shared_ptr<T> record = records<T>(project).getForUUID(uuid);
    return record && record->deletedFlag() == 0;
}

// Gives the note's member deletion the signature that the table's remove column takes; a note that
// is not found returns false.
bool deleteNote(Story &project, const QString &uuid, const QString &group, ChangeContext &context)
{
    const std::shared_ptr<Note> note = records<Note>(project).getForUUID(uuid);
    return note && note->deleteFromDatabaseWithGroupUUID(group, context);
}

// The general notes board of the item's story lists it no more.
template <class T>
void notesBoardChanged(UndoableEdit &edit, const QString &uuid)
{
    // The record is looked up by key to learn its story; when none is found, no event is posted.
    if (const std::shared_ptr<T> item = records<T>(edit.project()).getForUUID(uuid))
        edit.post<SessionEvent::generalNotesChanged>({item->storyUUID()});
}

void attachmentDeleted(UndoableEdit &edit, const QString &uuid)
{
    notesBoardChanged<Attachment>(edit, uuid);
    edit.post<SessionEvent::attachmentDeleted>({uuid});
}

// The deletions, each with its cascade: the story-world objects and set-ups
// and pay-offs (whose kind the windows are told of), and the general notes
// and attachments (whose events tell their board).
const struct Row {
    const char *alertName;
    std::optional<FullViewKind> kind;
    const char *undoTitle;      // a fixed title or a string-table key
    Delete remove;
    bool (*live)(Story &, const QString &);
    void (*changed)(UndoableEdit &, const QString &uuid) = nullptr;
} kDeletions[] = {
    {"deleteCharacter", FullViewKind::Character, "Delete Character", &Character::deleteCharacter,
     &isLive<Character>},
    {"deleteLocation", FullViewKind::SceneLocation, "Delete Location",
     &SceneLocation::deleteSceneLocation, &isLive<SceneLocation>},
    {"deleteThing", FullViewKind::Thing, "Delete Thing", &Thing::deleteThing, &isLive<Thing>},
    {"deleteRelationship", FullViewKind::Relationship, "DELETERELATIONSHIP",
     &Relationship::deleteRelationship, &isLive<Relationship>},
    {"deleteSetup", FullViewKind::Setup, "DELETESETUP", &Setup::deleteSetup, &isLive<Setup>},
    {"deletePayoff", FullViewKind::Payoff, "DELETEPAYOFF", &Payoff::deletePayoff,
     &isLive<Payoff>},
    {"deleteNote", std::nullopt, "DELETENOTE", &deleteNote, &isLive<Note>,
     &notesBoardChanged<Note>},
    {"deleteAttachment", std::nullopt, "DELETEATTACHMENT", &Attachment::deleteAttachment,
     &isLive<Attachment>, &attachmentDeleted},
};

const Row *rowFor(const QString &alertName)
{
    for (const Row &row : kDeletions) {
        // The match is exact, so a name that differs in case finds no row.
        if (alertName == QLatin1String(row.alertName))
            return &row;
    }
    return nullptr;
}

} // namespace

bool answers(const QString &alertName)
{
    return rowFor(alertName) != nullptr;
}

Result answer(ProjectSession &session, const QString &alertName, int button, const QString &info)
{
    Result result;
    const Row *row = rowFor(alertName);
    if (!row || button != 1)
        return result;                  // "NO", or answered elsewhere
    // Set before the check below, so a refused answer also names the object and its kind.
    result.kind = row->kind;
    result.uuid = info;
    // The object may have been deleted while the question was open; returning here starts no undo
    // step.
    if (info.isEmpty() || !row->live(session.project(), info)) {
        result.outcome = EditOutcome::Refused;
        return result;
    }
    // The object's cards, read before they go, so that the boards drop only those.
    RecordList<BoardEntity> cards;
    // A successful read that finds no cards gives an empty list, while a failed read leaves the
    // value unset. The two must stay apart, because unset tells the caller to load the boards
    // anew.
    if (BoardEntity::retainBoardEntitiesForEntityUUIDIntoItems(session.project(), info, cards)) {
        QStringList keys;
        for (const std::shared_ptr<BoardEntity> &card : cards)
            keys << card->boardEntityUUID();
        result.boardEntityUUIDs = keys;
    }
    cards.release();
    // One fresh key for this answer, passed to the row's deletion as its group.
    const QString group = QUuid::createUuid().toString(QUuid::WithoutBraces);
    result.outcome = editAsOneStep(
        session, QString::fromLatin1(row->undoTitle),
        [&](UndoableEdit &edit) { return row->remove(session.project(), info, group, edit.context()); },
        [&](UndoableEdit &edit) {
            // Null for the six rows that have a kind.
            if (row->changed)
                row->changed(edit, info);
        });
    return result;
}

} // namespace ConfirmationDispatcher
