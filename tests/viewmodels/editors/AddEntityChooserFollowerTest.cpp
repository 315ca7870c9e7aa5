#include "FollowerCheck.h"
#include "../fullviews/ScenesOnABoard.h"

#include "records/picklists/EntityNoteType.h"
#include "records/scenes/SceneCardCharacter.h"
#include "viewmodels/cardlists/SceneLinkLists.h"
#include "viewmodels/editors/AddEntityChooserFollower.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A chooser of the mode for the first scene, as a scene view sets it up.
struct ChooserOnAScene {
    AddEntityChooserFollower follower;
    int told = 0;

    ChooserOnAScene(ScenesOnABoard &project, int mode)
        : follower(*project.session, project.story(), nullptr)
    {
        follower.setSelectingObjectType(mode);
        follower.chooser().setEntityUUID(project.cards[0]);
        follower.chooser().setSceneCardUUID(project.cards[0]);
        follower.chooser().setEntityType(7);
        QObject::connect(&follower, &AddEntityChooserFollower::rowsChanged, [this] { ++told; });
    }
    int listed(const QString &row) const { return int(follower.chooser().rows().count(row)); }
};

} // namespace

// A type list follows its types whoever wrote them: a type the chooser adds
// itself is listed once and stays chosen, its undo takes it out, and a
// partner's new type is offered; each time the rows are what a chooser built
// on the file opened afresh offers.
TEST(AddEntityChooserFollower, ATypeListFollowsItsTypes)
{
    ScenesOnABoard project;
    ChooserOnAScene bar(project, AddEntityChooser::EntityNoteTypes);
    AddEntityChooser &chooser = bar.follower.chooser();
    const struct {
        const char *name;
        std::function<void()> write;
        const char *row;
        int listed;
    } steps[] = {
        {"a type the chooser adds", [&] { ASSERT_TRUE(chooser.addType(u"Music"_s)); }, "Music", 1},
        {"its undo", [&] { ASSERT_TRUE(project.undo()); }, "Music", 0},
        {"its redo", [&] { ASSERT_TRUE(project.redo()); }, "Music", 1},
        {"a partner's type",
         [&] {
             project.partnersBatch(u"INSERT INTO tblEntityNoteType (EntityNoteTypeUUID, StoryUUID, "
                                   "EntityType, Title, SortOrder) VALUES ('partner-type', '%1', 7, "
                                   "'Props', 999)"_s.arg(project.story().uuid()),
                                   EntityNoteType::kTableNumber, u"partner-type"_s,
                                   RecordChange::Inserted);
         },
         "Props", 1},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        bar.told = 0;
        step.write();
        EXPECT_EQ(bar.told, 1);
        EXPECT_EQ(bar.listed(QString::fromLatin1(step.row)), step.listed);
        EXPECT_TRUE(holdsWhatTheFileHolds(project, bar.follower));
    }
    // The type it added is the one chosen, also after its rows were read with the step.
    ASSERT_TRUE(chooser.addType(u"Weather"_s));
    EXPECT_EQ(chooser.rows().value(chooser.selected()), u"Weather"_s);
}

// A scene mode offers the objects not linked to the scene: one linked from
// the scene's list, or by a partner, is offered no more, and again once its
// link is undone.
TEST(AddEntityChooserFollower, ASceneModeOffersWhatIsNotLinked)
{
    ScenesOnABoard project;
    ChooserOnAScene bar(project, AddEntityChooser::SceneCharacters);
    ASSERT_EQ(bar.listed(u"Ben"_s), 1);
    const auto link = [&] {
        ASSERT_FALSE(SceneLinkLists::addLink(*project.session, 21, project.cards[0], project.character)
                         .isEmpty());
    };
    const struct {
        const char *name;
        std::function<void()> write;
        int listed;
    } steps[] = {
        {"linked from the scene's list", link, 0},
        {"its undo", [&] { ASSERT_TRUE(project.undo()); }, 1},
        {"linked by a partner",
         [&] {
             project.partnersBatch(u"INSERT INTO tblSceneCardCharacter (SceneCardCharacterUUID, "
                                   "SceneCardUUID, CharacterUUID) VALUES ('partner-link', '%1', '%2')"_s
                                       .arg(project.cards[0], project.character),
                                   SceneCardCharacter::kTableNumber, u"partner-link"_s,
                                   RecordChange::Inserted);
         },
         0},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        step.write();
        EXPECT_EQ(bar.listed(u"Ben"_s), step.listed);
        EXPECT_TRUE(holdsWhatTheFileHolds(project, bar.follower));
    }
}
