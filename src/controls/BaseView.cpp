#include "BaseView.h"

#include "DynamicProperty.h"
#include "Geometry.h"

#include <QChildEvent>
#include <QResizeEvent>
#include <QVariant>

namespace {

const char *const kMaskProperty = "qmAutoresizingMask";
const char *const kFrameProperty = "qmFrame";
const char *const kTagProperty = "qmTag";

} // namespace

BaseView::BaseView(QWidget *parent)
    : QWidget(parent)
    , m_laidOutSize(size())
{
}

void BaseView::setViewTag(QWidget *widget, int tag)
{
    widget->setProperty(kTagProperty, tag);
}

int BaseView::viewTag(const QWidget *widget)
{
    return dynamicProperty(widget, kTagProperty).toInt();
}

void BaseView::setAutoresizingMask(QWidget *widget, unsigned mask)
{
    widget->setProperty(kMaskProperty, mask);
}

unsigned BaseView::autoresizingMask(const QWidget *widget)
{
    return widget->property(kMaskProperty).toUInt();
}

void BaseView::setFrame(QWidget *widget, const QRectF &frame)
{
    if (auto *view = qobject_cast<BaseView *>(widget))
        view->layOutChildren(frame.toRect().size());
    widget->setGeometry(frame.toRect());
    widget->setProperty(kFrameProperty, frame);
}

void BaseView::setFrameKeepingChildren(QWidget *widget, const QRectF &frame)
{
    if (auto *view = qobject_cast<BaseView *>(widget))
        view->m_laidOutSize = frame.toRect().size();
    widget->setGeometry(frame.toRect());
    widget->setProperty(kFrameProperty, frame);
}

QRectF BaseView::frame(const QWidget *widget)
{
    const QVariant stored = widget->property(kFrameProperty);
    if (stored.isValid() && stored.toRectF().toRect() == widget->geometry())
        return stored.toRectF();
    return QRectF(widget->geometry());
}

void BaseView::setFrameFromBottomLeft(QWidget *widget, const QRectF &frame)
{
    const qreal parentHeight = widget->parentWidget() ? widget->parentWidget()->height() : 0;
    setFrame(widget, Geometry::flippedRect(frame, parentHeight));
}

void BaseView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOutChildren(event->size());
}

void BaseView::childEvent(QChildEvent *event)
{
    QWidget::childEvent(event);
    if (event->added())
        m_laidOutSize = size();
}

void BaseView::layOutChildren(const QSize &size)
{
    const QSize oldSize = m_laidOutSize;
    m_laidOutSize = size;
    if (oldSize == size)
        return;
    for (QObject *object : children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (!child || child->isWindow())
            continue;
        const unsigned mask = autoresizingMask(child);
        if (mask == Geometry::NotSizable)
            continue;
        setFrame(child, Geometry::autoresizedFrame(frame(child), QSizeF(oldSize), QSizeF(size),
                                                   mask));
    }
}
