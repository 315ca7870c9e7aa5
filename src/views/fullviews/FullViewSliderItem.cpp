#include "views/fullviews/FullViewSliderItem.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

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

void FullViewSliderItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintCard(painter, rect(), m_title, m_last, palette());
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

QString FullViewSliderItem::shownTitle(const QFontMetrics &metrics, const QString &title,
                                       const QRect &text)
{
    return metrics.elidedText(title, Qt::ElideRight, text.width() * 3);
}

void FullViewSliderItem::paintShownTitle(QPainter &painter, const QRect &text,
                                         const QString &shown, const QPalette &palette)
{
    painter.setPen(palette.text().color());
    painter.drawText(text, Qt::AlignCenter | Qt::TextWordWrap, shown);
}

void FullViewSliderItem::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit pressed(m_uuid);
    QWidget::mousePressEvent(event);
}
