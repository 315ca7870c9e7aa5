/*
 * Checks how views draw, on two levels: the list of steps planned for a view's state, and the
 * pixels that a grab of the widget yields. The plan tests set a few properties, compute the steps
 * and compare kinds, points and colours. The larger pixel tests build two parents with the same
 * background, put the tested widgets in one and simple reference widgets in the other, and require
 * equal images. Grabbing the same parent twice covers painting from what the first painting kept.
 * The references for frames read the tested view while they paint, so it must still be alive and
 * fully set up then.
 */
#include "controls/CustomImageView.h"
#include "controls/CustomView.h"
#include "controls/ViewWithLineAtBottom.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>

#include <memory>

namespace {

using Kind = DrawPlan::Step::Kind;

// Matching steps keep their order from the plan, so index 0 is the first planned step of that
// kind. Without a match the result is empty, which the tests use to show that something is not
// drawn.
std::vector<DrawPlan::Step> stepsOfKind(const std::vector<DrawPlan::Step> &steps, Kind kind)
{
    std::vector<DrawPlan::Step> result;
    for (const DrawPlan::Step &s : steps) {
        if (s.kind == kind)
            result.push_back(s);
    }
    return result;
}

// Computes the steps of a full repaint without painting. The defaults go into the local state, so
// colours left unset appear as real colours in the steps even when the view has never been
// painted.
std::vector<DrawPlan::Step> planOf(const CustomView &view)
{
    DrawPlan::State state = view.drawState(QRectF(view.rect()));
    DrawPlan::storeDefaults(state);
    return DrawPlan::plan(state);
}

QImage grabbed(CustomView &view)
{
    // grab() runs the paint event offscreen, so the view need not be shown. Side effects of
    // painting, such as storing default colours in the view, happen during this call.
    return view.grab().toImage();
}

} // namespace

TEST(CustomViewDraw, UnsetColoursGetTheirDefaultsAtTheFirstPainting)
{
    CustomView view;
    view.resize(120, 60);
    view.setBorderWidth(1);
    view.setCornerRadius(4);
    // Has to come before the grab: painting is what stores the defaults, and afterwards this
    // getter returns white.
    EXPECT_FALSE(view.backgroundColor().isValid());
    const QImage image = grabbed(view);
    EXPECT_EQ(view.backgroundColor(), QColor(Qt::white));
    EXPECT_EQ(view.borderColor(), QColor(170, 170, 170));
    EXPECT_EQ(view.underlineColor(), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(60, 30), QColor(Qt::white));

    const auto steps = planOf(view);
    // Fatal, because the checks below index the first two steps.
    ASSERT_GE(steps.size(), 2u);
    // The fill precedes the stroke, so the border is painted over the edge of the fill and is not
    // covered by it.
    EXPECT_EQ(steps[0].kind, Kind::FillRoundedRect);
    EXPECT_EQ(steps[1].kind, Kind::StrokeRoundedRect);
    EXPECT_EQ(steps[1].color, QColor(170, 170, 170));
    EXPECT_EQ(steps[1].radius, 4);
}

TEST(CustomViewDraw, WithoutBorderOnlyTheDirtyRectangleIsFilled)
{
    CustomView view;
    view.resize(200, 100);
    // Calls drawState() directly because planOf() passes the whole view as the dirty rectangle.
    // Here 30 by 40 at (10, 20) is dirty in a view of 200 by 100, and the single fill must not
    // reach beyond that.
    DrawPlan::State state = view.drawState(QRectF(10, 20, 30, 40));
    DrawPlan::storeDefaults(state);
    const auto steps = DrawPlan::plan(state);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].kind, Kind::FillRect);
    EXPECT_EQ(steps[0].rect, QRectF(10, 20, 30, 40));
}

