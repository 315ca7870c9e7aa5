/*
 * Builds a view's painting steps from its state in one pass, with no painter involved. plan()
 * sends each part through a local Painter, which mirrors y for unflipped views and collects the
 * steps in call order, so later ones cover earlier ones. Colours are taken as they are, so
 * storeDefaults() has to run on the state first.
 */
#include "DrawPlan.h"

#include "Geometry.h"

#include "core/ColorText.h"
#include "controls/QtColor.h"

#include <cmath>

namespace DrawPlan {

// Fills in just these three colours. The fancy border and resizing colours stay unset, since
// plan() takes their validity as the switch for drawing them.
void storeDefaults(State &state)
{
    if (!state.backgroundColor.isValid())
        state.backgroundColor = Qt::white;
    if (!state.borderColor.isValid()) {
        // Every view without a border colour of its own paints this grey: it is parsed once.
        static const QColor grey = QtColor::fromColorString(QStringLiteral("170|170|170|255"));
        state.borderColor = grey;
    }
    if (!state.underlineColor.isValid())
        state.underlineColor = Qt::black;
}

// Replaces the alpha instead of scaling it: a colour at alpha 0.2 also comes out at 0.5.
QColor halfTransparent(const QColor &color)
{
    QColor result = color;
    result.setAlphaF(0.5);
    return result;
}

namespace {

// Collects steps given in the view's drawing coordinates (origin at the bottom
// left unless the view is flipped) and keeps them in widget coordinates.
class Painter
{
public:
    explicit Painter(const State &state)
        : m_flipped(state.flipped)
        , m_height(state.bounds.height())
    {
    }

    QRectF toDrawing(const QRectF &widgetRect) const { return convert(widgetRect); }

    void rect(Step::Kind kind, const QRectF &r, const QColor &color, qreal lineWidth = 1)
    {
        m_steps.push_back({kind, convert(r), {}, color, lineWidth, 0});
    }
    void points(Step::Kind kind, const QList<QPointF> &drawingPoints, const QColor &color,
                qreal lineWidth = 1)
    {
        QList<QPointF> converted;
        for (const QPointF &p : drawingPoints)
            converted.append(m_flipped ? p : Geometry::flippedPoint(p, m_height));
        m_steps.push_back({kind, {}, converted, color, lineWidth, 0});
    }
    void line(QPointF from, QPointF to, const QColor &color, qreal lineWidth = 1)
    {
        points(Step::Kind::StrokeLine, {from, to}, color, lineWidth);
    }
    void widgetStep(const Step &step) { m_steps.push_back(step); }

    // Moves the list out, so this is the last call on a Painter.
    std::vector<Step> take() { return std::move(m_steps); }

private:
    // Serves both directions, widget to drawing and back, which works because mirroring twice in
    // the same height gives the first rectangle again.
    QRectF convert(const QRectF &r) const
    {
        return m_flipped ? r : Geometry::flippedRect(r, m_height);
    }

