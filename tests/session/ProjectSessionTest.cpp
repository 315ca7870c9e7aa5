#include "SessionProject.h"

#include "TableDump.h"

#include "core/DataChangeLog.h"
#include "core/Story.h"
#include "platform/NotificationCenter.h"
#include "records/project/Logline.h"
#include "records/world/Thing.h"
#include "session/UndoableEdit.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Retitles the thing in one undoable edit; answers whether it was committed.
// Unless commit, the edit is abandoned after its write.
bool retitle(ProjectSession &session, const QString &uuid, const QString &title,
             bool commit = true)
{
    UndoableEdit edit(session, QStringLiteral("Retitle Thing"));
    EXPECT_TRUE(edit.isActive());
    Retained<Thing> thing = records<Thing>(session.project()).retainForUUID(uuid);
    EXPECT_TRUE(thing);
    thing->setTitle(title);
    EXPECT_TRUE(thing->save(edit.context()));
    edit.post<SessionEvent::fieldChanged>({uuid, QStringLiteral("Title")});
    return commit && edit.commit();
}

// Counts the fieldChanged events one receiver got, and whether it got any
// while an edit was open.
struct FieldWatcher : QObject {
    int calls = 0;
    bool duringEdit = false;
    std::vector<ObjectField> fields;
    FieldWatcher(ProjectSession &session)
    {
        QObject::connect(&session, &ProjectSession::fieldChanged, this,
                         [this, &session](const ObjectField &field) {
                             ++calls;
                             duringEdit = duringEdit || session.isEditing();
                             fields.push_back(field);
                         });
    }
};

} // namespace

// An edit is written in one transaction and is one step: undo gives back the
// file as it was before, redo the file as it was after, through the session.
TEST(ProjectSession, AnEditIsOneStepThatUndoAndRedoReplayWhole)
{
    SessionProject project;
    ProjectSession &session = *project.session;
    const QString thing = storedThing(project.story(), QStringLiteral("Locket"));
    const QString before = tableDump(project.path());
    EXPECT_FALSE(session.canUndo());
    EXPECT_EQ(session.undoMenuTitle(), QStringLiteral("Undo"));

    ASSERT_TRUE(retitle(session, thing, QStringLiteral("Silver Locket")));
    const QString after = tableDump(project.path());
    ASSERT_NE(before, after);
    EXPECT_TRUE(session.canUndo());
    EXPECT_EQ(session.undoMenuTitle(), QStringLiteral("Undo Retitle Thing"));

    session.undo(*project.window);
    EXPECT_EQ(tableDump(project.path()), before) << dumpDifference(before, tableDump(project.path())).toStdString();
    EXPECT_TRUE(session.canRedo());
    EXPECT_EQ(session.redoMenuTitle(), QStringLiteral("Redo Retitle Thing"));

    session.redo(*project.window);
    EXPECT_EQ(tableDump(project.path()), after) << dumpDifference(after, tableDump(project.path())).toStdString();
    EXPECT_EQ(session.undoMenuTitle(), QStringLiteral("Undo Retitle Thing"));
}

// An edit that is not committed leaves the file as it was, files no step and
// sends none of its events; a committed edit's events go out after its commit.
// On a full disk an undo or redo answers false, writes nothing and keeps its
// step; with room again the same step replays and answers true.
TEST(ProjectSession, AReplayTheDiskCannotStoreAnswersFalseAndKeepsItsStep)
{
    FullDisk disk;
    SessionProject project;
    ProjectSession &session = *project.session;
    const QString thing = storedThing(project.story(), QStringLiteral("Lamp"));
    ASSERT_TRUE(retitle(session, thing, QStringLiteral("Brass Lamp")));
    const QString after = tableDump(project.path());

    disk.setFull(true);
    EXPECT_FALSE(session.undo(*project.window));
    EXPECT_EQ(tableDump(project.path()), after);
    EXPECT_TRUE(session.canUndo());
    EXPECT_EQ(session.undoMenuTitle(), QStringLiteral("Undo Retitle Thing"));
    disk.setFull(false);
    EXPECT_TRUE(session.undo(*project.window));
    const QString before = tableDump(project.path());
    EXPECT_NE(before, after);

    disk.setFull(true);
    EXPECT_FALSE(session.redo(*project.window));
    EXPECT_EQ(tableDump(project.path()), before);
    EXPECT_EQ(session.redoMenuTitle(), QStringLiteral("Redo Retitle Thing"));
    disk.setFull(false);
    EXPECT_TRUE(session.redo(*project.window));
    EXPECT_EQ(tableDump(project.path()), after);
    // Nothing to replay is no failure.
    EXPECT_TRUE(session.redo(*project.window));
}

