#include "AppFixture.h"

#include "app/OpenProjectOptionsViewController.h"
#include "app/ProjectWindowOpener.h"
#include "app/StartPageLayout.h"
#include "master/MasterData.h"
#include "platform/NotificationCenter.h"

#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Opens nothing and notes what the page asked for, so a test can compare kinds, paths and the
// number of open panels afterwards.
struct RecordingOpener : ProjectWindowOpener {
    void newProject(ProjectKind kind) override { kinds.push_back(kind); }
    void chooseProjectToOpen() override { ++panels; }
    void openProject(const QString &path) override { paths << path; }
    bool hasOpenProject() const override { return false; }
    std::vector<ProjectKind> kinds;
    int panels = 0;
    QStringList paths;
};

struct StartPage {
    TempFolder folder;
    // Initialised from folder, so it must stay declared after it. Destruction runs the other way
    // round, and the store is gone before its folder is.
    std::unique_ptr<MasterData> store = MasterData::open(folder.path(QStringLiteral("m.qmkma")));

    void add(const QString &title, int hour, bool pinned)
    {
        addRecentFile(*store, folder.path(title + QStringLiteral(".qmkiv")), hour, pinned);
    }
};

// Joins tag and text, as in "1001 Newer Favourite", so one comparison covers the order, the titles
// and the numbering.
QStringList rowTitles(const OpenProjectOptionsViewController &page)
{
    QStringList titles;
    for (const StartPageButton *row : page.rows())
        titles << QStringLiteral("%1 %2").arg(row->tag).arg(row->text());
    return titles;
}

} // namespace

TEST(StartPage, ShowsFavouritesThenOtherProjects)
{
    StartPage fixture;
    fixture.add(QStringLiteral("Older Favourite"), 9, true);
    fixture.add(QStringLiteral("Newer Favourite"), 11, true);
    fixture.add(QStringLiteral("Draft"), 10, false);
    OpenProjectOptionsViewController page(*fixture.store);
    // Within a list the latest hour comes first: the favourite of hour 11 precedes the one of hour
    // 9, and the draft of hour 10 still follows both.
    EXPECT_EQ(rowTitles(page),
              QStringList({"1001 Newer Favourite", "1002 Older Favourite", "2001 Draft"}));
    // The page is never shown, so isVisible() would be false for its children whatever the page
    // did; isHidden() reports the widget's own state.
    EXPECT_FALSE(page.outlet(QStringLiteral("lblBackToWork"))->isHidden());
    EXPECT_FALSE(page.outlet(QStringLiteral("lblOtherRecentProjects"))->isHidden());
    // Rows stand below one another in list order, under the other heading.
    const auto rows = page.rows();
    EXPECT_LT(rows[0]->y(), rows[1]->y());
    EXPECT_LT(page.outlet(QStringLiteral("lblOtherRecentProjects"))->y(), rows[2]->y());
    EXPECT_GT(rows[2]->y(), rows[1]->y());
}

TEST(StartPage, AnEmptyListHidesItsHeading)
{
    StartPage fixture;
    OpenProjectOptionsViewController page(*fixture.store);
    EXPECT_TRUE(page.rows().empty());
    EXPECT_TRUE(page.outlet(QStringLiteral("lblBackToWork"))->isHidden());
    EXPECT_TRUE(page.outlet(QStringLiteral("lblOtherRecentProjects"))->isHidden());
}

TEST(StartPage, ButtonsAndRowsGoToTheProjectWindow)
{
    StartPage fixture;
    fixture.add(QStringLiteral("Draft"), 10, false);
    OpenProjectOptionsViewController page(*fixture.store);
    // Without a project window nothing opens and nothing is recorded.
    page.rows().front()->click();
    RecordingOpener opener;
    page.setDelegate(&opener);
    qobject_cast<QPushButton *>(page.outlet(QStringLiteral("cmdStartHalfHourTVEpisode")))->click();
    qobject_cast<QPushButton *>(page.outlet(QStringLiteral("cmdOpenProject")))->click();
    page.rows().front()->click();
    // Stops the test before front() is called on an empty vector.
    ASSERT_EQ(opener.kinds.size(), 1u);
    EXPECT_EQ(opener.kinds.front(), (ProjectKind{1, 4}));
    EXPECT_EQ(opener.panels, 1);
    // One path, though the row was clicked twice: the click made before setDelegate left no trace.
    EXPECT_EQ(opener.paths, QStringList({fixture.folder.path(QStringLiteral("Draft.qmkiv"))}));
}

TEST(StartPage, TheFavouriteButtonMovesARowBetweenTheLists)
{
    StartPage fixture;
    fixture.add(QStringLiteral("Favourite"), 9, true);
    fixture.add(QStringLiteral("Draft"), 10, false);
    OpenProjectOptionsViewController page(*fixture.store);
    int menuRebuilds = 0;
    page.setFilesChanged([&menuRebuilds] { ++menuRebuilds; });

    // A click before any hover (tag 0) changes nothing but reloads.
    page.favoriteButtonClicked();
    EXPECT_EQ(rowTitles(page), QStringList({"1001 Favourite", "2001 Draft"}));
    EXPECT_EQ(menuRebuilds, 1);

    StartPageButton *favourite = page.rows().front();
    page.customButtonMouseEntered(favourite);
    QToolButton *star = page.favoriteButton();
    EXPECT_TRUE(star->isVisible() || !page.isVisible());
    EXPECT_FALSE(star->isHidden());
    EXPECT_EQ(page.favoriteTag(), 1001);
    // QRect::right() is x + width - 1, so the added 1 gives the edge where the row begins.
    EXPECT_EQ(star->geometry().right() + 1, favourite->x());
    // Widget y grows downwards, so this puts the button's lower edge 2 pixels beneath the row's.
    EXPECT_EQ(star->y(), favourite->y() + favourite->height() + 2 - star->height());
    star->click();
    EXPECT_TRUE(star->isHidden());
    EXPECT_EQ(page.favoriteTag(), 0);
    // The unpinned project heads the other list.
    EXPECT_EQ(rowTitles(page), QStringList({"2001 Favourite", "2002 Draft"}));
    EXPECT_EQ(menuRebuilds, 2);
}

TEST(StartPage, TheFavouriteButtonHidesAfterTheFirstHoverEnds)
{
    StartPage fixture;
    fixture.add(QStringLiteral("One"), 9, false);
    fixture.add(QStringLiteral("Two"), 10, false);
    OpenProjectOptionsViewController page(*fixture.store);
    page.customButtonMouseEntered(page.rows()[0]);
    page.customButtonMouseEntered(page.rows()[1]);
    EXPECT_EQ(page.favoriteTag(), 2002);
    EXPECT_FALSE(page.favoriteButton()->isHidden());
    // The hiding happens by itself some time after the hovers, so the test runs the event loop for
    // up to 3 seconds instead of checking once.
    EXPECT_TRUE(spinUntil([&page] { return page.favoriteButton()->isHidden(); }, 3000));
}

TEST(StartPage, ReloadsWhenTheRecentListIsCleared)
{
    StartPage fixture;
    fixture.add(QStringLiteral("Draft"), 10, false);
    OpenProjectOptionsViewController page(*fixture.store);
    ASSERT_EQ(page.rows().size(), 1u);
    page.lists().otherFiles().front()->quickDelete();
    // Deleting the record does not go through the page; the notification is what makes it reload,
    // and the rows are expected to be gone as soon as post returns.
    NotificationCenter::shared().post(QStringLiteral("ClearedRecentList"));
    EXPECT_TRUE(page.rows().empty());
}
