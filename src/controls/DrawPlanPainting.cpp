#include "DrawPlanPainting.h"

#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>

namespace {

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

// Paints steps each as it says, with no kept picture.
void paintStepsDirectly(QPainter &painter, std::span<const DrawPlan::Step> steps);

// Whether kept pictures show the pixels of painting through the painter: a
// raster engine moved by whole pixels, at full opacity with source-over and
// no clip of its own.
bool picturesShowAsPainted(QPainter &painter)
{
    const QTransform device = painter.deviceTransform();
    return painter.paintEngine()->type() == QPaintEngine::Raster && !painter.hasClipping()
           && painter.opacity() == 1
           && painter.compositionMode() == QPainter::CompositionMode_SourceOver
           && device.type() <= QTransform::TxTranslate && device.dx() == std::floor(device.dx())
           && device.dy() == std::floor(device.dy());
}

// How one step blends each pixel of a square: up to two coverages, in order.
using Blends = std::vector<std::array<uint, 2>>;    // per pixel, row by row

// A square of a side painted by steps over a background of one colour.
QImage paintedSquare(int side, std::span<const DrawPlan::Step> steps, QRgb background)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    paintStepsDirectly(painter, steps);
    return image;
}

// The colours a step is fitted in: white, and two whose channels take values
// far apart, since two pairs of coverages can blend one colour alike and
// another apart.
constexpr std::array<QRgb, 3> kFitColours{0xffffffff, 0xff258ed5, 0xfffb094d};

