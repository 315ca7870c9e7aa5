#pragma once

#include <QColor>
#include <QGroupBox>

// A box that draws the diagonal resize grip of CustomView in its bottom-right
// corner when a resizing colour is set.
class CustomBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit CustomBox(QWidget *parent = nullptr);

    // An invalid colour takes the grip off again.
    void addResizingWithColor(const QColor &color);
    QColor resizingColor() const { return m_resizingColor; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_resizingColor;
};
