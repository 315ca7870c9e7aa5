/*
 * Checks a list of search hits that makes cards only for the rows near the view, keeps its scroll
 * place in a setting of the story, and shows the pictures of the objects found. Hits are built in
 * memory by the helpers and handed to the model, which drives the cards in the hosted view. Where
 * pictures matter, the objects and their attachment links are first stored in the project, because
 * the cards' pictures come from there. HostedResults fixes the window size, on which the number of
 * cards and the scroll range depend.
 */
#include "SessionProject.h"

#include "controls/DragPayload.h"
#include "core/Story.h"
#include "controls/CustomImageView.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "records/project/Setting.h"
#include "records/setups/Setup.h"
#include "records/world/Thing.h"
#include "views/cardlists/HostedLists.h"
#include "views/cardlists/SearchResultsView.h"
#include "views/cards/BeatViewController.h"
#include "views/cards/CharacterViewController.h"
#include "views/cards/SearchHitCard.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QScrollBar>

namespace {

// Even rows hold a Thing and odd rows a Setup, so neighbouring rows need different kinds of card.
// The title carries the index: a count of 3 gives "Thing 0", "Setup 1", "Thing 2". The objects are
// not stored, and each hit keeps a plain pointer to the story, which must outlive it.
SearchResults mixedHits(Story &story, int count)
{
    SearchResults hits;
    for (int i = 0; i < count; ++i) {
        if (i % 2 == 0) {
            auto thing = std::make_shared<Thing>();
            thing->setTitle(QStringLiteral("Thing %1").arg(i));
            hits.push_back({&story, 33, thing, nullptr});
        } else {
            auto setup = std::make_shared<Setup>();
            setup->setTitle(QStringLiteral("Setup %1").arg(i));
            hits.push_back({&story, 60, setup, nullptr});
        }
    }
    return hits;
}

// Hits of one kind only, for the scroll test, where row and title number must agree.
SearchResults thingHits(Story &story, int count)
{
    SearchResults hits;
    for (int i = 0; i < count; ++i) {
        auto thing = std::make_shared<Thing>();
        thing->setTitle(QStringLiteral("Thing %1").arg(i));
        hits.push_back({&story, 33, thing, nullptr});
    }
    return hits;
}

// Reads the setting back from the story; "(none)" tells a missing setting from one stored empty.
QString storedSetting(Story &story, const char *key)
{
    const auto setting =
        Setting::getSettingForStoryUUID(story, QLatin1String(key), story.uuid());
    return setting ? setting->settingValue() : QStringLiteral("(none)");
}

// The list hosted in a bare window of 320 x 400 on show.
struct HostedResults {
    // Declared before the view, whose initialiser passes its address.
    QWidget host;
    SearchResultsView *view;

    explicit HostedResults(SessionProject &project)
        : view(HostedLists::searchResultsList(*project.session, project.story(), &host))
    {
        view->resize(320, 400);
        host.resize(320, 400);
        host.show();
    }
};

} // namespace

TEST(SearchResultsView, CardsOnlyForTheRowsInViewEachShowingItsHit)
{
    SessionProject project;
    Story &story = project.story();
    HostedResults hosted(project);
    SearchResultsView *view = hosted.view;
    view->model()->addHits(mixedHits(story, 200));
    ASSERT_EQ(view->model()->rowCount(), 200);
    // 200 hits in a list 400 pixels high: far fewer cards than rows proves that cards are made on
    // demand.
    EXPECT_LT(view->createdCardCount(), 40);
    ASSERT_TRUE(view->imageCard(0));
    EXPECT_EQ(view->imageCard(0)->card()->titleLabel()->text(), "Thing 0");
    ASSERT_TRUE(view->beatCard(1));
    EXPECT_EQ(view->beatCard(1)->titleLabel()->text(), "Setup 1");
    // The last row is far below the view, so it has no card yet.
    EXPECT_FALSE(view->rowWidget(199));

    // Dropping the third hit leaves each row showing its own hit.
    ASSERT_TRUE(view->model()->removeHitAtRow(2));
    // Removing row 2 moves the later hits up by one: "Setup 3" is now row 2 and "Thing 4" row 3.
    // Both rows change their kind of card, so an old card cannot simply stay where it was.
    EXPECT_TRUE(view->beatCard(2));
    ASSERT_TRUE(view->imageCard(3));
    EXPECT_EQ(view->imageCard(3)->card()->titleLabel()->text(), "Thing 4");
    std::unique_ptr<QMimeData> data(view->beginRowDrag(2));
    ASSERT_TRUE(data);
    // The drag names the row as it is after the removal, not the hit's first index.
    EXPECT_EQ(DragPayload::read(data.get()).strings.front().text, "SearchResultObject:2");
    view->model()->clear();
    EXPECT_FALSE(view->rowWidget(0));
}

