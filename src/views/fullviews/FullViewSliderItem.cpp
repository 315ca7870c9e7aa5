#include "views/fullviews/FullViewSliderItem.h"

#include "controls/DragPayload.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QStringList>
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
    if (m_picture.isNull() && !m_colours.fill.isValid() && !m_colours.text.isValid()
        && !m_colours.line.isValid()) {
        paintCard(painter, rect(), m_title, m_last, palette());
        return;
    }
    painter.fillRect(rect(), m_colours.fill.isValid() ? QBrush(m_colours.fill) : palette().base());
    const QBrush line = m_colours.line.isValid() ? QBrush(m_colours.line) : palette().mid();
    painter.fillRect(edgeLine(rect(), false), line);
    if (m_last)
        painter.fillRect(edgeLine(rect(), true), line);
    const Rooms room = rooms(rect(), painter.fontMetrics(), !m_picture.isNull(), m_title);
    paintPicture(painter, room.picture, m_picture);
    if (!room.title.isEmpty())
        paintShownTitle(painter, room.title, shownTitle(painter.fontMetrics(), m_title, room.title),
                        m_colours.text.isValid() ? m_colours.text : palette().text().color());
}

FullViewSliderItem::Rooms FullViewSliderItem::rooms(const QRect &card, const QFontMetrics &metrics,
                                                    bool hasPicture, const QString &title)
{
    constexpr int kLeastPicture = 16;
    const QRect text = titleRect(card);
    const int line = metrics.lineSpacing();
    if (!hasPicture || text.height() < line + 2 + kLeastPicture)
        return {QRect(), text};
    // The title takes the whole lines its words need below the picture, as
    // many as leave the picture its least room.
    const int most = std::max(1, (text.height() - 2 - kLeastPicture) / line);
    const QString shown =
        shownTitle(metrics, title, QRect(text.topLeft(), QSize(text.width(), most * line)));
    const int lines = std::clamp(int(shown.count(QLatin1Char('\n'))) + 1, 1, most);
    return {text.adjusted(0, 0, 0, -(lines * line + 2)),
            QRect(text.left(), text.bottom() + 1 - lines * line, text.width(), lines * line)};
}

void FullViewSliderItem::paintPicture(QPainter &painter, const QRect &room, const QImage &picture)
{
    if (room.isEmpty() || picture.isNull())
        return;
    QSize size = picture.size();
    if (size.width() > room.width() || size.height() > room.height())
        size.scale(room.size(), Qt::KeepAspectRatio);
    const QRect target(room.left() + (room.width() - size.width()) / 2,
                       room.top() + (room.height() - size.height()) / 2, size.width(), size.height());
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
    painter.restore();
}

void FullViewSliderItem::paintCard(QPainter &painter, const QRect &card, const QString &title,
                                   bool last, const QPalette &palette)
{
    painter.fillRect(card, palette.base());
    painter.fillRect(edgeLine(card, false), palette.mid());
    if (last)
        painter.fillRect(edgeLine(card, true), palette.mid());
    paintTitle(painter, card, title, palette);
}

QRect FullViewSliderItem::edgeLine(const QRect &card, bool right)
{
    return QRect(right ? card.right() - 1 : card.left(), card.top(), 2, card.height());
}

void FullViewSliderItem::paintTitle(QPainter &painter, const QRect &card, const QString &title,
                                    const QPalette &palette)
{
    const QRect text = titleRect(card);
    if (text.isEmpty())
        return;                             // a card too narrow for any letter
    paintShownTitle(painter, text, shownTitle(painter.fontMetrics(), title, text), palette);
}

QRect FullViewSliderItem::titleRect(const QRect &card)
{
    const QRect text = card.adjusted(6, 4, -6, -4);
    return text.width() > 0 && text.height() > 0 ? text : QRect();
}

// The title broken at spaces into the lines that fit the room, the last of them
// elided when more of the title follows: whole lines, never a cut one.
QString FullViewSliderItem::shownTitle(const QFontMetrics &metrics, const QString &title,
                                       const QRect &text)
{
    const int lines = std::max(1, text.height() / std::max(1, metrics.lineSpacing()));
    QStringList shown;
    QString rest = title.simplified();
    while (!rest.isEmpty() && int(shown.size()) < lines) {
        if (int(shown.size()) == lines - 1) {
            shown << metrics.elidedText(rest, Qt::ElideRight, text.width());
            break;
        }
        qsizetype cut = rest.size();
        while (cut > 1 && metrics.horizontalAdvance(rest.left(cut)) > text.width()) {
            const qsizetype space = rest.lastIndexOf(QLatin1Char(' '), cut - 1);
            cut = space > 0 ? space : cut - 1;
        }
        shown << rest.left(cut);
        rest = rest.mid(cut).trimmed();
    }
    return shown.join(QLatin1Char('\n'));
}

void FullViewSliderItem::paintShownTitle(QPainter &painter, const QRect &text,
                                         const QString &shown, const QPalette &palette)
{
    paintShownTitle(painter, text, shown, palette.text().color());
}

void FullViewSliderItem::paintShownTitle(QPainter &painter, const QRect &text,
                                         const QString &shown, const QColor &colour)
{
    painter.setPen(colour);
    painter.drawText(text, Qt::AlignCenter, shown);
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
    if (!m_armed || !(event->buttons() & Qt::LeftButton)
        || (event->position().toPoint() - m_pressedAt).manhattanLength()
               < QApplication::startDragDistance())
        return;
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
    for (const DragPayload::DraggedString &string : DragPayload::read(data).strings) {
        if (string.isObject && string.text.startsWith(m_dropPrefix))
            return string.text;
    }
    return QString();
}

bool FullViewSliderItem::takes(QDropEvent *event) const
{
    const QString text = droppedText(event->mimeData());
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
