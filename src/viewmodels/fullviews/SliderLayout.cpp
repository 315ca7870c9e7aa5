/*
 * Plain arithmetic on the view's size: itemFrames places the cards, and the other two functions
 * take its frames to place what lies around them.
 */
#include "viewmodels/fullviews/SliderLayout.h"

#include <algorithm>

namespace SliderLayout {

std::vector<QRectF> itemFrames(FullViewKind kind, qreal width, qreal height, int count,
                               qreal zoom)
{
    std::vector<QRectF> frames;
    if (count <= 0)
        return frames;
    const qreal h = kItemHeight * zoom;
    const qreal y = height - h;
    frames.reserve(std::size_t(count));
    if (kind == FullViewKind::SceneCard) {
        // Rounding in x adds up over the cards, so the last width is measured from x itself.
        const float step = float(width) / float(count);
        float x = 0.0f;
        for (int i = 0; i < count; ++i) {
            const bool last = i == count - 1;
            frames.emplace_back(x, y, last ? width - qreal(x) : qreal(step), h);
            x += step;
        }
        return frames;
    }
    const qreal step = width / count;
    for (int i = 0; i < count; ++i)
        frames.emplace_back(i * step, y, step, h);
    return frames;
}

QRectF selectionLine(const QRectF &card)
{
    return QRectF(card.x() + 4, card.y() - 8, card.width() - 7, 3);
}

QRectF fullViewFrame(qreal width, qreal height, qreal titleBottom, qreal sideMargin,
                     const std::vector<QRectF> &items, qreal zoom)
{
    // At zoom 1 without cards, a height of 600 and a title bottom of 50 put the slider's top at
    // 520 and the frame from 60 to 490, so 430 high.
    const qreal sliderTop = items.empty() ? height - kItemHeight * zoom : items.front().y();
    const qreal top = titleBottom + 10;
    return QRectF(sideMargin, top, std::max<qreal>(0, width - 2 * sideMargin),
                  std::max<qreal>(0, sliderTop - titleBottom - 40));
}

} // namespace SliderLayout
