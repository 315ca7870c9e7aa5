/*
 * Checks the presenter behind the beat view against a real project database from BeatProject. A
 * test binds a beat, commits a text and then compares the returned outcome, the stored columns and
 * the undo history. Titles and reminders come from the beat's section, the description from the
 * beat itself and the logline from the story, so each can be absent without the others. Only the
 * last test opens a master file; the others pass a null one.
 */
#include "BeatProject.h"

#include "master/MasterData.h"
#include "records/project/Setting.h"
#include "viewmodels/fullviews/BeatFullViewPresenter.h"

#include <gtest/gtest.h>

namespace {

using MasterCopy = BeatFullViewPresenter::MasterCopy;

} // namespace

TEST(BeatFullViewPresenter, TitlesAndPlaceholders)
{
    struct Case {
        const char *beat;
        const char *title;
        bool multiPage;
        const char *placeholder;
        const char *advice;
    };
    // The pages come from the section: 12 to 12 is written as one number and counts as a single
    // page, 12 to 25 as a range. The keys follow the section's sort order, here 1, 2 and 16.
    const Case cases[] = {
        {"b1", "OPENING (12)", false, "IBOPENINGIMAGE", "IBBEAT1"},
        {"b2", "MIDDLE (12-25)", true, "IBTHEMESTATED", "IBBEAT2"},
        {"b16", "END (26-110)", true, "", "IBBEAT16"},
    };
    BeatProject project;
    BeatFullViewPresenter presenter(*project.session, project.story(), nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.beat);
        ASSERT_TRUE(presenter.bind(QString::fromLatin1(c.beat)));
        ASSERT_TRUE(presenter.hasSection());
        EXPECT_EQ(presenter.titleText(), QString::fromLatin1(c.title));
        EXPECT_EQ(presenter.isMultiPage(), c.multiPage);
        const qint64 order = presenter.section()->sortOrder();
        EXPECT_EQ(BeatFullViewPresenter::placeholderKey(order), QString::fromLatin1(c.placeholder));
        EXPECT_EQ(BeatFullViewPresenter::adviceIdentifier(order), QString::fromLatin1(c.advice));
    }
    // Placeholders end at sort order 15, so 16 in the table above and 0 here both give an empty
    // key, while the advice identifier still exists for 16.
    EXPECT_EQ(BeatFullViewPresenter::placeholderKey(15), "IBFINALIMAGE");
    EXPECT_EQ(BeatFullViewPresenter::placeholderKey(0), "");
}

// A beat whose section is not in its beat sheet shows and takes no
// reminders, and its description still works.
TEST(BeatFullViewPresenter, MissingSectionIsGuarded)
{
    BeatProject project;
    BeatFullViewPresenter presenter(*project.session, project.story(), nullptr);
    // This beat names the section 'gone', which has no row, yet bind succeeds because the beat
    // itself exists.
    ASSERT_TRUE(presenter.bind(QStringLiteral("lost")));
    EXPECT_FALSE(presenter.hasSection());
    EXPECT_EQ(presenter.titleText(), "");
    EXPECT_EQ(presenter.reminders(), "");
    EXPECT_EQ(presenter.commitReminders(QStringLiteral("x")), EditOutcome::Refused);
    EXPECT_EQ(presenter.copyRemindersToMaster(), MasterCopy::NoMasterSection);
    // The description is stored in the beat's own row, so it needs no section.
    EXPECT_EQ(presenter.commitDescription(QStringLiteral("found")), EditOutcome::Changed);
}

