#include "ProjectFixture.h"
#include "annotations/AddRecord.h"

#include "records/setups/Payoff.h"
#include "records/setups/PayoffEntity.h"
#include "records/setups/Setup.h"
#include "records/setups/SetupEntity.h"
#include "records/world/Character.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"

#include <gtest/gtest.h>

namespace {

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

void softDelete(BaseDatabaseObject &record)
{
    ChangeContext none;
    ASSERT_TRUE(record.deleteFromDatabaseWithGroupUUID(QStringLiteral("earlier"), none));
}

} // namespace

TEST(SetupEntity, EntitiesOfAKindLeftToLinkCountOnlyLiveLinksOfThatKind)
{
    LinkProject p;
    for (qint64 type : {0, 5, 6, 7, 8})
        EXPECT_FALSE(SetupEntity::anyEntitiesOfTypeNotLinkedToSetupUUID(p.story, type, p.setup)) << type;
    const QString ann = p.character("Ann");
    const QString bob = p.character("Bob");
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
    SetupEntity::retainSetupEntitiesForSetupUUIDIntoItems(p.story, p.setup, links);
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0]->userCount(), 1);
    records<SetupEntity>(p.story).release(links, false);

    RecordList<SetupEntity> unchosen;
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
    p.link(location, 2);
    p.link(p.character("Harry"));
    const QString gone = p.character("Harriet");
    p.link(gone);
    softDelete(*records<Character>(p.story).getForUUID(gone));
    softDelete(*p.link(p.character("Harold")));
    const QString thing = addRecord<Thing>(p.project, [](Thing &t) { t.setTitle("Anchor"); })->uuid();
    p.link(thing, 3, "Harbour chain");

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
    EXPECT_EQ(sorted[1].sortPayoffEntitiesBySortOrder(sorted[2]), 1);
    sorted[2].setSortOrder(1);
    EXPECT_EQ(sorted[1].sortPayoffEntitiesBySortOrder(sorted[2]), 0);
}
