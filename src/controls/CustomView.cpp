#include "CustomView.h"

#include "DynamicProperty.h"
#include "FilledLabel.h"
#include "ViewWithLineAtBottom.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPaintEvent>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <numeric>

namespace {

const DelegateDropReceiver<CustomView, CustomViewDelegate>::Operations kDropOperations{
    &CustomViewDelegate::customViewShouldAllowDrop,
    &CustomViewDelegate::customViewWantsToRegisterForDraggedTypes,
    &CustomViewDelegate::customViewRequestsIfDroppedStringIsValid,
    &CustomViewDelegate::customViewRequestsIfDroppedTextStringIsValid,
    &CustomViewDelegate::customViewRequestsIfDroppedFileIsValid,
    &CustomViewDelegate::customViewRequestsIfTIFFIsValidWithDraggingEntered,
    &CustomViewDelegate::customViewReceivedDroppedString,
    &CustomViewDelegate::customViewReceivedDroppedTextString,
    &CustomViewDelegate::customViewReceivedDroppedFile,
    &CustomViewDelegate::customViewReceivedDroppedTIFF,
    &CustomViewDelegate::customViewDraggingExited,
};

// The raster engine's product of each channel of x with a (0 to 255).
uint byteMul(uint x, uint a)
{
    uint t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = x + ((x >> 8) & 0xff00ff) + 0x800080;
    x &= 0xff00ff00;
    return x | t;
}

// A grey background of every channel at v.
QRgb grey(int v)
{
    return qRgba(v, v, v, v);
}

// How painting a rounded frame of a radius and border width, fill and then
// border, blends the pixels of a square just large enough to hold its four
// corners apart and a pixel of each edge.
//
// The raster engine paints an opaque colour at coverage c over a pixel d as
// s + d·(1 - c) in each channel, s being the colour times c, in the same
// rounded 8-bit steps as it draws a premultiplied picture of s over d. The
// fill blends each pixel once; a thin border blends some pixels of its
// corners twice, where its lines meet its arcs. The border's coverages (up to
// two per pixel, in order) are fitted to what painting gives over every value
// a channel can take, the fill's over a spread of values; they do not depend
// on the colour.
class FrameCoverage
{
public:
    FrameCoverage(qreal radius, int borderWidth);

    bool isFor(qreal radius, int borderWidth) const
    {
        return radius == m_radius && borderWidth == m_borderWidth;
    }
    // False when some pixel's blends could not be fitted.
    bool usable() const { return m_usable; }
    int corner() const { return m_corner; }
    int side() const { return m_side; }
    // The steps that paint the square's frame in the colours.
    std::vector<DrawPlan::Step> steps(const QColor &fill, const QColor &border) const;
    // The square painted by steps over a background of one colour.
    QImage painted(const std::vector<DrawPlan::Step> &steps, QRgb background) const;
    // The pictures whose drawing in turn blends as the fill (the border) does,
    // in an opaque colour.
    std::vector<QImage> pictures(bool border, const QColor &colour) const;

private:
    using Blends = std::vector<std::array<uint, 2>>;    // per pixel, row by row
    bool fit(const DrawPlan::Step &step, const std::vector<int> &levels, Blends &blends) const;

