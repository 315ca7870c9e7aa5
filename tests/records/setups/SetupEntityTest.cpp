/*
 * Exercises the link records that tie set-ups and pay-offs to characters, locations, things and
 * relationships. Each test fills a fixture project with records and then questions the static
 * queries of the record classes, which read through the Story they are given. Deletion leaves a
 * record in place but no longer counted, so much of the checking is about what remains once a
 * link, an entity or the owning set-up is gone. Lists filled by a retain call hold a claim on
 * their records and go back through release.
 */
#include "ProjectFixture.h"
#include "RecordChecks.h"
#include "annotations/AddRecord.h"

#include "records/setups/Payoff.h"
#include "records/setups/PayoffEntity.h"
#include "records/setups/Setup.h"
#include "records/setups/SetupEntity.h"
#include "records/world/Character.h"
#include "records/world/Relationship.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"

#include <gtest/gtest.h>

namespace {

// Declaration order matters: members are initialised top to bottom, story refers into project, and
// the initialiser of setup uses both.
struct LinkProject {
    ProjectFixture project;
    Story &story = *project.story;
    QString setup = addRecord<::Setup>(project, [this](::Setup &s) {
                        s.setStoryUUID(story.storyUUID());
                        s.setTitle("Set-up");
                    })->uuid();

    QString character(const QString &name)
    {
        return addRecord<Character>(project, [&](Character &c) { c.setCharacterName(name); })->uuid();
    }
    // Ties the entity to the fixture's one set-up. Here type 1 goes with characters, 2 with
    // locations, 3 with things and 4 with relationships; the caller does the matching, which lets
    // a test file Bob under type 2 on purpose.
    std::shared_ptr<SetupEntity> link(const QString &entity, qint64 type = 1,
                                      const QString &description = QString())
    {
        return addRecord<SetupEntity>(project, [&](SetupEntity &l) {
            l.setSetupUUID(setup);
            l.setEntityUUID(entity);
            l.setEntityType(type);
            l.setDescription(description);
        });
    }
};

// ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper, so the
// calling test would run on with the record still live.
void softDelete(BaseDatabaseObject &record)
{
    ChangeContext none;
    ASSERT_TRUE(record.deleteFromDatabaseWithGroupUUID(QStringLiteral("earlier"), none));
}

} // namespace

TEST(SetupEntity, EntitiesOfAKindLeftToLinkCountOnlyLiveLinksOfThatKind)
{
    LinkProject p;
    // The set-up has no links yet, but these kinds must still answer false, so false does not
    // prove that something of the kind exists and is linked.
    for (qint64 type : {0, 5, 6, 7, 8})
        EXPECT_FALSE(SetupEntity::anyEntitiesOfTypeNotLinkedToSetupUUID(p.story, type, p.setup)) << type;
    const QString ann = p.character("Ann");
    const QString bob = p.character("Bob");
    // Gone is never linked. Were deleted characters counted, the false expected once Ann and Bob
    // are linked would turn into true.
    softDelete(*records<Character>(p.story).getForUUID(p.character("Gone")));

    p.link(ann);
    EXPECT_TRUE(SetupEntity::anyEntitiesOfTypeNotLinkedToSetupUUID(p.story, 1, p.setup));
    const std::shared_ptr<SetupEntity> bobLink = p.link(bob);
    EXPECT_FALSE(SetupEntity::anyEntitiesOfTypeNotLinkedToSetupUUID(p.story, 1, p.setup));
    softDelete(*bobLink);
    EXPECT_TRUE(SetupEntity::anyEntitiesOfTypeNotLinkedToSetupUUID(p.story, 1, p.setup));
    // A link of another kind naming Bob does not count for characters.
    p.link(bob, 2);
    EXPECT_TRUE(SetupEntity::anyEntitiesOfTypeNotLinkedToSetupUUID(p.story, 1, p.setup));
}

