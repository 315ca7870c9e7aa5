#include "SessionProject.h"

#include "TableDump.h"
#include "UnnamedSubscriptions.h"

#include "core/DataChangeLog.h"
#include "core/Story.h"
#include "platform/LogSink.h"
#include "platform/NotificationCenter.h"
#include "records/world/Thing.h"
#include "session/UndoableEdit.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Retitles the thing in one undoable edit, which also asks for the thing
// window's tab; answers whether it was committed. Unless commit, the edit is
// abandoned after its write.
bool retitle(ProjectSession &session, const QString &uuid, const QString &title,
             bool commit = true, int tab = 1)
{
    UndoableEdit edit(session, QStringLiteral("Retitle Thing"));
    EXPECT_TRUE(edit.isActive());
    Retained<Thing> thing = records<Thing>(session.project()).retainForUUID(uuid);
    EXPECT_TRUE(thing);
    thing->setTitle(title);
    EXPECT_TRUE(thing->save(edit.context()));
    edit.post<SessionEvent::fullViewThingSelectTab>({tab});
    return commit && edit.commit();
}

// Counts the thing window's tab events one receiver got, and whether it got
// any while an edit was open.
struct TabWatcher : QObject {
    int calls = 0;
    bool duringEdit = false;
    std::vector<int> tabs;
    TabWatcher(ProjectSession &session)
    {
        QObject::connect(&session, &ProjectSession::fullViewThingSelectTab, this,
                         [this, &session](const TabNumber &tab) {
                             ++calls;
                             duringEdit = duringEdit || session.isEditing();
                             tabs.push_back(tab.tab);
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
    TabWatcher watcher(session);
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

// Fifty views connected to one event: one edit that posts the same event with
// one payload three times calls each view once; another payload's is its own.
TEST(ProjectSession, RepeatedEventsOfOneObjectAreMergedWithinAnEdit)
{
    SessionProject project;
    ProjectSession &session = *project.session;
    std::vector<std::unique_ptr<TabWatcher>> views;
    for (int i = 0; i < 50; ++i)
        views.push_back(std::make_unique<TabWatcher>(session));
    {
        UndoableEdit edit(session, QStringLiteral("Retitle"));
        for (int i = 0; i < 3; ++i)
            edit.post<SessionEvent::fullViewThingSelectTab>({1});
        edit.post<SessionEvent::fullViewThingSelectTab>({2});
        edit.post<SessionEvent::fullViewThingSelectTab>({3});
        for (const auto &view : views)
            EXPECT_EQ(view->calls, 0);
        ASSERT_TRUE(edit.commit());
    }
    for (const auto &view : views) {
        ASSERT_EQ(view->calls, 3);
        EXPECT_EQ(view->tabs, (std::vector<int>{1, 2, 3}));
    }
}

// A view that an earlier receiver destroys while an event is delivered is not
// called; nor is a view destroyed before the edit commits.
TEST(ProjectSession, AViewDestroyedDuringDeliveryIsNotCalled)
{
    SessionProject project;
    ProjectSession &session = *project.session;
    std::unique_ptr<TabWatcher> victim;
    QObject destroyer;      // connected first, so it runs first
    QObject::connect(&session, &ProjectSession::fullViewThingSelectTab, &destroyer,
                     [&victim](const TabNumber &) { victim.reset(); });
    victim = std::make_unique<TabWatcher>(session);
    auto gone = std::make_unique<TabWatcher>(session);
    TabWatcher survivor(session);

    UndoableEdit edit(session, QStringLiteral("Retitle"));
    edit.post<SessionEvent::fullViewThingSelectTab>({1});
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
    TabWatcher watcher(session);
    const QString before = tableDump(project.path());
    {
        UndoableEdit outer(session, QStringLiteral("Retitle Things"));
        ASSERT_TRUE(retitle(session, kept, QStringLiteral("Kept Twice"), true, 1));
        retitle(session, dropped, QStringLiteral("Never"), false, 2);
        EXPECT_FALSE(session.canUndo());        // nothing filed before the outer commit
        ASSERT_TRUE(outer.commit());
    }
    ASSERT_EQ(watcher.calls, 1);
    EXPECT_EQ(watcher.tabs, std::vector<int>{1});
    EXPECT_EQ(session.undoStack().stack().count(), 1);
    EXPECT_EQ(session.undoMenuTitle(), QStringLiteral("Undo Retitle Things"));
    session.undo(*project.window);
    EXPECT_EQ(tableDump(project.path()), before);
}

// An event posted by its notification name reaches its typed signal, and the
// project's change-log notification reaches its session only.
TEST(ProjectSession, EventsByNameAndTheChangeLogReachOnlyThisProject)
{
    SessionProject project;
    ProjectSession &session = *project.session;
    TabWatcher watcher(session);
    EXPECT_TRUE(session.postNotification(QStringLiteral("FullViewThingSelectTabNotification"),
                                         QStringLiteral("4")));
    ASSERT_EQ(watcher.calls, 1);
    EXPECT_EQ(watcher.tabs.front(), 4);
    EXPECT_FALSE(session.postNotification(QStringLiteral("NoSuchNotification"), QString()));
    // Changes of rows are no events: a name of one is ignored.
    EXPECT_FALSE(session.postNotification(QStringLiteral("FieldChangedNotification"),
                                          QStringLiteral("X|Title")));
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

// The window lays itself out from the shown story's rows, whoever wrote them:
// an edit, its undo and its redo of the section shown full size or of the
// holding area opened or closed each lay it out again, of another section
// shown or a divider place the dividers; another column asks nothing.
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
        {"holding area",
         [](Story &s) { s.setBlotboxSectionShowing(s.blotboxSectionShowing() ? 0 : 1); },
         {QStringLiteral("relayout")}},
        {"divider", [](Story &s) { s.setBoardSplitterPercentage(0.6f); }, {QStringLiteral("dividers")}},
        {"title", [](Story &s) { s.setTitle(QStringLiteral("Other")); }, {}},
    };
    for (const auto &c : kCases) {
        SCOPED_TRACE(c.name);
        asked.clear();
        edit(c.change);
        EXPECT_EQ(asked, c.replayed);
        asked.clear();
        ASSERT_TRUE(session.undo(window));
        EXPECT_EQ(asked, c.replayed);
        asked.clear();
        ASSERT_TRUE(session.redo(window));
        EXPECT_EQ(asked, c.replayed);
    }
}

namespace {

// Adds a thing in one undoable edit titled "Add Thing"; its record, or
// nullptr when the edit did not commit.
std::shared_ptr<Thing> addThing(ProjectSession &session, const QString &title, bool commit = true)
{
    UndoableEdit edit(session, QStringLiteral("Add Thing"));
    auto thing = std::make_shared<Thing>();
    thing->setTitle(title);
    if (!thing->insertIntoDatabase(session.project(), true, edit.context()))
        return nullptr;
    return !commit || edit.commit() ? thing : nullptr;
}

} // namespace

// One row, one record: whoever reads a row an edit added, while its views are
// told, is handed the object its adder made; after the edit the cache holds
// it only while a list does. An abandoned add leaves nothing cached.
TEST(ProjectSession, AnAddedRowIsTheRecordItsAdderMade)
{
    SessionProject project;
    ProjectSession &session = *project.session;
    QObject view;
    RecordList<Thing> held;
    std::vector<std::shared_ptr<Thing>> seen;
    UnnamedSubscriptions::subscribe(session, &view, {Thing::kTableNumber}, [&](const MatchedChanges &changes) {
        for (const RecordChangeRow *row : changes.rows) {
            records<Thing>(session.project()).retainUUID(held, row->key);
            seen.push_back(records<Thing>(session.project()).forUUID(row->key));
        }
    });
    const std::shared_ptr<Thing> added = addThing(session, QStringLiteral("Lamp"));
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held.front(), added);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen.front(), added);
    // The adder shares it into a list of its own: the same object, counted twice.
    RecordList<Thing> adders;
    ASSERT_TRUE(records<Thing>(session.project()).addToCache(added, adders));
    ASSERT_TRUE(records<Thing>(session.project()).addToCache(added, adders));
    EXPECT_EQ(adders.size(), 1u);
    EXPECT_EQ(added->userCount(), 2);
    held.release();
    adders.release();
    EXPECT_EQ(records<Thing>(session.project()).forUUID(added->uuid()), nullptr);

    const std::shared_ptr<Thing> abandoned = addThing(session, QStringLiteral("Ghost"), false);
    ASSERT_NE(abandoned, nullptr);
    EXPECT_EQ(records<Thing>(session.project()).forUUID(abandoned->uuid()), nullptr);
    EXPECT_EQ(abandoned->title(), QStringLiteral("Ghost"));
}

// A second object of a cached row is refused and reported as a fault.
TEST(ProjectSession, TheCacheRefusesATwinLoudly)
{
    SessionProject project;
    const QString thing = storedThing(project.story(), QStringLiteral("Lamp"));
    Retained<Thing> cached = records<Thing>(project.story()).retainForUUID(thing);
    ASSERT_TRUE(cached);
    QStringList faults;
    const LogSink::Observer before = LogSink::setFaultHandler(
        [&faults](const QString &line) { faults << line; });
    auto twin = std::make_shared<Thing>();
    twin->setUUID(thing);
    RecordList<Thing> list;
    EXPECT_FALSE(records<Thing>(project.story()).addToCache(twin, list));
    LogSink::setFaultHandler(before);
    ASSERT_EQ(faults.size(), 1);
    EXPECT_TRUE(faults.front().contains(QLatin1String("cached already")));
    EXPECT_TRUE(list.empty());
}

// A new row's first fields, written as an edit of the row the newest step
// added, join that step: the views hear of them, one undo takes back the row
// with its fields and one redo brings both. With another step on top they are
// a step of their own.
TEST(ProjectSession, FirstFieldsJoinTheStepThatAddedTheRow)
{
    SessionProject project;
    ProjectSession &session = *project.session;
    QObject view;
    QStringList written;
    UnnamedSubscriptions::subscribe(session, &view, {Thing::kTableNumber}, [&](const MatchedChanges &changes) {
        changes.forEachWrittenColumn(
            [&written](const QString &, const QString &column) { written << column; });
    });
    const std::shared_ptr<Thing> thing = addThing(session, QStringLiteral("Lamp"));
    ASSERT_NE(thing, nullptr);
    const auto firstFields = [&](const QString &title) {
        UndoableEdit edit(session, QStringLiteral("Change Thing"), thing->uuid());
        thing->setTitle(title);
        ASSERT_TRUE(thing->save(edit.context()));
        ASSERT_TRUE(edit.commit());
    };
    // The row as stored: "title|DeletedFlag".
    const auto stored = [&] {
        Thing row;
        EXPECT_EQ(row.loadForUUID(session.project(), thing->uuid()), LoadResult::Found);
        return row.title() + u'|' + QString::number(row.deletedFlag());
    };
    firstFields(QStringLiteral("Brass Lamp"));
    EXPECT_EQ(written, QStringList{QStringLiteral("Title")});
    EXPECT_EQ(session.undoStack().stack().count(), 1);
    EXPECT_EQ(session.undoMenuTitle(), QStringLiteral("Undo Add Thing"));
    ASSERT_TRUE(session.undo(*project.window));
    EXPECT_EQ(stored(), QStringLiteral("Lamp|1"));
    ASSERT_TRUE(session.redo(*project.window));
    EXPECT_EQ(stored(), QStringLiteral("Brass Lamp|0"));

    // Redone, the step is no longer the one the add filed last: its own step.
    const std::shared_ptr<Thing> again =
        records<Thing>(session.project()).getForUUID(thing->uuid());
    ASSERT_NE(again, nullptr);
    {
        UndoableEdit edit(session, QStringLiteral("Change Thing"), again->uuid());
        again->setTitle(QStringLiteral("Silver Lamp"));
        ASSERT_TRUE(again->save(edit.context()));
        ASSERT_TRUE(edit.commit());
    }
    EXPECT_EQ(session.undoStack().stack().count(), 2);
    EXPECT_EQ(session.undoMenuTitle(), QStringLiteral("Undo Change Thing"));
}