    bool m_flipped;
    qreal m_height;
    std::vector<Step> m_steps;
};

// One of the three flags is enough, but the tag overrides them all.
bool isDecoratedTextField(const Subview &s)
{
    return (s.drawsBackground || s.selectable || s.editable) && s.tag != kUndecoratedTag;
}

// The underline or box of a text field, the outline of a scroll view and the
// common underline of a line-at-bottom container. y grows upwards unless the
// view is flipped, so "below the field" is y + h + 1 or y - 1.
void decorateSubview(Painter &painter, const State &state, const Subview &s)
{
    const QColor &color = state.underlineColor;
    const QRectF f = painter.toDrawing(s.frame);
    const qreal x = f.x(), y = f.y(), w = f.width(), h = f.height();
    // Both forms land one unit under the field on screen. In a view 100 high, a frame at top 20
    // with height 10 has y = 70 unflipped, so 69 mirrors to 31; flipped, 20 + 10 + 1 is 31 too.
    const qreal below = state.flipped ? y + h + 1 : y - 1;
    switch (s.kind) {
    case Subview::Kind::ScrollView:
        if (s.drawsScrollBackground)
            painter.rect(Step::Kind::StrokeRect, f, color);
        return;
    case Subview::Kind::TextField:
        if (!isDecoratedTextField(s))
            return;
        if (s.singleLine) {
            painter.line({x, below}, {x + w, below}, color);
            return;
        }
        painter.points(Step::Kind::StrokePolygon,
                       {{x - 1, y - 1}, {x + w, y - 1}, {x + w, y + h + 1}, {x - 1, y + h + 1}},
                       color);
        return;
    case Subview::Kind::LineAtBottom:
        // Every line starts at the container's left edge, so widths 40 and 70 overlap and reach
        // 70. An empty list draws nothing.
        for (qreal fieldWidth : s.fieldWidths)
            painter.line({x, below}, {x + fieldWidth, below}, color);
        return;
    case Subview::Kind::HiddenControl:
    case Subview::Kind::ComboBox:
    case Subview::Kind::Other:
        return;
    }
}

} // namespace

std::vector<Step> plan(const State &state)
{
    Painter painter(state);
    const qreal W = state.bounds.width();
    const qreal H = state.bounds.height();

    if (state.borderWidth < 1) {
        // Already in widget coordinates, so it must bypass the conversion.
        painter.widgetStep({Step::Kind::FillRect, state.dirty, {}, state.backgroundColor, 1, 0});
    } else {
        // The frame covers the whole bounds, not just the dirty part. paintFramePicture()
        // recognises it only as the first two steps, fill then border, with equal rectangles and
        // radii; keep them together at the front.
        const QRectF r(0, 0, W, H);
        painter.widgetStep({Step::Kind::FillRoundedRect, r, {}, state.backgroundColor, 1,
                            state.cornerRadius});
        painter.widgetStep({Step::Kind::StrokeRoundedRect, r, {}, state.borderColor,
                            qreal(state.borderWidth), state.cornerRadius});
    }

    for (const Subview &s : state.subviews)
        decorateSubview(painter, state, s);

    if (state.usesCheckMark)
        painter.rect(Step::Kind::StrokeRect, {4, H / 2 - 6, 12, 12}, state.checkMarkColor);
    if (state.showCheckMark)
        painter.points(Step::Kind::StrokePolyline, {{5, H / 2}, {10, H / 2 - 5}, {20, H / 2 + 10}},
                       state.checkMarkColor, 2);

    if (state.drawsIndicator) {
        const int d = state.indicatorDiameter;
        // A negative left counts from the right edge: -4 with W = 100 and a diameter of 8 gives x
        // = 88, leaving 4 free on the right.
        const qreal x = state.indicatorLeft >= 0
                            ? qreal(state.indicatorLeft)
                            : std::trunc(state.indicatorLeft + W - d);
        const QRectF square(x, state.indicatorTop, d, d);
        painter.rect(Step::Kind::FillEllipse, square, state.indicatorColor);
        painter.rect(Step::Kind::StrokeEllipse, square, state.indicatorColor);
    }
    // Zero without an indicator line, even if a width is set, so the edge lines then run the full
    // height.
    const int lineWidth = state.drawsIndicatorLine ? state.indicatorLineWidth : 0;
    if (state.drawsIndicatorLine)
        painter.rect(Step::Kind::FillRect, {0, qreal(state.indicatorTop), W, qreal(lineWidth)},
                     state.indicatorColor);

    // The edge lines leave the indicator line's band at the top free.
    const qreal edgeY = state.flipped ? lineWidth : 0;
    if (state.drawsLeftEdge)
        painter.rect(Step::Kind::FillRect, {0, edgeY, qreal(state.leftEdgeWidth), H - lineWidth},
                     state.leftEdgeColor);
    if (state.drawsRightEdge)
        painter.rect(Step::Kind::FillRect,
                     {W - state.rightEdgeWidth, edgeY, qreal(state.rightEdgeWidth), H - lineWidth},
                     state.rightEdgeColor);
    // y is the band's lower edge on screen when unflipped but its upper edge when flipped, hence 0
    // against H - b.
    if (state.drawsBottomLine) {
        const qreal b = state.bottomLineWidth;
        painter.rect(Step::Kind::FillRect, {0, state.flipped ? H - b : 0, W, b},
                     state.bottomLineColor);
    }

    if (state.fancyBorderColor.isValid()) {
        painter.rect(Step::Kind::StrokeRect, {1, 0, W - 3, H - 2}, state.fancyBorderColor);
        painter.rect(Step::Kind::StrokeRect, {3, 2, W - 8, H - 7},
                     halfTransparent(state.fancyBorderColor), 0.5);
    }
    if (state.resizingColor.isValid()) {
        const QColor grip = halfTransparent(state.resizingColor);
        // Four parallel diagonals across the bottom right corner, each cutting off d along both
        // sides.
        for (qreal d : {5, 8, 11, 14}) {
            if (state.flipped)
                painter.line({W - d, H}, {W, H - d}, grip);
            else
                painter.line({W - d, 0}, {W, d}, grip);
        }
    }
    return painter.take();
}

} // namespace DrawPlan
