/*
 * Holds the tour's step table and works out what the panel shows at a step: captions, dot and
 * border pictures, and frames. Apart from the constant table, the results depend on the arguments
 * alone, so a caller passes the step and the current geometry each time.
 */
#include "document/guide/TourSteps.h"

namespace TourSteps {

const std::array<Step, kTotalSteps> &steps()
{
    // The row at index i is step i + 1. Sections don't follow the step order: step 7, at index 6,
    // shows section 9.
    static const std::array<Step, kTotalSteps> table{{
        {"OB1STEP1TITLE", "OB1STEP1TEXT", 0, 0},
        {"OB1STEP2TITLE", "OB1STEP2TEXT", 1, 1},
        {"OB1STEP3TITLE", "OB1STEP3TEXT", 2, 1},
        {"OB1STEP4TITLE", "OB1STEP4TEXT", 3, 2},
        {"OB1STEP5TITLE", "OB1STEP5TEXT", 4, 3},
        {"OB1STEP6TITLE", "OB1STEP6TEXT", 5, 1},
        {"OB1STEP7TITLE", "OB1STEP7TEXT", 9, 1},
        {"OB1STEP8TITLE", "OB1STEP8TEXT", 11, 4},
        {"OB1STEP9TITLE", "OB1STEP9TEXT", 10, 3},
        {"OB1STEP10TITLE", "OB1STEP10TEXT", 6, 1},
    }};
    return table;
}

bool tourStarts(bool justStartedNewProject, qint64 storyFileType, const QString &showOnBoardStory)
{
    return justStartedNewProject && storyFileType == 1 && showOnBoardStory == QLatin1String("Y");
}

QString nextCaptionKey(int currentStep, int totalSteps)
{
    return currentStep < totalSteps ? QStringLiteral("NEXTSTEP") : QStringLiteral("DONE");
}

bool previousShown(int currentStep)
{
    return currentStep >= 2;
}

bool dotIsGreen(int dot, int currentStep)
{
    return dot <= currentStep;
}

QString dotImage(int dot, int currentStep)
{
    return dotIsGreen(dot, currentStep) ? QStringLiteral("OnBoardProgressGreenDot")
                                        : QStringLiteral("OnBoardProgressGrayDot");
}

std::optional<QString> backgroundImage(int pointer)
{
    switch (pointer) {
    case 0: return QStringLiteral("OnBoardBorderNoPointer");
    case 1: return QStringLiteral("OnBoardBorderTopLeft");
    case 2: return QStringLiteral("OnBoardBorderTopRight");
    case 3: return QStringLiteral("OnBoardBorderLeftCenter");
    case 4: return QStringLiteral("OnBoardBorderRightCenter");
    default: return std::nullopt;
    }
}

// The row is 16 * totalSteps - 4 wide, as no gap follows the last dot. For ten steps in a panel
// 640 wide that is 156, so dot 1 starts at 242 and dot 10 ends at 398.
QRectF dotFrame(int dot, int totalSteps, double panelWidth, const QRectF &nextButton)
{
    // The row's half width is taken in whole points, and so is its start.
    const int x0 = int(panelWidth / 2 - (16 * totalSteps - 4) / 2);
    const double y = nextButton.y() + nextButton.height() / 2 - 6;
    return QRectF(x0 + 16 * (dot - 1), y, 12, 12);
}

StepFrames stepFrames(int step, const QRectF &text, const QRectF &nextButton, const QRectF &mascot)
{
    if (step == 1)
        return {true, QRectF(60, 74, 509, 83), QRectF(577, 240, 44, 25)};
    // With the origin at the bottom, y plus height is the button's top edge. A button at y 20, 32
    // high, and a mascot at y 240 give a text frame from 60 to 229.
    const double nextTop = nextButton.y() + nextButton.height();
    return {false,
            QRectF(text.x(), nextButton.y() + 40, text.width(), mascot.y() - nextTop - 19),
            QRectF(577, 220, 44, 25)};
}

} // namespace TourSteps