// Fits the blends of step, painted over a square of a side in each of the
// fitting colours over each of the levels of grey (the first of them 0). The
// coverages do not depend on the colour.
bool fitBlends(int side, const DrawPlan::Step &step, const std::vector<int> &levels,
               Blends &blends)
{
    std::vector<std::vector<QImage>> over;      // per colour, per level
    for (QRgb colour : kFitColours) {
        DrawPlan::Step painted = step;
        painted.color = QColor::fromRgba(colour);
        std::vector<QImage> images;
        for (int v : levels)
            images.push_back(paintedSquare(side, std::span(&painted, 1), grey(v)));
        over.push_back(std::move(images));
    }
    const auto shown = [&](size_t colour, size_t level, int x, int y) {
        return reinterpret_cast<const QRgb *>(over[colour][level].constScanLine(y))[x];
    };
    const auto fits = [&](int x, int y, uint first, uint second) {
        for (size_t colour = 0; colour < kFitColours.size(); ++colour) {
            for (size_t level = 0; level < levels.size(); ++level) {
                uint d = grey(levels[level]);
                for (uint c : {first, second}) {
                    if (c > 0)
                        d = byteMul(kFitColours[colour], c) + byteMul(d, 255 - c);
                }
                if (d != shown(colour, level, x, y))
                    return false;
            }
        }
        return true;
    };
    blends.clear();
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // An opaque colour leaves over nothing an alpha of its coverage,
            // that of one blend, or c2 + c1·(1 - c2) of two.
            const uint alpha = qAlpha(shown(0, 0, x, y));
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

// Every value a channel can take, 0 first: the levels two blends are fitted over.
const std::vector<int> &everyLevel()
{
    static const std::vector<int> levels = [] {
        std::vector<int> all(256);
        std::iota(all.begin(), all.end(), 0);
        return all;
    }();
    return levels;
}

// The pictures of a square whose drawing in turn blends as the blends say,
// in an opaque colour; blank ones left out.
std::vector<QImage> blendPictures(int side, const Blends &blends, const QColor &colour)
{
    const uint premultiplied = qPremultiply(colour.rgba());
    std::vector<QImage> pictures;
    for (size_t k = 0; k < 2; ++k) {
        QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
        bool blank = true;
        for (int y = 0; y < side; ++y) {
            auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
            for (int x = 0; x < side; ++x) {
                const uint c = blends[size_t(y * side + x)][k];
                line[x] = c > 0 ? byteMul(premultiplied, c) : 0;
                blank = blank && c == 0;
            }
        }
        if (!blank)
            pictures.push_back(picture);
    }
    return pictures;
}

// Draws the four corner squares (of a side corner) of a square's pictures
// (of a side side) at the four corners of box, one picture after the other.
void drawCorners(QPainter &painter, const std::vector<QImage> &layers, int side, int corner,
                 const QRect &box)
{
    const int far = side - corner;
    const int right = box.x() + box.width() - corner;
    const int bottom = box.y() + box.height() - corner;
    const std::array<std::pair<QPoint, QPoint>, 4> corners{{
        {box.topLeft(), {0, 0}},
        {{right, box.y()}, {far, 0}},
        {{box.x(), bottom}, {0, far}},
        {{right, bottom}, {far, far}},
    }};
    for (const QImage &layer : layers) {
        for (const auto &[to, from] : corners)
            painter.drawImage(to, layer, QRect(from, QSize(corner, corner)));
    }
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
    m_usable = fitBlends(m_side, white[0], {0, 255, 1, 254, 128, 64, 192, 77, 201, 33}, m_fill)
               && fitBlends(m_side, white[1], everyLevel(), m_border);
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
    return paintedSquare(m_side, steps, background);
}

std::vector<QImage> FrameCoverage::pictures(bool border, const QColor &colour) const
{
    return blendPictures(m_side, border ? m_border : m_fill, colour);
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
    drawCorners(painter, m_layers, m_side, c, QRect(0, 0, w, h));
    return true;
}

// The outline of a rectangle of whole pixels, stroked in an opaque colour
// with a whole-pixel width, painted from pictures made once per width and
// colour. The stroke reaches at most m_reach pixels to either side of the
// rectangle's edges. Away from the corners each pixel it reaches blends once,
// as the middle pixel of that edge of a small square's outline does, so an
// edge is drawn from a strip of those pixels; the corners, where the pixels
// that both edges cross blend twice, from the square's fitted pictures.
class OutlinePicture
{
public:
    OutlinePicture(int width, const QColor &colour);

    bool isFor(int width, const QColor &colour) const
    {
        return width == m_width && colour == m_colour;
    }

    // Paints the outline of rect. Assumes what picturesShowAsPainted() asks
    // of the painter, antialiased. False when the rectangle is too small for
    // its corners to lie apart or the blends could not be fitted: nothing is
    // painted then.
    bool paint(QPainter &painter, const QRect &rect) const;

private:
    static constexpr int kStrip = 256;  // the length of an edge's strip

    int m_width;
    QColor m_colour;
    int m_reach = 0;
    int m_corner = 0;                   // a corner's square: the reach out and in
    int m_side = 0;                     // the square: two corners and an edge's pixel
    std::vector<QImage> m_layers;       // the first blends, then the second
    QImage m_top, m_bottom, m_left, m_right;
    bool m_usable = false;
};

OutlinePicture::OutlinePicture(int width, const QColor &colour)
    : m_width(width), m_colour(colour), m_reach((width + 1) / 2 + 1), m_corner(2 * m_reach),
      m_side(2 * m_corner + 1)
{
    // The blends of each width, fitted once.
    static std::vector<std::pair<int, std::optional<Blends>>> fitted;
    auto known = std::find_if(fitted.begin(), fitted.end(),
                              [&](const auto &entry) { return entry.first == width; });
    if (known == fitted.end()) {
        const int r = m_reach;
        const DrawPlan::Step outline{DrawPlan::Step::Kind::StrokeRect,
                                     QRectF(r, r, m_side - 2 * r, m_side - 2 * r), {}, colour,
                                     qreal(width), 0};
        Blends blends;
        fitted.emplace_back(width, fitBlends(m_side, outline, everyLevel(), blends)
                                       ? std::optional<Blends>(std::move(blends))
                                       : std::nullopt);
        known = fitted.end() - 1;
    }
    if (!known->second)
        return;
    const Blends &blends = *known->second;
    const auto at = [&](int x, int y) { return blends[size_t(y * m_side + x)]; };
    // Nothing blends on the square's rim (beyond the reach) or at its middle,
    // and the middle pixels of its edges blend once.
    const int last = m_side - 1;
    const int middle = m_corner;
    bool fits = at(middle, middle)[0] == 0;
    for (int i = 0; i < m_side; ++i) {
        fits = fits && at(i, 0)[0] == 0 && at(i, last)[0] == 0 && at(0, i)[0] == 0
               && at(last, i)[0] == 0 && at(middle, i)[1] == 0 && at(i, middle)[1] == 0;
    }
    if (!fits)
        return;
    m_layers = blendPictures(m_side, blends, colour);
    if (m_layers.empty())
        return;
    const QImage &once = m_layers.front();
    // An edge's strip, across (a row of the square's middle column per row)
    // or down, from the square's row (column) from on.
    const auto strip = [&](bool across, int from) {
        QImage picture(across ? kStrip : m_corner, across ? m_corner : kStrip,
                       QImage::Format_ARGB32_Premultiplied);
        for (int i = 0; i < m_corner; ++i) {
            const QRgb shown = across ? once.pixel(middle, from + i) : once.pixel(from + i, middle);
            for (int j = 0; j < kStrip; ++j)
                picture.setPixel(across ? j : i, across ? i : j, shown);
        }
        return picture;
    };
    m_top = strip(true, 0);
    m_bottom = strip(true, m_side - m_corner);
    m_left = strip(false, 0);
    m_right = strip(false, m_side - m_corner);
    m_usable = true;
}

bool OutlinePicture::paint(QPainter &painter, const QRect &rect) const
{
    const int sample = m_side - 2 * m_reach;
    if (!m_usable || rect.width() < sample || rect.height() < sample)
        return false;
    const int r = m_reach;
    const int k = m_corner;
    const int x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    // A side's strip goes down in bands (see kRowsBlendedInPlace).
    const auto drawEdge = [&](const QImage &strip, bool across, QPoint at, int length) {
        const int piece = across ? kStrip : kRowsBlendedInPlace;
        for (int done = 0; done < length; done += piece) {
            const int part = std::min(piece, length - done);
            painter.drawImage(at + (across ? QPoint(done, 0) : QPoint(0, done)), strip,
                              across ? QRect(0, 0, part, k) : QRect(0, 0, k, part));
        }
    };
    drawEdge(m_top, true, {x + r, y - r}, w - 2 * r);
    drawEdge(m_bottom, true, {x + r, y + h - r}, w - 2 * r);
    drawEdge(m_left, false, {x - r, y + r}, h - 2 * r);
    drawEdge(m_right, false, {x + w - r, y + r}, h - 2 * r);
    drawCorners(painter, m_layers, m_side, k, rect.adjusted(-r, -r, r, r));
    return true;
}

void paintStepsDirectly(QPainter &painter, std::span<const DrawPlan::Step> steps)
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

} // namespace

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
    if (!picturesShowAsPainted(painter))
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

