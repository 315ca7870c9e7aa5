/*
 * Follows one thing's full view through the view's own commits, undo, redo and a partner's writes,
 * and compares the follower with the file after each. The presenter and the follower are built on
 * the same FullViewRecords: binding the presenter selects the object, and the follower then reads
 * it. Relationship members reach the follower through a card list model that is handed to it
 * separately. The steps build on each other, so reordering them changes the expected values.
 */
#include "FullViewProject.h"

#include "FollowerCheck.h"

#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "records/picklists/RelationshipType.h"
#include "records/world/Relationship.h"
#include "records/world/RelationshipMember.h"
#include "viewmodels/cardlists/CardListModel.h"
#include "viewmodels/fullviews/FullViewFollower.h"
#include "viewmodels/fullviews/FullViewPresenter.h"

#include <QBuffer>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// A picture that decodes, as the image of an attachment.
QString pictureAttachment(Story &story)
{
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    image.save(&buffer, "PNG");
    Attachment attachment;
    attachment.setObjectType(1);
    ChangeContext none;
    // The row is inserted before its data is saved; if either fails, the empty result makes the
    // caller's assertion stop the test.
    if (!attachment.insertIntoDatabase(story, true, none) || !attachment.saveObjectFromData(png, none))
        return QString();
    return attachment.uuid();
}

// A relationship of the first type whose members are the things.
QString relationshipOf(Story &story, const QStringList &things)
{
    RecordList<RelationshipType> types;
    // Relies on the project having at least one relationship type; without one the result is
    // empty.
    if (!records<RelationshipType>(story).retainAll(types) || types.empty())
        return QString();
    ChangeContext none;
    Relationship relationship;
    relationship.setTitle(QStringLiteral("BOUND"));
    relationship.setStoryUUID(story.uuid());
    relationship.setRelationshipTypeUUID(types.front()->uuid());
    if (!relationship.insertIntoDatabase(story, true, none))
        return QString();
    qint64 order = 0;
    for (const QString &thing : things) {
        RelationshipMember member;
        member.setRelationshipUUID(relationship.uuid());
        member.setEntityType(3);
        member.setEntityUUID(thing);
        // Counts from 1 in the order given, so LAMP gets 1 and ROPE 2.
        member.setSortOrder(++order);
        if (!member.insertIntoDatabase(story, true, none))
            return QString();
    }
    return relationship.uuid();
}

} // namespace

