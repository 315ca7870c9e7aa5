#pragma once

#include "views/cards/PaintedCardViewController.h"

#include <QColor>

#include <functional>
#include <memory>

namespace CardCommands {
enum class SequenceField;
}

class BoardSequence;
class PaintedCardTexts;
class QAbstractButton;
class QLabel;

// The sequence card: a title bar, the sequence's title and page, its
// description, the number of scenes in it and a footer in the colours of the
// sequence's type (painted in one child, as a board shows many cards), and
// an edit button while it holds scenes. One class
// serves the canvas and the board lists; it is bound to a board sequence
// after setBoard.
//
// A sequence without a type, or whose type has no colours, shows black text
// on white. The card follows the sequence's changes (a rebind keeps its size)
// and the theme; a canvas card is zoomed once, at the board's zoom.
class SequenceCardViewController final : public PaintedCardViewController
{
    Q_OBJECT

public:
    explicit SequenceCardViewController(QWidget *parent);
    ~SequenceCardViewController() override;

    void setBoardSequence(std::shared_ptr<BoardSequence> sequence);
    const std::shared_ptr<BoardSequence> &boardSequence() const { return m_sequence; }
    // The number of scenes and the edit button, read again.
    void refreshNumberOfScenes();
    // The section and page under the card's top left, kept in the sequence
    // (not saved); on a canvas of a single story or a novel by chapter only.
    void setPageNumber();

    void themeChanged() override;

    // The texts the card paints (PaintedCardTexts), each standing for the
    // label of its name: the title and description are edited in place.
    enum class Field {
        Title,
        Page,
        Description,
        Scenes,
        Footer,
    };
    // Its fields' texts and places: fieldText, fieldRect and fieldEnabled of
    // PaintedCardViewController.

    QLabel *titleBar() const { return m_lblTitleBar; }
    QAbstractButton *editButton() const { return m_cmdEdit; }
    QColor textColour() const { return m_textColour; }

signals:
    // The edit button: the sequence's scenes in the full view.
    void fullViewWanted(const QString &boardSequenceUUID);

protected:
    bool bindRow(const CardListRow &row) override;
    int layOutUnzoomed(int width) override;
    void unbind() override;

private:
    void showSequence();
    // An in-place edit of the sequence, one step; nothing filed when nothing
    // changed.
    void editSequence(CardCommands::SequenceField field, const QString &text);

    QLabel *m_lblTitleBar;
    QAbstractButton *m_cmdEdit;
    std::shared_ptr<BoardSequence> m_sequence;
    QColor m_fillColour;
    QColor m_textColour;
};