// The underline spans the field's width, from 10 to 10 + 100 = 110, one below its bottom: 20 + 22
// + 1 = 43. The box around the label starts one outside the left and top edges, at (9, 19), and
// runs to the right edge at 110 and down to the same 43.
TEST(CustomViewDraw, SubviewDecorations)
{
    struct Case {
        const char *name;
        bool flipped;
        std::function<void(QWidget *)> make;
        std::vector<std::pair<Kind, QList<QPointF>>> expected;
    };
    // A field at (10, 20) 100 x 22 in a view 200 x 100: "below it" is y = 43 in
    // widget coordinates, flipped or not.
    auto editable = [](QWidget *parent) { new QLineEdit(parent); };
    const Case cases[] = {
        {"editable field, unflipped", false, editable,
         {{Kind::StrokeLine, {{10, 43}, {110, 43}}}}},
        {"editable field, flipped", true, editable, {{Kind::StrokeLine, {{10, 43}, {110, 43}}}}},
        {"tag -9999", false,
         [](QWidget *parent) {
             // Without the tag this is the same editable field that gets a line in the first two
             // cases, so the tag alone accounts for the empty expectation.
             auto *field = new QLineEdit(parent);
             BaseView::setViewTag(field, DrawPlan::kUndecoratedTag);
         },
         {}},
        {"plain label", false, [](QWidget *parent) { new QLabel(QStringLiteral("x"), parent); },
         {}},
        {"hidden field", false,
         [](QWidget *parent) { (new QLineEdit(parent))->setHidden(true); }, {}},
        {"selectable wrapping label is boxed", true,
         [](QWidget *parent) {
             auto *label = new QLabel(QStringLiteral("x"), parent);
             label->setTextInteractionFlags(Qt::TextSelectableByMouse);
             label->setWordWrap(true);
         },
         {{Kind::StrokePolygon, {{9, 19}, {110, 19}, {110, 43}, {9, 43}}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CustomView view;
        view.resize(200, 100);
        view.setFlipView(c.flipped);
        c.make(&view);
        auto *child = view.findChild<QWidget *>();
        // Set here and not in the cases, so that one rectangle underlies the expected points of
        // each case.
        child->setGeometry(10, 20, 100, 22);
        std::vector<std::pair<Kind, QList<QPointF>>> decorations;
        // Fills and other kinds are skipped, so an undecorated child is expected to give an empty
        // list although the plan itself has steps.
        for (const DrawPlan::Step &s : planOf(view)) {
            if (s.kind == Kind::StrokeLine || s.kind == Kind::StrokePolygon)
                decorations.push_back({s.kind, s.points});
        }
        EXPECT_EQ(decorations, c.expected);
    }
}

TEST(CustomViewDraw, LineAtBottomContainerUnderlinesEachField)
{
    CustomView view;
    view.resize(300, 100);
    auto *container = new ViewWithLineAtBottom(&view);
    container->setGeometry(20, 10, 200, 30);
    (new QLineEdit(container))->setGeometry(0, 0, 100, 20);
    (new QLineEdit(container))->setGeometry(110, 0, 60, 20);
    // Both lines start at the container's left edge, x = 20, and lie one below its bottom: 10 + 30
    // + 1 = 41. The fields contribute their widths, 100 and 60, which gives the ends 120 and 80.
    const auto lines = stepsOfKind(planOf(view), Kind::StrokeLine);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].points, (QList<QPointF>{{20, 41}, {120, 41}}));
    EXPECT_EQ(lines[1].points, (QList<QPointF>{{20, 41}, {80, 41}}));

    // The view is never shown, so isVisible() was false for the container before this call too.
    // What removes the lines is the explicit hiding.
    container->hide();
    EXPECT_TRUE(stepsOfKind(planOf(view), Kind::StrokeLine).empty());
}

TEST(CustomViewDraw, IndicatorDotAndLineShareTopAndColour)
{
    CustomView view;
    view.resize(200, 100);
    view.setFlipView(true);
    // A negative left position counts from the right edge: 200 - 20 - 10 = 170 is the left side of
    // the dot, which leaves 20 free to its right.
    view.addIndicatorWithDiameterLeftPositionTopPositionColor(10, -20, 5, Qt::red);
    auto dots = stepsOfKind(planOf(view), Kind::FillEllipse);
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ(dots[0].rect, QRectF(170, 5, 10, 10));

    // Adding the line changes the existing dot as well. Its top goes from 5 to 30 and its colour
    // from red to blue, while its horizontal place and diameter stay, because both indicators read
    // the same top and colour.
    view.addHorizontalIndicatorLineAtWidthColor(30, 3, Qt::blue);
    dots = stepsOfKind(planOf(view), Kind::FillEllipse);
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ(dots[0].rect, QRectF(170, 30, 10, 10));
    EXPECT_EQ(dots[0].color, QColor(Qt::blue));
}

// The check box is a 12-point square 6 above the middle, 4 from the left;
// the mark a 2-point open stroke through the middle.
TEST(CustomViewDraw, CheckBoxAndCheckMark)
{
    CustomView view;
    view.resize(200, 100);
    view.setFlipView(true);
    // The colour set for the mark also colours the box, which is why the box is expected in red
    // below.
    view.setCheckMarkColor(Qt::red);
    view.setUsesCheckMark(true);
    std::vector<DrawPlan::Step> steps = planOf(view);
    ASSERT_EQ(stepsOfKind(steps, Kind::StrokeRect).size(), 1u);
    EXPECT_EQ(stepsOfKind(steps, Kind::StrokeRect)[0].rect, QRectF(4, 44, 12, 12));
    EXPECT_EQ(stepsOfKind(steps, Kind::StrokeRect)[0].color, QColor(Qt::red));
    // Using a check mark draws just the box; the mark itself appears after setShowCheckMark().
    EXPECT_TRUE(stepsOfKind(steps, Kind::StrokePolyline).empty());

    view.setShowCheckMark(true);
    steps = planOf(view);
    const std::vector<DrawPlan::Step> marks = stepsOfKind(steps, Kind::StrokePolyline);
    ASSERT_EQ(marks.size(), 1u);
    // The stroke is larger than the box: the box ends at x = 16 and y = 56, while the last point
    // lies at (20, 60).
    EXPECT_EQ(marks[0].points, (QList<QPointF>{{5, 50}, {10, 45}, {20, 60}}));
    EXPECT_EQ(marks[0].lineWidth, 2);
}

TEST(CustomViewDraw, GripAndFancyBorderUseHalfTransparentCopies)
{
    CustomView view;
    view.resize(200, 100);
    view.addResizingWithColor(Qt::white);
    view.addFancyBorderWithColor(Qt::white);
    // The grip and the fancy border produce different kinds of steps, lines and rectangles, so one
    // plan can be split by kind and each decoration checked by itself.
    const auto steps = planOf(view);
    const auto grip = stepsOfKind(steps, Kind::StrokeLine);
    ASSERT_EQ(grip.size(), 4u);
    // QColor stores alpha as a 16-bit integer, so one half comes back as about 32768 / 65535 and
    // needs a tolerance. An alpha rounded to 8 bits, 128 / 255 = 0.502, would already fall outside
    // 0.001.
    for (const DrawPlan::Step &s : grip)
        EXPECT_NEAR(s.color.alphaF(), 0.5, 0.001);
    // The grip sits in the bottom-right corner: (W - 5, 0) to (W, 5) from the bottom.
    EXPECT_EQ(grip[0].points, (QList<QPointF>{{195, 100}, {200, 95}}));
    const auto borders = stepsOfKind(steps, Kind::StrokeRect);
    ASSERT_EQ(borders.size(), 2u);
    // The first border rectangle keeps the given colour unchanged; the second is the thinner, half
    // transparent copy.
    EXPECT_DOUBLE_EQ(borders[0].color.alphaF(), 1.0);
    EXPECT_NEAR(borders[1].color.alphaF(), 0.5, 0.001);
    EXPECT_EQ(borders[1].lineWidth, 0.5);

    // An invalid colour takes the grip away again, and with it the four lines. The fancy border
    // remains, but it consists of rectangles and is not counted here.
    view.addResizingWithColor(QColor());
    EXPECT_EQ(stepsOfKind(planOf(view), Kind::StrokeLine).size(), 0u);
}

TEST(CustomViewDraw, PixelsOfEdgeLinesBottomLineAndIndicatorBand)
{
    struct Case {
        const char *name;
        bool flipped;
        QPoint bottomLinePixel;     // inside the 4-point bottom line
        QPoint bandPixel;           // inside the 6-point indicator band at top position 0
        QColor topOfLeftEdge;       // the edge line leaves the band's height at the top free
    };
    // Unflipped, the band at position 0 covers the bottom six rows, 94 to 99, and the blue line
    // the last four, 96 to 99. Row 95 therefore shows the band alone, while blue at row 98 shows
    // that the line is painted over it. Flipped, the band moves to rows 0 to 5 and the line stays
    // at the bottom.
    const Case cases[] = {
        {"unflipped", false, {100, 98}, {100, 95}, Qt::white},
        {"flipped", true, {100, 98}, {100, 2}, Qt::green},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CustomView view;
        view.resize(200, 100);
        view.setFlipView(c.flipped);
        view.setBackgroundColor(Qt::white);
        view.addBottomHorizontalLineWithWidthColor(4, Qt::blue);
        view.addLeftEdgeVerticalLineWithWidthColor(3, Qt::red);
        view.addHorizontalIndicatorLineAtWidthColor(0, 6, Qt::green);
        const QImage image = grabbed(view);
        EXPECT_EQ(image.pixelColor(c.bottomLinePixel), QColor(Qt::blue));
        EXPECT_EQ(image.pixelColor(c.bandPixel), QColor(Qt::green));
        EXPECT_EQ(image.pixelColor(1, 50), QColor(Qt::red));
        // Row 2 lies in the part that the red edge line leaves free. Unflipped, the white
        // background shows there; flipped, the green band fills it.
        EXPECT_EQ(image.pixelColor(1, 2), c.topOfLeftEdge);
        EXPECT_EQ(image.pixelColor(100, 50), QColor(Qt::white));
    }
}

namespace {

// An image painted as an image view paints it, drawn straight onto the view.
class DirectlyScaledImage final : public QWidget
{
public:
    DirectlyScaledImage(const QImage &image, bool fills, QWidget *parent)
        : QWidget(parent), m_image(image), m_fills(fills)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QSizeF size = m_image.size();
        // An image that fits keeps its size unless it has to fill. Filling 57 by 43 with 30 by 20
        // scales by the smaller factor, 57 / 30 = 1.9, to 57 by 38, placed at y = (43 - 38) / 2 =
        // 2.5. Sizes and offsets stay floating point, since rounding them here would change the
        // resampled pixels.
        if (m_fills || size.width() > width() || size.height() > height())
            size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(QPointF((width() - size.width()) / 2,
                                         (height() - size.height()) / 2),
                                 size),
                          m_image);
    }

private:
    QImage m_image;
    bool m_fills;
};