// The follower of a thing's full view holds the name and fields, the primary
// picture and the relationships tab's members as the file holds them after
// the view's own commits, their undo, a partner's renaming of a member and a
// partner's write of another thing, which it ignores.
TEST(FullViewFollower, HoldsTheObjectsTextsPictureAndMembersAsTheFileDoes)
{
    FullViewProject project;
    Story &story = project.story();
    const QString lamp = project.thing("LAMP", 1);
    const QString rope = project.thing("ROPE", 2);
    const QString image = pictureAttachment(story);
    ASSERT_FALSE(image.isEmpty());
    ChangeContext none;
    // Links the picture to the lamp without marking it primary, which is why the follower has no
    // picture until a later step makes it so.
    EntityAttachment link;
    link.setEntityType(3);
    link.setEntityUUID(lamp);
    link.setAttachmentUUID(image);
    ASSERT_TRUE(link.insertIntoDatabase(story, true, none));
    const QString bound = relationshipOf(story, {lamp, rope});
    ASSERT_FALSE(bound.isEmpty());

    std::unique_ptr<FullViewRecords> records = thingRecords(story, story);
    FullViewPresenter presenter(*project.session, story, FullViewTraits::thing(), *records);
    FullViewFollower follower(*project.session, story, FullViewTraits::thing(), *records);
    CardListModel relationships(*project.session, story);
    // The model needs the entity and the type of list before the follower is given it; the type is
    // taken from the presenter's tab, as the view's own relationships tab would show.
    relationships.setEntity(3, lamp);
    relationships.setDisplayType(presenter.listTypeOfTab(2));
    // Bind comes before read, because the follower is never told the UUID itself.
    presenter.bind(lamp);
    follower.read();
    follower.setRelationshipList(&relationships);
    EXPECT_EQ(follower.text(0), QStringLiteral("LAMP"));
    EXPECT_TRUE(follower.picture().isNull());
    // Looks for a snapshot line of this relationship's member that ends in the name. The space
    // before the name keeps a longer word with the same ending from matching.
    const auto memberLine = [&follower, &bound](const QString &name) {
        const QStringList lines = follower.snapshot();
        return std::any_of(lines.begin(), lines.end(), [&](const QString &line) {
            return line.startsWith(QStringLiteral("relationship %1 member ").arg(bound))
                   && line.endsWith(u' ' + name);
        });
    };
    EXPECT_TRUE(memberLine(QStringLiteral("ROPE")));
    EXPECT_TRUE(holdsWhatTheFileHolds(project, follower));

    // Attached after the first read, so only the steps below can raise the counts.
    QSignalSpy texts(&follower, &FullViewFollower::textChanged);
    QSignalSpy pictures(&follower, &FullViewFollower::pictureChanged);
    // Each row gives a write and what must hold afterwards: the name (text 0), the first field
    // (text 1) and whether there is a picture. The two undos take back the picture and then the
    // description, so the single redo returns "brass" but no picture.
    const struct {
        const char *name;
        std::function<void()> write;
        QString name0;
        QString field1;
        bool picture;
    } steps[] = {
        {"renamed", [&] { presenter.commitName(QStringLiteral("LANTERN")); }, "LANTERN", "", false},
        {"described",
         [&] { presenter.commitFields({QStringLiteral("brass"), QString(), QString(), QString()}); },
         "LANTERN", "brass", false},
        {"given its picture",
         [&] { presenter.makePrimaryImage(QStringLiteral("Attachment:%1:x").arg(link.uuid())); },
         "LANTERN", "brass", true},
        {"the picture undone", [&] { project.undo(); }, "LANTERN", "brass", false},
        {"the description undone", [&] { project.undo(); }, "LANTERN", "", false},
        {"redone", [&] { project.redo(); }, "LANTERN", "brass", false},
        {"renamed by a partner",
         [&] {
             // Changes the bound object itself, so text 0 must follow although the write did not
             // come through the presenter.
             project.partnersBatch(
                 QStringLiteral("UPDATE tblThing SET Title = 'OIL LAMP' WHERE ThingUUID = '%1'").arg(lamp),
                 Thing::kTableNumber, lamp, RecordChange::Updated, {Thing::TitleColumn});
         },
         "OIL LAMP", "brass", false},
        {"its member renamed by a partner",
         [&] {
             // Touches only the other member: the lamp's texts stay as they are, and the new name
             // is looked for among the members after the loop.
             project.partnersBatch(
                 QStringLiteral("UPDATE tblThing SET Title = 'CORD' WHERE ThingUUID = '%1'").arg(rope),
                 Thing::kTableNumber, rope, RecordChange::Updated, {Thing::TitleColumn});
         },
         "OIL LAMP", "brass", false},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        step.write();
        EXPECT_EQ(follower.text(0), step.name0);
        EXPECT_EQ(follower.text(1), step.field1);
        // A null picture means none, hence the negation.
        EXPECT_EQ(follower.picture().isNull(), !step.picture);
        EXPECT_TRUE(holdsWhatTheFileHolds(project, follower));
    }
    // Checks only that the signals came, not how many a step emits.
    EXPECT_GT(texts.count(), 0);
    EXPECT_GT(pictures.count(), 0);
    // The member's name must have followed the partner's write without the list being set again.
    EXPECT_TRUE(memberLine(QStringLiteral("CORD")));
}
