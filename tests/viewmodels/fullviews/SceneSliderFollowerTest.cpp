/*
 * Runs one slider follower through a fixed series of writes, some through the session and some as
 * a partner's batch, and checks after each what it signalled and what it holds. Signals are
 * counted in a shared Told, which is cleared before each write. The steps share one project and
 * build on each other, so their order cannot be changed freely.
 */
#include "FollowerCheck.h"
#include "ScenesOnABoard.h"

#include "viewmodels/fullviews/EntityDrops.h"
#include "viewmodels/fullviews/SceneSliderFollower.h"
#include "viewmodels/fullviews/SceneWindowEdits.h"

#include <QObject>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

// The scene window's slider follows its board's scenes, their headings, the
// board's title and the scenes' pictures the same way whoever wrote them: a
// scene deleted from the window, its undo and redo, partners' batches and a
// picture dropped on a scene each leave it holding what the follower built on
// the file opened afresh holds, told what changed.
TEST(SceneSliderFollower, FollowsEverySourceTheSameWay)
{
    ScenesOnABoard project;
    SceneSliderFollower follower(*project.session, project.story());
    ASSERT_TRUE(follower.load(project.placements[0]));
    // Loading by one placement brings in all the placements of its board, in the project's order.
    ASSERT_EQ(follower.siblings().uuids(), project.placements);
    struct Told {
        int cards = 0, titles = 0, pictures = 0;
        bool operator==(const Told &) const = default;
    } told;
    // The flags of a change are added as 0 or 1, so one signal can count for cards and title
    // together, and a signal sent twice shows as 2.
    QObject::connect(&follower, &SceneSliderFollower::siblingsChanged,
                     [&told](const SceneSliderFollower::Change &change) {
                         told.cards += change.cardsChanged;
                         told.titles += change.titleChanged;
                     });
    QObject::connect(&follower, &SceneSliderFollower::picturesChanged, [&told] { ++told.pictures; });
    const QString second = project.placements[1];
    // Counts left out of a step are 0, so each step also states what must not be signalled. The
    // series of delete, undo, redo and undo ends with two scenes, which the later heading and
    // picture steps on the second card rely on.
    const struct {
        const char *name;
        std::function<void()> write;
        Told told;
        int scenes;
    } steps[] = {
        {"a scene deleted from the window",
         [&] { ASSERT_EQ(SceneWindowEdits::deleteScene(*project.session, second), EditOutcome::Changed); },
         {.cards = 1}, 1},
        {"its undo", [&] { ASSERT_TRUE(project.undo()); }, {.cards = 1}, 2},
        {"its redo", [&] { ASSERT_TRUE(project.redo()); }, {.cards = 1}, 1},
        {"and undone again", [&] { ASSERT_TRUE(project.undo()); }, {.cards = 1}, 2},
        {"a partner's heading",
         [&] {
             // The batch carries the SQL together with the table, row and column it touches. A new
             // heading counts as a change of the cards, though the number of scenes stays at 2.
             project.partnersBatch(u"UPDATE tblSceneCard SET SceneHeading = 'INT. CELLAR' WHERE "
                                   "SceneCardUUID = '%1'"_s.arg(project.cards[1]),
                                   SceneCard::kTableNumber, project.cards[1], RecordChange::Updated,
                                   {SceneCard::SceneHeadingColumn});
         },
         {.cards = 1}, 2},
        {"a partner's board title",
         [&] {
             // The title belongs to the board's row, so the cards must not be reported as changed.
             project.partnersBatch(u"UPDATE tblBoard SET Title = 'Act Two' WHERE BoardUUID = '%1'"_s
                                       .arg(project.board),
                                   Board::kTableNumber, project.board, RecordChange::Updated,
                                   {Board::TitleColumn});
         },
         {.titles = 1}, 2},
        {"a picture dropped on a scene",
         [&] {
             // Dropped as the scene's primary image, it must raise the picture signal once and
             // leave cards and title untold.
             ASSERT_FALSE(EntityDrops::attachImageData(*project.session, project.story(),
                                                       {7, project.cards[1]},
                                                       project.picture(Qt::blue), true)
                              .isEmpty());
         },
         {.pictures = 1}, 2},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        told = {};
        // An ASSERT that fails inside a step's lambda returns from the lambda alone; the checks
        // below still run.
        step.write();
        EXPECT_TRUE(told == step.told) << "cards " << told.cards << ", titles " << told.titles
                                       << ", pictures " << told.pictures;
        EXPECT_EQ(follower.siblings().uuids().size(), step.scenes);
        EXPECT_TRUE(holdsWhatTheFileHolds(project, follower));
    }
}
