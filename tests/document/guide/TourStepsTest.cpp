/*
 * Checks the rules of the guided tour: when it starts, where the step dots and the text frames
 * stand, and which picture goes with a pointer position. The tests hand plain numbers and
 * rectangles to TourSteps and compare the answers exactly, so no window is opened and a shift of
 * one point fails.
 */
#include "document/guide/TourSteps.h"

#include <gtest/gtest.h>

TEST(TourSteps, OnlyANewSingleStoryWithTheTourOnStartsIt)
{
    struct Case {
        const char *name;
        bool justStarted;
        qint64 fileType;
        const char *showOnBoardStory;
        bool starts;
    };
    const Case cases[] = {
        {"new single story", true, 1, "Y", true},
        {"opened single story", false, 1, "Y", false},
        {"new series", true, 2, "Y", false},
        {"new movie series", true, 3, "Y", false},
        {"new novel by chapter", true, 4, "Y", false},
        {"tour switched off", true, 1, "N", false},
        {"no default stored", true, 1, "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TourSteps::tourStarts(c.justStarted, c.fileType, QLatin1String(c.showOnBoardStory)),
                  c.starts);
    }
}

TEST(TourSteps, DotsAreCentredOnThePanelAndOnTheNextButton)
{
    const QRectF next(520, 18, 100, 28);
    // An odd panel width: the row's start is cut to a whole point.
    EXPECT_EQ(TourSteps::dotFrame(1, 10, 641, next), QRectF(242, 26, 12, 12));
    // The row is 16 x 10 - 4 = 156 wide and starts at (641 - 156) / 2 = 242.5, cut to 242. The
    // tenth dot stands 9 x 16 = 144 further right, at 386.
    EXPECT_EQ(TourSteps::dotFrame(10, 10, 641, next), QRectF(386, 26, 12, 12));
    // The row spans 16 x steps - 4 points around the centre.
    EXPECT_EQ(TourSteps::dotFrame(1, 3, 100, next).x(), 28);
}

TEST(TourSteps, LaterStepsLetTheTextFillTheRoomUnderTheMascot)
{
    const QRectF text(60, 74, 509, 83);
    const QRectF next(520, 18, 100, 28);
    const QRectF mascot(20, 180, 80, 80);
    // The frame 1, 2, 3, 4 handed in does not come back: the first step sets its own text frame,
    // while a later step keeps the left edge and width it is given.
    const TourSteps::StepFrames first = TourSteps::stepFrames(1, QRectF(1, 2, 3, 4), next, mascot);
    EXPECT_TRUE(first.mascotAndTitleShown);
    EXPECT_EQ(first.text, text);
    EXPECT_EQ(first.gotIt, QRectF(577, 240, 44, 25));
    const TourSteps::StepFrames later = TourSteps::stepFrames(5, text, next, mascot);
    EXPECT_FALSE(later.mascotAndTitleShown);
    // From 40 above the Next button's bottom to 19 below the mascot's place.
    EXPECT_EQ(later.text, QRectF(60, 58, 509, 115));
    EXPECT_EQ(later.gotIt, QRectF(577, 220, 44, 25));
}

TEST(TourSteps, PointerPositionsOutsideTheTableKeepThePicture)
{
    EXPECT_EQ(TourSteps::backgroundImage(0), QStringLiteral("OnBoardBorderNoPointer"));
    EXPECT_EQ(TourSteps::backgroundImage(4), QStringLiteral("OnBoardBorderRightCenter"));
    // 4 is the last position with a picture. Outside 0 to 4 the answer is nullopt, which a caller
    // can tell from a picture's name.
    EXPECT_EQ(TourSteps::backgroundImage(5), std::nullopt);
    EXPECT_EQ(TourSteps::backgroundImage(-1), std::nullopt);
}