TEST(ProjectSession, ARolledBackEditRegistersAndPostsNothing)
{
    SessionProject project;
    ProjectSession &session = *project.session;
    const QString thing = storedThing(project.story(), QStringLiteral("Locket"));
    FieldWatcher watcher(session);
    const QString before = tableDump(project.path());

    retitle(session, thing, QStringLiteral("Ghost"), false);
    EXPECT_EQ(tableDump(project.path()), before);
    EXPECT_FALSE(session.canUndo());
    EXPECT_EQ(watcher.calls, 0);
    Retained<Thing> cached = records<Thing>(session.project()).retainForUUID(thing);
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->title(), QStringLiteral("Locket"));

    ASSERT_TRUE(retitle(session, thing, QStringLiteral("Real")));
    EXPECT_EQ(watcher.calls, 1);
    EXPECT_FALSE(watcher.duringEdit);
}

// Fifty views connected to one event: one edit that posts the same event for
// one object three times calls each view once; another object's event is its own.
TEST(ProjectSession, RepeatedEventsOfOneObjectAreMergedWithinAnEdit)
{
    SessionProject project;
    ProjectSession &session = *project.session;
    std::vector<std::unique_ptr<FieldWatcher>> views;
    for (int i = 0; i < 50; ++i)
        views.push_back(std::make_unique<FieldWatcher>(session));
    {
        UndoableEdit edit(session, QStringLiteral("Retitle"));
        for (int i = 0; i < 3; ++i)
            edit.post<SessionEvent::fieldChanged>({QStringLiteral("A"), QStringLiteral("Title")});
        edit.post<SessionEvent::fieldChanged>({QStringLiteral("B"), QStringLiteral("Title")});
        edit.post<SessionEvent::fieldChanged>({QStringLiteral("A"), QStringLiteral("Description")});
        for (const auto &view : views)
            EXPECT_EQ(view->calls, 0);
        ASSERT_TRUE(edit.commit());
    }
    for (const auto &view : views) {
        ASSERT_EQ(view->calls, 3);
        EXPECT_EQ(view->fields[0].uuid, QStringLiteral("A"));
        EXPECT_EQ(view->fields[1].uuid, QStringLiteral("B"));
        EXPECT_EQ(view->fields[2].field, QStringLiteral("Description"));
    }
}

// A view that an earlier receiver destroys while an event is delivered is not
// called; nor is a view destroyed before the edit commits.
TEST(ProjectSession, AViewDestroyedDuringDeliveryIsNotCalled)
{
    SessionProject project;
    ProjectSession &session = *project.session;
    std::unique_ptr<FieldWatcher> victim;
    QObject destroyer;      // connected first, so it runs first
    QObject::connect(&session, &ProjectSession::fieldChanged, &destroyer,
                     [&victim](const ObjectField &) { victim.reset(); });
    victim = std::make_unique<FieldWatcher>(session);
    auto gone = std::make_unique<FieldWatcher>(session);
    FieldWatcher survivor(session);

    UndoableEdit edit(session, QStringLiteral("Retitle"));
    edit.post<SessionEvent::fieldChanged>({QStringLiteral("A"), QStringLiteral("Title")});
    gone.reset();
    ASSERT_TRUE(edit.commit());
    EXPECT_EQ(victim, nullptr);     // ASan reports a call on the destroyed view
    EXPECT_EQ(survivor.calls, 1);
}

// An edit opened inside another joins it: one step for both; an inner edit
// that is abandoned takes back only its own rows and events.
TEST(ProjectSession, AnInnerEditJoinsTheOuterOne)
{
    SessionProject project;
    ProjectSession &session = *project.session;
    const QString kept = storedThing(project.story(), QStringLiteral("Kept"));
    const QString dropped = storedThing(project.story(), QStringLiteral("Dropped"));
    FieldWatcher watcher(session);
    const QString before = tableDump(project.path());
    {
        UndoableEdit outer(session, QStringLiteral("Retitle Things"));
        ASSERT_TRUE(retitle(session, kept, QStringLiteral("Kept Twice")));
        retitle(session, dropped, QStringLiteral("Never"), false);
        EXPECT_FALSE(session.canUndo());        // nothing filed before the outer commit
        ASSERT_TRUE(outer.commit());
    }
    ASSERT_EQ(watcher.calls, 1);
    EXPECT_EQ(watcher.fields.front().uuid, kept);
    EXPECT_EQ(session.undoStack().stack().count(), 1);
    EXPECT_EQ(session.undoMenuTitle(), QStringLiteral("Undo Retitle Things"));
    session.undo(*project.window);
    EXPECT_EQ(tableDump(project.path()), before);
}

