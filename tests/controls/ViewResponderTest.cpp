#include "controls/ResponderGesture.h"
#include "controls/ViewResponder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

using namespace ResponderGesture;

TEST(ResponderGesture, EdgeZones)
{
    struct Case {
        QPointF point;
        Edge edge;
    };
    const QSizeF size(200, 100);
    const Case cases[] = {
        {{5, 20}, LeftEdge},   {{6, 20}, NoEdge},      {{3, 3}, NoEdge},  // a corner
        {{195, 50}, RightEdge}, {{100, 2}, TopEdge},   {{100, 97}, BottomEdge},
        {{100, 50}, NoEdge},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(c.point.x()).arg(c.point.y()).toStdString());
        EXPECT_EQ(edgeAt(c.point, size, true, true), c.edge);
    }
    EXPECT_EQ(edgeAt({5, 20}, size, false, true), NoEdge);
    EXPECT_EQ(edgeAt({100, 2}, size, true, false), NoEdge);
}

TEST(ResponderGesture, ResizesWithinTheLimits)
{
    const QRectF start(50, 50, 200, 100);
    const QSizeF minimum(100, 50);
    const QSizeF maximum(400, 300);
    EXPECT_EQ(resizedFrame(start, RightEdge, {150, 0}, minimum, maximum), QRectF(50, 50, 350, 100));
    EXPECT_EQ(resizedFrame(start, RightEdge, {200, 0}, minimum, maximum), QRectF(50, 50, 400, 100));
    EXPECT_FALSE(resizedFrame(start, RightEdge, {250, 0}, minimum, maximum));
    EXPECT_EQ(resizedFrame(start, LeftEdge, {-20, 0}, minimum, maximum), QRectF(30, 50, 220, 100));
    // Dragging the top edge up by 10: 10 taller, the bottom stays.
    EXPECT_EQ(resizedFrame(start, TopEdge, {0, -10}, minimum, maximum), QRectF(50, 40, 200, 110));
    EXPECT_EQ(resizedFrame(start, BottomEdge, {0, 10}, minimum, maximum), QRectF(50, 50, 200, 110));
    // The default limits of (0, 0) refuse every resize.
    EXPECT_FALSE(resizedFrame(start, RightEdge, {1, 0}, {}, {}));
}

namespace {

struct Owner : ViewResponderDelegate {
    QStringList heard;
    void viewResponderMouseDown(ViewResponder *, QMouseEvent *) override { heard << "down"; }
    void viewResponderMouseDragged(ViewResponder *, QMouseEvent *) override { heard << "dragged"; }
    void viewResponderMouseUp(ViewResponder *, QMouseEvent *) override { heard << "up"; }
    void viewResponderMouseMoved(ViewResponder *, QMouseEvent *) override { heard << "moved"; }
};

void send(QWidget *w, QEvent::Type type, QPointF local, Qt::MouseButtons buttons)
{
    const QPointF scene = w->mapTo(w->window(), local);
    QMouseEvent event(type, local, scene, w->mapToGlobal(local),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// A view 200 by 100 at (100, 100) in an 800 by 600 parent, told to owner, that may grow
// sideways up to 400 by 300.
ViewResponder *placedView(QWidget &parent, Owner &owner)
{
    parent.resize(800, 600);
    auto *view = new ViewResponder(&parent);
    view->setDelegate(&owner);
    view->setGeometry(100, 100, 200, 100);
    view->canResizeHorizontal = true;
    view->maximumSize = QSizeF(400, 300);
    return view;
}

} // namespace

TEST(ViewResponder, MovesAndResizesByTheRightEdge)
{
    QWidget parent;
    Owner owner;
    ViewResponder *view = placedView(parent, owner);
    view->canMove = true;

    send(view, QEvent::MouseButtonPress, {198, 50}, Qt::LeftButton);
    EXPECT_TRUE(view->resizing());
    send(view, QEvent::MouseMove, {348, 50}, Qt::LeftButton);
    EXPECT_EQ(view->geometry(), QRect(100, 100, 350, 100));
    send(view, QEvent::MouseMove, {450, 50}, Qt::LeftButton);        // 450 wide: too wide
    EXPECT_EQ(view->geometry(), QRect(100, 100, 350, 100));
    EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);
    send(view, QEvent::MouseButtonRelease, {450, 50}, Qt::NoButton);

    // A press away from the edges moves the view; the grabbed point follows.
    send(view, QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton);
    EXPECT_TRUE(view->moving());
    send(view, QEvent::MouseMove, {60, 45}, Qt::LeftButton);
    EXPECT_EQ(view->pos(), QPoint(110, 95));
    send(view, QEvent::MouseButtonRelease, {50, 50}, Qt::NoButton);
    EXPECT_FALSE(view->moving());
    EXPECT_EQ(owner.heard, (QStringList{"down", "dragged", "dragged", "up", "down", "dragged", "up"}));
}

// A press away from the edges moves the view only when it may move; a drag
// that neither moves nor resizes is not reported. Hovering an edge shows the
// resize cursor and is reported; a corner is no edge, so a press there moves.
TEST(ViewResponder, APressAwayFromTheEdgesMovesOnlyAMovableView)
{
    QWidget parent;
    Owner owner;
    ViewResponder *view = placedView(parent, owner);

    send(view, QEvent::MouseMove, {198, 50}, Qt::NoButton);
    EXPECT_EQ(view->cursor().shape(), Qt::SizeHorCursor);
    send(view, QEvent::MouseButtonPress, {50, 50}, Qt::LeftButton);
    EXPECT_FALSE(view->moving());
    EXPECT_FALSE(view->resizing());
    send(view, QEvent::MouseMove, {80, 60}, Qt::LeftButton);
    EXPECT_EQ(view->geometry(), QRect(100, 100, 200, 100));
    send(view, QEvent::MouseButtonRelease, {80, 60}, Qt::NoButton);
    EXPECT_EQ(owner.heard, (QStringList{"moved", "down", "up"}));

    owner.heard.clear();
    view->canMove = true;
    send(view, QEvent::MouseButtonPress, {3, 3}, Qt::LeftButton);
    EXPECT_TRUE(view->moving());
    send(view, QEvent::MouseMove, {13, 3}, Qt::LeftButton);
    EXPECT_EQ(view->geometry(), QRect(110, 100, 200, 100));
    send(view, QEvent::MouseButtonRelease, {13, 3}, Qt::NoButton);
    EXPECT_EQ(owner.heard, (QStringList{"down", "dragged", "up"}));
}
