/*
 * Stores three writers in a new project and checks the owners list and the partners list built
 * from them. The tests tell heading rows from writer rows by whether a row has a card, and a row
 * without one must also refuse a drag. The list is changed through its model, after which the rows
 * are counted again.
 */
#include "SessionProject.h"

#include "controls/DragPayload.h"
#include "core/ChangeContext.h"
#include "records/project/Writer.h"
#include "views/cardlists/HostedLists.h"
#include "views/cardlists/WriterListView.h"
#include "views/cards/BeatViewController.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QMimeData>

namespace {

// Answers the stored writer's key. The acceptance time is set for an accepted writer alone, so an
// invited one differs from an accepted one by that missing time.
QString storedWriter(Story &story, const QString &username, bool owner, bool accepted)
{
    Writer record;
    record.setStoryUUID(story.uuid());
    record.setUsername(username);
    record.setFirstName("Ann");
    record.setLastName("Lee");
    record.setFileOwnerFlag(owner ? 1 : 0);
    record.setInvitedUTCDateTime("01/02/2026 03:04:05");
    if (accepted)
        record.setAcceptedUTCDateTime("01/02/2026 03:04:05");
    ChangeContext none;
    EXPECT_TRUE(record.insertIntoDatabase(story, true, none));
    return record.uuid();
}

} // namespace

TEST(WriterListView, WriterCardsUnderTheirHeadingsDragAsTheirWriters)
{
    SessionProject project;
    Story &story = project.story();
    storedWriter(story, "owner", true, true);
    const QString bob = storedWriter(story, "bob", false, true);
    storedWriter(story, "cy", false, false);
    QWidget host;
    WriterListView *view = HostedLists::writerList(story, story,
                                                   WriterListModel::List::OwnersList, &host);
    host.show();
    ASSERT_EQ(view->rowCount(), 4);
    EXPECT_FALSE(view->card(0));
    ASSERT_TRUE(view->card(1));
    EXPECT_EQ(view->card(1)->titleLabel()->text(), "bob");
    EXPECT_EQ(view->card(1)->textLabel()->text(), "Ann Lee");
    EXPECT_FALSE(view->card(1)->editButton()->isVisible());
    // beginRowDrag hands over the data and starts no drag here, so the test owns it and must
    // delete it.
    std::unique_ptr<QMimeData> data(view->beginRowDrag(1));
    ASSERT_TRUE(data);
    EXPECT_TRUE(DragPayload::isOurs(data.get()));
    EXPECT_EQ(DragPayload::read(data.get()).strings.front().text, "Writer:" + bob + ":1");
    EXPECT_FALSE(view->beginRowDrag(0));

    // The removed writer's card goes; the heading stays.
    ASSERT_TRUE(view->model()->writerDeleted(bob));
    // Four rows less one: row 1, which was bob's card, is now a row without a card.
    ASSERT_EQ(view->rowCount(), 3);
    EXPECT_FALSE(view->card(0));
    EXPECT_FALSE(view->card(1));

    WriterListView *partners = HostedLists::writerList(
        story, story, WriterListModel::List::PartnersList, &host);
    ASSERT_EQ(partners->rowCount(), 2);
    EXPECT_FALSE(partners->beginRowDrag(0));
}
