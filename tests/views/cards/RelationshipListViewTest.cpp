#include "CardFixture.h"

#include "controls/BaseView.h"
#include "core/ChangeContext.h"
#include "controls/CustomImageView.h"
#include "controls/CustomView.h"
#include "platform/NotificationCenter.h"
#include "records/picklists/RelationshipMemberType.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/RelationshipMember.h"
#include "session/UndoableEdit.h"
#include "viewmodels/cardlists/CardListModel.h"
#include "views/cardlists/CardListView.h"
#include "views/cardlists/PlainCardRow.h"
#include "views/cards/ObjectCardFactory.h"
#include "views/cards/RelationshipListViewController.h"

#include <gtest/gtest.h>

#include <functional>

#include <QLabel>

namespace {

struct RelationshipCards : CardFixture {
    Retained<Relationship> held;
    std::shared_ptr<Relationship> relationship;

    RelationshipCards()
    {
        auto made = std::make_shared<Relationship>();
        made->setTitle(QStringLiteral("Rivals"));
        made->setDescription(QStringLiteral("Since school"));
        made->setStoryUUID(story().storyUUID());
        held = retained<Relationship>(stored(made)->uuid());
        relationship = held.shared();
    }

    void addMember(qint64 entityType, const QString &entityUUID, const QString &typeUUID,
                   const QString &description, qint64 sortOrder)
    {
        auto member = std::make_shared<RelationshipMember>();
        member->setRelationshipUUID(relationship->uuid());
        member->setEntityType(entityType);
        member->setEntityUUID(entityUUID);
        member->setRelationshipMemberTypeUUID(typeUUID);
        member->setDescription(description);
        member->setSortOrder(sortOrder);
        ASSERT_TRUE(stored(member));
    }

