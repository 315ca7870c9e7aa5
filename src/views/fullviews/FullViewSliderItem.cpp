#include "views/fullviews/FullViewSliderItem.h"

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
    painter.fillRect(rect(), palette().base());
    painter.fillRect(QRect(0, 0, 2, height()), palette().mid());
    if (m_last)
        painter.fillRect(QRect(width() - 2, 0, 2, height()), palette().mid());
    painter.setPen(palette().text().color());
    const QRect text = rect().adjusted(6, 4, -6, -4);
    painter.drawText(text, Qt::AlignCenter | Qt::TextWordWrap,
                     painter.fontMetrics().elidedText(m_title, Qt::ElideRight, text.width() * 3));
}

void FullViewSliderItem::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit pressed(m_uuid);
    QWidget::mousePressEvent(event);
}
