#pragma once

#include <QRectF>
#include <QSizeF>

#include <array>
#include <optional>

// Where the controls of the full scene view go, as plain arithmetic over
// frames (y grows downward): the colour column left, the split view in the
// middle with the scene's fields above and the script below, and the list
// column right. Lengths scale with the zoom z; the script view is a 612-point
// page at the script's zoom of 1.2 z.
namespace SceneViewLayout {

constexpr qreal kListWidth = 304;
constexpr qreal kScriptPageWidth = 612;
constexpr qreal kScriptZoom = 1.2;
constexpr qreal kUpperPaneMinimum = 217;
// The least height a drag of the divider leaves the upper pane.
constexpr qreal kDividerMinimum = 200;

struct ViewInput {
    QSizeF view;
    qreal zoom = 1;
    QRectF act;                 // lblAct: its bottom is the top of both columns
    QRectF beat;                // lblBeat: its top is their bottom
    QRectF image;               // picPrimaryImage, whose size is kept
    qreal splitterX = 0;
    qreal upperPaneHeight = 0;  // the divider's place now
    qreal handleWidth = 0;
    // Pane 1's element label and Save button (their frames before the layout).
    QRectF elementLabel;
    QRectF save;
    bool hasElementCombo = true;
};

struct ViewFrames {
    std::array<QRectF, 6> colors;
    QRectF image;
    QRectF lists;
    QRectF splitter;
    // The upper pane's height when it had to be pushed down to its minimum.
    std::optional<qreal> upperPaneHeight;
    QRectF script;
    QRectF elementCombo;
    QRectF save;
};

ViewFrames layoutView(const ViewInput &input);

// The fields of the upper pane: sizes of the labels fitted to their texts.
struct PaneInput {
    QSizeF pane;
    QRectF image;
    qreal headingY = 8;
    QSizeF headingLabel, pageLabel, page, locationLabel, descriptionLabel, emotionalLabel,
        conflictLabel, startLabel, endLabel, picker, adviceButton;
    qreal fieldHeight = 22;
    qreal dateFieldHeight = 22;
};

struct PaneFrames {
    QRectF headingLabel, heading, pageLabel, page, locationLabel, location, descriptionLabel,
        description, emotionalAdvice, emotionalLabel, emotional, conflictAdvice, conflictLabel,
        conflict, startLabel, start, startPicker, endLabel, end, endPicker;
};

PaneFrames layoutUpperPane(const PaneInput &input);

} // namespace SceneViewLayout
