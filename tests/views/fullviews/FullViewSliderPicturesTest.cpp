#include "DocumentFixture.h"
#include "RedPictures.h"

#include "core/Story.h"
#include "document/Document.h"
#include "records/board/BoardEntity.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/FullViewSlider.h"
#include "views/fullviews/FullViewSliderItem.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/FullViewWindows.h"
#include "views/fullviews/SceneFullView.h"
#include "views/fullviews/SceneFullViewWindow.h"

#include <QTest>

#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

constexpr ProjectKind kMovie{1, 1};
constexpr int kObjects = 33;

bool isPicture(const QColor &pixel)
{
    return pixel.red() > 200 && pixel.green() < 60 && pixel.blue() < 60;
}

// What a card of the slider shows, as painted: its picture whole, centred in
// the card between its edge lines, and nothing else but the card's fill and
// lines: no caption, cut or whole.
void expectThePictureAlone(const QImage &painted, const QRect &card, bool last)
{
    ASSERT_GE(card.width(), 20);
    const QColor fill = painted.pixelColor(card.center().x(), card.top() + 1);
    const QColor line = painted.pixelColor(card.left(), card.center().y());
    QRect picture;
    for (int y = card.top(); y <= card.bottom(); ++y) {
        for (int x = card.left(); x <= card.right(); ++x) {
            if (isPicture(painted.pixelColor(x, y)))
                picture |= QRect(x, y, 1, 1);
        }
    }
    ASSERT_FALSE(picture.isEmpty()) << "no picture";
    // Whole: square as the picture is, inside the card's lines, centred.
    EXPECT_NEAR(picture.width(), picture.height(), 1);
    EXPECT_GE(picture.left(), card.left() + 2);
    EXPECT_LE(picture.right(), card.right() - (last ? 2 : 0));
    EXPECT_NEAR(picture.center().x(), card.center().x(), 1.5);
    EXPECT_NEAR(picture.center().y(), card.center().y(), 1.5);
    EXPECT_GE(picture.width(), card.width() / 2);
    // Nothing else: a smoothed edge of the picture at most.
    const QRect edge = picture.adjusted(-1, -1, 1, 1);
    int others = 0;
    for (int y = card.top(); y <= card.bottom(); ++y) {
        for (int x = card.left(); x <= card.right(); ++x) {
            const QColor pixel = painted.pixelColor(x, y);
            if (!edge.contains(x, y) && pixel != fill && pixel != line)
                ++others;
        }
    }
    EXPECT_EQ(others, 0) << "pixels of neither the card nor its picture";
}

} // namespace

// With a card for each of 33 things, the things' window as it first shows
// (no resize) paints each slider card as its thing's picture, whole and
// centred, with no caption beside it; the title is the card's tool tip.
TEST(FullViewSliderPictures, EachCardShowsItsPictureWholeAsTheWindowFirstShows)
{
    DocumentFixture fixture;
    const QString things = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
        "INSERT INTO tblThing (ThingUUID, StoryUUID, Title, SortOrder, DeletedFlag) "
        "SELECT printf('thing-%02d', i), (SELECT StoryUUID FROM tblStory LIMIT 1), "
        "'Scene Prop ' || i, i, 0 FROM n;").arg(kObjects);
    Document *document = fixture.open(fixture.projectFile(kMovie, QStringLiteral("Props"), things));
    ASSERT_NE(document, nullptr);
    QStringList uuids;
    for (int i = 1; i <= kObjects; ++i)
        uuids << QStringLiteral("thing-%1").arg(i, 2, 10, QLatin1Char('0'));
    ASSERT_TRUE(giveRedPictures(*document->currentStory(), 3, uuids));
    ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::Thing, uuids.front()));
    FullViewWindow *window = document->sections().fullViews->window(FullViewKind::Thing);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();
    FullViewSlider *slider = window->objectView()->slider();
    ASSERT_EQ(int(slider->cards().size()), kObjects);
    const QImage painted = slider->grab().toImage();
    for (int i = 0; i < kObjects; ++i) {
        SCOPED_TRACE(i);
        expectThePictureAlone(painted, slider->cardRect(i), i == kObjects - 1);
    }
}

// The scenes' window of a board of 33 scenes, as it first shows, paints each
// slider card as its scene's picture alone in the same way.
TEST(FullViewSliderPictures, EachSceneCardShowsItsPictureWholeAsTheWindowFirstShows)
{
    DocumentFixture fixture;
    // The board's first scene, its card and its placement, copied until the
    // board holds 33, side by side.
    QString sql = QStringLiteral(
        "CREATE TEMP TABLE placed AS SELECT * FROM tblBoardEntity WHERE EntityType = 7 AND "
        "OnBoardFlag = 1 AND DeletedFlag = 0 ORDER BY rowid LIMIT 1;"
        "CREATE TEMP TABLE scene AS SELECT * FROM tblSceneCard WHERE SceneCardUUID = "
        "(SELECT EntityUUID FROM placed);"
        "DELETE FROM tblBoardEntity WHERE EntityType = 7 AND BoardEntityUUID <> "
        "(SELECT BoardEntityUUID FROM placed) AND BoardUUID = (SELECT BoardUUID FROM placed);");
    for (int i = 2; i <= kObjects; ++i) {
        sql += QStringLiteral(
                   "UPDATE scene SET SceneCardUUID = printf('scene-%02d', %1);"
                   "INSERT INTO tblSceneCard SELECT * FROM scene;"
                   "UPDATE placed SET BoardEntityUUID = printf('placed-%02d', %1), "
                   "EntityUUID = printf('scene-%02d', %1), PercentageLeft = %1 / 40.0;"
                   "INSERT INTO tblBoardEntity SELECT * FROM placed;")
                   .arg(i);
    }
    const QString file = fixture.completedProjectFile(kMovie, QStringLiteral("Scenes"));
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    const int written = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_EQ(written, SQLITE_OK);
    const QString first = fileValue(
        file, QStringLiteral("SELECT BoardEntityUUID FROM tblBoardEntity WHERE EntityType = 7 AND "
                             "OnBoardFlag = 1 AND DeletedFlag = 0 AND BoardEntityUUID NOT LIKE "
                             "'placed-%' LIMIT 1"));
    ASSERT_FALSE(first.isEmpty());
    const QStringList scenes =
        fileValue(file, QStringLiteral("SELECT group_concat(EntityUUID) FROM tblBoardEntity WHERE "
                                       "EntityType = 7 AND OnBoardFlag = 1 AND DeletedFlag = 0 AND "
                                       "BoardUUID = (SELECT BoardUUID FROM tblBoardEntity WHERE "
                                       "BoardEntityUUID = '%1')")
                            .arg(first))
            .split(u',');
    ASSERT_EQ(scenes.size(), kObjects);
    Document *document = fixture.open(file);
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    Story &project = *document->currentStory();
    ASSERT_TRUE(giveRedPictures(project, 7, scenes));
    ASSERT_TRUE(document->sections().fullViews->open(FullViewKind::SceneCard, first));
    SceneFullViewWindow *window = document->sections().fullViews->sceneWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();
    const auto &items = window->sliderItems();
    ASSERT_EQ(int(items.size()), kObjects);
    for (int i = 0; i < kObjects; ++i) {
        SCOPED_TRACE(i);
        const QImage painted = items[std::size_t(i)]->grab().toImage();
        expectThePictureAlone(painted, painted.rect(), i == kObjects - 1);
        EXPECT_EQ(items[std::size_t(i)]->toolTip(), items[std::size_t(i)]->title());
    }
}
