/*
 * Drives a FullObjectFollower for things through a chain of writes to one project and compares it
 * with the file after each. Some writes come from the view's own list and the session's undo and
 * redo, the others from a simulated partner who writes rows and reports the change. The steps
 * share one project and follower, so each starts from what the last one left and their order
 * matters. Signal spies attached after the first read count what the whole chain emits.
 */
#include "FullViewProject.h"

#include "FollowerCheck.h"

#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "viewmodels/fullviews/FullObjectFollower.h"

#include <QBuffer>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Keeps the cards' order, so comparing the result checks order as well as names.
QStringList titlesOf(const FullObjectFollower &follower)
{
    QStringList titles;
    for (const FullObjectFollower::Card &card : follower.cards())
        titles << card.title;
    return titles;
}

} // namespace

// The follower of the things' full object view holds the slider's cards, the
// thing shown and the story's title as the file holds them after a delete
// from the view, its undo and redo, and a partner's renaming, new primary
// picture and new story title.
TEST(FullObjectFollower, HoldsTheSlidersCardsAndTheStoryTitleAsTheFileDoes)
{
    FullViewProject project;
    Story &story = project.story();
    const QString a = project.thing("A", 1);
    const QString b = project.thing("B", 2);
    const QString c = project.thing("C", 3);
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // The buffer writes straight into png; QImage::save opens it, so png holds the encoded picture
    // only after the save below.
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(image.save(&buffer, "PNG"));
    Attachment attachment;
    attachment.setObjectType(Attachment::FileObject);     // shown by its thumbnail
    ChangeContext none;
    // The attachment's row goes in first, and the thumbnail is then saved for it.
    ASSERT_TRUE(attachment.insertIntoDatabase(story, true, none));
    ASSERT_TRUE(attachment.saveThumbnail(png, none));

    FullObjectFollower follower(*project.session, story, FullViewKind::Thing);
    ASSERT_TRUE(follower.configure(b));
    EXPECT_EQ(titlesOf(follower), (QStringList{"A", "B", "C"}));
    EXPECT_TRUE(holdsWhatTheFileHolds(project, follower));
    // The spies start after configure, so signals from the first read are not in the counts at the
    // end.
    QSignalSpy objects(&follower, &FullObjectFollower::objectsChanged);
    QSignalSpy pictures(&follower, &FullObjectFollower::picturesChanged);
    QSignalSpy title(&follower, &FullObjectFollower::storyTitleChanged);

    // The partner's INSERT and the change reported for it must name the same row, hence one fixed
    // UUID for both.
    const QString link = QStringLiteral("c0ffee00-0000-4000-8000-000000000001");
    const struct {
        const char *name;
        std::function<void()> write;
        QStringList titles;
        QString shown;
    } steps[] = {
        {"the shown thing deleted", [&] { ASSERT_TRUE(follower.list().deleteShown()); },
         {"A", "C"}, c},
        {"the delete undone", [&] { project.undo(); }, {"A", "B", "C"}, c},
        {"redone", [&] { project.redo(); }, {"A", "C"}, c},
        {"undone again", [&] { project.undo(); }, {"A", "B", "C"}, c},
        {"renamed by a partner",
         [&] {
             // The SQL changes the row, and the remaining arguments report which table, record and
             // column changed.
             project.partnersBatch(
                 QStringLiteral("UPDATE tblThing SET Title = 'AXE' WHERE ThingUUID = '%1'").arg(a),
                 Thing::kTableNumber, a, RecordChange::Updated, {Thing::TitleColumn});
         },
         {"AXE", "B", "C"}, c},
        {"given a picture by a partner",
         [&] {
             project.partnersBatch(
                 QStringLiteral("INSERT INTO tblEntityAttachment (EntityAttachmentUUID, EntityType, "
                                "EntityUUID, AttachmentUUID, PrimaryImageFlag) "
                                "VALUES ('%1', 3, '%2', '%3', 1)")
                     .arg(link, b, attachment.uuid()),
                 EntityAttachment::kTableNumber, link, RecordChange::Inserted);
         },
         {"AXE", "B", "C"}, c},
        {"the story retitled by a partner",
         [&] {
             project.partnersBatch(
                 QStringLiteral("UPDATE tblStory SET Title = 'Retitled' WHERE StoryUUID = '%1'")
                     .arg(story.storyUUID()),
                 Story::kTableNumber, story.storyUUID(), RecordChange::Updated, {Story::TitleColumn});
         },
         {"AXE", "B", "C"}, c},
    };
    // Undo brings B back into the cards but does not show it again: deleting B moved the view to
    // C, and C stays shown to the end.
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        step.write();
        EXPECT_EQ(titlesOf(follower), step.titles);
        EXPECT_EQ(follower.list().shownUUID(), step.shown);
        EXPECT_TRUE(holdsWhatTheFileHolds(project, follower));
    }
    // Delete, undo, redo, undo and the renaming make five; the picture and the story title have
    // signals of their own and add nothing here.
    EXPECT_EQ(objects.count(), 5);
    EXPECT_EQ(pictures.count(), 1);
    // Card 1 is B, the thing the partner linked to the attachment; its picture has the 30 by 20
    // size of the image encoded above.
    EXPECT_FALSE(follower.cards()[1].picture.key.isEmpty());
    EXPECT_EQ(follower.cards()[1].picture.image.size(), QSize(30, 20));
    EXPECT_EQ(title.count(), 1);
    EXPECT_EQ(follower.storyTitle(), QStringLiteral("Retitled"));
}