// Each channel steps steeply and wraps at 256, so neighbouring pixels differ clearly and a picture
// shifted or filtered differently would show. Every third column takes the given alpha and the
// rest are opaque; with 255 the image is opaque throughout.
QImage gradientImage(QSize size, int alpha)
{
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixelColor(x, y, QColor((x * 37) % 256, (y * 53) % 256, (x * y) % 256,
                                             x % 3 == 0 ? alpha : 255));
    }
    return image;
}

// The caller owns the returned widget, and the widget deletes the views added to it. The coloured
// background is needed because translucent pixels can only be compared after blending with
// something known.
QWidget *backdrop()
{
    auto *parent = new QWidget;
    parent->resize(150, 100);
    parent->setAutoFillBackground(true);
    QPalette palette = parent->palette();
    palette.setColor(QPalette::Window, QColor(30, 120, 200));
    parent->setPalette(palette);
    return parent;
}

} // namespace

// A picture scaled once and copied on later paints shows exactly the pixels
// of scaling it onto the view each time, for two views showing one image too.
TEST(CustomImageViewDraw, ScaledPicturesShowAsWhenScaledOntoTheView)
{
    struct Case {
        const char *name;
        QSize image;
        int alpha;
        QSize view;
        bool fills;
    };
    const Case cases[] = {
        {"opaque, scaled down", {72, 72}, 255, {56, 56}, false},
        {"translucent, wider than high", {72, 40}, 90, {56, 56}, false},
        {"odd sizes, centred off the pixel grid", {61, 47}, 160, {45, 33}, false},
        {"small, filling on a drop hover", {30, 20}, 200, {57, 43}, true},
        {"small, fitting unscaled", {10, 10}, 120, {56, 56}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = gradientImage(c.image, c.alpha);
        std::unique_ptr<QWidget> ours(backdrop());
        std::unique_ptr<QWidget> direct(backdrop());
        for (const QPoint at : {QPoint(3, 5), QPoint(80, 40)}) {
            auto *view = new CustomImageView(ours.get());
            view->setGeometry(QRect(at, c.view));
            view->setImage(image);
            // Hovering with a drop is what makes the view enlarge a small image; the reference
            // widget is told the same through its flag.
            if (c.fills)
                view->dropHoverStarted();
            auto *plain = new DirectlyScaledImage(image, c.fills, direct.get());
            plain->setGeometry(QRect(at, c.view));
        }
        // Grabbed once and compared with two grabs of the tested side, so that the first painting
        // and a repeated one are held to the same image.
        const QImage expected = direct->grab().toImage();
        EXPECT_EQ(ours->grab().toImage(), expected);
        EXPECT_EQ(ours->grab().toImage(), expected) << "painted again";
    }
}

namespace {

// A view that paints the plan of a custom view step by step, as every
// custom view painted its frame before frames were drawn from pictures.
class DirectlyDrawnView final : public QWidget
{
public:
    DirectlyDrawnView(const CustomView &shown, QWidget *parent) : QWidget(parent), m_shown(shown)
    {
        // The geometry is copied once, so the shown view must have its final place before this
        // object is created. The other properties are read at each painting and may be set later.
        setGeometry(shown.geometry());
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The defaults are filled into a local state because this widget may be painted before the
        // shown view is, when an unset border colour is still invalid there.
        DrawPlan::State state = m_shown.drawState(QRectF(event->rect()));
        DrawPlan::storeDefaults(state);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        paintDrawPlan(painter, DrawPlan::plan(state));
    }

private:
    // Not owned. The tests declare the parent of the shown views before the parent of these
    // widgets, so destruction in reverse order removes the reader first.
    const CustomView &m_shown;
};

// The notes board's backgrounds: its theme colour, painted as a custom view
// without border, or the theme's picture tiled, as a texture brush.
class BoardBackground final : public QWidget
{
public:
    explicit BoardBackground(const QBrush &brush) : m_brush(brush) { resize(420, 260); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // A texture brush is tiled from the widget's origin, so two boards of one size with equal
        // brushes have identical backgrounds.
        painter.fillRect(rect(), m_brush);
    }

private:
    QBrush m_brush;
};

// "" when the images show the same pixels, else where they differ first.
std::string pixelDifference(const QImage &ours, const QImage &expected)
{
    // Both images are brought to one format, so that pixel() values are comparable whatever format
    // the grabs came in.
    const QImage a = ours.convertToFormat(QImage::Format_ARGB32);
    const QImage b = expected.convertToFormat(QImage::Format_ARGB32);
    // Must precede the loops, which take their bounds from one image and index both with them.
    if (a.size() != b.size())
        return "sizes differ";
    int count = 0;
    QString first;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) == b.pixel(x, y))
                continue;
            // Counts each differing pixel but describes only the first, in row order, to keep the
            // failure message short.
            if (count++ == 0)
                first = QStringLiteral("(%1, %2): %3 for %4").arg(x).arg(y)
                            .arg(a.pixel(x, y), 8, 16).arg(b.pixel(x, y), 8, 16);
        }
    }
    return count == 0 ? std::string()
                      : QStringLiteral("%1 pixels differ, first %2").arg(count).arg(first)
                            .toStdString();
}

