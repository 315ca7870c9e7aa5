#include "controls/BaseView.h"
#include "controls/CustomView.h"
#include "controls/Geometry.h"
#include "controls/Resizer.h"
#include "controls/ResizerMaths.h"
#include "controls/ViewWithLineAtBottom.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QTableView>

namespace {

// A view designed at 400 x 300 with a 13-point text field at (100, 30) 200 x 22.
struct DesignedView {
    CustomView view;
    QLineEdit *field;

    DesignedView()
    {
        BaseView::setFrame(&view, QRectF(0, 0, 400, 300));
        field = new QLineEdit(&view);
        field->setObjectName(QStringLiteral("tfTitle"));
        QFont font = field->font();
        font.setPointSizeF(13);
        field->setFont(font);
        BaseView::setFrame(field, QRectF(100, 30, 200, 22));
        BaseView::setAutoresizingMask(field, Geometry::WidthSizable);
    }
};

void expectRectNear(const QRectF &actual, const QRectF &expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-3);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-3);
    EXPECT_NEAR(actual.width(), expected.width(), 1e-3);
    EXPECT_NEAR(actual.height(), expected.height(), 1e-3);
}

} // namespace

TEST(ResizerMaths, FramesAndFontsAtSeveralZooms)
{
    const auto info = ResizerMaths::record(QStringLiteral("tf"), QRectF(100, 30, 200, 22),
                                           QSizeF(400, 300), 13, Geometry::WidthSizable);
    ASSERT_TRUE(info);
    EXPECT_FLOAT_EQ(info->leftOffsetPercentage, 0.25f);
    EXPECT_EQ(info->originalWidth, 200);
    struct Case {
        float zoom;
        QRectF frame;
        float font;
    };
    const Case cases[] = {
        {0.5f, {50, 15, 100, 11}, 6.5f},
        {1.0f, {100, 30, 200, 22}, 13.0f},
        {1.25f, {125, 37.5, 250, 27.5}, 16.25f},
        {1.5f, {150, 45, 300, 33}, 19.5f},
        {2.0f, {200, 60, 400, 44}, 26.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zoom);
        expectRectNear(ResizerMaths::scaledFrame(*info, QSizeF(400 * c.zoom, 300 * c.zoom)),
                       c.frame);
        EXPECT_FLOAT_EQ(
            ResizerMaths::scaledFontSize(*info, ResizerMaths::fontFactor(c.zoom, c.zoom)), c.font);
    }
    EXPECT_FLOAT_EQ(ResizerMaths::scaledFontSize(*info, ResizerMaths::fontFactor(1.5f, 1.0f)),
                    16.25f);
    // A view without area records nothing rather than fractions that are not finite.
    EXPECT_FALSE(ResizerMaths::record(QStringLiteral("tf"), QRectF(0, 0, 10, 10), QSizeF(0, 300),
                                      13, 0));
}

TEST(Resizer, ZoomAndUnzoomGiveBackTheDesignedFrames)
{
    DesignedView designed;
    auto *scroll = new QScrollArea(&designed.view);
    BaseView::setFrame(scroll, QRectF(10, 100, 100, 100));
    Resizer resizer(&designed.view);
    const QSizeF size(400, 300);

    resizer.zoomView(&designed.view, size, 1.5f);
    EXPECT_EQ(designed.view.size(), QSize(600, 450));
    expectRectNear(BaseView::frame(designed.field), QRectF(150, 45, 300, 33));
    EXPECT_DOUBLE_EQ(designed.field->font().pointSizeF(), 19.5);
    EXPECT_EQ(scroll->geometry(), QRect(10, 100, 100, 100));     // not recorded, not moved

    // Zooming again from the designed size never compounds.
    resizer.zoomView(&designed.view, size, 1.5f);
    expectRectNear(BaseView::frame(designed.field), QRectF(150, 45, 300, 33));

    for (float zoom : {0.75f, 1.25f, 1.0f})
        resizer.zoomView(&designed.view, size, zoom);
    EXPECT_EQ(designed.view.size(), QSize(400, 300));
    EXPECT_EQ(designed.field->geometry(), QRect(100, 30, 200, 22));
    EXPECT_DOUBLE_EQ(designed.field->font().pointSizeF(), 13);
    // The masks are back: the field follows a wider view.
    EXPECT_EQ(BaseView::autoresizingMask(designed.field), unsigned(Geometry::WidthSizable));
    EXPECT_EQ(BaseView::autoresizingMask(scroll), 0u);
    BaseView::setFrame(&designed.view, QRectF(0, 0, 500, 300));
    EXPECT_EQ(designed.field->geometry(), QRect(100, 30, 300, 22));
}