// The list keeps the reader's place in the shown story's own setting when it
// is emptied or filled anew, as a view setting (no undo step), and a list
// made later shows its hits from there; an empty list stores nothing.
TEST(SearchResultsView, KeepsItsScrollPlaceInTheShownStorysSetting)
{
    SessionProject project;
    Story &story = project.story();
    const char *key = "QMKLastSearchResultsScrollPercentage";
    int row = 0;
    {
        // The first list lives in its own block, so the second one can know the place only from
        // the setting.
        HostedResults hosted(project);
        SearchResultsView *view = hosted.view;
        view->model()->showHits(thingHits(story, 100));
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
        // The row is read before clearing, when there is still something to scroll.
        row = view->firstVisibleRow();
        ASSERT_GT(row, 0);
        view->model()->clear();
        // The stored value is the first visible row over the row count, divided as float and
        // printed with six decimals: row 50 of 100 would be stored as "0.500000".
        EXPECT_EQ(storedSetting(story, key), QString::asprintf("%f", double(float(row) / 100)));
        view->model()->clear();         // no rows: the place stays
        EXPECT_EQ(storedSetting(story, key), QString::asprintf("%f", double(float(row) / 100)));
    }
    EXPECT_FALSE(project.session->undoStack().canUndo());
    // The place goes under this list's own key; the setting of the things list keeps its value.
    EXPECT_EQ(storedSetting(story, "QMKLastThingsListScrollPercentage"), "0");

    HostedResults hosted(project);
    SearchResultsView *view = hosted.view;
    view->model()->showHits(thingHits(story, 100));
    // Filling the new list is enough to bring back the place; nothing scrolls it here.
    EXPECT_EQ(view->firstVisibleRow(), row);
    ASSERT_TRUE(view->imageCard(row));
    EXPECT_EQ(view->imageCard(row)->card()->titleLabel()->text(), QStringLiteral("Thing %1").arg(row));
}

// The rows in view read which of their objects have a picture at once: a
// thing with a primary image shows it, one without shows the stock picture.
TEST(SearchResultsView, CardsShowTheirObjectsPrimaryImages)
{
    SessionProject project;
    Story &story = project.story();
    ChangeContext none;
    SearchResults hits;
    for (const char *title : {"Lamp", "Key"}) {
        auto thing = std::make_shared<Thing>();
        thing->setTitle(QString::fromLatin1(title));
        // Stored, unlike the hits of the helpers, since a picture is linked to its object through
        // the uuid in the database.
        ASSERT_TRUE(thing->insertIntoDatabase(story, true, none));
        hits.push_back({&story, 33, thing, nullptr});
    }
    auto attachment = std::make_shared<Attachment>();
    attachment->setStoryUUID(story.uuid());
    attachment->setObjectType(Attachment::FileObject);
    ASSERT_TRUE(attachment->insertIntoDatabase(story, true, none));
    QImage red(8, 8, QImage::Format_RGB32);
    red.fill(Qt::red);
    QBuffer png;
    // PNG loses nothing, so the pixel read at the end can be compared with pure red exactly.
    ASSERT_TRUE(png.open(QIODevice::WriteOnly) && red.save(&png, "PNG"));
    ASSERT_TRUE(attachment->saveThumbnail(png.data(), none));
    // Ties the picture to the second hit, "Key", and marks it as primary; "Lamp" gets no link and
    // so serves as the counterexample.
    EntityAttachment link;
    link.setEntityType(3);
    link.setEntityUUID(hits[1].mainObject->uuid());
    link.setAttachmentUUID(attachment->uuid());
    link.setPrimaryImageFlag(1);
    ASSERT_TRUE(link.insertIntoDatabase(story, true, none));

    // Made only after the records are stored, so that they are there when the rows look for
    // pictures.
    HostedResults hosted(project);
    hosted.view->model()->addHits(hits);
    ASSERT_TRUE(hosted.view->imageCard(0) && hosted.view->imageCard(1));
    const CustomImageView *lamp = hosted.view->imageCard(0)->card()->picture();
    const CustomImageView *key = hosted.view->imageCard(1)->card()->picture();
    // The property holds the stock picture's name and is empty when the card shows an image of its
    // own.
    EXPECT_EQ(lamp->property("stockPicture").toString(), "detailthing72x72");
    EXPECT_EQ(key->property("stockPicture").toString(), "");
    EXPECT_EQ(key->image().pixelColor(0, 0), QColor(Qt::red));
}
