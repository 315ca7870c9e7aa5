#include "CustomImageView.h"

#include <QHash>
#include <QPainter>

namespace {

// A picture as one view paints it: which image, at which view size, filling
// the view or only fitting into it. Only views of pixel ratio 1 keep theirs.
struct RenderKey {
    qint64 image;
    QSize size;
    bool fills;
    bool operator==(const RenderKey &) const = default;
};

size_t qHash(const RenderKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.image, key.size.width(), key.size.height(), key.fills);
}

// Every card of a kind shows the same stock picture at the same size: it is
// scaled once, onto a clear image of the view's size, and copied after. The
// copy blends each pixel as the scaled drawing does, so the result is the same.
QHash<RenderKey, QImage> &renderedPictures()
{
    static QHash<RenderKey, QImage> rendered;
    return rendered;
}

// Pictures are small; a few megabytes hold every kind the cards show.
constexpr qsizetype kMostRenderedBytes = 4 << 20;
qsizetype renderedBytes = 0;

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
    const bool scaled = m_scaling == Scaling::ProportionallyUpOrDown || !fits;
    if (scaled)
        size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2),
                        size);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const qsizetype bytes = qsizetype(width()) * height() * 4;
    if (!scaled || devicePixelRatioF() != 1 || bytes > kMostRenderedBytes / 16
        || painter.deviceTransform().type() > QTransform::TxTranslate) {
        painter.drawImage(target, m_image);
        return;
    }
    const RenderKey key{m_image.cacheKey(), this->size(),
                        m_scaling == Scaling::ProportionallyUpOrDown};
    QHash<RenderKey, QImage> &rendered = renderedPictures();
    auto found = rendered.constFind(key);
    if (found == rendered.constEnd()) {
        QImage picture(this->size(), QImage::Format_ARGB32_Premultiplied);
        if (renderedBytes + bytes > kMostRenderedBytes) {
            rendered.clear();
            renderedBytes = 0;
        }
        renderedBytes += bytes;
        picture.fill(Qt::transparent);
        QPainter onPicture(&picture);
        onPicture.setRenderHint(QPainter::SmoothPixmapTransform);
        onPicture.drawImage(target, m_image);
        onPicture.end();
        found = rendered.insert(key, picture);
    }
    painter.drawImage(QPoint(0, 0), *found);
}
