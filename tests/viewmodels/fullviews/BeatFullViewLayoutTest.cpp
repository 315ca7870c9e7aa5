/*
 * Checks the frames of the beat view for one window of 1000 x 600, with the label and title sizes
 * passed in.
 */
#include "viewmodels/fullviews/BeatFullViewLayout.h"

#include <gtest/gtest.h>

TEST(BeatFullViewLayout, TwoColumnsUnderTheDescription)
{
    BeatFullViewLayout::Inputs in;
    in.view = QSizeF(1000, 600);
    in.titleHeight = 20;
    in.beatLabel = in.loglineLabel = in.remindersLabel = in.notesLabel = QSizeF(60, 16);
    const BeatFullViewLayout::Frames f = BeatFullViewLayout::frames(in);
    EXPECT_EQ(f.title, QRectF(0, 0, 1000, 24));
    EXPECT_EQ(f.beat, QRectF(18, 50, 964, 84));
    EXPECT_EQ(f.loglineLabel.top(), 142);
    // The left column runs from 142 to 580 and is split in half, so the reminders label starts at
    // 361.
    EXPECT_EQ(f.remindersLabel.top(), 142 + (580 - 142) / 2.0);
    EXPECT_EQ(f.logline.bottom(), f.remindersLabel.top() - 8);
    EXPECT_EQ(f.reminders.bottom(), 580);
    EXPECT_EQ(f.notes, QRectF(509, 160, 473, 420));
}
