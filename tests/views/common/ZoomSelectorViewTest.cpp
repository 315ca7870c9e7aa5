/*
 * Opens the zoom sheet for a story, a board and the master default, and checks where each choice
 * ends up. The slider works in whole percent while the stored zoom is a fraction, so 90 becomes
 * 0.9. Owner notes the signals in the order they arrive: story and board sheets store the value
 * themselves before their signal is checked, while the master sheet just hands the fraction over.
 */
#include "views/common/ZoomSelectorViewController.h"

#include "controls/CustomView.h"
#include "core/ProjectFixture.h"
#include "master/MasterFixture.h"
#include "platform/StringTable.h"
#include "viewmodels/common/BoardWithZoom.h"
#include "viewmodels/common/ZoomSetting.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPointer>
#include <QSlider>

namespace {

// What the sheet's owner hears.
struct Owner {
    // One word per signal, so comparing the list shows both the order and that nothing else was
    // sent.
    QStringList heard;
    float masterFraction = 0;
    Board *board = nullptr;

    void listenTo(ZoomSelectorViewController *sheet)
    {
        QObject::connect(sheet, &ZoomSelectorViewController::wantsToCancel,
                         [this] { heard << "cancel"; });
        QObject::connect(sheet, &ZoomSelectorViewController::storyZoomPercentageChanged,
                         [this] { heard << "story"; });
        QObject::connect(sheet, &ZoomSelectorViewController::masterZoomPercentageChangedTo,
                         [this](float fraction) {
                             heard << "master";
                             masterFraction = fraction;
                         });
        QObject::connect(sheet, &ZoomSelectorViewController::zoomPercentageChangedForBoard,
                         [this](Board *changed) {
                             heard << "board";
                             board = changed;
                         });
    }
};

} // namespace

TEST(ZoomSelectorView, StorySheetOpensAtItsZoomAndSavesWithoutUndo)
{
    ProjectFixture project;
    Owner owner;
    QWidget host;
    auto *sheet = new ZoomSelectorViewController(ZoomSelection::forStory(*project.story), &host);
    EXPECT_EQ(sheet->view()->parentWidget(), &host);
    EXPECT_EQ(sheet->slider()->value(), 100);
    // The label opens without a percent sign and gains one when the slider moves, as the later
    // check of "90%" shows.
    EXPECT_EQ(sheet->percentageLabel()->text(), QStringLiteral("100"));
    EXPECT_EQ(sheet->view()->size(), sheet->baseSize().toSize());
    owner.listenTo(sheet);
    sheet->slider()->setValue(90);
    EXPECT_EQ(sheet->percentageLabel()->text(), QStringLiteral("90%"));
    sheet->save();
    EXPECT_FLOAT_EQ(float(project.story->zoomPercentage()), 0.9f);
    // The zoom passes through a float, and 0.9f differs from 0.9 by about 0.00000002, so the query
    // allows a small tolerance.
    EXPECT_EQ(project.count(QStringLiteral("SELECT count(*) FROM tblStory WHERE "
                                           "abs(ZoomPercentage - 0.9) < 1e-6")),
              1);
    // Moving the slider sent nothing; only the save did.
    EXPECT_EQ(owner.heard, QStringList{"story"});
}

TEST(ZoomSelectorView, BoardSheetIsScaledByTheBoardsZoom)
{
    ProjectFixture project;
    Board board;
    ASSERT_TRUE(insertBoardWithZoom(*project.story, board, 1.25));
    Owner owner;
    QWidget host;
    auto *sheet =
        new ZoomSelectorViewController(ZoomSelection::forBoard(*project.story, board), &host);
    owner.listenTo(sheet);
    EXPECT_EQ(sheet->slider()->value(), 125);
    // The sheet itself is drawn at the zoom it opens with, here 1.25 times its base size.
    EXPECT_EQ(sheet->view()->size(), (sheet->baseSize() * 1.25).toSize());
    sheet->slider()->setValue(80);
    sheet->save();
    EXPECT_FLOAT_EQ(float(board.zoomPercentage()), 0.8f);
    // Saving a board's zoom must leave the story's own at 1.
    EXPECT_FLOAT_EQ(float(project.story->zoomPercentage()), 1.0f);
    EXPECT_EQ(owner.board, &board);
    sheet->cancel();
    EXPECT_EQ(owner.heard, (QStringList{"board", "cancel"}));
}

TEST(ZoomSelectorView, MasterSheetShowsTheDefaultAndLeavesStoringToTheOwner)
{
    MasterFixture master(MasterFixture::Content::Defaults);
    ASSERT_TRUE(master.store);
    ASSERT_TRUE(ZoomSetting::storeDefaultZoom(*master.store, 0.9f));
    Owner owner;
    QWidget host;
    auto *sheet = new ZoomSelectorViewController(ZoomSelection::forMasterDefault(*master.store),
                                                 &host);
    owner.listenTo(sheet);
    EXPECT_EQ(sheet->slider()->value(), 90);
    EXPECT_EQ(sheet->percentageLabel()->text(), QStringLiteral("90"));
    EXPECT_EQ(sheet->view()->size(), (sheet->baseSize() * 0.9).toSize());
    EXPECT_EQ(sheet->titleLabel()->text(), localizedString(QStringLiteral("DEFAULTZOOMPERCENTAGE")));
    sheet->slider()->setValue(110);
    sheet->save();
    EXPECT_FLOAT_EQ(owner.masterFraction, 1.1f);
    EXPECT_EQ(owner.heard, QStringList{"master"});
    // Still 0.9 although the sheet sent 1.1: writing the new default is left to whoever receives
    // the signal.
    EXPECT_DOUBLE_EQ(ZoomSetting::defaultZoom(*master.store), 0.9);
}

TEST(ZoomSelectorView, TheControllerGoesWithItsView)
{
    ProjectFixture project;
    auto host = std::make_unique<QWidget>();
    // A QPointer turns null when its object is deleted, so it can be asked afterwards without
    // touching freed memory.
    const QPointer<ZoomSelectorViewController> sheet =
        new ZoomSelectorViewController(ZoomSelection::forStory(*project.story), host.get());
    // Deleting the host deletes the view as its child, and the controller has to go along or it
    // would leak.
    host.reset();
    EXPECT_TRUE(sheet.isNull());
}
