/*
 * Checks one selection type over three owners of a zoom: a story, a board and the master default.
 * All three report a current zoom, but store writes only for the story and the board, each to its
 * own row.
 */
#include "viewmodels/common/ZoomSelection.h"

#include "core/ProjectFixture.h"
#include "master/MasterFixture.h"
#include "viewmodels/common/BoardWithZoom.h"
#include "viewmodels/common/ZoomSetting.h"

#include <gtest/gtest.h>

TEST(ZoomSelection, StoryAndBoardOpenAtTheirZoomAndStoreTheirOwnRow)
{
    ProjectFixture project;
    Board board;
    // 1.25 differs from the story's 1.0, so a mix-up of the two would show, and a float holds it
    // exactly.
    ASSERT_TRUE(insertBoardWithZoom(*project.story, board, 1.25));

    const ZoomSelection story = ZoomSelection::forStory(*project.story);
    EXPECT_EQ(story.target(), ZoomSelection::Target::Story);
    EXPECT_DOUBLE_EQ(story.currentZoom(), 1.0);
    EXPECT_EQ(story.titleKey(), QStringLiteral("ZOOMPERCENTAGE"));

    const ZoomSelection boardZoom = ZoomSelection::forBoard(*project.story, board);
    // The same address, not an equal copy, so the board has to outlive the selection.
    EXPECT_EQ(boardZoom.board(), &board);
    EXPECT_DOUBLE_EQ(boardZoom.currentZoom(), 1.25);
    ASSERT_TRUE(boardZoom.store(0.8f));
    // 0.8f widened to double is not quite 0.8, hence the tolerance in place of an equals sign.
    EXPECT_EQ(project.count(QStringLiteral("SELECT count(*) FROM tblBoard WHERE "
                                           "abs(ZoomPercentage - 0.8) < 1e-6")),
              1);
    EXPECT_FLOAT_EQ(float(project.story->zoomPercentage()), 1.0f);

    ASSERT_TRUE(story.store(0.9f));
    EXPECT_EQ(project.count(QStringLiteral("SELECT count(*) FROM tblStory WHERE "
                                           "abs(ZoomPercentage - 0.9) < 1e-6")),
              1);
    // The selection was made before the store, so it does not keep the zoom it opened with.
    EXPECT_DOUBLE_EQ(story.currentZoom(), double(0.9f));
}

TEST(ZoomSelection, TheMasterDefaultIsReadButLeftToTheOwnerToStore)
{
    MasterFixture master(MasterFixture::Content::Defaults);
    ASSERT_TRUE(master.store);
    ASSERT_TRUE(ZoomSetting::storeDefaultZoom(*master.store, 0.9f));
    const ZoomSelection selection = ZoomSelection::forMasterDefault(*master.store);
    EXPECT_EQ(selection.target(), ZoomSelection::Target::MasterDefault);
    EXPECT_EQ(selection.titleKey(), QStringLiteral("DEFAULTZOOMPERCENTAGE"));
    EXPECT_DOUBLE_EQ(selection.currentZoom(), 0.9);
    // The refusal is reported as false, and the default read next is still 0.9.
    EXPECT_FALSE(selection.store(1.1f));
    EXPECT_DOUBLE_EQ(ZoomSetting::defaultZoom(*master.store), 0.9);
}