// The events a replay posts by name reach the typed signal after the replay,
// and the project's change-log notification reaches its session only.
TEST(ProjectSession, EventsByNameAndTheChangeLogReachOnlyThisProject)
{
    SessionProject project;
    ProjectSession &session = *project.session;
    FieldWatcher watcher(session);
    EXPECT_TRUE(session.postNotification(QStringLiteral("FieldChangedNotification"),
                                         QStringLiteral("X|Title")));
    ASSERT_EQ(watcher.calls, 1);
    EXPECT_EQ(watcher.fields.front().field, QStringLiteral("Title"));
    EXPECT_FALSE(session.postNotification(QStringLiteral("NoSuchNotification"), QString()));
    // A replay still names changes that reach the views as rows: ignored.
    EXPECT_FALSE(session.postNotification(QStringLiteral("BoardEntityChangedNotification"),
                                          QStringLiteral("X")));
    EXPECT_EQ(watcher.calls, 1);

    int sessionCalls = 0;
    int centreCalls = 0;
    QObject receiver;
    QObject::connect(&session, &ProjectSession::dataChangeLogged, &receiver,
                     [&sessionCalls] { ++sessionCalls; });
    NotificationCenter::shared().addObserver(DataChangeLog::kLoggedNotification, &receiver,
                                             [&centreCalls](const QString &, const QString &) {
                                                 ++centreCalls;
                                             });
    project.story().queueChangeNotification(DataChangeLog::kLoggedNotification);
    project.story().postQueuedNotifications();
    EXPECT_EQ(sessionCalls, 1);
    EXPECT_EQ(centreCalls, 0);
}

// The views hear of each change of the undo stack once, when the stack's
// state is final: a first step, a further step, an undo, a redo, and a step
// that drops the redo steps.
TEST(ProjectSession, EachStackChangeIsPassedOnOnce)
{
    SessionProject project;
    ProjectSession &session = *project.session;
    const QString thing = storedThing(project.story(), QStringLiteral("Locket"));
    int calls = 0;
    std::vector<std::pair<bool, bool>> states;
    QObject receiver;
    QObject::connect(&session, &ProjectSession::undoStateChanged, &receiver, [&] {
        ++calls;
        states.emplace_back(session.canUndo(), session.canRedo());
    });
    const auto step = [&](const std::function<void()> &change, bool canUndo, bool canRedo) {
        calls = 0;
        states.clear();
        change();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(states, (std::vector<std::pair<bool, bool>>{{canUndo, canRedo}}));
    };
    step([&] { ASSERT_TRUE(retitle(session, thing, QStringLiteral("One"))); }, true, false);
    step([&] { ASSERT_TRUE(retitle(session, thing, QStringLiteral("Two"))); }, true, false);
    step([&] { session.undo(*project.window); }, true, true);
    step([&] { session.undo(*project.window); }, false, true);
    step([&] { session.redo(*project.window); }, true, true);
    step([&] { ASSERT_TRUE(retitle(session, thing, QStringLiteral("Three"))); }, true, false);
}

// The window lays itself out from the shown story's rows: an undo or redo of
// the section shown full size lays it out again, of a section shown or a
// divider places the dividers; the edit itself asks nothing (the window that
// made it laid itself out). A logline's change rebuilds the loglines menu,
// whoever wrote it.
TEST(ProjectSession, TheWindowLayoutFollowsTheStorysRows)
{
    SessionProject project;
    ProjectSession &session = *project.session;
    Story &story = project.story();
    QStringList asked;
    WindowEffects &window = *project.window;
    QObject::connect(&window, &WindowEffects::windowRelayoutRequested,
                     [&] { asked << QStringLiteral("relayout"); });
    QObject::connect(&window, &WindowEffects::splittersConfigurationRequested,
                     [&] { asked << QStringLiteral("dividers"); });
    QObject::connect(&window, &WindowEffects::loglinesMenuConfigurationRequested,
                     [&] { asked << QStringLiteral("loglines"); });
    const auto edit = [&](const std::function<void(Story &)> &change) {
        UndoableEdit step(session, QStringLiteral("Layout"));
        change(story);
        ASSERT_TRUE(story.save(step.context()));
        ASSERT_TRUE(step.commit());
    };
    const struct {
        const char *name;
        std::function<void(Story &)> change;
        QStringList replayed;
    } kCases[] = {
        {"full view", [](Story &s) { s.setSectionInFullView(s.sectionInFullView() == 2 ? 0 : 2); },
         {QStringLiteral("relayout")}},
        {"section", [](Story &s) { s.setBeatSectionShowing(s.beatSectionShowing() ? 0 : 1); },
         {QStringLiteral("dividers")}},
        {"divider", [](Story &s) { s.setBoardSplitterPercentage(0.6f); }, {QStringLiteral("dividers")}},
        {"title", [](Story &s) { s.setTitle(QStringLiteral("Other")); }, {}},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        edit(c.change);
        EXPECT_EQ(asked, QStringList());
        ASSERT_TRUE(session.undo(window));
        EXPECT_EQ(asked, c.replayed);
        asked.clear();
        ASSERT_TRUE(session.redo(window));
        EXPECT_EQ(asked, c.replayed);
    }

    asked.clear();
    {
        UndoableEdit step(session, QStringLiteral("Add Logline"));
        Logline logline;
        logline.setStoryUUID(story.storyUUID());
        ASSERT_TRUE(logline.insertIntoDatabase(story, true, step.context()));
        ASSERT_TRUE(step.commit());
    }
    EXPECT_EQ(asked, QStringList{QStringLiteral("loglines")});
    ASSERT_TRUE(session.undo(window));
    EXPECT_EQ(asked, (QStringList{QStringLiteral("loglines"), QStringLiteral("loglines")}));
}
