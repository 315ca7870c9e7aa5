/*
 * Checks how writes to project records become change rows and reach their subscribers. The tests
 * start with undo texts parsed into RecordChanges, go on to hand-made changes delivered by a bare
 * RecordSubscriptions index, and then run real edits, undos and redos through a ProjectSession.
 * Rows are flattened to strings, so one comparison covers their order, kind and columns. Noting
 * sites and switching them off are static calls that outlive a single index, so the tests that use
 * them turn them back before they end.
 */
#include "SessionProject.h"
#include "UnnamedSubscriptions.h"

#include "core/ChangeTexts.h"
#include "core/Story.h"
#include "records/world/Thing.h"
#include "session/RecordChanges.h"
#include "session/RecordSubscriptions.h"
#include "session/UndoableEdit.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <QObject>

#include <memory>
#include <vector>

// Outside the tests a subscription names its follower: the unnamed forms do
// not compile, neither on the index nor through the session, whose index is
// read-only.
template <class Index>
concept SubscribesUnnamed = requires(Index &index, QObject *context) {
    // UnnamedSubscriptions calls these same overloads, so they do exist. Access is checked during
    // substitution, so an overload that is out of reach here makes the concept false instead of
    // stopping the build. Either form compiling would make the whole concept true, so the negated
    // assertion demands that both fail.
    index.subscribe(context, std::vector<int>{}, RecordSubscriptions::Handler());
} || requires(Index &index, QObject *context) {
    index.subscribeKey(context, 0, QString(), RecordSubscriptions::Handler());
};
template <class Session>
concept SubscribesThroughTheIndex = requires(Session &session, QObject *context) {
    session.subscriptions().subscribe(Follower::CardList, context, std::vector<int>{},
                                      RecordSubscriptions::Handler());
};
static_assert(!SubscribesUnnamed<RecordSubscriptions>);
static_assert(!SubscribesThroughTheIndex<ProjectSession>);
// The positive counterpart of the assertion above: the same arguments compile on the session
// itself, so the refusal through the index cannot come from a mistyped argument list.
static_assert(requires(ProjectSession &session, QObject *context) {
    session.subscribe(Follower::CardList, context, std::vector<int>{}, RecordSubscriptions::Handler());
});

namespace {

// Each call returns one complete record, so callers join several with + to get a text of many
// writes. The columns go out in the order given, which lets a case pass 4 before 2 and see whether
// the reader sorts them.
QString undoRecord(const QString &operation, int table, const QString &key,
                   const std::vector<std::pair<int, QString>> &columns = {})
{
    ChangeTexts::RecordWriter writer(ChangeTexts::kUndoDivider, true);
    writer.element(operation).element(table).element(key);
    for (const auto &[number, value] : columns)
        writer.column(number, value);
    return writer.record();
}

// "table key kind columns" per row, in order.
QStringList described(const RecordChanges &changes)
{
    QStringList lines;
    for (const RecordChangeRow &row : changes.rows()) {
        // Indexed by the numeric value of RecordChange, so the order must match its enumerators,
        // and a new enumerator needs an entry here or the index runs past the end.
        const char *kinds[] = {"inserted", "updated", "deleted", "restored"};
        QStringList columns;
        for (int column : row.columns)
            columns << QString::number(column);
        // The table number fills %1 first; the other three go in with a single call, so a percent
        // sign inside a key is not taken for a marker. A row without columns ends in a blank, as
        // in "33 c1 inserted ", and the expected strings carry that blank too.
        lines << QStringLiteral("%1 %2 %3 %4")
                     .arg(row.table)
                     .arg(row.key, QLatin1String(kinds[int(row.change)]), columns.join(u','));
    }
    return lines;
}

} // namespace

