#pragma once

#include <QRectF>
#include <QWidget>

// The dark layer of the new-project tour: a child of the main window that
// covers it whole, darkens everything but highlightRect and carries the tour
// panel. It takes every mouse event that reaches it, so nothing under the
// dark layer is clicked while the tour is up.
class HighlighterView final : public QWidget
{
    Q_OBJECT

public:
    explicit HighlighterView(QWidget *window);

    // The cut-out in the view's coordinates; an empty rectangle cuts nothing out.
    QRectF highlightRect() const { return m_highlightRect; }
    void setHighlightRect(const QRectF &rect);

    // Black at alpha 128 of 255.
    static QColor dimColour();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    QRectF m_highlightRect;
};
