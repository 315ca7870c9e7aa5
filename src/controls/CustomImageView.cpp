#include "CustomImageView.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>

CustomImageView::CustomImageView(QWidget *parent)
    : QWidget(parent)
{
}

void CustomImageView::setDelegate(CustomImageDelegate *delegate)
{
    m_delegate = delegate;
    registerForDraggedTypes();
}

void CustomImageView::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void CustomImageView::attachTrackingArea()
{
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
}

void CustomImageView::setImageScaling(Scaling scaling)
{
    m_scaling = scaling;
    update();
}

void CustomImageView::registerForDraggedTypes()
{
    m_draggedTypes = 0;
    if (m_delegate && m_delegate->customImageViewShouldAllowDrop(this))
        m_draggedTypes = m_delegate->customImageViewWantsToRegisterForDraggedTypes(this).value_or(0);
    setAcceptDrops(m_draggedTypes != 0);
}

void CustomImageView::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    QSizeF size = m_image.size();
    const bool fits = size.width() <= width() && size.height() <= height();
    if (m_scaling == Scaling::ProportionallyUpOrDown || !fits)
        size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2),
                        size);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_image);
}

namespace {

class ImageViewValidator final : public DropDecision::Validator
{
public:
    ImageViewValidator(CustomImageDelegate *delegate, CustomImageView *view)
        : m_delegate(delegate)
        , m_view(view)
    {
    }
    std::optional<int> objectString(const QString &string, bool entering) override
    {
        return m_delegate->customImageViewRequestsIfDroppedStringIsValid(m_view, string,
                                                                          entering);
    }
    std::optional<int> textString(const QString &string, bool entering) override
    {
        return m_delegate->customImageViewRequestsIfDroppedTextStringIsValid(m_view, string,
                                                                              entering);
    }
    std::optional<int> file(const QString &path, bool entering) override
    {
        return m_delegate->customImageViewRequestsIfDroppedFileIsValid(m_view, path, entering);
    }
    std::optional<int> image(bool entering) override
    {
        return m_delegate->customImageViewRequestsIfTIFFIsValidWithDraggingEntered(m_view,
                                                                                   entering);
    }

private:
    CustomImageDelegate *m_delegate;
    CustomImageView *m_view;
};

} // namespace

void CustomImageView::dragEnterEvent(QDragEnterEvent *event)
{
    if (!m_delegate || !m_delegate->customImageViewShouldAllowDrop(this)) {
        event->ignore();
        return;
    }
    setImageScaling(Scaling::ProportionallyUpOrDown);
    ImageViewValidator validator(m_delegate, this);
    m_dropTarget.enter(event, m_draggedTypes, validator, this);
}

void CustomImageView::dragMoveEvent(QDragMoveEvent *event)
{
    m_dropTarget.move(event);
}

void CustomImageView::dragLeaveEvent(QDragLeaveEvent *event)
{
    setImageScaling(Scaling::ProportionallyDown);
    m_dropTarget.leave();
    if (m_delegate)
        m_delegate->customImageViewDraggingExited(this);
    QWidget::dragLeaveEvent(event);
}

void CustomImageView::dropEvent(QDropEvent *event)
{
    setImageScaling(Scaling::ProportionallyDown);
    if (!m_delegate)
        return;
    ImageViewValidator validator(m_delegate, this);
    const QImage image = qvariant_cast<QImage>(event->mimeData()->imageData());
    for (const DropDecision::Delivery &item : m_dropTarget.drop(event, m_draggedTypes, validator)) {
        switch (item.kind) {
        case DropDecision::Delivery::Kind::File:
            m_delegate->customImageViewReceivedDroppedFile(this, item.value, item.point);
            break;
        case DropDecision::Delivery::Kind::Image:
            m_delegate->customImageViewReceivedDroppedTIFF(this, image, item.point);
            break;
        case DropDecision::Delivery::Kind::ObjectString:
            m_delegate->customImageViewReceivedDroppedString(this, item.value, item.point);
            break;
        case DropDecision::Delivery::Kind::TextString:
            m_delegate->customImageViewReceivedDroppedTextString(this, item.value, item.point);
            break;
        }
    }
}

bool CustomImageView::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        registerForDraggedTypes();
    return QWidget::event(event);
}