// The inverse records of an edit and of a replay, read as what was written:
// one entry per row, merged in the place of its first write.
TEST(RecordChanges, UndoTextsReadAsTheChangesTheyUndo)
{
    using Source = RecordChanges::Source;
    struct Case {
        const char *name;
        QString text;
        Source source;
        QStringList expected;
    };
    // Each text holds the inverse of what was written, so the expected kind is the opposite of the
    // record's letter. Columns come out ascending: 4 then 2 reads as "2,4". The old value matters
    // for column 1, where "0" gives deleted and "1" gives restored. When records meet on one row,
    // an insert followed by an update stays inserted and gains column 4, while an update followed
    // by a deletion becomes deleted and keeps column 4.
    const std::vector<Case> cases{
        {"an update names the columns written", undoRecord("U", 55, "t1", {{4, "old"}, {2, "x"}}),
         Source::Edit, {"55 t1 updated 2,4"}},
        {"an edit's D undoes an insert", undoRecord("D", 33, "c1"), Source::Edit,
         {"33 c1 inserted "}},
        {"a replay's D undoes a restore", undoRecord("D", 33, "c1"), Source::Replay,
         {"33 c1 restored "}},
        {"R undoes a deletion", undoRecord("R", 24, "e1"), Source::Replay, {"24 e1 deleted "}},
        {"DeletedFlag 0 before is a deletion", undoRecord("U", 24, "e1", {{1, "0"}}), Source::Edit,
         {"24 e1 deleted 1"}},
        {"DeletedFlag 1 before is a restore", undoRecord("U", 24, "e1", {{1, "1"}, {5, "2"}}),
         Source::Edit, {"24 e1 restored 1,5"}},
        {"one row written twice is one entry",
         undoRecord("D", 55, "t1") + undoRecord("U", 33, "c1", {{3, "a"}})
             + undoRecord("U", 55, "t1", {{4, "b"}}),
         Source::Edit, {"55 t1 inserted 4", "33 c1 updated 3"}},
        {"updated then deleted is deleted",
         undoRecord("U", 55, "t1", {{4, "b"}}) + undoRecord("R", 55, "t1"), Source::Edit,
         {"55 t1 deleted 4"}},
        {"the same key in two tables is two rows",
         undoRecord("R", 55, "k") + undoRecord("R", 33, "k"), Source::Replay,
         {"55 k deleted ", "33 k deleted "}},
        {"a malformed record is left out", QStringLiteral("U|55<r|>") + undoRecord("R", 55, "k"),
         Source::Replay, {"55 k deleted "}},
        {"nothing written", QString(), Source::Edit, {}},
    };
    // EXPECT lets the remaining cases run after a failure, and the case name tells which one
    // failed.
    for (const Case &test : cases) {
        const RecordChanges changes = RecordChanges::fromUndoText(test.text, test.source);
        EXPECT_EQ(described(changes), test.expected) << test.name;
        EXPECT_EQ(changes.source(), test.source) << test.name;
    }
    const RecordChanges changes = RecordChanges::fromUndoText(
        undoRecord("U", 55, "t1", {{4, "b"}}), Source::Edit);
    // Has to be an ASSERT, because the next two lines dereference the result.
    ASSERT_NE(changes.find(55, "t1"), nullptr);
    EXPECT_TRUE(changes.find(55, "t1")->touches(4));
    EXPECT_FALSE(changes.find(55, "t1")->touches(3));
    // The key t1 is present, but under table 55: a lookup must match both table and key.
    EXPECT_EQ(changes.find(33, "t1"), nullptr);
    EXPECT_TRUE(changes.touches(55));
    EXPECT_FALSE(changes.touches(33));
}

// Subscribers by table and by key get the rows they asked for, once per
// change, in the order they subscribed; a subscriber ended by an earlier one,
// or whose context went, is not called.
TEST(RecordSubscriptions, EachSubscriberGetsItsRowsOncePerChange)
{
    RecordSubscriptions index;
    QStringList calls;
    // The name is copied into the handler because the parameter is gone by the time the handler
    // runs. The list of calls is captured by reference and must outlive every delivery.
    const auto recorder = [&calls](const QString &name) {
        return [&calls, name](const MatchedChanges &matched) {
            QStringList keys;
            for (const RecordChangeRow *row : matched.rows)
                keys << row->key;
            calls << name + u':' + keys.join(u',');
        };
    };
    // Held by pointer so that the test can destroy the context midway and see its subscriptions
    // end with it.
    auto listContext = std::make_unique<QObject>();
    UnnamedSubscriptions::subscribe(index, listContext.get(), {55, 33}, recorder("list"));
    // With a null context no object's end can finish this subscription, so the returned id is kept
    // for unsubscribe.
    const int card = UnnamedSubscriptions::subscribeKey(index, nullptr, 55, "t2", recorder("card"));
    UnnamedSubscriptions::subscribe(index, nullptr, {55}, recorder("both"));
    UnnamedSubscriptions::subscribeKey(index, nullptr, 55, "t1", recorder("both-key"));
    auto doomed = std::make_unique<QObject>();
    UnnamedSubscriptions::subscribe(index, doomed.get(), {24}, recorder("doomed"));

    // The tables are interleaved on purpose. "list" must get t1,t2,c1, the order of the rows and
    // not that of its tables {55, 33}, and "doomed" must be called last because it subscribed
    // last, although e1 is the second row.
    RecordChanges changes;
    changes.add(55, "t1", RecordChange::Updated, {4});
    changes.add(24, "e1", RecordChange::Deleted);
    changes.add(55, "t2", RecordChange::Inserted);
    changes.add(33, "c1", RecordChange::Restored);
    index.deliver(changes);
    EXPECT_EQ(calls, (QStringList{"list:t1,t2,c1", "card:t2", "both:t1,t2", "both-key:t1",
                                  "doomed:e1"}));

    // Two ways of ending a subscription are tried here: the context is destroyed, or the id is
    // handed back.
    calls.clear();
    doomed.reset();
    index.unsubscribe(card);
    // An earlier handler that ends a later subscription: the later one is not called.
    auto ended = std::make_unique<QObject>();
    UnnamedSubscriptions::subscribe(index, listContext.get(), {59}, [&ended](const MatchedChanges &) { ended.reset(); });
    UnnamedSubscriptions::subscribe(index, ended.get(), {59}, recorder("ended"));
    // The rows t2, e1 and w1 would reach "card", "doomed" and "ended" if those were still
    // subscribed, so each of the three endings is put to the test.
    RecordChanges later;
    later.add(55, "t2", RecordChange::Updated, {2});
    later.add(24, "e1", RecordChange::Restored);
    later.add(59, "w1", RecordChange::Updated, {2});
    index.deliver(later);
    EXPECT_EQ(calls, (QStringList{"list:t2", "both:t2"}));
    // Shows that the handler for table 59 did run; otherwise the missing "ended" call would prove
    // nothing.
    EXPECT_FALSE(ended);

    calls.clear();
    // Takes away both subscriptions made with this context, "list" and the handler for table 59.
    // "both" has no context and stays.
    listContext.reset();
    index.deliver(later);
    EXPECT_EQ(calls, (QStringList{"both:t2"}));
}