    qreal m_radius;
    int m_borderWidth;
    int m_corner = 0;                   // the side of a corner's square
    int m_side = 0;                     // the square's side: two corners and a pixel
    Blends m_fill;
    Blends m_border;
    bool m_usable = false;
};

FrameCoverage::FrameCoverage(qreal radius, int borderWidth)
    : m_radius(radius), m_borderWidth(borderWidth)
{
    m_corner = int(std::ceil(std::max(radius, 0.0) + borderWidth)) + 1;
    m_side = 2 * m_corner + 1;
    const std::vector<DrawPlan::Step> white = steps(Qt::white, Qt::white);
    // The fill's rasterizer covers each pixel by one span: a spread of levels
    // confirms its single blends. The border is fitted over every level.
    std::vector<int> every(256);
    std::iota(every.begin(), every.end(), 0);
    m_usable = fit(white[0], {0, 255, 1, 254, 128, 64, 192, 77, 201, 33}, m_fill)
               && fit(white[1], every, m_border);
}

std::vector<DrawPlan::Step> FrameCoverage::steps(const QColor &fill, const QColor &border) const
{
    using Kind = DrawPlan::Step::Kind;
    const QRectF bounds(0, 0, m_side, m_side);
    return {{Kind::FillRoundedRect, bounds, {}, fill, 1, m_radius},
            {Kind::StrokeRoundedRect, bounds, {}, border, qreal(m_borderWidth), m_radius}};
}

QImage FrameCoverage::painted(const std::vector<DrawPlan::Step> &steps, QRgb background) const
{
    QImage image(m_side, m_side, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintDrawPlan(painter, steps);
    return image;
}

// Fits the blends of step, painted in white, over each of the levels of grey
// (the first of them 0).
bool FrameCoverage::fit(const DrawPlan::Step &step, const std::vector<int> &levels,
                        Blends &blends) const
{
    std::vector<QImage> over;
    for (int v : levels)
        over.push_back(painted({step}, grey(v)));
    const auto shown = [&](size_t level, int x, int y) {
        return reinterpret_cast<const QRgb *>(over[level].constScanLine(y))[x];
    };
    const auto fits = [&](int x, int y, uint first, uint second) {
        for (size_t level = 0; level < levels.size(); ++level) {
            uint d = grey(levels[level]);
            for (uint c : {first, second}) {
                if (c > 0)
                    d = grey(int(c)) + byteMul(d, 255 - c);
            }
            if (d != shown(level, x, y))
                return false;
        }
        return true;
    };
    blends.clear();
    for (int y = 0; y < m_side; ++y) {
        for (int x = 0; x < m_side; ++x) {
            // White leaves over nothing its coverage, that of one blend, or
            // c2 + c1·(1 - c2) of two.
            const uint alpha = qAlpha(shown(0, x, y));
            if (fits(x, y, alpha, 0)) {
                blends.push_back({alpha, 0});
                continue;
            }
            // Two blends are fitted only over every level, where no other
            // pair of coverages gives the same pixels.
            if (levels.size() < 256)
                return false;
            bool found = false;
            for (uint second = 1; second < 256 && !found; ++second) {
                for (uint first = 1; first < 256 && !found; ++first) {
                    if (second + (byteMul(first, 255 - second) & 0xff) == alpha
                        && fits(x, y, first, second)) {
                        blends.push_back({first, second});
                        found = true;
                    }
                }
            }
            if (!found)
                return false;
        }
    }
    return true;
}

std::vector<QImage> FrameCoverage::pictures(bool border, const QColor &colour) const
{
    const Blends &blends = border ? m_border : m_fill;
    const uint premultiplied = qPremultiply(colour.rgba());
    std::vector<QImage> pictures;
    for (size_t k = 0; k < 2; ++k) {
        QImage picture(m_side, m_side, QImage::Format_ARGB32_Premultiplied);
        bool blank = true;
        for (int y = 0; y < m_side; ++y) {
            auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
            for (int x = 0; x < m_side; ++x) {
                const uint c = blends[size_t(y * m_side + x)][k];
                line[x] = c > 0 ? byteMul(premultiplied, c) : 0;
                blank = blank && c == 0;
            }
        }
        if (!blank)
            pictures.push_back(picture);
    }
    return pictures;
}

// The rounded frame of a view, its fill and its border, painted from the
// pictures of its corners, made once per radius, border width and pair of
// opaque colours. Away from the corners the fill or the border covers every
// pixel fully, so those pixels do not depend on what lay under them: each row
// of a horizontal edge (each column of a vertical one) is one colour, as is
// the inside, and those are filled.
class FramePicture
{
public:
    FramePicture(const FrameCoverage &coverage, const QColor &fill, const QColor &border);

    bool isFor(qreal radius, int borderWidth, const QColor &fill, const QColor &border) const
    {
        return m_coverage.isFor(radius, borderWidth) && fill == m_fillColour
               && border == m_borderColour;
    }

    // Paints the frame of a view of size, in the view's coordinates. Assumes
    // the painter paints on a raster device, moved by whole pixels, at full
    // opacity with source-over. False when the view is too small for its
    // corners to lie apart, a colour is translucent or the coverage could not
    // be fitted: nothing is painted then.
    bool paint(QPainter &painter, const QSize &size) const;

private:
    const FrameCoverage &m_coverage;
    QColor m_fillColour;
    QColor m_borderColour;
    int m_corner = 0;
    int m_side = 0;
    std::vector<QImage> m_layers;       // the fill's pictures, then the border's
    bool m_usable = false;
    // The colours of the edges' rows and columns, from the outside in (bottom
    // and right: from the inside out), and of the inside.
    std::vector<QRgb> m_top, m_bottom, m_left, m_right;
    QRgb m_inside = 0;
};

FramePicture::FramePicture(const FrameCoverage &coverage, const QColor &fill,
                           const QColor &border)
    : m_coverage(coverage), m_fillColour(fill), m_borderColour(border),
      m_corner(coverage.corner()), m_side(coverage.side())
{
    if (!coverage.usable() || fill.alpha() < 255 || border.alpha() < 255)
        return;
    m_layers = coverage.pictures(false, fill);
    const std::vector<QImage> borderLayers = coverage.pictures(true, border);
    m_layers.insert(m_layers.end(), borderLayers.begin(), borderLayers.end());
    // A pixel that shows the same over nothing and over white shows the same
    // over anything.
    const std::vector<DrawPlan::Step> steps = coverage.steps(fill, border);
    const QImage overNothing = coverage.painted(steps, grey(0));
    const QImage overWhite = coverage.painted(steps, grey(255));
    bool fixed = true;
    const auto fixedAt = [&](int x, int y) {
        fixed = fixed && overNothing.pixel(x, y) == overWhite.pixel(x, y);
        return overNothing.pixel(x, y);
    };
    const int c = m_corner;
    for (int i = 0; i < c; ++i) {
        m_top.push_back(fixedAt(c, i));
        m_bottom.push_back(fixedAt(c, m_side - c + i));
        m_left.push_back(fixedAt(i, c));
        m_right.push_back(fixedAt(m_side - c + i, c));
    }
    m_inside = fixedAt(c, c);
    m_usable = fixed;
}

bool FramePicture::paint(QPainter &painter, const QSize &size) const
{
    const int w = size.width();
    const int h = size.height();
    if (!m_usable || w < m_side || h < m_side)
        return false;
    const int c = m_corner;
    // How many rows (columns) of each edge, from the outside, differ from the inside.
    const auto outer = [&](const std::vector<QRgb> &edge, bool outsideFirst) {
        int count = c;
        while (count > 0 && edge[size_t(outsideFirst ? count - 1 : c - count)] == m_inside)
            --count;
        return count;
    };
    const int top = outer(m_top, true);
    const int bottom = outer(m_bottom, false);
    const int left = outer(m_left, true);
    const int right = outer(m_right, false);
    const QColor inside = QColor::fromRgba(m_inside);
    painter.fillRect(QRect(c, top, w - 2 * c, h - top - bottom), inside);
    painter.fillRect(QRect(left, c, w - left - right, h - 2 * c), inside);
    // Each run of rows (columns) of one colour in an edge is one rectangle.
    const auto fillEdge = [&](const std::vector<QRgb> &edge, int from, int to,
                              const std::function<QRect(int first, int count)> &band) {
        for (int i = from; i < to;) {
            int next = i + 1;
            while (next < to && edge[size_t(next)] == edge[size_t(i)])
                ++next;
            painter.fillRect(band(i, next - i), QColor::fromRgba(edge[size_t(i)]));
            i = next;
        }
    };
    fillEdge(m_top, 0, top, [&](int y, int n) { return QRect(c, y, w - 2 * c, n); });
    fillEdge(m_bottom, c - bottom, c,
             [&](int y, int n) { return QRect(c, h - c + y, w - 2 * c, n); });
    fillEdge(m_left, 0, left, [&](int x, int n) { return QRect(x, c, n, h - 2 * c); });
    fillEdge(m_right, c - right, c,
             [&](int x, int n) { return QRect(w - c + x, c, n, h - 2 * c); });
    const int far = m_side - c;
    const std::array<std::pair<QPoint, QPoint>, 4> corners{{
        {{0, 0}, {0, 0}},
        {{w - c, 0}, {far, 0}},
        {{0, h - c}, {0, far}},
        {{w - c, h - c}, {far, far}},
    }};
    for (const QImage &layer : m_layers) {
        for (const auto &[at, from] : corners)
            painter.drawImage(at, layer, QRect(from, QSize(c, c)));
    }
    return true;
}

// Paints the first two steps of a plan, a rounded frame's fill and border
// over the whole view, from pictures when it can; answers how many steps it
// painted (0: none, the plan is painted as it is).
size_t paintFramePicture(QPainter &painter, const std::vector<DrawPlan::Step> &steps,
                         const QSize &size)
{
    using Kind = DrawPlan::Step::Kind;
    if (steps.size() < 2 || steps[0].kind != Kind::FillRoundedRect
        || steps[1].kind != Kind::StrokeRoundedRect)
        return 0;
    const DrawPlan::Step &fill = steps[0];
    const DrawPlan::Step &border = steps[1];
    const QRectF bounds(QPointF(0, 0), QSizeF(size));
    if (fill.rect != bounds || border.rect != bounds || fill.radius != border.radius)
        return 0;
    // The pictures hold the pixels of a raster engine moved by whole pixels.
    const QTransform device = painter.deviceTransform();
    if (painter.paintEngine()->type() != QPaintEngine::Raster || painter.hasClipping()
        || painter.opacity() != 1
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver
        || device.type() > QTransform::TxTranslate || device.dx() != std::floor(device.dx())
        || device.dy() != std::floor(device.dy()))
        return 0;
    // Views share a handful of frames; a full list is let go.
    static std::vector<std::unique_ptr<FrameCoverage>> coverages;
    static std::vector<std::unique_ptr<FramePicture>> pictures;
    const int width = int(border.lineWidth);
    auto found = std::find_if(pictures.begin(), pictures.end(), [&](const auto &picture) {
        return picture->isFor(fill.radius, width, fill.color, border.color);
    });
    if (found == pictures.end()) {
        auto coverage = std::find_if(coverages.begin(), coverages.end(), [&](const auto &held) {
            return held->isFor(fill.radius, width);
        });
        if (coverage == coverages.end()) {
            if (coverages.size() >= 8) {
                pictures.clear();
                coverages.clear();
            }
            coverages.push_back(std::make_unique<FrameCoverage>(fill.radius, width));
            coverage = coverages.end() - 1;
        }
        if (pictures.size() >= 64)
            pictures.clear();
        pictures.push_back(std::make_unique<FramePicture>(**coverage, fill.color, border.color));
        found = pictures.end() - 1;
    }
    return (*found)->paint(painter, size) ? 2 : 0;
}

} // namespace

CustomView::CustomView(QWidget *parent)
    : BaseView(parent)
    , m_dropReceiver(this, kDropOperations)
    , m_dropTarget(new DropTarget(this, &m_dropReceiver, true))
{
}

void CustomView::setDelegate(CustomViewDelegate *delegate)
{
    m_delegate = delegate;
    registerForDraggedTypes();
}

void CustomView::setBackgroundColor(const QColor &color)
{
    m_state.backgroundColor = color;
    update();
}

void CustomView::setBorderWidth(int width)
{
    m_state.borderWidth = width;
    update();
}

void CustomView::setCornerRadius(qreal radius)
{
    m_state.cornerRadius = radius;
    update();
}

void CustomView::setBorderColor(const QColor &color)
{
    m_state.borderColor = color;
    update();
}

void CustomView::setUnderlineColor(const QColor &color)
{
    m_state.underlineColor = color;
    update();
}

void CustomView::setCheckMarkColor(const QColor &color)
{
    m_state.checkMarkColor = color;
    update();
}

void CustomView::setUsesCheckMark(bool uses)
{
    m_state.usesCheckMark = uses;
    update();
}

void CustomView::setShowCheckMark(bool show)
{
    m_state.showCheckMark = show;
    update();
}

void CustomView::setLayerCornerRadius(qreal radius)
{
    m_layerCornerRadius = radius;
    update();
}

void CustomView::setFlipView(bool flipped)
{
    m_state.flipped = flipped;
    update();
}

void CustomView::setHeight(int height)
{
    setFrame(this, QRectF(x(), y(), QWidget::width(), height));
}

void CustomView::setWidth(int width)
{
    setFrame(this, QRectF(x(), y(), width, QWidget::height()));
}

void CustomView::setTop(int top)
{
    move(x(), top);
}

void CustomView::setLeft(int left)
{
    move(left, y());
}

void CustomView::addIndicatorWithDiameterLeftPositionTopPositionColor(int diameter,
                                                                      int leftPosition,
                                                                      int topPosition,
                                                                      const QColor &color)
{
    m_state.drawsIndicator = true;
    m_state.indicatorDiameter = diameter;
    m_state.indicatorLeft = leftPosition;
    m_state.indicatorTop = topPosition;
    m_state.indicatorColor = color;
    update();
}

void CustomView::addHorizontalIndicatorLineAtWidthColor(int topPosition, int width,
                                                        const QColor &color)
{
    m_state.drawsIndicatorLine = true;
    m_state.indicatorTop = topPosition;
    m_state.indicatorLineWidth = width;
    m_state.indicatorColor = color;
    update();
}

void CustomView::addLeftEdgeVerticalLineWithWidthColor(int width, const QColor &color)
{
    m_state.drawsLeftEdge = true;
    m_state.leftEdgeWidth = width;
    m_state.leftEdgeColor = color;
    update();
}

void CustomView::addRightEdgeVerticalLineWithWidthColor(int width, const QColor &color)
{
    m_state.drawsRightEdge = true;
    m_state.rightEdgeWidth = width;
    m_state.rightEdgeColor = color;
    update();
}

void CustomView::addBottomHorizontalLineWithWidthColor(int width, const QColor &color)
{
    m_state.drawsBottomLine = true;
    m_state.bottomLineWidth = width;
    m_state.bottomLineColor = color;
    update();
}

void CustomView::addFancyBorderWithColor(const QColor &color)
{
    m_state.fancyBorderColor = color;
    update();
}

void CustomView::addResizingWithColor(const QColor &color)
{
    m_state.resizingColor = color;
    update();
}

void CustomView::attachTrackingArea()
{
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
}

void CustomView::beginLiveResize()
{
    if (m_delegate)
        m_delegate->customViewDidBeginLiveResize(this);
}

void CustomView::endLiveResize()
{
    if (m_delegate)
        m_delegate->customViewDidEndLiveResize(this);
}

DrawPlan::Subview CustomView::describeSubview(const QWidget *child)
{
    using Kind = DrawPlan::Subview::Kind;
    DrawPlan::Subview s;
    s.frame = QRectF(child->geometry());
    if (child->isHidden()) {
        s.kind = Kind::HiddenControl;
        return s;
    }
    if (auto *container = qobject_cast<const ViewWithLineAtBottom *>(child)) {
        s.kind = Kind::LineAtBottom;
        for (QObject *object : container->children()) {
            auto *field = qobject_cast<QWidget *>(object);
            if (field && (qobject_cast<QLineEdit *>(field) || qobject_cast<QLabel *>(field)))
                s.fieldWidths.append(field->width());
        }
        return s;
    }
    if (qobject_cast<const QComboBox *>(child) || dynamicProperty(child, "qmComboBox").toBool()) {
        s.kind = Kind::ComboBox;
        return s;
    }
    if (auto *scroll = qobject_cast<const QAbstractScrollArea *>(child)) {
        s.kind = Kind::ScrollView;
        s.drawsScrollBackground = scroll->viewport()->autoFillBackground();
        return s;
    }
    s.tag = viewTag(child);
    if (auto *field = qobject_cast<const QLineEdit *>(child)) {
        s.kind = Kind::TextField;
        s.drawsBackground = field->hasFrame();
        s.selectable = true;
        s.editable = !field->isReadOnly();
        s.singleLine = true;
        return s;
    }
    if (auto *label = qobject_cast<const QLabel *>(child)) {
        s.kind = Kind::TextField;
        s.drawsBackground = labelDrawsBackground(label);
        s.selectable = label->textInteractionFlags() & Qt::TextSelectableByMouse;
        s.editable = label->textInteractionFlags() & Qt::TextEditable;
        s.singleLine = !label->wordWrap();
        return s;
    }
    return s;
}

DrawPlan::State CustomView::drawState(const QRectF &dirty) const
{
    DrawPlan::State state = m_state;
    state.bounds = QRectF(rect());
    state.dirty = dirty;
    state.subviews.clear();
    for (QObject *object : children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (child && !child->isWindow())
            state.subviews.push_back(describeSubview(child));
    }
    return state;
}

void paintDrawPlan(QPainter &painter, std::span<const DrawPlan::Step> steps)
{
    using Kind = DrawPlan::Step::Kind;
    for (const DrawPlan::Step &step : steps) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::NoBrush);
        const QPen pen(step.color, step.lineWidth);
        switch (step.kind) {
        case Kind::FillRect:
            painter.fillRect(step.rect, step.color);
            break;
        case Kind::StrokeRect:
            painter.setPen(pen);
            painter.drawRect(step.rect);
            break;
        case Kind::FillRoundedRect:
            painter.setBrush(step.color);
            painter.drawRoundedRect(step.rect, step.radius, step.radius);
            break;
        case Kind::StrokeRoundedRect:
            painter.setPen(pen);
            painter.drawRoundedRect(step.rect, step.radius, step.radius);
            break;
        case Kind::FillEllipse:
            painter.setBrush(step.color);
            painter.drawEllipse(step.rect);
            break;
        case Kind::StrokeEllipse:
            painter.setPen(pen);
            painter.drawEllipse(step.rect);
            break;
        case Kind::StrokeLine:
            painter.setPen(pen);
            painter.drawLine(step.points.value(0), step.points.value(1));
            break;
        case Kind::StrokePolyline:
            painter.setPen(pen);
            painter.drawPolyline(step.points.constData(), int(step.points.size()));
            break;
        case Kind::StrokePolygon:
            painter.setPen(pen);
            painter.drawPolygon(step.points.constData(), int(step.points.size()));
            break;
        }
    }
}