TEST(SetupEntity, RetainsListLiveLinksOnceAndTheLinkTestIgnoresDeletedOnes)
{
    LinkProject p;
    const QString ann = p.character("Ann");
    const std::shared_ptr<SetupEntity> first = p.link(ann);
    p.link(QString());      // entity not chosen yet

    RecordList<SetupEntity> links;
    SetupEntity::retainSetupEntitiesForSetupUUIDIntoItems(p.story, p.setup, links);
    // The second call meets a list already filled by the first. Each link must still be listed
    // once with a user count of 1, since the single release below gives back one claim per record.
    SetupEntity::retainSetupEntitiesForSetupUUIDIntoItems(p.story, p.setup, links);
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0]->userCount(), 1);
    records<SetupEntity>(p.story).release(links, false);

    RecordList<SetupEntity> unchosen;
    // A null key is a usable question here: it selects the link whose entity is unset and leaves
    // Ann's out, hence 1 and not 2.
    SetupEntity::retainSetupEntitiesForEntityUUIDIntoItems(p.story, QString(), unchosen);
    EXPECT_EQ(unchosen.size(), 1u);
    records<SetupEntity>(p.story).release(unchosen, false);

    EXPECT_TRUE(SetupEntity::entityIsSetupEntityInSetup(p.story, ann, p.setup));
    EXPECT_EQ(SetupEntity::getSetupEntityForSetupUUIDEntityUUID(p.story, p.setup, ann)->uuid(),
              first->uuid());
    softDelete(*first);
    EXPECT_FALSE(SetupEntity::entityIsSetupEntityInSetup(p.story, ann, p.setup));
    EXPECT_FALSE(SetupEntity::getSetupEntityForSetupUUIDEntityUUID(p.story, p.setup, ann));
}

TEST(SetupEntity, EntitySearchGoesByKindAndLeavesOutDeletedEntitiesAndLinks)
{
    LinkProject p;
    const QString location = addRecord<SceneLocation>(p.project, [](SceneLocation &l) {
                                 l.setTitle("Harbour");
                             })->uuid();
    // Linked before Harry but expected after him: the hits come grouped by kind, characters ahead
    // of locations, not in the order of adding.
    p.link(location, 2);
    p.link(p.character("Harry"));
    // Two ways to drop out, both with names that contain the search text: Harriet is deleted while
    // her link lives, and Harold lives while his link is deleted.
    const QString gone = p.character("Harriet");
    p.link(gone);
    softDelete(*records<Character>(p.story).getForUUID(gone));
    softDelete(*p.link(p.character("Harold")));
    const QString thing = addRecord<Thing>(p.project, [](Thing &t) { t.setTitle("Anchor"); })->uuid();
    // Only the description contains "har"; the title "Anchor" does not. The name search must
    // therefore miss this link, and the description search must find it.
    p.link(thing, 3, "Harbour chain");

    // The 99 is the caller's own field number and comes back unchanged in the hits. Lower-case
    // "har" has to match "Harry" and "Harbour", so case is ignored.
    const SearchResults hits =
        SetupEntity::searchSetupEntityInSearchField(p.story, 99, "har", 0, false, p.story);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(static_cast<SetupEntity &>(*hits[0].subObject).entityType(), 1);
    EXPECT_EQ(static_cast<SetupEntity &>(*hits[1].subObject).entityType(), 2);
    for (const SearchResultObject &hit : hits) {
        EXPECT_EQ(hit.searchField, 99);
        EXPECT_EQ(hit.mainObject->uuid(), p.setup);
    }

    const SearchResults described =
        SetupEntity::searchSetupEntityDescription(p.story, 98, "chain", 0, false, p.story);
    ASSERT_EQ(described.size(), 1u);
    EXPECT_EQ(static_cast<SetupEntity &>(*described[0].subObject).entityUUID(), thing);
    EXPECT_TRUE(SetupEntity::searchSetupEntityDescription(p.story, 98, "none", 0, false, p.story)
                    .empty());
}

TEST(SetupEntity, PayoffLinksAreTheTwins)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString payoff = addRecord<Payoff>(project, [&](Payoff &o) {
                               o.setStoryUUID(story.storyUUID());
                           })->uuid();
    const QString ann =
        addRecord<Character>(project, [](Character &c) { c.setCharacterName("Ann"); })->uuid();
    addRecord<PayoffEntity>(project, [&](PayoffEntity &l) {
        l.setPayoffUUID(payoff);
        l.setEntityUUID(ann);
        l.setEntityType(1);
    });
    EXPECT_TRUE(PayoffEntity::entityIsPayoffEntityInPayoff(story, ann, payoff));
    EXPECT_FALSE(PayoffEntity::anyEntitiesOfTypeNotLinkedToPayoffUUID(story, 1, payoff));
    RecordList<Payoff> linked;
    Payoff::retainPayoffsForPayoffEntityUUIDIntoItems(story, ann, linked);
    EXPECT_EQ(linked.size(), 1u);
    records<Payoff>(story).release(linked, false);

    PayoffEntity sorted[3];
    sorted[0].setSortOrder(3);
    sorted[1].setSortOrder(1);
    EXPECT_EQ(sorted[0].sortPayoffEntitiesBySortOrder(sorted[1]), 1);
    // sorted[2] has no sort order set yet, and 1 still compares above it, so the starting value
    // has to be lower than 1.
    EXPECT_EQ(sorted[1].sortPayoffEntitiesBySortOrder(sorted[2]), 1);
    sorted[2].setSortOrder(1);
    EXPECT_EQ(sorted[1].sortPayoffEntitiesBySortOrder(sorted[2]), 0);
}

