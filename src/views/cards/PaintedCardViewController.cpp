#include "views/cards/PaintedCardViewController.h"

#include "controls/BaseView.h"
#include "controls/CustomView.h"
#include "controls/Geometry.h"
#include "records/board/Board.h"

PaintedCardViewController::PaintedCardViewController(QWidget *parent, const QSizeF &designedSize)
    : CardViewController(parent, designedSize)
{
    // Painted under every other control of the card.
    m_texts = new PaintedCardTexts(view());
    BaseView::setAutoresizingMask(m_texts, Geometry::WidthSizable | Geometry::HeightSizable);
    m_texts->show();
}

void PaintedCardViewController::zoomed()
{
    m_texts->zoom(originalSize(), zoomFactor());
}

float PaintedCardViewController::zoomFactor() const
{
    if (board() && !m_inList)
        return board()->layoutZoom();
    return CardViewController::zoomFactor();
}
