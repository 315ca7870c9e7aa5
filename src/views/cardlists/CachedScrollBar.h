#pragma once

#include <QScrollBar>

class QStyleOptionSlider;

// A scroll bar that keeps what the style painted for it. The style's scroll
// bar fills its groove with a gradient, which the raster engine spreads over
// a thread pool for a long bar; a list's bar looks the same in every list of
// the same size and place, so the picture is kept, keyed by everything the
// style is given, and copied on the next paint.
//
// A bar under the mouse or pressed shows its hovered or pressed part, which
// only QScrollBar knows: it paints itself then, as it does when the picture
// would not cover the bar (a translucent palette), when its painter scales,
// and when the style's bars are transient (animated).
class CachedScrollBar final : public QScrollBar
{
    Q_OBJECT

public:
    explicit CachedScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool paintsFromCache(const QStyleOptionSlider &option) const;
};