// The seed is fixed, so each call with the same alpha gives the same picture. Tests rely on this
// when they build the tested and the reference background from separate calls.
QImage noise(int alpha)
{
    QImage image(37, 23, QImage::Format_ARGB32);
    quint32 seed = 7;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            seed = seed * 1103515245u + 12345u;
            // qRgba() keeps the low 8 bits of each channel, so the shifted seed needs no mask.
            // With alpha 140 the pixels get values from 0 to 140; shifting by 4 leaves 28 bits,
            // which keeps the int non-negative before the remainder.
            image.setPixel(x, y, qRgba(seed >> 24, seed >> 16, seed >> 8,
                                       alpha == 255 ? 255 : int(seed >> 4) % (alpha + 1)));
        }
    }
    return image;
}

} // namespace

// Frames drawn from kept pictures show exactly the pixels of painting the
// fill and border each time, on every background of the notes board, at
// places off the pixel grid's origin, overlapping, cut by the board's edges
// and painted again; views too small or too translucent for the pictures
// are painted directly, and show the same.
TEST(CustomViewDraw, FramesFromPicturesShowAsPaintedDirectly)
{
    struct Frame {
        const char *name;
        qreal radius;
        int borderWidth;
        QColor fill;
        QColor border;
    };
    const Frame frames[] = {
        {"note card", 4, 1, QColor(255, 250, 200), Qt::black},
        {"white card, unset border", 4, 1, Qt::white, QColor()},
        {"no radius", 0, 1, QColor(200, 230, 255), QColor(20, 40, 90)},
        {"wide border, large radius", 9, 3, QColor(120, 200, 90), QColor(250, 250, 250)},
        {"fractional radius", 3.5, 2, QColor(90, 60, 200), QColor(255, 0, 0)},
        {"translucent fill", 4, 1, QColor(255, 250, 200, 128), Qt::black},
        {"translucent border", 4, 1, QColor(255, 250, 200), QColor(0, 0, 0, 90)},
    };
    const QSize sizes[] = {{200, 100}, {311, 148}, {13, 13}, {14, 31}, {187, 61}, {9, 40},
                           {60, 8}};
    const QBrush backgrounds[] = {QColor(200, 180, 120), QColor(Qt::white), QBrush(noise(255)),
                                  QBrush(noise(140))};
    // Some places push views over the edges: the view of 311 by 148 at (150, 121) starts at x =
    // 150 + 103 = 253 and ends at 564 and 269, beyond the board's 420 by 260.
    const QPoint places[] = {{0, 0}, {17, 9}, {-5, -7}, {150, 121}, {31, 20}};
    for (const QBrush &background : backgrounds) {
        for (const Frame &frame : frames) {
            SCOPED_TRACE(frame.name);
            BoardBackground ours(background);
            BoardBackground direct(background);
            for (const QSize &size : sizes) {
                for (const QPoint &at : places) {
                    auto *view = new CustomView(&ours);
                    // The shift by a third of the width spreads the sizes out: at (0, 0) the view
                    // 200 wide starts at 66 and the one 13 wide at 4.
                    view->setGeometry(QRect(at + QPoint(size.width() / 3, 0), size));
                    view->setCornerRadius(frame.radius);
                    view->setBorderWidth(frame.borderWidth);
                    view->setBackgroundColor(frame.fill);
                    view->setBorderColor(frame.border);
                    // Created in the same order as the tested views, because siblings stack in
                    // order of creation and overlapping frames must cover each other alike on both
                    // boards.
                    new DirectlyDrawnView(*view, &direct);
                }
            }
            const QImage expected = direct.grab().toImage();
            EXPECT_EQ(pixelDifference(ours.grab().toImage(), expected), "");
            EXPECT_EQ(pixelDifference(ours.grab().toImage(), expected), "") << "painted again";
            // Grabbing a part moves (23, 11) to the image's origin and cuts views at the part's
            // edges, so kept pictures have to follow both the painter's offset and the clipping.
            const QRect part(23, 11, 300, 200);
            EXPECT_EQ(pixelDifference(ours.grab(part).toImage(), direct.grab(part).toImage()), "")
                << "a part, moved off the origin";
        }
    }
}

