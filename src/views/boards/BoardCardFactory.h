#pragma once

#include "views/common/CardRowWidget.h"
#include "views/cards/CardViewController.h"
#include "views/cards/ObjectCardFactory.h"

#include <functional>

class Board;

// Makes the rows of a card list that shows a board (the holding area, the
// board as a list): its cards, sequences and labels with the card classes of
// the canvas, bound to the board; the headers and every other row go to the
// object cards' factory.
class BoardCardFactory final : public CardRowFactory
{
public:
    explicit BoardCardFactory(CardRowFactory &dividers) : m_objects(dividers) {}

    // The board the rows' cards lie on; set before the list is built.
    void setBoard(Board *board) { m_board = board; }
    // Shows what a drop on a row's card reports (title, message).
    using MessageShown = std::function<void(const QString &title, const QString &message)>;
    void setMessageShown(MessageShown shown) { m_messageShown = std::move(shown); }
    // What a row's card asks to open (its edit button; a sequence's scenes).
    using EditWanted = std::function<void(CardViewController::Target target, const QString &uuid)>;
    void setEditWanted(EditWanted wanted) { m_editWanted = std::move(wanted); }
    // What the object cards' edit buttons and advice buttons do.
    void setHandlers(ObjectCardFactory::EditHandler edit, ObjectCardFactory::AdviceHandler advice)
    {
        m_objects.setHandlers(std::move(edit), std::move(advice));
    }

    CardRowWidget *createRow(CardRowKind kind, QWidget *parent) override;
    qreal rowHeight(CardRowKind kind, int variant, qreal width, qreal zoom) const override;

private:
    ObjectCardFactory m_objects;
    Board *m_board = nullptr;
    MessageShown m_messageShown;
    EditWanted m_editWanted;
};
