#pragma once

#include "views/cards/CardViewController.h"

#include <QColor>

#include <functional>
#include <memory>

class BoardSequence;
class QAbstractButton;
class QLabel;

// The sequence card: a title bar, the sequence's title and page, its
// description, the number of scenes in it and a footer in the colours of the
// sequence's type, and an edit button while it holds scenes. One class
// serves the canvas and the board lists; it is bound to a board sequence
// after setBoard.
//
// A sequence without a type, or whose type has no colours, shows black text
// on white. The card follows the sequence's changes (a rebind keeps its size)
// and the theme; a canvas card is zoomed once, at the board's zoom.
class SequenceCardViewController final : public CardViewController
{
    Q_OBJECT

public:
    explicit SequenceCardViewController(QWidget *parent);
    ~SequenceCardViewController() override;

    void setShowingInListView(bool inList) { m_inList = inList; }
    void setBoardSequence(std::shared_ptr<BoardSequence> sequence);
    const std::shared_ptr<BoardSequence> &boardSequence() const { return m_sequence; }
    // The number of scenes and the edit button, read again.
    void refreshNumberOfScenes();
    // The section and page under the card's top left, kept in the sequence
    // (not saved); on a canvas of a single story or a novel by chapter only.
    void setPageNumber();

    void themeChanged() override;

    QLabel *titleBar() const { return m_lblTitleBar; }
    QLabel *titleLabel() const { return m_txtTitle; }
    QLabel *descriptionLabel() const { return m_txtDescription; }
    QLabel *scenesLabel() const { return m_lblScenes; }
    QLabel *pageLabel() const { return m_txtPageNumber; }
    QAbstractButton *editButton() const { return m_cmdEdit; }
    QColor textColour() const { return m_textColour; }

signals:
    // The edit button: the sequence's scenes in the full view.
    void fullViewWanted(const QString &boardSequenceUUID);

protected:
    bool bindRow(const CardListRow &row) override;
    int layOutUnzoomed(int width) override;
    void unbind() override;
    WidthRule widthRule() const override { return m_inList ? WidthRule::KeepZoomedHeight
                                                           : WidthRule::KeepZoomedSize; }
    float zoomFactor() const override;

private:
    void showSequence();
    // An in-place edit of the sequence, one step; nothing filed when nothing
    // changed.
    void editSequence(const std::function<void(BoardSequence &)> &change);

    bool m_inList = false;
    QLabel *m_lblTitleBar;
    QLabel *m_txtTitle;
    QLabel *m_txtPageNumber;
    QLabel *m_txtDescription;
    QLabel *m_lblScenes;
    QLabel *m_lblFooter;
    QAbstractButton *m_cmdEdit;
    std::shared_ptr<BoardSequence> m_sequence;
    QColor m_fillColour;
    QColor m_textColour;
};
