#include "views/boards/BoardDragLayer.h"

#include "controls/DrawPlanPainting.h"

#include <QBackingStore>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The side of a tile of the layer's pictures, in canvas points.
constexpr int kTileSide = 64;
// How far ahead of the card the children above it are rendered.
constexpr int kAhead = 3 * kTileSide;

QRect tileRect(const QPoint &index)
{
    return QRect(index * kTileSide, QSize(kTileSide, kTileSide));
}

// Calls visit(index, part) for each tile that region (canvas points, none
// negative) meets, with the part of region in it.
template <class Visit>
void forEachTile(const QRegion &region, Visit visit)
{
    const QRect bound = region.boundingRect();
    for (int row = bound.top() / kTileSide; row <= bound.bottom() / kTileSide; ++row) {
        for (int column = bound.left() / kTileSide; column <= bound.right() / kTileSide; ++column) {
            const QPoint index(column, row);
            const QRegion part = region & tileRect(index);
            if (!part.isEmpty())
                visit(index, part);
        }
    }
}

// The tiles that rect meets, as one rectangle.
QRect tilesAround(const QRect &rect)
{
    if (rect.isEmpty())
        return QRect();
    const QPoint first(rect.left() / kTileSide, rect.top() / kTileSide);
    const QPoint last(rect.right() / kTileSide, rect.bottom() / kTileSide);
    return tileRect(first).united(tileRect(last));
}

// Draws the piece (points) of image, whose top left pixel is the point
// origin, with its top left at the point to. The piece goes in bands of a
// few pixel rows (see kRowsBlendedInPlace).
void drawPiece(QPainter &painter, const QPoint &to, const QImage &image, const QRect &piece,
               const QPoint &origin)
{
    const qreal ratio = image.devicePixelRatio();
    const int band = std::max(1, int(kRowsBlendedInPlace / ratio));
    for (int top = 0; top < piece.height(); top += band) {
        const int rows = std::min(band, piece.height() - top);
        const QPointF from(piece.left() - origin.x(), piece.top() + top - origin.y());
        painter.drawImage(QRectF(QPointF(to.x(), to.y() + top), QSizeF(piece.width(), rows)), image,
                          QRectF(from * ratio, QSizeF(piece.width(), rows) * ratio));
    }
}

// Whether a picture with premultiplied alpha has nothing in it.
bool isBlank(const QImage &image)
{
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const quint32 *>(image.constScanLine(y));
        if (std::any_of(line, line + image.width(), [](quint32 pixel) { return pixel != 0; }))
            return false;
    }
    return true;
}

QImage emptyImage(const QSize &size, QImage::Format format, qreal ratio)
{
    QImage image(size * ratio, format);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

void BoardDragLayer::Tiles::put(const QImage &source, const QPoint &origin, const QRegion &region)
{
    forEachTile(region, [&](const QPoint &index, const QRegion &part) {
        QImage &tile = m_tiles[index];
        if (tile.isNull())
            tile = emptyImage(QSize(kTileSide, kTileSide), m_format, m_ratio);
        const QPoint corner = tileRect(index).topLeft();
        QPainter painter(&tile);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect &piece : part)
            drawPiece(painter, piece.topLeft() - corner, source, piece, origin);
        painter.end();
        if (isBlank(tile))
            m_tiles.remove(index);          // nothing to draw there
    });
}

void BoardDragLayer::Tiles::draw(QPainter &painter, const QRegion &region) const
{
    forEachTile(region, [&](const QPoint &index, const QRegion &part) {
        const auto found = m_tiles.constFind(index);
        if (found == m_tiles.constEnd())
            return;
        for (const QRect &piece : part)
            drawPiece(painter, piece.topLeft(), *found, piece, tileRect(index).topLeft());
    });
}

