#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>

#include <vector>

// What a drawn view paints, worked out without a window: the view's state and
// its direct subviews in, a list of painting steps out, in painting order and in
// the widget's top-left coordinates. CustomView paints the list; tests read it.
namespace DrawPlan {

// A direct subview as the decorations see it. Frames are top-left, in the
// view's coordinates.
struct Subview {
    enum class Kind {
        Other,
        HiddenControl,      // a hidden control: no decoration
        ComboBox,
        ScrollView,         // a scroll view; outlined when it draws its background
        TextField,
        LineAtBottom,       // a container of text fields underlined together
    };
    Kind kind = Kind::Other;
    QRectF frame;
    // Text fields.
    bool drawsBackground = false;
    bool selectable = false;
    bool editable = false;
    bool singleLine = true;
    int tag = 0;
    // Scroll views.
    bool drawsScrollBackground = false;
    // Line-at-bottom containers: the widths of the text fields directly in it,
    // in subview order; hidden containers are HiddenControl-like: Other.
    QList<qreal> fieldWidths;
};

// A text field with this tag is never underlined or boxed.
constexpr int kUndecoratedTag = -9999;

// The decorations of a view. Invalid colours are unset.
struct State {
    QRectF bounds;                  // (0, 0, W, H)
    QRectF dirty;                   // the part to repaint, top-left coordinates
    bool flipped = false;           // decoration positions count from the top
    QColor backgroundColor;
    int borderWidth = 0;
    qreal cornerRadius = 0;
    QColor borderColor;
    QColor underlineColor;
    QColor checkMarkColor;
    bool usesCheckMark = false;
    bool showCheckMark = false;

    bool drawsIndicator = false;
    int indicatorDiameter = 0;
    int indicatorLeft = 0;
    bool drawsIndicatorLine = false;
    int indicatorLineWidth = 0;
    int indicatorTop = 0;           // shared by the dot and the line
    QColor indicatorColor;

    bool drawsLeftEdge = false;
    int leftEdgeWidth = 0;
    QColor leftEdgeColor;
    bool drawsRightEdge = false;
    int rightEdgeWidth = 0;
    QColor rightEdgeColor;
    bool drawsBottomLine = false;
    int bottomLineWidth = 0;
    QColor bottomLineColor;

    QColor fancyBorderColor;
    QColor resizingColor;

    std::vector<Subview> subviews;
};

struct Step {
    enum class Kind {
        FillRect,
        StrokeRect,
        FillRoundedRect,
        StrokeRoundedRect,
        FillEllipse,
        StrokeEllipse,
        StrokeLine,         // points[0] to points[1]
        StrokePolyline,     // open
        StrokePolygon,      // closed
    };
    Kind kind;
    QRectF rect;
    QList<QPointF> points;
    QColor color;
    qreal lineWidth = 1;
    qreal radius = 0;
};

// The unset colours that the first painting stores: white background, the grey
// "170|170|170|255" border and a black underline.
void storeDefaults(State &state);

// The steps that paint state, defaults already stored.
std::vector<Step> plan(const State &state);

// The colour's red, green and blue at alpha 0.5.
QColor halfTransparent(const QColor &color);

} // namespace DrawPlan
