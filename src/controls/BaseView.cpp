#include "BaseView.h"

#include "DynamicProperty.h"
#include "Geometry.h"

#include <QChildEvent>
#include <QHash>
#include <QResizeEvent>
#include <QVariant>

namespace {

const char *const kTagProperty = "qmTag";

// The fractional frame and the autoresizing mask of a widget, kept beside it
// rather than as dynamic properties: QObject::property and setProperty scan
// the class's static properties before the dynamic ones, and each changed
// dynamic property is sent to the widget as an event. Cards set and read
// these many times while they are laid out and zoomed.
struct Placement {
    QRectF frame;
    bool hasFrame = false;
    unsigned mask = 0;
    // Ends with the widget: an entry made for a widget that was going
    // already (or whose address a new widget took since) is not its own.
    QMetaObject::Connection watch;
};

QHash<const QObject *, Placement> &placements()
{
    // Never destroyed: widgets may outlive the statics.
    static auto *table = new QHash<const QObject *, Placement>;
    return *table;
}

// The widget's entry, made on first use and dropped when the widget goes.
Placement &placementOf(QWidget *widget)
{
    Placement &placement = placements()[widget];
    if (!placement.watch) {
        placement = Placement();
        placement.watch = QObject::connect(widget, &QObject::destroyed,
                                           [](QObject *gone) { placements().remove(gone); });
    }
    return placement;
}

const Placement *foundPlacement(const QWidget *widget)
{
    const QHash<const QObject *, Placement> &table = placements();
    const auto found = table.constFind(widget);
    return found == table.constEnd() || !found->watch ? nullptr : &*found;
}

void storeFrame(QWidget *widget, const QRectF &frame)
{
    Placement &placement = placementOf(widget);
    placement.frame = frame;
    placement.hasFrame = true;
}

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
    placementOf(widget).mask = mask;
}

unsigned BaseView::autoresizingMask(const QWidget *widget)
{
    const Placement *placement = foundPlacement(widget);
    return placement ? placement->mask : 0;
}

void BaseView::setFrame(QWidget *widget, const QRectF &frame)
{
    if (auto *view = qobject_cast<BaseView *>(widget))
        view->layOutChildren(frame.toRect().size());
    widget->setGeometry(frame.toRect());
    storeFrame(widget, frame);
}

void BaseView::setFrameKeepingChildren(QWidget *widget, const QRectF &frame)
{
    if (auto *view = qobject_cast<BaseView *>(widget))
        view->m_laidOutSize = frame.toRect().size();
    widget->setGeometry(frame.toRect());
    storeFrame(widget, frame);
}

QRectF BaseView::frame(const QWidget *widget)
{
    const Placement *placement = foundPlacement(widget);
    if (placement && placement->hasFrame && placement->frame.toRect() == widget->geometry())
        return placement->frame;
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
