#include "FollowerCheck.h"
#include "ScenesOnABoard.h"

#include "records/scenes/ScriptVersionParagraph.h"
#include "records/world/SceneLocation.h"
#include "viewmodels/fullviews/EntityDrops.h"
#include "viewmodels/fullviews/SceneViewFollower.h"

#include <QObject>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
using Field = SceneFullViewPresenter::Field;

namespace {

// How often the view was told each thing in one step.
struct Told {
    int title = 0, page = 0, fields = 0, locations = 0, script = 0, picture = 0;
    bool operator==(const Told &) const = default;
};

void PrintTo(const Told &told, std::ostream *out)
{
    *out << "title " << told.title << ", page " << told.page << ", fields " << told.fields
         << ", locations " << told.locations << ", script " << told.script << ", picture "
         << told.picture;
}

// The live paragraph rows of the file, for the script's rows written once each.
int storedParagraphs(ScenesOnABoard &project)
{
    RecordList<ScriptVersionParagraph> rows;
    EXPECT_TRUE(records<ScriptVersionParagraph>(project.story()).retainAll(rows));
    return int(rows.size());
}

} // namespace

// The scene view's follower follows its card, page, script, locations and
// picture the same way whoever wrote them: after the view's own script saves,
// its field commits, their undo and redo and partners' batches it holds what
// the follower built on the file opened afresh holds, and tells the view only
// what now shows otherwise (its own script save tells nothing, and the rows
// the save wrote stay the model's own for the next save).
TEST(SceneViewFollower, FollowsEverySourceTheSameWay)
{
    ScenesOnABoard project;
    SceneViewFollower follower(*project.session, project.story());
    ASSERT_TRUE(follower.bind(project.placements[0]));
    Told told;
    QObject::connect(&follower, &SceneViewFollower::titleChanged, [&] { ++told.title; });
    QObject::connect(&follower, &SceneViewFollower::pageChanged, [&] { ++told.page; });
    QObject::connect(&follower, &SceneViewFollower::fieldsChanged, [&] { ++told.fields; });
    QObject::connect(&follower, &SceneViewFollower::locationsChanged, [&] { ++told.locations; });
    QObject::connect(&follower, &SceneViewFollower::scriptChanged, [&] { ++told.script; });
    QObject::connect(&follower, &SceneViewFollower::pictureChanged, [&] { ++told.picture; });
    ScriptModel &model = follower.script().model();
    // Typed at the script's start, and stored as the editor stores it.
    const auto type = [&](const QString &text) {
        model.applyChange(0, 0, text);
        ASSERT_TRUE(follower.script().save());
    };
    const QString card = project.cards[0];
    const QString placement = project.placements[0];
    const struct {
        const char *name;
        std::function<void()> write;
        Told told;
        int paragraphs;         // the live paragraph rows after the step
    } steps[] = {
        {"the view's script typed and stored", [&] { type(u"He waits."_s); }, {}, 1},
        {"more of it stored", [&] { type(u"They talk.\nShe leaves.\n"_s); }, {}, 3},
        {"the heading committed",
         [&] { ASSERT_TRUE(follower.presenter().commit(Field::Heading, u"int. attic"_s)); },
         {.title = 1, .fields = 1}, 3},
        {"its undo", [&] { ASSERT_TRUE(project.undo()); }, {.title = 1, .fields = 1}, 3},
        {"the undo of the script's second save", [&] { ASSERT_TRUE(project.undo()); },
         {.script = 1}, 1},
        {"its redo", [&] { ASSERT_TRUE(project.redo()); }, {.script = 1}, 3},
        {"a partner's description",
         [&] {
             project.partnersBatch(u"UPDATE tblSceneCard SET Description = 'Rain' WHERE "
                                   "SceneCardUUID = '%1'"_s.arg(card),
                                   SceneCard::kTableNumber, card, RecordChange::Updated,
                                   {SceneCard::DescriptionColumn});
         },
         {.fields = 1}, 3},
        {"a partner's page number",
         [&] {
             project.partnersBatch(u"UPDATE tblBoardEntity SET PageNumber = 12 WHERE "
                                   "BoardEntityUUID = '%1'"_s.arg(placement),
                                   BoardEntity::kTableNumber, placement, RecordChange::Updated,
                                   {BoardEntity::PageNumberColumn});
         },
         {.page = 1}, 3},
        {"a partner's location",
         [&] {
             project.partnersBatch(u"INSERT INTO tblSceneLocation (SceneLocationUUID, StoryUUID, "
                                   "Title, SortOrder) VALUES ('partner-place', '%1', 'CELLAR', 9)"_s
                                       .arg(project.story().uuid()),
                                   SceneLocation::kTableNumber, u"partner-place"_s,
                                   RecordChange::Inserted);
         },
         {.locations = 1}, 3},
        {"a picture dropped on the view's picture",
         [&] {
             ASSERT_FALSE(EntityDrops::attachImageData(*project.session, project.story(),
                                                       {7, card}, project.picture(Qt::red), true)
                              .isEmpty());
         },
         {.picture = 1}, 3},
        {"its undo", [&] { ASSERT_TRUE(project.undo()); }, {.picture = 1}, 3},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        told = {};
        step.write();
        EXPECT_EQ(told, step.told);
        EXPECT_EQ(storedParagraphs(project), step.paragraphs);
        EXPECT_TRUE(holdsWhatTheFileHolds(project, follower));
    }
}

// The tab and the upper pane's share are the shown story's own settings,
// read as the view stored them.
TEST(SceneViewFollower, KeepsTheViewSettingsOfTheStoryShown)
{
    ScenesOnABoard project;
    SceneViewFollower follower(*project.session, project.story());
    follower.storeTab(4);
    follower.storeUpperShare(0.25);
    SceneViewFollower again(*project.session, project.story());
    EXPECT_EQ(again.storedTab(), 4);
    EXPECT_EQ(again.storedUpperShare(), 0.25);
}
