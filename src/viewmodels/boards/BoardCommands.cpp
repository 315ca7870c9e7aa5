/*
 * Carries out the board canvas's edits on the project's records and reports whether each was kept.
 * Most commands change a record and save it inside inOneStep, so that the change is one titled
 * undo step and a false return from the callback fails it. Two work differently: bringUp writes
 * with no undo step, and importScript registers a step for the page count alone. Both collect the
 * undo text of their other writes and pass it to toldOrReadBack once the transaction has ended.
 * Where a failed write could leave memory ahead of the file, the record is released or read again.
 */
#include "viewmodels/boards/BoardCommands.h"

#include "core/ChangeTransaction.h"
#include "core/Story.h"
#include "core/TextHelpers.h"
#include "platform/StringTable.h"
#include "records/board/Board.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"
#include "undo/CachedRecords.h"
#include "viewmodels/common/EditStep.h"
#include "viewmodels/boards/BoardCardDrag.h"
#include "viewmodels/boards/CurrentBoards.h"

#include <algorithm>

namespace BoardCommands {

namespace {

bool kept(EditOutcome outcome)
{
    // Every outcome but Failed counts as success.
    return outcome != EditOutcome::Failed;
}

bool inOneStep(ProjectSession &session, const QString &titleKey,
               const std::function<bool(UndoableEdit &edit)> &write)
{
    return kept(editAsOneStep(session, titleKey, write));
}

template <class T>
bool addObject(ProjectSession &session, RecordList<T> &list,
               const std::shared_ptr<T> &object, const QString &titleKey,
               const std::function<bool(ChangeContext &)> &shown)
{
    // Tells a failure before the object entered the list, which leaves nothing to release, from
    // one after it.
    bool held = false;
    const bool added = inOneStep(session, titleKey, [&](UndoableEdit &edit) {
        if (!object->insertIntoDatabase(edit.project(), true, edit.context()))
            return false;
        held = records<T>(edit.project()).addToCache(object, list);
        // The callback runs with the object already in the list, and its false return fails the
        // whole step, insertion included.
        return held && (!shown || shown(edit.context()));
    });
    // A step that failed took the row back: the board lets the object go.
    if (!added && held)
        list.releaseIf([&object](const std::shared_ptr<T> &record) { return record == object; },
                       true);
    return added;
}

} // namespace

bool addBoard(ProjectSession &session, Story &shown, Board &current, bool copy)
{
    return inOneStep(session, copy ? QStringLiteral("COPYBOARD") : QStringLiteral("ADDBOARD"),
                     [&](UndoableEdit &edit) {
                         // A null board from the copy fails the step.
                         return Board::addBoardByCopyingAllObjectsFromCurrentBoard(
                                    edit.project(), copy, current, shown, edit.context())
                                != nullptr;
                     });
}

bool deleteBoard(ProjectSession &session, const CurrentBoards &boards, Board &board)
{
    std::vector<std::shared_ptr<Board>> rest;
    for (const std::shared_ptr<Board> &other : boards.boards()) {
        if (other.get() != &board)
            rest.push_back(other);
    }
    // The last board cannot be deleted, and a board that is not among the loaded ones leaves the
    // list at full length and is refused as well.
    if (rest.empty() || rest.size() == boards.boards().size())
        return false;
    // The first remaining board in the chooser's order becomes active.
    std::stable_sort(rest.begin(), rest.end(), [](const auto &a, const auto &b) {
        return a->sortBoardsByActiveTitle(*b) < 0;
    });
    return inOneStep(session, QStringLiteral("DELETEBOARD"), [&](UndoableEdit &edit) {
        // Deletion and the choice of a new active board share one step, so the file does not keep
        // one without the other. With A, B and C loaded and B deleted, whichever of A and C sorts
        // first gets the flag.
        if (!Board::deleteBoard(edit.project(), board, TextHelpers::stringWithUUID(),
                                edit.context()))
            return false;
        rest.front()->setActiveBoardFlag(1);
        return rest.front()->save(edit.context());
    });
}

namespace {

// Rows written in a context whose undo text is never registered: committed,
// the views are told of them; rolled back, the cached records read the file
// again. Whether they were committed.
bool toldOrReadBack(ProjectSession &session, const QString &written, bool committed)
{
    // The same text serves both ways: it names the rows to read again after a roll-back, or the
    // rows to announce after a commit.
    if (!committed) {
        CachedRecords::reloadRowsOfText(session.project(), written);
        return false;
    }
    session.publishChanges(RecordChanges::fromUndoText(written, RecordChanges::Source::Edit));
    return true;
}

// Whether the board of the UUID is loaded and not the active one.
bool activatable(const CurrentBoards &boards, const QString &boardUUID)
{
    const auto &loaded = boards.boards();
    const auto chosen = std::find_if(loaded.begin(), loaded.end(), [&](const auto &board) {
        return board->boardUUID() == boardUUID;
    });
    // An unknown board and the active board both give false, and the callers treat that as success
    // with nothing to do.
    return chosen != loaded.end() && (*chosen)->activeBoardFlag() != 1;
}

// Sets the active flag of every loaded board: 1 for the board of the UUID.
bool writeActive(const CurrentBoards &boards, const QString &boardUUID, ChangeContext &context)
{
    for (const auto &board : boards.boards()) {
        // Every board is saved, not just the two that change: choosing B among A, B and C writes
        // 0, 1, 0. A failed save stops the loop with some flags already set in memory, so the
        // caller has to roll back.
        board->setActiveBoardFlag(board->boardUUID() == boardUUID ? 1 : 0);
        if (!board->save(context))
            return false;
    }
    return true;
}

} // namespace

bool makeActive(ProjectSession &session, const CurrentBoards &boards, const QString &boardUUID)
{
    if (!activatable(boards, boardUUID))
        return true;
    // Unlike bringUp, this leaves a step that the user can undo.
    return inOneStep(session, QStringLiteral("CHANGEDBOARDS"), [&](UndoableEdit &edit) {
        return writeActive(boards, boardUUID, edit.context());
    });
}

bool bringUp(ProjectSession &session, const CurrentBoards &boards, const QString &boardUUID)
{
    if (!activatable(boards, boardUUID))
        return true;
    Database *database = session.project().connection();
    // This path opens its own transaction instead of an UndoableEdit, so a missing connection, an
    // edit in progress or refused edits must end it before any flag changes.
    if (!database || session.isEditing() || session.editsRefused())
        return false;
    // The text is never registered: it tells the views which rows changed,
    // or which cached rows to read back after a roll-back.
    QString written;
    ChangeContext writes = ChangeContext::undoOnly(&written);
    // Given to the transaction, while the board rows are recorded in writes. Within this function
    // the name hides the helper kept.
    ChangeContext kept;
    bool committed = false;
    {
        // The block ends the transaction before toldOrReadBack runs; otherwise cached rows could
        // be read again while the failed writes were still in place. A failed write also skips the
        // commit.
        ChangeTransaction transaction(*database, kept);
        committed = transaction.isActive() && writeActive(boards, boardUUID, writes)
                    && transaction.commit();
    }
    return toldOrReadBack(session, written, committed);
}

bool selectLayout(ProjectSession &session, Board &board, qint64 boardView)
{
    // Layouts 1 and 2 are the ones accepted; any other value is refused without a step.
    if (boardView != 1 && boardView != 2)
        return false;
    // Choosing the current layout succeeds without adding an undo step.
    if (board.boardView() == boardView)
        return true;
    return inOneStep(session, QStringLiteral("CHANGEBOARDLAYOUT"), [&](UndoableEdit &edit) {
        board.setBoardView(boardView);
        return board.save(edit.context());
    });
}

bool rename(ProjectSession &session, Board &board, const QString &title)
{
    return inOneStep(session, QStringLiteral("CHANGETITLE"), [&](UndoableEdit &edit) {
        // The title is set inside the step and is not compared with the old one first.
        board.setTitle(title);
        return board.save(edit.context());
    });
}

bool resize(ProjectSession &session, Board &board, qint64 width, qint64 height)
{
    return inOneStep(session, QStringLiteral("BOARDRESIZE"), [&](UndoableEdit &edit) {
        // Both sides go into one save, so a single undo covers width and height.
        board.setBoardWidth(width);
        board.setBoardHeight(height);
        return board.save(edit.context());
    });
}

bool addLabel(ProjectSession &session, Board &board, const std::shared_ptr<BoardLabel> &label,
              const std::function<bool(ChangeContext &)> &shown)
{
    // The list passed here must be the one that shows the label, since a failed step releases the
    // label from that same list.
    return addObject(session, board.boardLabels, label, QStringLiteral("ADDBOARDLABEL"),
                     shown);
}

bool addSequence(ProjectSession &session, Board &board,
                 const std::shared_ptr<BoardSequence> &sequence,
                 const std::function<bool(ChangeContext &)> &shown)
{
    return addObject(session, board.boardSequences, sequence,
                     QStringLiteral("ADDBOARDSEQUENCE"), shown);
}

// A place or size the file did not take: the record, changed in memory by
// the drag, holds what the file has again.
template <class Record>
bool keptOrReadAgain(ProjectSession &session, const std::shared_ptr<Record> &record, bool kept)
{
    // The record is found again by its table and UUID. The result is passed through, so callers
    // can return it directly.
    if (!kept)
        CachedRecords::reload(session.project(), Record::kTableNumber, record->uuid());
    return kept;
}

bool storePlace(ProjectSession &session, const BoardObject &object, const Board &board,
                bool storyGroupBoard, const QPointF &origin)
{
    return std::visit(
        [&](const auto &record) {
            const bool stored = inOneStep(session, QStringLiteral("MOVE"), [&](UndoableEdit &edit) {
                // The record's section UUID serves as the story UUID on a story-group board. When
                // no fractions can be had, the place stays as it was and the record is still
                // saved.
                if (const auto fractions = BoardCardDrag::releaseFractions(
                        board, storyGroupBoard, record->beatBoardSectionUUID(), origin)) {
                    record->setPercentageLeft(float(fractions->x()));
                    record->setPercentageTop(float(fractions->y()));
                }
                return record->save(edit.context());
            });
            return keptOrReadAgain(session, record, stored);
        },
        object);
}

bool storeSize(ProjectSession &session, const BoardObject &object)
{
    return std::visit(
        [&session](const auto &record) {
            // The new size must already be set on the record before the call; storePlace, in
            // contrast, sets the place itself.
            if (!record->isDirty())
                return true;            // the size it had: nothing to store
            const bool stored = inOneStep(session, QStringLiteral("RESIZE"),
                                          [&record](UndoableEdit &edit) {
                                              return record->save(edit.context());
                                          });
            return keptOrReadAgain(session, record, stored);
        },
        object);
}

bool setTrackingFlag(ProjectSession &session, BoardEntity &entity, qint64 flag)
{
    // An unchanged flag succeeds without an undo step.
    if (entity.trackingVisibleFlag() == flag)
        return true;
    return inOneStep(session, QStringLiteral("SHOWHIDETRACKING"), [&](UndoableEdit &edit) {
        entity.setTrackingVisibleFlag(flag);
        return entity.save(edit.context());
    });
}

bool setTrackingOfAllCards(ProjectSession &session, Board &board, bool show,
                           const std::function<void()> &shown)
{
    return inOneStep(session, QStringLiteral("SHOWHIDETRACKING"), [&](UndoableEdit &edit) {
        for (const auto &entity : board.boardEntities) {
            // Entities of types outside 1 to 6 keep their flag.
            if (entity->entityType() < 1 || entity->entityType() > 6)
                continue;
            entity->setTrackingVisibleFlag(show ? 1 : 0);
            if (!entity->save(edit.context()))
                return false;
        }
        // Runs after the last card is saved but still inside the step; a failed save returns
        // earlier and skips it.
        if (shown)
            shown();
        return true;
    });
}

bool addSceneToSequence(ProjectSession &session, const QString &boardSequenceUUID,
                        BoardEntity &entity)
{
    return inOneStep(session, QStringLiteral("ADDSCENETOSEQUENCE"), [&](UndoableEdit &edit) {
        // A null result means the scene was not added, and it fails the step.
        return BoardSequence::addBoardEntityToSequence(edit.project(), boardSequenceUUID, entity,
                                                       edit.context())
               != nullptr;
    });
}

bool importScript(ProjectSession &session,
                  const std::function<bool(ChangeContext &pageCount, ChangeContext &records)> &import)
{
    // The records' undo texts are never registered: they only tell the views
    // which rows the import wrote.
    QString recordsText;
    ChangeContext records = ChangeContext::undoOnly(&recordsText);
    bool committed = false;
    {
        UndoableEdit pageCountEdit(session, localizedString(QStringLiteral("CHANGEPAGECOUNT")));
        // The import gets two contexts: what it writes through the first can be undone as the
        // page-count step, while what it writes through the second is merely recorded. Commit is
        // reached only when the import reports success, and the block closes the edit before the
        // text is used.
        committed = import(pageCountEdit.context(), records) && pageCountEdit.commit();
    }
    // Not kept, the step has rolled back the import's writes with its own
    // before the cached records read the file again.
    if (!toldOrReadBack(session, recordsText, committed))
        return false;
    // Announced last, after the views have been told of the imported rows.
    session.announceScriptImported();
    return true;
}

} // namespace BoardCommands