TEST(Resizer, LookupsByName)
{
    DesignedView designed;
    auto *twin = new QLineEdit(&designed.view);
    twin->setObjectName(QStringLiteral("tfTitle"));
    BaseView::setFrame(twin, QRectF(0, 200, 50, 20));
    auto *unnamed = new QLineEdit(&designed.view);
    BaseView::setFrame(unnamed, QRectF(0, 250, 50, 20));
    BaseView::setAutoresizingMask(unnamed, Geometry::WidthSizable);
    auto *line = new ViewWithLineAtBottom(&designed.view);
    BaseView::setAutoresizingMask(line, Geometry::MinXMargin);

    Resizer resizer(&designed.view);
    EXPECT_EQ(resizer.records().size(), 4u);
    resizer.zoomView(&designed.view, QSizeF(400, 300), 2.0f);
    // Both twins are laid out from the first record.
    EXPECT_EQ(twin->geometry(), QRect(200, 60, 400, 44));
    // A control without a name is never found again: not moved, mask 0.
    EXPECT_EQ(unnamed->geometry(), QRect(0, 250, 50, 20));
    EXPECT_EQ(BaseView::autoresizingMask(unnamed), 0u);
    EXPECT_EQ(BaseView::autoresizingMask(line), unsigned(Geometry::MinXMargin));

    resizer.findAllControlsInViewRecursive(&designed.view, true);
    EXPECT_EQ(resizer.records().size(), 8u);
}

// A zoom gives every recorded text control a size of its own, at 100 % too:
// a label whose size came from its view keeps the recorded size when the
// view's font changes afterwards, while one that had its own size keeps it.
TEST(Resizer, AZoomGivesTextControlsTheirOwnSize)
{
    DesignedView designed;
    QFont viewFont = designed.view.font();
    viewFont.setPointSizeF(11);
    designed.view.setFont(viewFont);
    auto *inherited = new QLabel(&designed.view);
    inherited->setObjectName(QStringLiteral("lblInherited"));
    BaseView::setFrame(inherited, QRectF(10, 200, 100, 20));
    ASSERT_FALSE(inherited->testAttribute(Qt::WA_SetFont));
    Resizer resizer(&designed.view);
    resizer.zoomView(&designed.view, QSizeF(400, 300), 1.0f);
    viewFont.setPointSizeF(20);
    designed.view.setFont(viewFont);
    EXPECT_DOUBLE_EQ(inherited->font().pointSizeF(), 11);
    EXPECT_DOUBLE_EQ(designed.field->font().pointSizeF(), 13);
    for (float zoom : {2.0f, 1.0f}) {
        SCOPED_TRACE(zoom);
        resizer.zoomView(&designed.view, QSizeF(400, 300), zoom);
        EXPECT_DOUBLE_EQ(inherited->font().pointSizeF(), 11 * zoom);
        EXPECT_DOUBLE_EQ(designed.field->font().pointSizeF(), 13 * zoom);
    }
}

TEST(Resizer, FontOnlyAndFactorsThatDoNotMoveFrames)
{
    DesignedView designed;
    designed.field->setText(QStringLiteral("Act One"));
    Resizer resizer(&designed.view);
    // With the view at its designed size, factors of 2 change only the fonts.
    resizer.resizeAllControlsInViewWidthPercentageChangeHeightPercentageChange(&designed.view, 2,
                                                                              2);
    EXPECT_EQ(designed.field->geometry(), QRect(100, 30, 200, 22));
    EXPECT_DOUBLE_EQ(designed.field->font().pointSizeF(), 26);

    resizer.setFontSizeForControlsInViewForPercentage(&designed.view, 1.5f);
    EXPECT_DOUBLE_EQ(designed.field->font().pointSizeF(), 19.5);
    EXPECT_EQ(designed.field->pos(), QPoint(100, 30));          // sized to fit, not moved
}

