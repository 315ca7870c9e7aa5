/*
 * Turns measured text heights into card heights and label positions, holding no state, so each
 * result depends on the arguments alone. The two list layouts place the description first and hand
 * the running y to one stacking helper, which fills in the labels and returns their bottom edge.
 */
#include "CardGeometry.h"

#include <algorithm>
#include <cmath>

namespace CardGeometry {

namespace {

int truncated(float value)
{
    return int(std::trunc(value));
}

// Stacks labels of the measured heights from top; answers the bottom.
int stackLabels(int top, const std::vector<float> &heights, StackedLayout &layout)
{
    for (float height : heights) {
        // Truncating before adding keeps tops and heights in step: heights 20.7 and 20.7 from top
        // 50 give tops 50 and 70 and bottom 90, not 91.
        const int h = truncated(height);
        layout.labelTops.push_back(top);
        layout.labelHeights.push_back(h);
        top += h;
    }
    return top;
}

} // namespace

float effectiveZoom(double zoom)
{
    if (!(zoom > 0))
        return 1.0f;                    // also NaN
    return float(zoom);
}

float heightKeepingListWidth(float listWidth, float zoomedWidth, float zoomedHeight)
{
    if (!(listWidth > 0) || !(zoomedWidth > 0))
        return zoomedHeight;
    // A list 300 wide and a card zoomed to 200 x 100 give ratio 1.5 and height about 66.7.
    const float ratio = listWidth / zoomedWidth;
    return zoomedHeight / ratio;
}

float beatCardHeight(float textHeight, bool showsTracking)
{
    const float height = textHeight + 4 + 27;
    return showsTracking ? height + 18 : height;
}

int imageCardHeight(float descriptionHeight, bool hasTracking, bool hasDescription)
{
    const int h = truncated(descriptionHeight);
    // The branches meet without a jump: 23.9 truncates to 23 and gives 65, 24 gives 66.
    const int height = h <= 23 ? 65 : h + 42;
    return hasTracking && hasDescription ? height + 18 : height;
}

float storyCardHeight(float subtitleHeight)
{
    return subtitleHeight + 36;
}

std::vector<NumberedLabel> numberedLabels(const std::vector<LabelGroup> &groups)
{
    std::vector<NumberedLabel> labels;
    int tag = 0;
    const auto add = [&](const LabelText &text) {
        ++tag;
        labels.push_back({tag, QStringLiteral("id%1").arg(tag), text});
    };
    for (const LabelGroup &group : groups) {
        for (const LabelText &text : group.always)
            add(text);
        // An empty optional text uses up no tag, so the next label's identifier follows on without
        // a gap.
        if (!group.optional.text.isEmpty())
            add(group.optional);
    }
    return labels;
}

StackedLayout setupPayoffListLayout(float titleBottom, float descriptionTextHeight,
                                    bool descriptionEmpty,
                                    const std::vector<float> &labelTextHeights)
{
    StackedLayout layout;
    int y = truncated(titleBottom);
    layout.descriptionTop = y;
    layout.descriptionHeight = truncated(descriptionTextHeight);
    layout.descriptionShown = !descriptionEmpty;
    // A hidden description keeps its measured height in the layout but takes no room. With title
    // bottom 30.6, description 40.2 and one label of 18.9, the label starts at 70 and the card is
    // 92 high; hidden, 30 and 52.
    if (layout.descriptionShown)
        y += layout.descriptionHeight;
    layout.height = stackLabels(y, labelTextHeights, layout) + 4;
    return layout;
}

StackedLayout relationshipListLayout(float titleBottom, float pictureBottom,
                                     float descriptionTextHeight,
                                     const std::vector<float> &labelTextHeights)
{
    StackedLayout layout;
    int y = truncated(titleBottom + 4);
    layout.descriptionTop = y;
    layout.descriptionHeight = std::max(truncated(descriptionTextHeight), 23);
    y += layout.descriptionHeight;
    // With y at 47, a picture ending at 60.5 moves the labels to 64.
    if (pictureBottom + 4 > float(y))
        y = truncated(pictureBottom + 4);
    layout.height = stackLabels(y, labelTextHeights, layout) + 4;
    return layout;
}

} // namespace CardGeometry
