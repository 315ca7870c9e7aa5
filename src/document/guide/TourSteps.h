#pragma once

#include <QRectF>
#include <QString>

#include <array>
#include <optional>

// The steps of the new-project tour and the rules of its panel, without a
// widget. Steps count from 1. Frames are in the panel's own coordinates with
// the origin at its bottom left, as the panel's layout is written.
namespace TourSteps {

struct Step {
    const char *titleKey;
    const char *textKey;
    int section;        // the section the highlighter shows for the step
    int pointer;        // where the panel's border points, 0 to 4
};

inline constexpr int kTourType = 1;             // the tour of a single-story project
inline constexpr int kTotalSteps = 10;

// The ten steps in order.
const std::array<Step, kTotalSteps> &steps();

// Whether a project window that has just laid out a project starts the tour:
// only a newly created single story (file type 1) while the user default
// "ShowOnBoardStory" is "Y".
bool tourStarts(bool justStartedNewProject, qint64 storyFileType, const QString &showOnBoardStory);

// The key of the Next button's caption: "DONE" on the last step, else "NEXTSTEP".
QString nextCaptionKey(int currentStep, int totalSteps);
// Previous shows from step 2 on.
bool previousShown(int currentStep);
// Dots up to and including the current step are green, the others grey.
bool dotIsGreen(int dot, int currentStep);
QString dotImage(int dot, int currentStep);

// The picture of the panel's border for a pointer position; none for a number
// outside 0 to 4, which leaves the picture as it is.
std::optional<QString> backgroundImage(int pointer);

// Dot i (1 to totalSteps): 12 x 12, 16 points apart, the row centred on the
// panel and on the Next button's mid-line.
QRectF dotFrame(int dot, int totalSteps, double panelWidth, const QRectF &nextButton);

// The frames a step gives the text label and the Got It button, and whether
// the mascot and the title show. Step 1 has fixed frames; the other steps let
// the text fill the room between the buttons and the mascot's place.
struct StepFrames {
    bool mascotAndTitleShown;
    QRectF text;
    QRectF gotIt;
};
StepFrames stepFrames(int step, const QRectF &text, const QRectF &nextButton, const QRectF &mascot);

} // namespace TourSteps
