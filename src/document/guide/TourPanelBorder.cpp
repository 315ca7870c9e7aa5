/*
 * Paints the tour panel's frame as a single outline: a rounded body set in from the widget's
 * edges, merged with a triangle when the image name asks for one. Setting a name stores it and
 * schedules a repaint, and the paint picks the triangle by comparing that name.
 */
#include "document/guide/TourPanelBorder.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

constexpr double kInset = 12;       // room for the pointer on every edge
constexpr double kPointer = 12;

} // namespace

TourPanelBorder::TourPanelBorder(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("imgBackground"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TourPanelBorder::setImageName(const QString &name)
{
    m_imageName = name;
    update();
}

void TourPanelBorder::paintEvent(QPaintEvent *)
{
    const QRectF body = QRectF(rect()).adjusted(kInset, kInset, -kInset, -kInset);
    QPainterPath path;
    path.addRoundedRect(body, 10, 10);
    QPolygonF pointer;
    const double midY = body.center().y();
    // The triangle's base lies 1 inside the body so that the shapes overlap, and its tip touches
    // the widget's edge. With the body starting at x 12, the top-left base runs from 52 to 76 with
    // the tip at 64. Another name leaves the polygon empty.
    if (m_imageName == QLatin1String("OnBoardBorderTopLeft"))
        pointer << QPointF(body.left() + 40, body.top() + 1) << QPointF(body.left() + 52, 0)
                << QPointF(body.left() + 64, body.top() + 1);
    else if (m_imageName == QLatin1String("OnBoardBorderTopRight"))
        pointer << QPointF(body.right() - 64, body.top() + 1) << QPointF(body.right() - 52, 0)
                << QPointF(body.right() - 40, body.top() + 1);
    else if (m_imageName == QLatin1String("OnBoardBorderLeftCenter"))
        pointer << QPointF(body.left() + 1, midY - kPointer) << QPointF(0, midY)
                << QPointF(body.left() + 1, midY + kPointer);
    else if (m_imageName == QLatin1String("OnBoardBorderRightCenter"))
        pointer << QPointF(body.right() - 1, midY - kPointer) << QPointF(width(), midY)
                << QPointF(body.right() - 1, midY + kPointer);
    if (!pointer.isEmpty()) {
        QPainterPath tip;
        tip.addPolygon(pointer);
        tip.closeSubpath();
        // Uniting the shapes keeps the pen from drawing a line across the pointer's base.
        path = path.united(tip);
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(64, 64, 64), 2));
    painter.setBrush(Qt::white);
    painter.drawPath(path);
}