// Through the session: one recordsChanged per committed edit, after its
// commit (none for a rolled-back edit, one for an edit with an inner one),
// and one per undo and redo, with the kinds that replay wrote.
TEST(RecordChanges, OneChangePerCommitAndReplayAfterTheCommit)
{
    SessionProject project;
    ProjectSession &session = *project.session;
    // Stored before the receiver is connected, so the changes heard come from the edits below
    // alone.
    const QString kept = storedThing(project.story(), QStringLiteral("Locket"));
    std::vector<RecordChanges> heard;
    bool duringEdit = false;
    QObject receiver;
    QObject::connect(&session, &ProjectSession::recordsChanged, &receiver,
                     [&](const RecordChanges &changes) {
                         heard.push_back(changes);
                         // Accumulates over all signals, so a single one sent while an edit is
                         // open stays visible to the check at the end.
                         duringEdit = duringEdit || session.isEditing();
                     });
    // Counts changes to the kept row alone. The deletion, its undo and its redo make 3; the
    // abandoned edit adds nothing.
    int keyed = 0;
    UnnamedSubscriptions::subscribeKey(session, &receiver, Thing::kTableNumber, kept,
                         [&keyed](const MatchedChanges &) { ++keyed; });

    QString added;
    {
        UndoableEdit edit(session, QStringLiteral("Add"));
        ASSERT_TRUE(edit.isActive());
        Thing thing;
        thing.setTitle(QStringLiteral("Map"));
        ASSERT_TRUE(thing.insertIntoDatabase(session.project(), true, edit.context()));
        added = thing.uuid();
        {
            UndoableEdit inner(session, QStringLiteral("Inner"));
            Retained<Thing> locket = records<Thing>(session.project()).retainForUUID(kept);
            ASSERT_TRUE(locket);
            ASSERT_TRUE(locket->deleteFromDatabaseWithGroupUUID(QStringLiteral("g"), inner.context()));
            ASSERT_TRUE(inner.commit());
        }
        // The inner edit has committed, but its rows wait for the outer one, so nothing may be
        // heard yet.
        EXPECT_TRUE(heard.empty());
        ASSERT_TRUE(edit.commit());
    }
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FALSE(duringEdit);
    // Both edits arrive as one change, with the rows in the order they were written: the outer
    // insertion, then the inner deletion.
    EXPECT_EQ(described(heard[0]), (QStringList{QStringLiteral("55 %1 inserted ").arg(added),
                                                QStringLiteral("55 %1 deleted ").arg(kept)}));
    EXPECT_EQ(heard[0].source(), RecordChanges::Source::Edit);
    EXPECT_EQ(keyed, 1);

    {
        // Leaves its scope without a commit, which rolls the insertion back.
        UndoableEdit abandoned(session, QStringLiteral("Gone"));
        Thing thing;
        ASSERT_TRUE(thing.insertIntoDatabase(session.project(), true, abandoned.context()));
    }
    EXPECT_EQ(heard.size(), 1u);

    // One undo reverses the outer and inner writes together, so both rows are found in a single
    // change.
    session.undo(*project.window);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].source(), RecordChanges::Source::Replay);
    EXPECT_EQ(heard[1].find(55, added)->change, RecordChange::Deleted);
    EXPECT_EQ(heard[1].find(55, kept)->change, RecordChange::Restored);
    session.redo(*project.window);
    ASSERT_EQ(heard.size(), 3u);
    // Redo brings back the same row that undo had deleted, so the kind is Restored and not
    // Inserted.
    EXPECT_EQ(heard[2].find(55, added)->change, RecordChange::Restored);
    EXPECT_EQ(heard[2].find(55, kept)->change, RecordChange::Deleted);
    EXPECT_EQ(keyed, 3);
}