// The pictures are fitted over a few backgrounds; under the corners a frame
// shows as painted directly over every value a channel can take.
TEST(CustomViewDraw, FramesFromPicturesOverEveryLevel)
{
    for (int v = 0; v < 256; ++v) {
        SCOPED_TRACE(v);
        // Red rises through 0 to 255 while green falls through the same values; blue moves between
        // 64 and 191, so the three channels do not run in step.
        BoardBackground ours(QColor(v, 255 - v, v / 2 + 64));
        BoardBackground direct(QColor(v, 255 - v, v / 2 + 64));
        ours.resize(90, 40);
        direct.resize(90, 40);
        const std::pair<qreal, int> frames[] = {{4, 1}, {9, 3}};
        for (size_t i = 0; i < std::size(frames); ++i) {
            auto *view = new CustomView(&ours);
            view->setGeometry(QRect(int(i) * 45, 0, 40, 40));
            view->setCornerRadius(frames[i].first);
            view->setBorderWidth(frames[i].second);
            view->setBackgroundColor(QColor(255, 250, 200));
            view->setBorderColor(i == 0 ? QColor(Qt::black) : QColor(30, 160, 240));
            new DirectlyDrawnView(*view, &direct);
        }
        // Fatal, so that a mismatch ends the test at the first level concerned instead of
        // reporting up to 256 of them.
        ASSERT_EQ(pixelDifference(ours.grab().toImage(), direct.grab().toImage()), "");
    }
}

