#pragma once

#include "views/boards/BoardDragLayer.h"

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QSizeF>

class BoardDragLayer;
class BoardViewController;
class CardViewController;
class QLabel;
class QMouseEvent;

// The pointer on one card of the board canvas, a small state machine over
// the plain rules of BoardCardDrag: idle, moving (a press on the title bar of
// a scene or sequence card, anywhere on an object card) or resizing (a press
// in the bottom-right corner of a scene or sequence card); a label card moves
// from anywhere but its 10-point corner, which resizes it. A move follows the
// pointer within the canvas's clamps and scrolls the canvas at its edges; the
// release stores place, section and page in one step "MOVE", a resize the
// size in one step "RESIZE". A press and release that change nothing write
// nothing. A Control press drags the card out as its object string; a double
// click opens the card's editor. Only cards on the board take part; over
// the resize corner of a scene, sequence or label card the pointer shows the
// resize cursor. While a card moves with the button down, a BoardDragLayer
// shows the canvas, until the release or until the canvas scrolls. A card
// (not a label) moved over the holding area without Control waits at its
// place, and a tip there says to hold Control; released there it stays.
//
// It watches the card's view and lives as long as it.
class BoardCardPointer final : public QObject
{
    Q_OBJECT

public:
    BoardCardPointer(BoardViewController &canvas, CardViewController &card);
    ~BoardCardPointer() override;

    enum class State { Idle, Moving, Resizing };
    State state() const { return m_state; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The resize cursor over the corner of a scene or sequence card.
    void hover(const QPointF &point);
    bool press(QMouseEvent *event);
    void drag(QMouseEvent *event);
    void release();

    // While a card moves, the canvas is shown by one layer over it; the
    // release takes it away.
    void endLayer();
    // Lets go of the drag layer: hidden now, deleted by the event loop.
    void dropLayer();
    // The page number the card shows, if any.
    BoardDragLayer::ShownPage shownPage() const;

    // A move over the holding area (or off it again, false): the card waits
    // at its place with the canvas as it was, and the pointer tells the
    // writer that Control moves it there.
    void waitAtHoldingArea(bool over, const QPoint &global);
    void doubleClick();
    void dragOut();

    bool onBoard() const;
    bool hasTitleBar() const;
    // Scene, sequence and label cards resize from their bottom-right corner.
    bool resizable() const;
    bool inResizeCorner(const QPointF &point) const;
    bool inTitleBar(const QPointF &point) const;
    QPointF canvasPoint(const QMouseEvent *event) const;
    float storyZoom() const;
    // Store the card's place or size as one step; false when the file took
    // nothing, and the card then shows what the file holds.
    bool storeMove();
    void storeSize();
    // The card's stored size, set in memory; the card lays itself out again.
    void setStoredSize(qint64 width, qint64 height);

    BoardViewController &m_canvas;
    QPointer<CardViewController> m_card;
    State m_state = State::Idle;
    QPointF m_pressPoint;           // canvas points
    QRectF m_frameAtPress;
    QRect m_geometryAtPress;        // the widget's, as the window shows it
    QPointF m_origin;               // the card's top left, single precision
    bool m_hiddenBelow = false;
    bool m_hiddenRight = false;
    QPointer<BoardDragLayer> m_layer;
    bool m_layerLeft = false;       // the canvas scrolled during this drag
    QRectF m_visibleAtPress;        // the part of the canvas shown at the press
    bool m_atHoldingArea = false;   // a move waits over the holding area
};
