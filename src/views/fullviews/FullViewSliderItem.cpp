/*
 * Paints one slider card and turns the mouse input on it into a selection or a drag. The drag text
 * decides which: without it a press emits pressed at once, with it the press arms a drag that a
 * later move starts. Drags from elsewhere are checked by the same test on entering and on
 * dropping. The static helpers work from a card rectangle alone, so a widget that paints many
 * cards can draw them the same way.
 */
#include "views/fullviews/FullViewSliderItem.h"

#include "controls/DragPayload.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

FullViewSliderItem::FullViewSliderItem(const QString &uuid, const QString &title, QWidget *parent)
    : QWidget(parent), m_uuid(uuid), m_title(title)
{
    setObjectName(QStringLiteral("sliderItem"));
    setToolTip(title);
}

void FullViewSliderItem::setIsLastControl(bool last)
{
    m_last = last;
    update();
}

void FullViewSliderItem::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void FullViewSliderItem::setColours(const FullViewSliderLook::Colours &colours)
{
    m_colours = colours;
    update();
}

void FullViewSliderItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_colours.fill.isValid() ? QBrush(m_colours.fill) : palette().base());
    const QBrush line = m_colours.line.isValid() ? QBrush(m_colours.line) : palette().mid();
    painter.fillRect(edgeLine(rect(), false), line);
    if (m_last)
        painter.fillRect(edgeLine(rect(), true), line);
    paintPicture(painter, pictureRoom(rect()), m_picture);
}

QRect FullViewSliderItem::edgeLine(const QRect &card, bool right)
{
    // QRect::right() is the last pixel inside: a card at x 0 and 100 wide has right() 99, so its
    // right line covers pixels 98 and 99.
    return QRect(right ? card.right() - 1 : card.left(), card.top(), 2, card.height());
}

QRect FullViewSliderItem::pictureRoom(const QRect &card)
{
    // Two pixels of edge line and two of gap on each side: a 60 by 40 card leaves 52 by 32. A card
    // 8 wide leaves nothing and gives the null rectangle, which paintPicture() skips.
    const QRect room = card.adjusted(4, 4, -4, -4);
    return room.width() > 0 && room.height() > 0 ? room : QRect();
}

void FullViewSliderItem::paintPicture(QPainter &painter, const QRect &room, const QImage &picture)
{
    if (room.isEmpty() || picture.isNull())
        return;
    QSize size = picture.size();
    // A 200 by 100 picture in a 52 by 32 room becomes 52 by 26 and stands 3 below the room's top;
    // a smaller one keeps its size.
    if (size.width() > room.width() || size.height() > room.height())
        size.scale(room.size(), Qt::KeepAspectRatio);
    const QRect target(room.left() + (room.width() - size.width()) / 2,
                       room.top() + (room.height() - size.height()) / 2, size.width(), size.height());
    // The painter may go on to other cards, so the smoothing hint must not outlast this picture.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
    painter.restore();
}

void FullViewSliderItem::setDropPrefix(const QString &prefix)
{
    m_dropPrefix = prefix;
    setAcceptDrops(!prefix.isEmpty());
}

void FullViewSliderItem::mousePressEvent(QMouseEvent *event)
{
    m_armed = false;
    if (event->button() == Qt::LeftButton) {
        if (!m_dragText.isEmpty()) {
            // The card of the scene shown selects nothing: a press arms its
            // drag, and its hover card goes.
            m_hover.hide();
            m_armed = true;
            m_pressedAt = event->position().toPoint();
        } else {
            emit pressed(m_uuid);
        }
    }
    QWidget::mousePressEvent(event);
}

void FullViewSliderItem::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    // No release handler disarms the card, so after a plain click it stays armed; the button test
    // stops a move without the left button from starting a drag.
    if (!m_armed || !(event->buttons() & Qt::LeftButton)
        || (event->position().toPoint() - m_pressedAt).manhattanLength()
               < QApplication::startDragDistance())
        return;
    // Disarmed first, because exec() returns only when the drag has ended and a move handled
    // meanwhile must not start a second one.
    m_armed = false;
    auto *drag = new QDrag(this);
    drag->setMimeData(DragPayload::mimeDataForStrings({m_dragText}, m_pressedAt));
    drag->setPixmap(grab());
    drag->setHotSpot(m_pressedAt);
    drag->exec(Qt::MoveAction);
}

QString FullViewSliderItem::droppedText(const QMimeData *data) const
{
    if (m_dropPrefix.isEmpty() || !DragPayload::isOurs(data))
        return QString();
    // The first object string with the prefix wins; any further ones in the same drag are ignored.
    for (const DragPayload::DraggedString &string : DragPayload::read(data).strings) {
        if (string.isObject && string.text.startsWith(m_dropPrefix))
            return string.text;
    }
    return QString();
}

bool FullViewSliderItem::takes(QDropEvent *event) const
{
    const QString text = droppedText(event->mimeData());
    // A card refuses its own drag text, so letting go over the card the drag began on changes
    // nothing.
    if (text.isEmpty() || text == m_dragText) {
        event->ignore();
        return false;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    return true;
}

void FullViewSliderItem::dragEnterEvent(QDragEnterEvent *event)
{
    takes(event);
}

void FullViewSliderItem::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    // geometry() is in the parent's coordinates, the ones the hover card is placed in, so without
    // a parent there is no hover card.
    if (parentWidget())
        m_hover.show(m_uuid, geometry(), parentWidget());
}

void FullViewSliderItem::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_hover.hide();
}

void FullViewSliderItem::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_hover.hide();
}

void FullViewSliderItem::dropEvent(QDropEvent *event)
{
    if (takes(event))
        emit dropped(QString(m_uuid), droppedText(event->mimeData()));  // the owner may rebuild the slider
}