namespace {

// A background with outlines stroked on it, from pictures (when they can be
// drawn so; each answer kept) or directly with the painter's own stroke.
class OutlinesOver final : public QWidget
{
public:
    OutlinesOver(const QBrush &background, std::vector<DrawPlan::Step> outlines, bool direct)
        : m_background(background), m_outlines(std::move(outlines)), m_direct(direct)
    {
        resize(420, 260);
    }

    // One answer per outline, in their order, from the latest painting. It is empty before the
    // first grab and stays empty in direct mode.
    std::vector<bool> fromPictures;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_background);
        painter.setRenderHint(QPainter::Antialiasing);
        fromPictures.clear();
        for (const DrawPlan::Step &outline : m_outlines) {
            if (!m_direct) {
                // A false answer means that the outline still has to be drawn, so control falls
                // through to the stroke below. Anything already painted at that point would show
                // up in the pixel comparison.
                fromPictures.push_back(paintOutlinePicture(painter, outline));
                if (fromPictures.back())
                    continue;
            }
            painter.setPen(QPen(outline.color, outline.lineWidth));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(outline.rect);
        }
    }

private:
    QBrush m_background;
    std::vector<DrawPlan::Step> m_outlines;
    bool m_direct;
};

} // namespace

// Outlines drawn from kept pictures show exactly the pixels of stroking them,
// over opaque and translucent backgrounds, at places cut by the view's edges,
// overlapping, with the painter moved off the origin; outlines that pictures
// cannot show (too small, translucent, off whole pixels) are stroked instead.
TEST(CustomViewDraw, OutlinesFromPicturesShowAsStrokedDirectly)
{
    struct Outline {
        QRectF rect;
        QColor colour;
        int width;
        bool fromPictures;
    };
    // The limits show in pairs: 5 by 5 comes from pictures while 4 by 40 is stroked, and a width
    // of 80.5 or an alpha of 120 also leads to a stroke. The second and third outlines run past
    // opposite edges of the widget, so whole sides are cut off.
    const Outline outlines[] = {
        {{20, 15, 300, 200}, QColor(20, 40, 90), 1, true},
        {{-4, 30, 600, 31}, Qt::black, 1, true},
        {{400, -6, 30, 280}, QColor(250, 250, 250), 1, true},
        {{60, 60, 5, 5}, QColor(200, 30, 90), 1, true},
        {{90, 40, 4, 40}, QColor(200, 30, 90), 1, false},
        {{110, 80, 120, 90}, QColor(90, 200, 60), 2, true},
        {{130, 100, 61, 47}, QColor(255, 0, 0), 3, true},
        {{150, 20, 80, 80}, QColor(0, 0, 0, 120), 1, false},
        {{170, 150, 80.5, 40}, QColor(0, 0, 200), 1, false},
    };
    std::vector<DrawPlan::Step> steps;
    // The width is converted explicitly, since narrowing an int variable to a floating point
    // member inside braces does not compile.
    for (const Outline &o : outlines)
        steps.push_back({Kind::StrokeRect, o.rect, {}, o.colour, qreal(o.width), 0});
    const QBrush backgrounds[] = {QColor(200, 180, 120), QColor(Qt::white), QBrush(noise(255)),
                                  QBrush(noise(140))};
    for (const QBrush &background : backgrounds) {
        OutlinesOver ours(background, steps, false);
        OutlinesOver direct(background, steps, true);
        const QImage expected = direct.grab().toImage();
        EXPECT_EQ(pixelDifference(ours.grab().toImage(), expected), "");
        ASSERT_EQ(ours.fromPictures.size(), std::size(outlines));
        // Equal pixels alone would not prove that pictures were used, because an outline that
        // falls back to the stroke matches trivially. The recorded answers tell the two ways
        // apart.
        for (size_t i = 0; i < std::size(outlines); ++i)
            EXPECT_EQ(ours.fromPictures[i], outlines[i].fromPictures) << "outline " << i;
        EXPECT_EQ(pixelDifference(ours.grab().toImage(), expected), "") << "painted again";
        const QRect part(23, 11, 300, 200);
        EXPECT_EQ(pixelDifference(ours.grab(part).toImage(), direct.grab(part).toImage()), "")
            << "a part, moved off the origin";
    }
}

