#pragma once

#include "records/board/BoardObjects.h"

#include <QPointF>
#include <QString>

#include <functional>
#include <memory>

class Board;
class BoardEntity;
class ChangeContext;
class CurrentBoards;
class ProjectSession;
class Story;

// The writes of a window's boards, each one undo step titled by its key: the
// board toolbar, the Board and View menus, the canvas's cards and the resize
// sheet ask for them. No widgets: the boards, the canvas and the lists follow
// the rows these write, so nothing is shown again by hand. Each answers false
// when nothing was kept (the step is rolled back).
namespace BoardCommands {

// An empty board (copy false, "ADDBOARD") or a copy of current with all its
// objects ("COPYBOARD"); the new board is the active one.
bool addBoard(ProjectSession &session, Story &shown, Board &current, bool copy);
// Deletes board with all it holds ("DELETEBOARD"); the first remaining loaded
// board in the chooser's order becomes active. Only while another is loaded.
bool deleteBoard(ProjectSession &session, const CurrentBoards &boards, Board &board);
// Makes the loaded board of the UUID the active one of its beat sheet or
// story ("CHANGEDBOARDS"): the flag of every loaded board is set. True with
// nothing written when it is active already.
bool makeActive(ProjectSession &session, const CurrentBoards &boards, const QString &boardUUID);
// The same without an undo step, for an undo or redo that brings the board of
// a card, sequence or label up: the flags join no step (the step replayed
// stays the one the Edit menu names), the views are told of the rows. False
// when the flags could not be written (nothing written then).
bool bringUp(ProjectSession &session, const CurrentBoards &boards, const QString &boardUUID);
// Shows the board as the canvas (1) or as a list (2) ("CHANGEBOARDLAYOUT");
// the layout shown already writes nothing.
bool selectLayout(ProjectSession &session, Board &board, qint64 boardView);
// A board's new title ("CHANGETITLE") and size ("BOARDRESIZE").
bool rename(ProjectSession &session, Board &board, const QString &title);
bool resize(ProjectSession &session, Board &board, qint64 width, qint64 height);

// A new label or sequence of board, placed already: inserted and held in the
// board's list in one step titled by titleKey. shown runs inside the step
// after the insert (the canvas makes its card there and may write the
// label's height through the context); a false answer rolls the step back.
// On any failure the board's list lets the object go again.
bool addLabel(ProjectSession &session, Board &board, const std::shared_ptr<BoardLabel> &label,
              const std::function<bool(ChangeContext &)> &shown);
bool addSequence(ProjectSession &session, Board &board,
                 const std::shared_ptr<BoardSequence> &sequence,
                 const std::function<bool(ChangeContext &)> &shown);

// A card, label or sequence dropped at origin (canvas points) on board:
// its fractions there are stored with what else the drag set on the record
// (its page) ("MOVE"). A resize stores what it set, when anything changed
// ("RESIZE"; true without a step when nothing did). When the file takes
// neither, the record is read again from the file.
bool storePlace(ProjectSession &session, const BoardObject &object, const Board &board,
                bool storyGroupBoard, const QPointF &origin);
bool storeSize(ProjectSession &session, const BoardObject &object);

// The tracking entries under one card shown (flag 1) or not (0), and under
// every story-world, set-up and pay-off card of board, also those the filter
// keeps off the canvas ("SHOWHIDETRACKING"); shown runs inside the step once
// the flags are written (the canvas shows them as they are stored). No step
// when nothing changes.
bool setTrackingFlag(ProjectSession &session, BoardEntity &entity, qint64 flag);
bool setTrackingOfAllCards(ProjectSession &session, Board &board, bool show,
                           const std::function<void()> &shown = {});

// A scene card on the board put into the sequence ("ADDSCENETOSEQUENCE").
bool addSceneToSequence(ProjectSession &session, const QString &boardSequenceUUID,
                        BoardEntity &entity);

// An imported script: its page count change is one step ("CHANGEPAGECOUNT"),
// its other records are no step. import writes the page count through the
// first context it gets and the other records through the second, and
// answers whether the import went through. Once the step is kept, the rows of
// both reach the project's views as every edit's do, and the session
// announces the import.
bool importScript(ProjectSession &session,
                  const std::function<bool(ChangeContext &pageCount, ChangeContext &records)> &import);

} // namespace BoardCommands
