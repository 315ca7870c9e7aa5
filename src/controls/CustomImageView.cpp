#include "CustomImageView.h"

#include <QPainter>

namespace {

const DelegateDropReceiver<CustomImageView, CustomImageDelegate>::Operations kDropOperations{
    &CustomImageDelegate::customImageViewShouldAllowDrop,
    &CustomImageDelegate::customImageViewWantsToRegisterForDraggedTypes,
    &CustomImageDelegate::customImageViewRequestsIfDroppedStringIsValid,
    &CustomImageDelegate::customImageViewRequestsIfDroppedTextStringIsValid,
    &CustomImageDelegate::customImageViewRequestsIfDroppedFileIsValid,
    &CustomImageDelegate::customImageViewRequestsIfTIFFIsValidWithDraggingEntered,
    &CustomImageDelegate::customImageViewReceivedDroppedString,
    &CustomImageDelegate::customImageViewReceivedDroppedTextString,
    &CustomImageDelegate::customImageViewReceivedDroppedFile,
    &CustomImageDelegate::customImageViewReceivedDroppedTIFF,
    &CustomImageDelegate::customImageViewDraggingExited,
};

} // namespace

CustomImageView::CustomImageView(QWidget *parent)
    : QWidget(parent)
    , m_dropReceiver(this, kDropOperations)
    , m_dropTarget(new DropTarget(this, &m_dropReceiver, true))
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
    m_dropTarget->registerForDraggedTypes();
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
