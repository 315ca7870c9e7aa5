/*
 * Draws six colour slots side by side and finds the slot under the mouse for its tool tip.
 * Painting and hit testing both take their geometry from slotRect(), so what is drawn and what
 * answers the pointer stay in step.
 */
#include "views/cards/ColourCodeStrip.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {

constexpr qreal kGap = 2;

} // namespace

ColourCodeStrip::ColourCodeStrip(QWidget *parent) : QWidget(parent)
{
    m_fills.fill(QColor(Qt::white));
}

void ColourCodeStrip::setSlot(int slot, const QColor &fill, const QString &toolTip)
{
    if (slot < 0 || slot >= kSlots)
        return;
    m_fills[std::size_t(slot)] = fill;
    m_toolTips[std::size_t(slot)] = toolTip;
    update();
}

// At a width of 120 a slot takes 20 pixels: slot 2 starts at 40 and is 18 wide, and x = 59 falls
// in the gap, where slotAt() gives -1.
QRectF ColourCodeStrip::slotRect(int slot) const
{
    const qreal width = qreal(this->width()) / kSlots;
    return QRectF(width * slot, 0, std::max<qreal>(0, width - kGap), height());
}

int ColourCodeStrip::slotAt(const QPoint &point) const
{
    for (int slot = 0; slot < kSlots; ++slot) {
        if (slotRect(slot).contains(point))
            return slot;
    }
    return -1;
}

void ColourCodeStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    for (int slot = 0; slot < kSlots; ++slot)
        painter.fillRect(slotRect(slot), m_fills[std::size_t(slot)]);
}

bool ColourCodeStrip::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    auto *help = static_cast<QHelpEvent *>(event);
    const int slot = slotAt(help->pos());
    if (slot < 0 || m_toolTips[std::size_t(slot)].isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), m_toolTips[std::size_t(slot)], this);
    return true;
}
