#include "document/guide/HighlightGeometry.h"

#include "controls/Geometry.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using HighlightGeometry::Controls;
using HighlightGeometry::highlight;

const QSizeF kPanel(640, 280);

// A window 1200 x 800 whose content lies under a 60-point toolbar.
Controls window()
{
    Controls c;
    c.window = QSizeF(1200, 800);
    c.content = QRectF(0, 60, 1200, 740);
    return c;
}

} // namespace

TEST(HighlightGeometry, TheToolbarBandIsMeasuredFromTheWindowsBottomEdge)
{
    Controls c = window();
    c.fourthToolbarItemWidth = 40;
    const auto found = highlight(9, c, kPanel);
    ASSERT_TRUE(found);
    // In the window's bottom-left coordinates: x 240, y 720, 330 x 60, and
    // the panel's top edge on the band's bottom edge.
    EXPECT_EQ(Geometry::flippedRect(found->cutOut, 800), QRectF(240, 720, 330, 60));
    const QRectF panel = Geometry::flippedRect(found->panel, 800);
    EXPECT_EQ(panel.y() + panel.height(), 720);
    EXPECT_EQ(panel.x(), 200);
    // On screen the band runs along the top, the panel just under it.
    EXPECT_EQ(found->cutOut, QRectF(240, 20, 330, 60));
    EXPECT_EQ(found->panel, QRectF(200, 80, 640, 280));
}

TEST(HighlightGeometry, EachSectionCutsItsControlsOutAndPlacesThePanelBesideThem)
{
    struct Case {
        const char *name;
        int section;
        std::function<void(Controls &)> set;
        QRectF cutOut;
        QPointF panel;
    };
    const Case cases[] = {
        {"nothing, centred on the content", 0, [](Controls &) {}, QRectF(), QPointF(280, 290)},
        // 5 left of the label and 3 above it; the panel 3 under the field.
        {"title", 1,
         [](Controls &c) {
             c.lblTitle = QRectF(10, 20, 40, 17);
             c.txtTitle = QRectF(60, 18, 300, 22);
         },
         QRectF(5, 17, 356, 25), QPointF(60, 43)},
        // The panel's top 50 above the field's bottom.
        {"logline", 2,
         [](Controls &c) {
             c.lblLogline = QRectF(10, 50, 50, 17);
             c.txtLogline = QRectF(70, 48, 500, 60);
         },
         QRectF(9, 47, 566, 68), QPointF(70, 58)},
        // The panel's right edge 130 right of the combo box's left edge.
        {"genre", 3,
         [](Controls &c) {
             c.lblGenre = QRectF(700, 20, 45, 17);
             c.cmbGenre = QRectF(750, 18, 200, 24);
         },
         QRectF(700, 17, 253, 25), QPointF(240, 45)},
        {"beat pane", 4, [](Controls &c) { c.beatPane = QRectF(0, 150, 300, 600); },
         QRectF(0, 150, 300, 600), QPointF(302, 310)},
        // The panel's top on the button's bottom, 65 left of its centre.
        {"first scene card's edit button", 5,
         [](Controls &c) { c.sceneCardEdit = QRectF(300, 400, 20, 20); },
         QRectF(300, 400, 20, 20), QPointF(245, 420)},
        {"no scene card: centred, nothing cut out", 5, [](Controls &) {}, QRectF(),
         QPointF(280, 290)},
        {"top of the window", 6, [](Controls &) {}, QRectF(), QPointF(520, 0)},
        // A 3-point margin; the panel 4 right of the button and 4 lower than centred on it.
        {"beat description advice", 10,
         [](Controls &c) { c.adviceBeatDescription = QRectF(100, 500, 16, 16); },
         QRectF(97, 497, 22, 22), QPointF(120, 372)},
        {"holding area", 11, [](Controls &c) { c.holdingArea = QRectF(900, 100, 300, 600); },
         QRectF(900, 100, 300, 600), QPointF(258, 260)},
        {"hidden title pane", 1, [](Controls &) {}, QRectF(), QPointF(280, 290)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Controls controls = window();
        c.set(controls);
        const auto found = highlight(c.section, controls, kPanel);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->cutOut, c.cutOut);
        EXPECT_EQ(found->panel, QRectF(c.panel, kPanel));
    }
}

// The toolbar on show is lit whole, whatever its items' widths; the panel's
// top edge lies on its bottom edge.
TEST(HighlightGeometry, TheToolbarOnShowIsLitWhole)
{
    Controls c = window();
    c.fourthToolbarItemWidth = 40;
    c.toolbar = QRectF(0, 24, 1200, 36);
    const auto found = highlight(9, c, kPanel);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->cutOut, QRectF(0, 24, 1200, 36));
    EXPECT_EQ(found->panel, QRectF(200, 60, 640, 280));
    // In a window too narrow for the panel there, it moves left to stay inside.
    c.window = QSizeF(700, 800);
    c.toolbar = QRectF(0, 24, 700, 36);
    const auto narrow = highlight(9, c, kPanel);
    ASSERT_TRUE(narrow);
    EXPECT_EQ(narrow->panel, QRectF(60, 60, 640, 280));
}

TEST(HighlightGeometry, NumbersWithoutASectionPlaceNothing)
{
    Controls c = window();
    c.fourthToolbarItemWidth = 40;
    for (int section : {7, 8, 12, -1}) {
        SCOPED_TRACE(section);
        EXPECT_FALSE(HighlightGeometry::isSection(section));
        EXPECT_EQ(highlight(section, c, kPanel), std::nullopt);
    }
}
