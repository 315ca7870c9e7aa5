#pragma once

#include <QRectF>
#include <QWidget>

// The base of the drawn views: a plain widget whose direct children follow its
// size by their autoresizing masks (Geometry::AutoresizingMask), as the layouts
// were designed. A child without a mask keeps its frame.
//
// Frames are kept in fractional points between resizes, so that many small
// resizes do not drift by rounding; Qt's own geometry holds the rounded frame.
// A view sized with setFrame() lays its children out at once, shown or not; a
// view resized otherwise does so at its next resize event. Children added to a
// view are taken to be placed for its size at that moment.
class BaseView : public QWidget
{
    Q_OBJECT

public:
    explicit BaseView(QWidget *parent = nullptr);

    // The owner's integer tag of a widget (0 unless set).
    static void setViewTag(QWidget *widget, int tag);
    static int viewTag(const QWidget *widget);

    static void setAutoresizingMask(QWidget *widget, unsigned mask);
    static unsigned autoresizingMask(const QWidget *widget);

    // Sets the frame of widget in its parent's top-left coordinates, keeping
    // the fractional values for the next autoresizing.
    static void setFrame(QWidget *widget, const QRectF &frame);
    // The same without moving the children by their masks: for a view whose
    // children are placed for the new frame already.
    static void setFrameKeepingChildren(QWidget *widget, const QRectF &frame);
    // The frame as last set through setFrame(), or the widget's geometry when it
    // was moved or resized otherwise since.
    static QRectF frame(const QWidget *widget);
    // Sets the frame of widget from one given with the origin at the bottom left
    // of its parent (see Geometry::flippedRect).
    static void setFrameFromBottomLeft(QWidget *widget, const QRectF &frame);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void childEvent(QChildEvent *event) override;

private:
    // Moves the children from the size they were last laid out for to size.
    void layOutChildren(const QSize &size);

    QSize m_laidOutSize;
};
