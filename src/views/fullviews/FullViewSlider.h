#pragma once

#include "views/fullviews/FullViewSliderLook.h"

#include <QColor>
#include <QImage>
#include <QHash>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <vector>

// The slider of the full object view in one widget: a card for every sibling,
// side by side, each painted as a slider item is (its picture, a left edge
// line and on the last card a right one). A press on a card asks
// the owner to show that card's object; the tooltip over a card is its title,
// and while the mouse is over a card the hover card of its object stands above
// it. One widget paints every card, so that a kind of hundreds of objects
// opens and closes without a widget per card.
class FullViewSlider final : public QWidget
{
    Q_OBJECT

public:
    struct Card {
        QString uuid;
        QString title;          // the tool tip
        QColor fill = {};       // the card's own fill (a type's colour); invalid: by themeType
        QImage picture = {};    // null: none
        int themeType = 0;      // the theme type of its colours; 0 (or no theme): the palette's
    };

    explicit FullViewSlider(QWidget *parent);

    // The cards in slider order; their frames stay as they were until the
    // next setFrames() (a count that differs leaves the cards without frames).
    void setCards(std::vector<Card> cards);
    const std::vector<Card> &cards() const { return m_cards; }
    // Places the cards at frames given in the parent's coordinates, one per
    // card, and the slider over their bounds; an empty slider shrinks to
    // nothing.
    void setFrames(const std::vector<QRectF> &frames);

    // The edge lines' colour (the kind's theme label colour); invalid: the mid colour.
    void setLineColour(const QColor &colour);
    QColor lineColour() const { return m_lineColour; }

    // A card's frame in the parent's coordinates as it was set; an empty
    // rectangle for an index out of range or a card not placed yet.
    QRectF cardFrame(int index) const;
    // A card's pixels inside the slider, as a widget of that frame would have.
    QRect cardRect(int index) const;
    // The card under a point of the slider; -1 for none.
    int cardAt(const QPoint &point) const;

    // The colours of the cards' theme types are read again.
    void themeChanged();
    // The hover card: its owner sets what makes it.
    FullViewSliderLook::Hover &hover() { return m_hover; }

    // A press on a card, with its object's UUID.
    Q_SIGNAL void pressed(const QString &uuid);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // The colours of a theme type, read once per theme.
    const FullViewSliderLook::Colours &coloursOf(int themeType);

    std::vector<Card> m_cards;
    // The cards' frames in the parent's coordinates, parallel to m_cards.
    std::vector<QRectF> m_frames;
    // The slider's own top left in the parent, as its geometry rounds it.
    QPoint m_origin;
    QColor m_lineColour;
    QHash<int, FullViewSliderLook::Colours> m_themeColours;
    FullViewSliderLook::Hover m_hover;
};
