#pragma once

#include <QString>

#include <vector>

// The arithmetic of the object cards, apart from widgets and fonts: text
// heights come in measured (points, single precision), frames go out in whole
// points with the origin at the card's top left. Every zoom starts from the
// unzoomed layout, so measuring a card again never compounds its zoom.
namespace CardGeometry {

// The zoom a card lays out at: 0, below 0 or not a number read as 1.0.
float effectiveZoom(double zoom);

// The height a list card takes after zooming to zoomedWidth x zoomedHeight
// when it keeps the list's width: zoomedHeight ÷ (listWidth ÷ zoomedWidth),
// the ratio in single precision. The beat-style and image cards keep their
// list width this way; a list width of 0 keeps the zoomed height.
float heightKeepingListWidth(float listWidth, float zoomedWidth, float zoomedHeight);

// The beat-style card at 100 %: the text's height in the card's width less
// 16, plus 31; 18 more when it shows its tracking button.
float beatCardHeight(float textHeight, bool showsTracking);
// The width its text is measured in.
constexpr float beatCardTextWidth(int width) { return float(width - 16); }

// The image card at 100 %: 65 while the description (truncated) is at most 23
// high, else its height plus 42; 18 more for a board card with tracking
// entries whose description is not empty.
int imageCardHeight(float descriptionHeight, bool hasTracking, bool hasDescription);
constexpr float imageCardDescriptionWidth(int width) { return float(width - 76); }

// The story-group story card at 100 %: the subtitle's height in the card's
// width less 9, plus 36.
float storyCardHeight(float subtitleHeight);
constexpr float storyCardSubtitleWidth(int width) { return float(width - 9); }

// The labels a list card adds under its description, one group per link or
// member: the texts every group shows, then an optional description shown
// only when it is not empty. Tags count from 1 over the whole card in
// creation order; each label's identifier is "id" and its tag, which the
// resizer keys it by.
struct LabelText {
    QString text;
    int role = 0;           // which template font the card gives the label
};
struct LabelGroup {
    std::vector<LabelText> always;
    LabelText optional;
};
struct NumberedLabel {
    int tag = 0;
    QString identifier;
    LabelText label;
};
std::vector<NumberedLabel> numberedLabels(const std::vector<LabelGroup> &groups);

// Where the description and the labels of a list card go, top down.
struct StackedLayout {
    int descriptionTop = 0;
    int descriptionHeight = 0;
    bool descriptionShown = true;
    std::vector<int> labelTops;
    std::vector<int> labelHeights;
    int height = 0;                 // the card's height
};

// The set-up and pay-off list card: the description right under the title,
// measured in width less 8 and hidden when the record's description is empty;
// the labels stacked under it; the card ends 4 below the last.
StackedLayout setupPayoffListLayout(float titleBottom, float descriptionTextHeight,
                                    bool descriptionEmpty,
                                    const std::vector<float> &labelTextHeights);
constexpr float setupPayoffListTextWidth(int width) { return float(width - 8); }

// The relationship list card: the description 4 below the title, at least 23
// high (measured in width less 69); the labels (measured in width less 12)
// start under it or 4 below the picture, whichever is lower.
StackedLayout relationshipListLayout(float titleBottom, float pictureBottom,
                                     float descriptionTextHeight,
                                     const std::vector<float> &labelTextHeights);
constexpr float relationshipDescriptionWidth(int width) { return float(width - 69); }
constexpr float relationshipLabelWidth(int width) { return float(width - 12); }

} // namespace CardGeometry