// A site names its follower's row and what it asked for; a
// subscription made from a site switched off is never told, one made before
// the switch and those of other sites are.
TEST(RecordSubscriptions, ASwitchedOffSiteIsNotTold)
{
    RecordSubscriptions index;
    QStringList calls;
    const auto recorder = [&calls](const QString &name) {
        return [&calls, name](const MatchedChanges &) { calls << name; };
    };
    // Every call subscribes from the same site, which is the follower's name plus the table's,
    // "CardRow tblThing"; the given name only tells the calls apart.
    const auto keyed = [&](const QString &name) {
        index.subscribeKey(Follower::CardRow, nullptr, 55, "t1", recorder(name));
    };
    // Noting has to be on before the subscriptions are made. The list can still be read after it
    // is turned off.
    RecordSubscriptions::noteSites(true);
    keyed("before");
    index.subscribeRecord(Follower::CardRecord, nullptr, "t1", recorder("record"));
    // Listens to table 24, which the change below does not touch, so it appears among the sites
    // but not among the calls.
    UnnamedSubscriptions::subscribe(index, nullptr, {24}, recorder("unnamed"));
    RecordSubscriptions::noteSites(false);
    const QStringList sites = RecordSubscriptions::sites();
    EXPECT_TRUE(sites.contains(QStringLiteral("CardRow tblThing"))) << sites.join(u'\n').toStdString();
    EXPECT_TRUE(sites.contains(QStringLiteral("CardRecord record"))) << sites.join(u'\n').toStdString();
    EXPECT_TRUE(sites.contains(QStringLiteral("unnamed tblBoardEntity"))) << sites.join(u'\n').toStdString();

    RecordSubscriptions::switchOff(QStringLiteral("CardRow tblThing"));
    keyed("switched off");
    keyed("switched off too");
    // The same table 55 under another follower is another site, so the switch does not reach it.
    index.subscribe(Follower::CardList, nullptr, {55}, recorder("another site"));
    // Ends the switch, as the "after" subscription shows. Left on, it would silence this site for
    // later tests in the same process.
    RecordSubscriptions::switchOff(QString());
    keyed("after");
    RecordChanges changes;
    changes.add(55, "t1", RecordChange::Updated, {4});
    index.deliver(changes);
    EXPECT_EQ(calls, (QStringList{"before", "record", "another site", "after"}));
}

// While the sites are noted, the rows of followers.def that no subscription
// named are listed, and so is each table a follower subscribed to but was
// told of no row of.
TEST(RecordSubscriptions, TheNotedSitesNameTheFollowersNotBuiltAndTheTablesNotChanged)
{
    RecordSubscriptions index;
    RecordSubscriptions::noteSites(true);
    // Asks for two tables, of which only 55 changes below. That leaves 24, tblBoardEntity, to be
    // listed as not changed.
    index.subscribe(Follower::StoryMenu, nullptr, {55, 24}, [](const MatchedChanges &) {});
    // The changed row is t1, so this follower of t9 is told nothing and its site is listed as
    // well.
    index.subscribeRecord(Follower::CardRecord, nullptr, "t9", [](const MatchedChanges &) {});
    RecordChanges changes;
    changes.add(55, "t1", RecordChange::Updated, {4});
    // Delivered while noting is still on, so that the row told to StoryMenu counts.
    index.deliver(changes);
    RecordSubscriptions::noteSites(false);
    const QStringList notBuilt = RecordSubscriptions::notBuilt();
    EXPECT_FALSE(notBuilt.contains(QStringLiteral("StoryMenu")));
    EXPECT_TRUE(notBuilt.contains(QStringLiteral("GreenlightList")));
    const QStringList notChanged = RecordSubscriptions::notChanged();
    EXPECT_FALSE(notChanged.contains(QStringLiteral("StoryMenu tblThing")));
    EXPECT_TRUE(notChanged.contains(QStringLiteral("StoryMenu tblBoardEntity")));
    EXPECT_TRUE(notChanged.contains(QStringLiteral("CardRecord record")));
}