bool paintOutlinePicture(QPainter &painter, const DrawPlan::Step &step)
{
    const int width = int(step.lineWidth);
    const QRect whole = step.rect.toRect();
    if (width < 1 || qreal(width) != step.lineWidth || !step.color.isValid()
        || step.color.alpha() < 255 || QRectF(whole) != step.rect
        || !painter.testRenderHint(QPainter::Antialiasing) || !picturesShowAsPainted(painter))
        return false;
    // Views share a handful of outline colours; a full list is let go.
    static std::vector<std::unique_ptr<OutlinePicture>> pictures;
    auto found = std::find_if(pictures.begin(), pictures.end(), [&](const auto &picture) {
        return picture->isFor(width, step.color);
    });
    if (found == pictures.end()) {
        if (pictures.size() >= 64)
            pictures.clear();
        pictures.push_back(std::make_unique<OutlinePicture>(width, step.color));
        found = pictures.end() - 1;
    }
    return (*found)->paint(painter, whole);
}

void paintDrawPlan(QPainter &painter, std::span<const DrawPlan::Step> steps)
{
    for (const DrawPlan::Step &step : steps) {
        if (step.kind == DrawPlan::Step::Kind::StrokeRect && paintOutlinePicture(painter, step))
            continue;
        paintStepsDirectly(painter, std::span(&step, 1));
    }
}