// The corners' pixels, which two edges blend in turn, show as stroked over
// every value a channel can take.
TEST(CustomViewDraw, OutlinesFromPicturesOverEveryLevel)
{
    const std::vector<DrawPlan::Step> steps{
        {Kind::StrokeRect, {3, 4, 40, 20}, {}, Qt::black, 1, 0},
        {Kind::StrokeRect, {50, 4, 30, 25}, {}, QColor(30, 160, 240), 2, 0},
    };
    for (int v = 0; v < 256; ++v) {
        SCOPED_TRACE(v);
        const QColor background(v, 255 - v, v / 2 + 64);
        OutlinesOver ours(background, steps, false);
        OutlinesOver direct(background, steps, true);
        ours.resize(90, 40);
        direct.resize(90, 40);
        ASSERT_EQ(pixelDifference(ours.grab().toImage(), direct.grab().toImage()), "");
        // Makes sure that the comparison above was between pictures and strokes, and not between
        // strokes on both sides.
        ASSERT_EQ(ours.fromPictures, std::vector<bool>({true, true}));
    }
}
// Pictures fitted once per shape show as painted in any colour: the frames'
// and outlines' corners, where two blends meet, in forty colours over noise.
TEST(CustomViewDraw, FramesAndOutlinesFromPicturesInAnyColour)
{
    quint32 seed = 3;
    // Captures the seed by reference, so each call continues the sequence and a run gives the same
    // colours in the same order. The lower bytes are masked because QColor accepts channels from 0
    // to 255; the top byte is in range after the shift.
    const auto anyColour = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return QColor(int(seed >> 24), int(seed >> 16) & 255, int(seed >> 8) & 255);
    };
    const std::pair<qreal, int> frames[] = {{4, 1}, {9, 3}, {3.5, 2}, {0, 1}};
    for (int i = 0; i < 40; ++i) {
        const QColor border = anyColour();
        const QColor fill = anyColour();
        // Names both colours, so a failing round can be repeated without stepping through the
        // sequence.
        SCOPED_TRACE(qPrintable(border.name() + QLatin1Char(' ') + fill.name()));
        BoardBackground ours(QBrush(noise(255)));
        BoardBackground direct(QBrush(noise(255)));
        for (size_t k = 0; k < std::size(frames); ++k) {
            auto *view = new CustomView(&ours);
            // Views 50 wide stand 60 apart, so no frame overlaps another and a difference belongs
            // to a single shape.
            view->setGeometry(QRect(int(k) * 60 + 3, 5, 50, 40));
            view->setCornerRadius(frames[k].first);
            view->setBorderWidth(frames[k].second);
            view->setBackgroundColor(fill);
            view->setBorderColor(border);
            new DirectlyDrawnView(*view, &direct);
        }
        EXPECT_EQ(pixelDifference(ours.grab().toImage(), direct.grab().toImage()), "");
        const std::vector<DrawPlan::Step> outlines{
            {Kind::StrokeRect, {5, 5, 50, 40}, {}, border, 1, 0},
            {Kind::StrokeRect, {70, 8, 33, 21}, {}, border, 2, 0},
        };
        OutlinesOver oursOutlined(QBrush(noise(255)), outlines, false);
        OutlinesOver directOutlined(QBrush(noise(255)), outlines, true);
        EXPECT_EQ(pixelDifference(oursOutlined.grab().toImage(), directOutlined.grab().toImage()),
                  "");
        EXPECT_EQ(oursOutlined.fromPictures, std::vector<bool>({true, true}));
    }
}
