/*
 * Gives a card one text-painting child that stretches with its view, and passes the card's size
 * and zoom on to it whenever the card is zoomed. A separate helper recolours title bar buttons by
 * measuring contrast against the bar.
 */
#include "views/cards/PaintedCardViewController.h"

#include "controls/BaseView.h"
#include "controls/CustomView.h"
#include "controls/Geometry.h"
#include "records/board/Board.h"

#include <algorithm>
#include <cmath>

PaintedCardViewController::PaintedCardViewController(QWidget *parent, const QSizeF &designedSize)
    : CardViewController(parent, designedSize)
{
    // Painted under every other control of the card.
    m_texts = new PaintedCardTexts(view());
    BaseView::setAutoresizingMask(m_texts, Geometry::WidthSizable | Geometry::HeightSizable);
    // Given a size, it is not sized to its contents when it is shown: the
    // card's layout gives it the card's.
    m_texts->resize(0, 0);
    m_texts->show();
}

void PaintedCardViewController::zoomed()
{
    m_texts->zoom(originalSize(), zoomFactor());
}

float PaintedCardViewController::zoomFactor() const
{
    // A card in a list takes the base class's factor even when it has a board.
    if (board() && !m_inList)
        return board()->layoutZoom();
    return CardViewController::zoomFactor();
}

namespace {

// Relative luminance of an sRGB colour, from 0 for black to 1 for white.
double luminance(const QColor &colour)
{
    const auto channel = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF())
           + 0.0722 * channel(colour.blueF());
}

// The ratio runs from 1 for equal colours to 1.05 / 0.05 = 21 for black and white, whichever comes
// first.
double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

void PaintedCardViewController::colourTitleBarButtons(const QLabel *titleBar,
                                                      std::initializer_list<QWidget *> buttons)
{
    constexpr double kReadable = 3;
    const QColor bar = titleBar->palette().color(QPalette::Window);
    QColor text = titleBar->palette().color(QPalette::WindowText);
    // White on pure yellow gives 1.05 / 0.98, about 1.07, so black replaces it at about 19.6.
    if (contrast(text, bar) < kReadable)
        text = contrast(Qt::black, bar) >= contrast(Qt::white, bar) ? QColor(Qt::black) : QColor(Qt::white);
    for (QWidget *button : buttons) {
        if (!button)
            continue;
        // Changing a copy keeps the button's other roles; setColor without a group covers the
        // disabled state too.
        QPalette palette = button->palette();
        for (const QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText})
            palette.setColor(role, text);
        button->setPalette(palette);
    }
}