    RelationshipListViewController *card(double zoom = 1.0)
    {
        auto *made = new RelationshipListViewController(&list);
        made->configure(row(CardRowKind::RelationshipList, relationship), context(zoom));
        return made;
    }
};

QStringList texts(const std::vector<QLabel *> &labels)
{
    QStringList all;
    for (const QLabel *label : labels)
        all << QStringLiteral("%1:%2:%3")
                   .arg(BaseView::viewTag(label))
                   .arg(label->objectName(), label->text());
    return all;
}

TEST(RelationshipListView, MembersAreNumberedBlocksUnderTheDescription)
{
    RelationshipCards cards;
    auto ann = std::make_shared<Character>();
    ann->setCharacterName(QStringLiteral("Ann"));
    ASSERT_TRUE(cards.stored(ann));
    auto friendType = std::make_shared<RelationshipMemberType>();
    friendType->setTitle(QStringLiteral("Friend"));
    ASSERT_TRUE(cards.stored(friendType));
    // Stored out of order; the second has a description; the third names an
    // entity type no member can have and a type that does not exist.
    cards.addMember(1, ann->uuid(), friendType->uuid(), QStringLiteral("the elder"), 2);
    cards.addMember(1, ann->uuid(), friendType->uuid(), QString(), 1);
    cards.addMember(7, ann->uuid(), QStringLiteral("gone"), QString(), 3);

    RelationshipListViewController *card = cards.card();
    EXPECT_EQ(texts(card->memberLabels()),
              (QStringList{"1:id1:Friend", "2:id2:Ann", "3:id3:Friend", "4:id4:Ann",
                           "5:id5:the elder", "6:id6:", "7:id7:"}));
    // The labels stack from under the picture down to the card's bottom.
    const QRectF last = BaseView::frame(card->memberLabels().back());
    EXPECT_EQ(int(BaseView::frame(card->view()).height()), int(last.y() + last.height()) + 4);
    EXPECT_EQ(card->picture()->property("stockPicture").toString(), "Relationship");

    // The members' type retitled by a partner retitles both members once
    // the card is bound again, as the relationships tab that lists it binds
    // it on every change of a member type.
    cards.project.partnersBatch(
        QStringLiteral("UPDATE tblRelationshipMemberType SET Title = 'Enemy' WHERE "
                       "RelationshipMemberTypeUUID = '%1'")
            .arg(friendType->uuid()),
        RelationshipMemberType::kTableNumber, friendType->uuid(), RecordChange::Updated,
        {RelationshipMemberType::TitleColumn});
    card->setRelationship(std::shared_ptr<Relationship>(card->relationship()));
    EXPECT_EQ(texts(card->memberLabels()),
              (QStringList{"1:id1:Enemy", "2:id2:Ann", "3:id3:Enemy", "4:id4:Ann",
                           "5:id5:the elder", "6:id6:", "7:id7:"}));
}

TEST(RelationshipListView, WithoutMembersTheHeightFollowsThePicture)
{
    RelationshipCards cards;
    RelationshipListViewController *card = cards.card();
    const QRectF picture = BaseView::frame(card->picture());
    // A one-line description takes 23 points, which ends above the picture.
    EXPECT_EQ(int(BaseView::frame(card->view()).height()),
              int(picture.y() + picture.height() + 4) + 4);
}

// Cleaning gives the members back, takes their labels out of the view and
// ends the observers; binding again does not pile labels up.
TEST(RelationshipListView, CleaningRemovesLabelsAndObservers)
{
    RelationshipCards cards;
    cards.addMember(1, QStringLiteral("a"), QString(), QString(), 1);
    RelationshipListViewController *card = cards.card();
    card->configure(CardFixture::row(CardRowKind::RelationshipList, cards.relationship),
                    cards.context());
    EXPECT_EQ(card->view()->findChildren<QLabel *>(QStringLiteral("id3")).size(), 0);
    EXPECT_EQ(card->memberLabels().size(), 2u);
    EXPECT_EQ(card->shownMemberCount(), 1u);
    EXPECT_GT(card->observerCount(), 0);

    card->clear();
    EXPECT_EQ(card->shownMemberCount(), 0u);
    EXPECT_EQ(card->observerCount(), 0);
    EXPECT_EQ(NotificationCenter::shared().observerCount(card), 0);
    EXPECT_TRUE(card->view()->findChildren<QLabel *>(QStringLiteral("id1")).isEmpty());
    EXPECT_EQ(card->titleLabel()->text(), "");
}

TEST(RelationshipListView, ReloadsThePictureOnlyForItsRelationship)
{
    RelationshipCards cards;
    RelationshipListViewController *card = cards.card();
    card->picture()->setProperty("stockPicture", QStringLiteral("stale"));
    card->primaryImageChangedForEntity(QStringLiteral("another relationship"));
    EXPECT_EQ(card->picture()->property("stockPicture").toString(), "stale");
    card->primaryImageChangedForEntity(cards.relationship->uuid());
    EXPECT_EQ(card->picture()->property("stockPicture").toString(), "Relationship");

    // The rows reach it the same way: a written link of a picture to its own
    // relationship (the card shows the picture, no stock picture), and the
    // deletion of that picture (the stock picture again).
    const QString picture = cards.storedImage();
    ASSERT_FALSE(picture.isEmpty());
    const struct {
        const char *name;
        std::function<void()> write;
        const char *shown;
    } writes[] = {
        {"another relationship's link",
         [&] { cards.primaryLinkWritten(4, QStringLiteral("another relationship")); }, "stale"},
        {"its own link", [&] { cards.primaryLinkWritten(4, cards.relationship->uuid(), picture); },
         ""},
        {"its picture deleted",
         [&] {
             const auto attachment = records<Attachment>(cards.story()).getForUUID(picture);
             ASSERT_NE(attachment, nullptr);
             attachment->setDeletedFlag(1);
             ChangeContext none;
             ASSERT_TRUE(attachment->save(none));
             cards.published(Attachment::kTableNumber, picture, RecordChange::Deleted);
         },
         "Relationship"},
    };
    for (const auto &write : writes) {
        SCOPED_TRACE(write.name);
        card->picture()->setProperty("stockPicture", QStringLiteral("stale"));
        write.write();
        EXPECT_EQ(card->picture()->property("stockPicture").toString(), write.shown);
    }
}

// A rename made through an undoable edit shows on the card of a character's
// relationships list, and so does its undo through the session: the list
// binds the row again, the one route to the card.
TEST(RelationshipListView, FollowsARenameAndItsUndo)
{
    RelationshipCards cards;
    auto ann = std::make_shared<Character>();
    ann->setCharacterName(QStringLiteral("Ann"));
    ASSERT_TRUE(cards.stored(ann));
    // Listed under the first relationship type of the made project.
    cards.relationship->setRelationshipTypeUUID(QStringLiteral("tblMasterRelationshipType-1"));
    ChangeContext none;
    ASSERT_TRUE(cards.relationship->save(none));
    cards.addMember(1, ann->uuid(), QString(), QString(), 1);
    PlainCardFactory dividers;
    ObjectCardFactory factory(dividers);
    CardListModel model(*cards.project.session, cards.story());
    CardListView view(factory);
    model.setEntity(1, ann->uuid());
    view.setModel(&model);
    view.resize(300, 400);
    view.show();
    ASSERT_TRUE(model.setDisplayType(4));
    const auto shownTitle = [&] {
        const int row = model.indexOf(QStringLiteral("Relationship"), cards.relationship->uuid());
        auto *card = row < 0 ? nullptr
                             : dynamic_cast<RelationshipListViewController *>(view.rowWidget(row));
        return card ? card->titleLabel()->text() : QString();
    };
    ASSERT_EQ(shownTitle(), "Rivals");
    ProjectSession &session = *cards.project.session;
    {
        UndoableEdit edit(session, QStringLiteral("Retitle"));
        ASSERT_TRUE(edit.isActive());
        cards.relationship->setTitle(QStringLiteral("Old Rivals"));
        ASSERT_TRUE(cards.relationship->save(edit.context()));
        ASSERT_TRUE(edit.commit());
    }
    EXPECT_EQ(shownTitle(), "Old Rivals");
    session.undo(*cards.project.window);
    EXPECT_EQ(shownTitle(), "Rivals");
}

} // namespace