void CustomView::paintEvent(QPaintEvent *event)
{
    DrawPlan::storeDefaults(m_state);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_layerCornerRadius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), m_layerCornerRadius, m_layerCornerRadius);
        painter.setClipPath(clip);
    }
    const std::vector<DrawPlan::Step> steps = DrawPlan::plan(drawState(QRectF(event->rect())));
    const size_t painted =
        m_layerCornerRadius > 0 ? 0 : paintFramePicture(painter, steps, size());
    paintDrawPlan(painter, std::span(steps).subspan(painted));
}

void CustomView::forwardButtonEvent(QMouseEvent *event)
{
    event->accept();                    // handed on or not, the event ends here
    if (!m_delegate || !m_delegate->acceptsMouseMoveEventsFromCustomView(this).value_or(false))
        return;
    const bool right = (event->type() == QEvent::MouseMove ? m_pressedButton : event->button())
                       == Qt::RightButton;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        right ? m_delegate->rightMouseDownFrom(event, this) : m_delegate->mouseDownFrom(event, this);
        return;
    case QEvent::MouseMove:
        right ? m_delegate->rightMouseDraggedFrom(event, this)
              : m_delegate->mouseDraggedFrom(event, this);
        return;
    case QEvent::MouseButtonRelease:
        right ? m_delegate->rightMouseUpFrom(event, this) : m_delegate->mouseUpFrom(event, this);
        return;
    default:
        return;
    }
}

void CustomView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) {
        event->ignore();
        return;
    }
    m_pressedButton = event->button();
    forwardButtonEvent(event);
}

void CustomView::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressedButton == Qt::NoButton || !(event->buttons() & m_pressedButton)) {
        event->ignore();                // hovering: no button event
        return;
    }
    forwardButtonEvent(event);
}

void CustomView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != m_pressedButton) {
        event->ignore();
        return;
    }
    forwardButtonEvent(event);
    m_pressedButton = Qt::NoButton;
}

void CustomView::enterEvent(QEnterEvent *event)
{
    if (m_delegate)
        m_delegate->mouseEnteredSender(event, this);
    BaseView::enterEvent(event);
}

void CustomView::leaveEvent(QEvent *event)
{
    if (m_delegate)
        m_delegate->mouseExitedSender(event, this);
    BaseView::leaveEvent(event);
}

void CustomView::registerForDraggedTypes()
{
    m_dropTarget->registerForDraggedTypes();
}