// With syncing on, the beat's scene card takes the description in the same
// step, and one undo restores both.
TEST(BeatFullViewPresenter, DescriptionSyncsTheSceneCard)
{
    struct Case {
        const char *sync;
        const char *beat;
        const char *cardAfter;
    };
    const Case cases[] = {
        {"1", "b2", "turning"},
        {"0", "b2", "middle"},
        {"1", "b1", "middle"},      // a beat without a scene card
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.sync) + c.beat);
        // Each case gets a new project, since the sync setting, the texts and the undo history
        // would otherwise carry over.
        BeatProject project;
        project.setSync(c.sync);
        BeatFullViewPresenter presenter(*project.session, project.story(), nullptr);
        ASSERT_TRUE(presenter.bind(QString::fromLatin1(c.beat)));
        // Committing the text already stored must leave no undo step, or the check for a single
        // step at the end would fail.
        EXPECT_EQ(presenter.commitDescription(presenter.description()), EditOutcome::Unchanged);
        EXPECT_FALSE(project.session->canUndo());
        EXPECT_EQ(presenter.commitDescription(QStringLiteral("turning")), EditOutcome::Changed);
        EXPECT_TRUE(project.lastStepIs("BEATCHANGED"));
        EXPECT_EQ(project.columnOf("tblBeat", "Description", "BeatUUID", c.beat), "turning");
        EXPECT_EQ(project.columnOf("tblSceneCard", "Description", "SceneCardUUID", "card"),
                  c.cardAfter);
        project.undo();
        // Comparing with a QLatin1String compares the characters; two plain char pointers would
        // compare addresses.
        EXPECT_EQ(presenter.description(), c.beat == QLatin1String("b2") ? "middle" : "start");
        EXPECT_EQ(project.columnOf("tblSceneCard", "Description", "SceneCardUUID", "card"), "middle");
        // Nothing is left to undo after one undo, which shows that the beat and its card were
        // changed in the same step.
        EXPECT_FALSE(project.session->canUndo());
    }
}

TEST(BeatFullViewPresenter, Logline)
{
    BeatProject project;
    BeatFullViewPresenter presenter(*project.session, project.story(), nullptr);
    // No beat is bound here, because the current logline belongs to the story.
    ASSERT_TRUE(presenter.hasLogline());
    EXPECT_EQ(presenter.commitLogline(QStringLiteral("A man and his dog")), EditOutcome::Changed);
    EXPECT_TRUE(project.lastStepIs("CURRENTLOGLINECHANGED"));
    EXPECT_EQ(presenter.commitLogline(QStringLiteral("A man and his dog")), EditOutcome::Unchanged);

    // The row is flagged as deleted straight in the database, which adds no undo step, and a new
    // presenter then has to cope without a logline.
    project.story().connection()->exec(QStringLiteral("UPDATE tblLogline SET DeletedFlag = 1"));
    BeatFullViewPresenter without(*project.session, project.story(), nullptr);
    EXPECT_FALSE(without.hasLogline());
    EXPECT_EQ(without.logline(), "");
    EXPECT_EQ(without.commitLogline(QStringLiteral("typed")), EditOutcome::Refused);
}

// The reminders are one undo step; their copy to the master file is not.
TEST(BeatFullViewPresenter, RemindersAndTheMasterCopy)
{
    BeatProject project;
    const std::unique_ptr<MasterData> master = MasterData::open(project.master.path());
    ASSERT_NE(master, nullptr);
    // The presenter gets a plain pointer while master keeps ownership. Declared earlier, master is
    // destroyed after the presenter.
    BeatFullViewPresenter presenter(*project.session, project.story(), master.get());
    ASSERT_TRUE(presenter.bind(QStringLiteral("b1")));
    EXPECT_EQ(presenter.reminders(), "look");
    EXPECT_EQ(presenter.commitReminders(QStringLiteral("look")), EditOutcome::Unchanged);
    EXPECT_EQ(presenter.commitReminders(QStringLiteral("look closer")), EditOutcome::Changed);
    EXPECT_TRUE(project.lastStepIs("BEATREMINDERSUPDATE"));

    EXPECT_EQ(presenter.copyRemindersToMaster(), MasterCopy::Copied);
    // The value is read from the master file's own connection, so this proves the text arrived
    // there and not only in the project. The section is found by the UUID it shares with the
    // project's section.
    EXPECT_EQ(SqliteQueryFunctions::stringScalarFromQuery(
                  QStringLiteral("SELECT UserDescription FROM tblMasterBeatSheetSection WHERE "
                                 "MasterBeatSheetSectionUUID = ?"),
                  {QStringLiteral("tblMasterBeatSheetSection-1")}, *master->connection()),
              "look closer");
    // One undo takes back the reminders, although the copy was made after them.
    project.undo();
    EXPECT_EQ(presenter.reminders(), "look");
    EXPECT_FALSE(project.session->canUndo()) << "the master copy is no step";

    ASSERT_TRUE(presenter.bind(QStringLiteral("b16")));
    // The section 'own-16' has no counterpart in the master file, so the copy is declined even
    // with that file open.
    EXPECT_EQ(presenter.copyRemindersToMaster(), MasterCopy::NoMasterSection);
}