BoardDragLayer::BoardDragLayer(QWidget &card, const QRect &pressed, ShownPage page)
    : QWidget(card.parentWidget()), m_card(&card), m_page(std::move(page)),
      m_pageText(m_page.text ? m_page.text() : QString()), m_ratio(card.devicePixelRatioF()),
      m_under(QImage::Format_ARGB32_Premultiplied, m_ratio),
      m_above(QImage::Format_ARGB32_Premultiplied, m_ratio)
{
    setObjectName(QStringLiteral("vBoardDragLayer"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(parentWidget()->rect());
    m_visible = visibleArea();
    m_cardPicture = emptyImage(card.size(), QImage::Format_ARGB32_Premultiplied, m_ratio);
    card.render(&m_cardPicture, QPoint(), QRegion(), QWidget::DrawChildren);
    // The window shows the card where it was pressed: that place is rendered.
    keep(QRegion(pressed & rect()));
    follow();
    show();
}

QRect BoardDragLayer::visibleArea() const
{
    const QWidget *canvas = parentWidget();
    const QWidget *viewport = canvas->parentWidget();
    if (!viewport)
        return rect();
    return QRect(-canvas->pos(), viewport->size()) & rect();
}

bool BoardDragLayer::canCover(const QWidget &canvas)
{
    QBackingStore *store = canvas.window()->backingStore();
    const QPaintDevice *device = store ? store->paintDevice() : nullptr;
    const qreal ratio = canvas.devicePixelRatioF();
    return device && device->devType() == QInternal::Image && ratio == std::round(ratio);
}

const QImage *BoardDragLayer::windowImage() const
{
    QBackingStore *store = window()->backingStore();
    QPaintDevice *device = store ? store->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    const auto *image = static_cast<const QImage *>(device);
    if (image->isNull() || image->devicePixelRatio() != m_ratio)
        return nullptr;
    return image;
}

void BoardDragLayer::follow()
{
    if (m_left)
        return;
    if (!m_card || visibleArea() != m_visible) {
        m_left = true;                  // the owner deletes the layer
        return;
    }
    raise();                            // nothing to do while it is the top child
    // The window's pixels around the card are the canvas's own until the
    // card covers them: they are kept, by whole tiles, at the next paint,
    // before the card is drawn there.
    const QRect around = tilesAround(m_card->geometry()) & rect();
    m_pending += QRegion(around & m_visible) - m_kept;
    // What lies above the card is rendered a few tiles ahead: each render
    // walks the whole window first.
    const QRect ahead = around.adjusted(-kAhead, -kAhead, kAhead, kAhead) & rect();
    const QRegion above = QRegion(around) - m_aboveKept;
    if (!above.isEmpty()) {
        const QRegion rendered = QRegion(ahead) - m_aboveKept;
        m_above.put(aboveCard(rendered), rendered.boundingRect().topLeft(), rendered);
        m_aboveKept += rendered;
    }
    if (!m_page.text || m_page.text() == m_pageText)
        return;
    m_pageText = m_page.text();
    const QRect label = m_page.rect;
    {
        QPainter painter(&m_cardPicture);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(label, Qt::transparent);
    }
    m_card->render(&m_cardPicture, label.topLeft(), QRegion(label), QWidget::DrawChildren);
    update(label.translated(m_card->pos()));
}

void BoardDragLayer::leave()
{
    m_left = true;
    QMetaObject::invokeMethod(this, &QWidget::hide, Qt::QueuedConnection);
}

void BoardDragLayer::finish()
{
    setUpdatesEnabled(false);           // hidden without painting again what it covered
    hide();
    if (m_card)
        m_card->update();
}

void BoardDragLayer::keep(const QRegion &region)
{
    if (region.isEmpty())
        return;
    m_under.put(withoutCard(region), region.boundingRect().topLeft(), region);
    m_kept += region;
}

void BoardDragLayer::keepPending()
{
    const QRegion pending = m_pending - m_kept;
    m_pending = QRegion();
    if (pending.isEmpty())
        return;
    const QImage *image = windowImage();
    if (!image) {
        leave();                        // nothing renders while the window paints
        return;
    }
    m_under.put(*image, -parentWidget()->mapTo(window(), QPoint()), pending);
    m_kept += pending;
}

QImage BoardDragLayer::withoutCard(const QRegion &region)
{
    const QRect bound = region.boundingRect();
    QImage image = emptyImage(bound.size(), QImage::Format_ARGB32_Premultiplied, m_ratio);
    // One render of the canvas and its children, which leaves out the
    // widgets whose updates are off. (Each render walks the whole window
    // first, so the children are not rendered one by one.)
    // The layer itself is not shown yet.
    // An opaque card is made transparent to Qt meanwhile too: Qt leaves out
    // what an opaque widget covers even while it does not paint it.
    QWidget *card = m_card && m_card->updatesEnabled() ? m_card.data() : nullptr;
    const bool opaque = card && card->testAttribute(Qt::WA_OpaquePaintEvent);
    if (card)
        card->setUpdatesEnabled(false);
    if (opaque)
        card->setAttribute(Qt::WA_OpaquePaintEvent, false);
    parentWidget()->render(&image, QPoint(), region,
                           QWidget::DrawWindowBackground | QWidget::DrawChildren);
    if (opaque)
        card->setAttribute(Qt::WA_OpaquePaintEvent, true);
    if (card)
        card->setUpdatesEnabled(true);
    return image;
}

QImage BoardDragLayer::aboveCard(const QRegion &region) const
{
    const QRect bound = region.boundingRect();
    QImage image = emptyImage(bound.size(), QImage::Format_ARGB32_Premultiplied, m_ratio);
    bool pastCard = false;
    for (QObject *object : parentWidget()->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (!child)
            continue;
        if (child == m_card) {
            pastCard = true;
            continue;
        }
        if (!pastCard || child == this || child->isHidden() || child->isWindow())
            continue;
        const QRect frame = child->geometry();
        const QRegion part = region & frame;
        if (part.isEmpty())
            continue;
        child->render(&image, part.boundingRect().topLeft() - bound.topLeft(),
                      part.translated(-frame.topLeft()), QWidget::DrawChildren);
    }
    return image;
}

void BoardDragLayer::paintEvent(QPaintEvent *event)
{
    if (hasLeft())
        return;
    if (visibleArea() != m_visible) {
        // Scrolled by other means than the drag: the window's pixels are no
        // longer known, and nothing renders while the window paints.
        leave();
        return;
    }
    const QRegion dirty = event->region();
    keepPending();                      // the window still shows the last frame
    if (hasLeft())
        return;
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);   // the layer is opaque
    m_under.draw(painter, dirty & m_kept);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!m_card)
        return;
    const QRect card = m_card->geometry();
    const QRegion onCard = dirty & card;
    for (const QRect &piece : onCard)
        drawPiece(painter, piece.topLeft(), m_cardPicture, piece, card.topLeft());
    m_above.draw(painter, onCard & m_aboveKept);
}