// Each kind of control at zoom 2 in a view designed at 400 x 300: frames and
// fonts scale by kind; a table view, never recorded itself, follows only a
// recorded twin of its name, and keeps its own height.
TEST(Resizer, EachKindOfControlFollowsTheZoomByItsKind)
{
    DesignedView designed;
    QWidget &view = designed.view;
    auto add = [&view](QWidget *control, const char *name, const QRectF &frame) {
        control->setObjectName(QString::fromLatin1(name));
        QFont font = control->font();
        font.setPointSizeF(10);
        control->setFont(font);
        BaseView::setFrame(control, frame);
        return control;
    };
    QWidget *slider = add(new QSlider(Qt::Horizontal, &view), "slider", {10, 60, 100, 20});
    QWidget *button = add(new QPushButton(QStringLiteral("A long button title"), &view), "button",
                          {10, 90, 40, 20});
    QWidget *box = add(new QGroupBox(&view), "box", {200, 60, 100, 100});
    QWidget *custom = add(new CustomView(&view), "custom", {200, 170, 50, 50});
    QWidget *table = add(new QTableView(&view), "table", {10, 200, 150, 80});
    QWidget *twin = add(new QLineEdit(&view), "twin", {20, 240, 60, 20});
    QWidget *twinTable = add(new QTableView(&view), "twin", {300, 240, 90, 50});
    Resizer resizer(&view);

    resizer.zoomView(&view, QSizeF(400, 300), 2.0f);
    const struct {
        const char *name;
        QWidget *control;
        QRectF frame;
        double font;
    } cases[] = {
        {"slider", slider, {20, 120, 200, 40}, 10},
        {"button", button, {20, 180, 80, 40}, 20},
        {"box", box, {400, 120, 200, 200}, 10},
        {"custom view", custom, {400, 340, 100, 100}, 10},
        {"table", table, {10, 200, 150, 80}, 10},
        {"twin", twin, {40, 480, 120, 40}, 20},
        {"table with a recorded twin", twinTable, {40, 480, 120, 50}, 10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        expectRectNear(BaseView::frame(c.control), c.frame);
        EXPECT_DOUBLE_EQ(c.control->font().pointSizeF(), c.font);
    }

    // The font-only pass sets a button's font but leaves its frame, where a
    // text field is fitted to its text.
    resizer.setFontSizeForControlsInViewForPercentage(&view, 1.5f);
    EXPECT_DOUBLE_EQ(button->font().pointSizeF(), 15);
    expectRectNear(BaseView::frame(button), QRectF(20, 180, 80, 40));
    EXPECT_DOUBLE_EQ(slider->font().pointSizeF(), 10);
}

TEST(BaseView, ChildrenFollowTheirMasks)
{
    struct Case {
        const char *name;
        unsigned mask;
        QRect expected;
    };
    // A child at (10, 10) 80 x 20 in a parent 100 x 40 that grows to 200 x 80.
    const Case cases[] = {
        {"none", Geometry::NotSizable, {10, 10, 80, 20}},
        {"width", Geometry::WidthSizable, {10, 10, 180, 20}},
        {"left margin", Geometry::MinXMargin, {110, 10, 80, 20}},
        {"bottom margin", Geometry::MinYMargin, {10, 10, 80, 20}},
        {"top margin", Geometry::MaxYMargin, {10, 50, 80, 20}},
        {"height", Geometry::HeightSizable, {10, 10, 80, 60}},
        {"both margins share by extent", Geometry::MinXMargin | Geometry::MaxXMargin,
         {60, 10, 80, 20}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BaseView parent;
        BaseView::setFrame(&parent, QRectF(0, 0, 100, 40));
        auto *child = new QWidget(&parent);
        BaseView::setFrame(child, QRectF(10, 10, 80, 20));
        BaseView::setAutoresizingMask(child, c.mask);
        BaseView::setFrame(&parent, QRectF(0, 0, 200, 80));
        EXPECT_EQ(child->geometry(), c.expected);
    }
    EXPECT_EQ(Geometry::flippedRect(QRectF(10, 5, 20, 30), 100), QRectF(10, 65, 20, 30));
}

// A view given its frame keeping its children leaves them where they are, and
// lays them out from that frame at its next resize, shown or not.
TEST(BaseView, AFrameKeepingTheChildrenIsWhereTheNextResizeStarts)
{
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        BaseView parent;
        BaseView::setFrame(&parent, QRectF(0, 0, 100, 40));
        auto *child = new QWidget(&parent);
        BaseView::setFrame(child, QRectF(10, 10, 80, 20));
        BaseView::setAutoresizingMask(child, Geometry::WidthSizable);
        if (shown)
            parent.show();
        BaseView::setFrameKeepingChildren(&parent, QRectF(5, 5, 150, 40));
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(parent.geometry(), QRect(5, 5, 150, 40));
        EXPECT_EQ(child->geometry(), QRect(10, 10, 80, 20));
        parent.show();                  // a resize event queued while hidden moves nothing
        EXPECT_EQ(child->geometry(), QRect(10, 10, 80, 20));
        BaseView::setFrame(&parent, QRectF(5, 5, 200, 40));
        EXPECT_EQ(child->geometry(), QRect(10, 10, 130, 20));
    }
}

// A label is a text field that draws no background and can be neither selected
// nor edited; the theme colours labels and fields apart by it.
TEST(Resizer, ALabelIsAFieldWithoutBackgroundSelectionOrEditing)
{
    QLabel plain;
    QLabel filled;
    filled.setAutoFillBackground(true);
    QLabel selectable;
    selectable.setTextInteractionFlags(Qt::TextSelectableByMouse);
    QLabel editable;
    editable.setTextInteractionFlags(Qt::TextEditable);
    QLineEdit field;
    EXPECT_TRUE(Resizer::textFieldIsLabel(&plain));
    EXPECT_FALSE(Resizer::textFieldIsLabel(&filled));
    EXPECT_FALSE(Resizer::textFieldIsLabel(&selectable));
    EXPECT_FALSE(Resizer::textFieldIsLabel(&editable));
    EXPECT_FALSE(Resizer::textFieldIsLabel(&field));
}
