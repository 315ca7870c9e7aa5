#pragma once

#include "session/ComparableFollower.h"
#include "viewmodels/notes/NotesBoard.h"

#include <QObject>

#include <functional>
#include <vector>

class ProjectSession;
class Story;

// What the general notes board of one story shows, widget-free: its records
// (NotesBoard), following the notes, the attachments and their links, their
// types and the story's settings the same way for every change (an edit in
// any window, an undo or redo, a partner's batch). Once the change has
// returned, the records are read again and rowsChanged() tells the board,
// one read for the changes of one turn (the board's cards keep the records
// they were made for until then). Following the board's own edit reads what
// it stored; changes that only wrote the column and order of cards that stand
// as those rows place them already (a column move of this board) ask nothing.
class NotesBoardFollower final : public QObject, public ComparableFollower
{
    Q_OBJECT

public:
    // Whether every card the board shows stands in the column of its record's
    // type, each column's cards in their stored order from the top.
    using CardsShowOrder = std::function<bool()>;

    // Reads the records.
    NotesBoardFollower(ProjectSession &session, Story &shown, CardsShowOrder cardsShowOrder,
                       QObject *parent = nullptr);

    NotesBoard &board() { return m_board; }
    // The tables whose rows the board shows or is laid out by.
    static const std::vector<int> &tables();

    // The records were read again after the changes of a turn.
    Q_SIGNAL void rowsChanged();

    // The layout and column widths, the notes and attachments with their
    // places, and the types of the columns.
    QStringList snapshot() const override;
    std::unique_ptr<QObject> buildOn(ProjectSession &session) const override;

private:
    Story &m_shown;
    NotesBoard m_board;
    CardsShowOrder m_cardsShowOrder;
    bool m_queued = false;
    bool m_onlyOrders = true;       // the changes of the turn wrote only column orders
};
