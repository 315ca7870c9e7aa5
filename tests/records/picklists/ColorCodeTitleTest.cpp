/*
 * Checks the query for color code titles already in use, first against stored rows, then against a
 * record held in memory with an unsaved title. The second case depends on the record staying
 * retained while the query runs.
 */
#include "ProjectFixture.h"

#include "core/RecordAccessor.h"
#include "records/picklists/ColorCode.h"

#include <gtest/gtest.h>

namespace {

// The caller's key is kept, as the insert is told not to make a new one. A failed ASSERT leaves
// only this helper, so the calling test would carry on.
void addColorCode(Story &story, const QString &uuid, const QString &title, qint64 deleted = 0)
{
    ColorCode colorCode;
    colorCode.setUUID(uuid);
    colorCode.setTitle(title);
    colorCode.setDeletedFlag(deleted);
    ChangeContext none;
    ASSERT_TRUE(colorCode.insertIntoDatabase(story, false, none));
}

} // namespace

TEST(ColorCodeTitle, LeavesOutTheColorCodeBeingEdited)
{
    ProjectFixture project;
    Story &story = *project.story;
    addColorCode(story, QStringLiteral("red"), QStringLiteral("Red"));
    // Stored as deleted, so its title must count as free.
    addColorCode(story, QStringLiteral("old"), QStringLiteral("Blue"), 1);

    EXPECT_TRUE(ColorCode::colorCodeTitleExistsExceptInColorCodeUUID(story, QStringLiteral("Red"),
                                                                     QString()));
    // "Red" is held only by the excluded color code, so saving it under its own title is no clash.
    EXPECT_FALSE(ColorCode::colorCodeTitleExistsExceptInColorCodeUUID(story, QStringLiteral("Red"),
                                                                      QStringLiteral("red")));
    EXPECT_FALSE(ColorCode::colorCodeTitleExistsExceptInColorCodeUUID(
        story, QStringLiteral("Blue"), QString()));
}

TEST(ColorCodeTitle, CachedColorCodesTakePartWithTheTitleTheyHold)
{
    ProjectFixture project;
    Story &story = *project.story;
    addColorCode(story, QStringLiteral("red"), QStringLiteral("Red"));
    auto colorCodes = records<ColorCode>(story);
    const auto held = colorCodes.retainForUUID(QStringLiteral("red"));
    ASSERT_NE(held, nullptr);
    held->setTitle(QStringLiteral("Crimson")); // edited, not saved

    EXPECT_TRUE(ColorCode::colorCodeTitleExistsExceptInColorCodeUUID(
        story, QStringLiteral("Crimson"), QString()));
    // The stored row still says "Red", but the held record's title takes its place.
    EXPECT_FALSE(ColorCode::colorCodeTitleExistsExceptInColorCodeUUID(story, QStringLiteral("Red"),
                                                                      QString()));
    // The queries must not leave an extra retain on the held record.
    EXPECT_EQ(held->userCount(), 1);
}