// Relationships are the fourth kind the entity search goes through; the links
// of a deleted set-up are no hits.
TEST(SetupEntity, EntitySearchEndsWithRelationshipsAndSkipsDeletedSetups)
{
    LinkProject p;
    const QString rivals =
        addRecord<Relationship>(p.project, [](Relationship &r) { r.setTitle("Harbour rivals"); })
            ->uuid();
    // Added ahead of Harry's link, so the expected order harry, rivals cannot come from the order
    // of adding.
    p.link(rivals, 4);
    const QString harry = p.character("Harry");
    p.link(harry);
    // Inside a test body the leading :: is required: testing::Test has a private member named
    // Setup, and the unqualified name would find that one first.
    const std::shared_ptr<::Setup> gone = addRecord<::Setup>(p.project, [&](::Setup &s) {
        s.setStoryUUID(p.story.storyUUID());
    });
    // This link and Harry are both live, so only the deleted set-up keeps it out. If the set-up's
    // state were not checked, harry would turn up twice, once with a different main object.
    addRecord<SetupEntity>(p.project, [&](SetupEntity &l) {
        l.setSetupUUID(gone->uuid());
        l.setEntityUUID(harry);
        l.setEntityType(1);
    });
    softDelete(*gone);

    const SearchResults hits =
        SetupEntity::searchSetupEntityInSearchField(p.story, 99, "har", 0, false, p.story);
    QStringList found;
    for (const SearchResultObject &hit : hits) {
        EXPECT_EQ(hit.mainObject->uuid(), p.setup);
        found << static_cast<SetupEntity &>(*hit.subObject).entityUUID();
    }
    EXPECT_EQ(found, QStringList({harry, rivals}));
}

// Every query of the pay-off links reads the pay-off's own links.
TEST(SetupEntity, PayoffLinkQueriesReadThePayoffsLinks)
{
    ProjectFixture project;
    Story &story = *project.story;
    const QString payoff = addRecord<Payoff>(project, [&](Payoff &o) {
                               o.setStoryUUID(story.storyUUID());
                           })->uuid();
    const auto character = [&](const char *name) {
        return addRecord<Character>(project, [&](Character &c) { c.setCharacterName(name); })
            ->uuid();
    };
    const QString ann = character("Ann");
    const QString bob = character("Bob");
    const auto link = [&](const QString &entity, qint64 type, const char *description) {
        return addRecord<PayoffEntity>(project, [&](PayoffEntity &l) {
            l.setPayoffUUID(payoff);
            l.setEntityUUID(entity);
            l.setEntityType(type);
            l.setDescription(description);
        });
    };
    const std::shared_ptr<PayoffEntity> annLink = link(ann, 1, "pays it off");
    link(bob, 2, "a link of another kind");

    // Bob is named only by a link of another kind, so a character is left.
    EXPECT_TRUE(PayoffEntity::anyEntitiesOfTypeNotLinkedToPayoffUUID(story, 1, payoff));
    // Listing by pay-off ignores kind: Ann's type 1 link and Bob's type 2 link both come back,
    // whereas listing by entity below gives Ann's alone.
    RecordList<PayoffEntity> links;
    PayoffEntity::retainPayoffEntitiesForPayoffUUIDIntoItems(story, payoff, links);
    EXPECT_EQ(links.size(), 2u);
    records<PayoffEntity>(story).release(links, false);
    RecordList<PayoffEntity> naming;
    PayoffEntity::retainPayoffEntitiesForEntityUUIDIntoItems(story, ann, naming);
    EXPECT_EQ(uuidsOf(naming), QStringList{annLink->uuid()});
    records<PayoffEntity>(story).release(naming, false);
    const std::shared_ptr<PayoffEntity> got =
        PayoffEntity::getPayoffEntityForPayoffUUIDEntityUUID(story, payoff, ann);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->uuid(), annLink->uuid());

    // Finds the link through the name of the character it points to; neither description contains
    // "ann", so the hit cannot come from there.
    const SearchResults byName =
        PayoffEntity::searchPayoffEntityInSearchField(story, 77, "ann", 0, false, story);
    ASSERT_EQ(byName.size(), 1u);
    EXPECT_EQ(byName[0].mainObject->uuid(), payoff);
    EXPECT_EQ(byName[0].subObject->uuid(), annLink->uuid());
    const SearchResults byDescription =
        PayoffEntity::searchPayoffEntityDescription(story, 76, "pays", 0, false, story);
    ASSERT_EQ(byDescription.size(), 1u);
    EXPECT_EQ(byDescription[0].subObject->uuid(), annLink->uuid());
}
