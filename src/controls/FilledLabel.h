#pragma once

#include <QLabel>
#include <QPainter>
#include <QPaintEvent>

// A label that fills its background with its palette's background brush, as
// one with autoFillBackground does, without counting as opaque to Qt. A
// widget with many such labels among its children (the board canvas) then
// has no opaque region to rebuild each time one of its children moves. The
// custom views and the resizer treat it as a label that draws its
// background.
class FilledLabel final : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            QPainter painter(this);
            painter.fillRect(event->rect(), palette().brush(backgroundRole()));
        }
        QLabel::paintEvent(event);
    }
};

// Whether a label draws its background: autoFillBackground or a FilledLabel.
inline bool labelDrawsBackground(const QLabel *label)
{
    return label->autoFillBackground() || dynamic_cast<const FilledLabel *>(label);
}
