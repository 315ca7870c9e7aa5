#include "ProjectFixture.h"

#include "core/RecordAccessor.h"
#include "core/RecordQueries.h"
#include "core/TextScrambler.h"
#include "platform/LogSink.h"
#include "platform/StringTable.h"
#include "records/picklists/NoteType.h"
#include "records/scenes/SceneCard.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <numeric>
#include <random>

namespace {

QString key(int i)
{
    return QStringLiteral("note-type-%1").arg(i);
}

void addNoteTypes(ProjectFixture &project, int count, int deletedEvery = 0)
{
    for (int i = 0; i < count; ++i) {
        NoteType noteType;
        noteType.setNoteTypeUUID(key(i));
        noteType.setTitle(QStringLiteral("Type %1").arg(i));
        noteType.setSortOrder(i);
        if (deletedEvery && i % deletedEvery == 0)
            noteType.setDeletedFlag(1);
        ChangeContext none;
        ASSERT_TRUE(noteType.insertIntoDatabase(*project.story, false, none));
    }
}

const QString kAll = QStringLiteral("SELECT NoteTypeUUID FROM tblNoteType ORDER BY SortOrder");

std::size_t cachedNoteTypes(ProjectFixture &project)
{
    return project.story->cache(NoteType::staticTableInfo()).size();
}

// qm_fail() ends the step that evaluates it with an error, as a damaged page
// or an I/O error would.
void addFailingFunction(Database &database)
{
    sqlite3_create_function_v2(
        database.handle(), "qm_fail", 0, SQLITE_UTF8 | SQLITE_INNOCUOUS, nullptr,
        [](sqlite3_context *context, int, sqlite3_value **) {
            sqlite3_result_error(context, "simulated read error", -1);
        },
        nullptr, nullptr, nullptr);
}

} // namespace

TEST(RecordCache, HoldersShareOneCountedRecord)
{
    ProjectFixture project;
    addNoteTypes(project, 3);
    auto noteTypes = records<NoteType>(*project.story);

    RecordList<NoteType> first;
    EXPECT_TRUE(noteTypes.retainFromQuery(first, kAll));
    EXPECT_TRUE(noteTypes.retainFromQuery(first, kAll));    // the same list is counted once
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0]->userCount(), 1);

    RecordList<NoteType> second;
    noteTypes.retainFromQuery(second, kAll);
    EXPECT_EQ(second[0].get(), first[0].get());
    EXPECT_EQ(first[0]->userCount(), 2);

    noteTypes.release(first, false);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(cachedNoteTypes(project), 3u);
    EXPECT_EQ(second[0]->userCount(), 1);
    noteTypes.release(second, false);
    EXPECT_EQ(cachedNoteTypes(project), 0u);
}

TEST(RecordCache, RetainedListsReleaseOnScopeExitAndOnMove)
{
    ProjectFixture project;
    addNoteTypes(project, 2);
    auto noteTypes = records<NoteType>(*project.story);
    {
        RecordList<NoteType> forgotten;         // never released by hand
        noteTypes.retainAll(forgotten);
        EXPECT_EQ(cachedNoteTypes(project), 2u);
    }
    EXPECT_EQ(cachedNoteTypes(project), 0u);

    RecordList<NoteType> moved;
    noteTypes.retainAll(moved);
    RecordList<NoteType> target(std::move(moved));
    EXPECT_TRUE(moved.empty());
    EXPECT_EQ(target.front()->userCount(), 1);  // the count moved with the records

    RecordList<NoteType> other;
    noteTypes.retainForUUID(key(0));            // a handle dropped at once gives its count back
    noteTypes.retainFromQuery(other, noteTypes.uuidQuery(), {key(1)});
    EXPECT_EQ(other.front()->userCount(), 2);
    target = std::move(other);                  // the overwritten list gives its counts back
    EXPECT_EQ(target.front()->userCount(), 1);
    EXPECT_EQ(cachedNoteTypes(project), 1u);

    Retained<NoteType> one = noteTypes.retainForUUID(key(1));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->userCount(), 2);
    one.reset();
    EXPECT_EQ(target.front()->userCount(), 1);
}

// Deleting a record that other views hold takes it out of the hand-outs at once,
// but the one object stays the row's object: a later retain never loads a
// second live object for it, and a restore hands the same object out again.
TEST(RecordCache, ForcedReleaseNeverSplitsARow)
{
    ProjectFixture project;
    addNoteTypes(project, 1);
    auto noteTypes = records<NoteType>(*project.story);
    RecordList<NoteType> deleting, watching;
    noteTypes.retainAll(deleting);
    noteTypes.retainAll(watching);
    const std::shared_ptr<NoteType> noteType = deleting.front();
    ChangeContext none;
    ASSERT_TRUE(noteType->deleteFromDatabaseWithGroupUUID(QStringLiteral("g"), none));
    noteTypes.release(deleting, true);

    EXPECT_FALSE(noteTypes.retainForUUID(key(0)));
    RecordList<NoteType> all;
    noteTypes.retainFromQuery(all, QStringLiteral("SELECT NoteTypeUUID FROM tblNoteType"));
    EXPECT_TRUE(all.empty());                   // not even by a query that keeps deleted rows
    EXPECT_EQ(noteTypes.forUUID(key(0)), noteType);

    ASSERT_TRUE(noteType->restoreToDatabaseWithRestoreGroupUUID(QStringLiteral("g"), none));
    Retained<NoteType> again = noteTypes.retainForUUID(key(0));
    ASSERT_TRUE(again);
    EXPECT_EQ(again.get(), noteType.get());
    EXPECT_EQ(noteType->userCount(), 2);

    again.reset();
    watching.release();
    EXPECT_EQ(cachedNoteTypes(project), 0u);
}

// The cache's own look-up stays exact through growth, removals in any order
// and the compaction of its slots, which keeps the joining order.
TEST(RecordCache, FindsEveryRecordThroughRemovalsAndGrowth)
{
    RecordCache cache;
    std::vector<std::shared_ptr<NoteType>> all;
    for (int i = 0; i < 3000; ++i) {
        auto noteType = std::make_shared<NoteType>();
        noteType->setUUID(key(i));
        ASSERT_TRUE(cache.append(noteType));
        all.push_back(noteType);
    }
    {
        auto twin = std::make_shared<NoteType>();
        twin->setUUID(key(0));
        LogCapture log;
        // Each refusal is reported as a fault; here it is the case under test.
        int faults = 0;
        const LogSink::Observer kept =
            LogSink::setFaultHandler([&faults](const QString &) { ++faults; });
        EXPECT_FALSE(cache.append(twin));      // one object per UUID
        EXPECT_FALSE(cache.append(all[1]));    // and one cache per object
        LogSink::setFaultHandler(kept);
        EXPECT_EQ(faults, 2);
    }
    std::vector<int> order(all.size());
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    for (int i : order) {
        if (i % 3 != 0)
            cache.remove(all[i].get());
    }
    ASSERT_EQ(cache.size(), 1000u);
    for (int i = 0; i < int(all.size()); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cache.find(key(i)), i % 3 == 0 ? all[i] : nullptr);
    }
    const std::vector<RecordPointer> kept = cache.records();
    for (std::size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(kept[i], all[3 * i]);
    cache.clear();
    EXPECT_TRUE(cache.empty());
    EXPECT_EQ(cache.find(key(0)), nullptr);
}

TEST(RecordCache, DeletedRowsAreNeverHandedOut)
{
    ProjectFixture project;
    addNoteTypes(project, 4, 2);                // 0 and 2 deleted
    auto noteTypes = records<NoteType>(*project.story);
    RecordList<NoteType> all;
    noteTypes.retainAll(all);
    EXPECT_EQ(all.size(), 2u);
    EXPECT_FALSE(noteTypes.retainForUUID(key(0)));
    EXPECT_EQ(cachedNoteTypes(project), 2u);

    auto looked = noteTypes.getForUUID(key(0));
    ASSERT_NE(looked, nullptr);
    EXPECT_EQ(looked->deletedFlag(), 1);
    EXPECT_EQ(looked->userCount(), 0);
    auto missing = noteTypes.getForUUID(QStringLiteral("no-such-row"));
    EXPECT_EQ(missing->noteTypeUUID(), QStringLiteral("no-such-row"));
    EXPECT_EQ(missing->fillColor(), QStringLiteral("255|255|255|255"));
    EXPECT_EQ(noteTypes.getForUUID(QString()), nullptr);
}

// Rows read whole in one query: a row the cache holds keeps its object and
// its edits in memory, the others are made from their rows, and neither a
// deleted row nor a record deleted in memory is handed out.
TEST(RecordCache, RowsReadWholeKeepTheCachedObjects)
{
    ProjectFixture project;
    addNoteTypes(project, 5, 4);                // 0 and 4 deleted
    auto noteTypes = records<NoteType>(*project.story);
    Retained<NoteType> edited = noteTypes.retainForUUID(key(1));
    Retained<NoteType> dropped = noteTypes.retainForUUID(key(3));
    ASSERT_TRUE(edited && dropped);
    edited->setTitle(QStringLiteral("Edited"));
    dropped->setDeletedFlag(1);

    RecordList<NoteType> live;
    ASSERT_TRUE(RecordQueries::retainLiveWhere<NoteType>(*project.story, live, {}, {},
                                                         NoteType::Col::SortOrder));
    ASSERT_EQ(live.size(), 2u);
    EXPECT_EQ(live[0].get(), edited.get());
    EXPECT_EQ(live[0]->title(), QStringLiteral("Edited"));
    EXPECT_EQ(live[1]->noteTypeUUID(), key(2));
    EXPECT_EQ(live[1]->title(), QStringLiteral("Type 2"));
    EXPECT_FALSE(live[1]->isDirty());

    RecordList<NoteType> all;
    ASSERT_TRUE(noteTypes.retainAllLive(all));
    EXPECT_EQ(all.size(), 2u);
    EXPECT_TRUE(all.containsUUID(key(2)));
    EXPECT_EQ(all.front()->userCount() + all.back()->userCount(), 5);
}

// A query or a load that ends in an error is reported, never taken for "no
// more rows" or handed out as a record of defaults.
TEST(RecordCache, FailedReadsAreReported)
{
    ProjectFixture project;
    addNoteTypes(project, 3);
    addFailingFunction(project.database);
    auto noteTypes = records<NoteType>(*project.story);
    LogCapture log;

    RecordList<NoteType> items;
    EXPECT_FALSE(noteTypes.retainFromQuery(items, QStringLiteral("SELECT NoteTypeUUID FROM nowhere")));
    EXPECT_TRUE(log.contains(QStringLiteral("Error retainNoteTypes:'no such table: nowhere'")));
    EXPECT_TRUE(items.empty());

    EXPECT_FALSE(noteTypes.retainFromQuery(
        items, QStringLiteral("SELECT CASE WHEN SortOrder = 1 THEN qm_fail() ELSE NoteTypeUUID END "
                              "FROM tblNoteType")));
    EXPECT_TRUE(log.contains(QStringLiteral("Error: simulated read error")));
    EXPECT_EQ(items.size(), 1u);                // what came before the error, still counted
    items.release();

    // The row of note-type-1 cannot be read any more.
    ASSERT_TRUE(project.database.exec(QStringLiteral(
        "ALTER TABLE tblNoteType RENAME TO storedNoteType; "
        "CREATE VIEW tblNoteType AS SELECT NoteTypeUUID, DeletedFlag, StoryUUID, Title, FillColor, "
        "TextColor, CASE WHEN NoteTypeUUID = 'note-type-1' THEN qm_fail() ELSE SortOrder END "
        "AS SortOrder FROM storedNoteType")));
    EXPECT_FALSE(noteTypes.retainAll(items));
    EXPECT_FALSE(items.containsUUID(key(1)));
    EXPECT_FALSE(noteTypes.retainForUUID(key(1)));
    EXPECT_EQ(noteTypes.getForUUID(key(1)), nullptr);
    NoteType unread;
    EXPECT_EQ(unread.loadForUUID(*project.story, key(1)), LoadResult::Failed);
    EXPECT_EQ(unread.loadForUUID(*project.story, QStringLiteral("none")), LoadResult::Missing);
    EXPECT_EQ(unread.loadForUUID(*project.story, key(2)), LoadResult::Found);
    EXPECT_EQ(cachedNoteTypes(project), items.size());
}

// A window that outlives its project keeps records whose owner is gone: they
// write nothing, say so in the log, and their lists let go without harm.
TEST(RecordCache, RecordsOutlivingTheirOwnerWriteNothing)
{
    auto project = std::make_unique<ProjectFixture>();
    addNoteTypes(*project, 1);
    RecordList<NoteType> held;
    records<NoteType>(*project->story).retainAll(held);
    const std::shared_ptr<NoteType> noteType = held.front();
    project->story.reset();

    EXPECT_EQ(noteType->owner(), nullptr);
    noteType->setTitle(QStringLiteral("after the close"));
    LogCapture log;
    EXPECT_FALSE(noteType->quickSave());
    EXPECT_FALSE(noteType->quickDelete());
    EXPECT_TRUE(log.contains(QStringLiteral("Error: record has no open database")));
    EXPECT_TRUE(noteType->isDirty());
    held.release();
    project.reset();
}

// A list released after holding one project's records takes another
// project's: a window that closed its project reuses its lists for the next.
TEST(RecordCache, AReleasedListTakesTheRecordsOfAnotherProject)
{
    ProjectFixture first;
    ProjectFixture second;
    addNoteTypes(first, 2);
    addNoteTypes(second, 3);
    RecordList<NoteType> list;
    ASSERT_TRUE(records<NoteType>(*first.story).retainAll(list));
    EXPECT_EQ(list.size(), 2u);
    list.release();
    LogCapture log;
    ASSERT_TRUE(records<NoteType>(*second.story).retainAll(list));
    EXPECT_EQ(list.size(), 3u);
    EXPECT_FALSE(log.contains(QStringLiteral("holds records of another owner")));
    // A list still holding records keeps its owner and refuses another's.
    EXPECT_FALSE(records<NoteType>(*first.story).retainAll(list));
    EXPECT_TRUE(log.contains(QStringLiteral("holds records of another owner")));
    list.release();
}

TEST(RecordCache, ReadersRenderStoredRowsForPublishing)
{
    ProjectFixture project;
    addNoteTypes(project, 2, 2);                // 0 deleted
    auto noteTypes = records<NoteType>(*project.story);
    const QString uuid = key(1);

    QString text = QStringLiteral("unchanged");
    EXPECT_TRUE(noteTypes.columnValueFor(text, QStringLiteral("SortOrder"), uuid));
    EXPECT_EQ(text, QStringLiteral("1"));
    EXPECT_TRUE(noteTypes.columnValueFor(text, QStringLiteral("Title"), uuid));
    EXPECT_EQ(text, QStringLiteral("Type 1"));
    // A column name from outside is only used when the class lists it.
    EXPECT_FALSE(noteTypes.columnValueFor(text, QStringLiteral("Title FROM tblStory --"), uuid));
    EXPECT_FALSE(project.story->columnValueForTable(QStringLiteral("tblNope"), text,
                                                    QStringLiteral("Title"), uuid));
    EXPECT_EQ(text, QStringLiteral("Type 1"));

    QString insert;
    EXPECT_TRUE(noteTypes.dataSharingInsertFor(insert, QStringLiteral("D"), uuid));
    const QString columns = QStringLiteral("1<vD>0<cD>2<vD><cD>3<vD>Type 1<cD>4<vD>255|255|255|255<cD>"
                                           "5<vD>0|0|0|255<cD>6<vD>1");
    EXPECT_EQ(insert, columns);

    // Every row, deleted ones too, each as its scrambled record and record end.
    QStringList initial;
    QStringList files;
    EXPECT_TRUE(noteTypes.initialDataSharingRecords(initial, QStringLiteral("D"), files));
    ASSERT_EQ(initial.size(), 4);
    EXPECT_TRUE(files.isEmpty());
    QStringList plain;
    for (const QString &entry : initial)
        plain << TextScrambler::stringWithDecryption(entry);
    EXPECT_TRUE(plain.contains(QStringLiteral("13<eD>") + uuid + QStringLiteral("<eD>") + columns));
    EXPECT_TRUE(plain[0].startsWith(QStringLiteral("13<eD>") + key(0) + QStringLiteral("<eD>1<vD>1<cD>")));
    EXPECT_EQ(plain[1], QStringLiteral("<rD>"));
}

// Files of earlier builds hold string-table keys where the system makes its
// texts from keys (type titles, starter cards): each such key reads as its
// text, and so shows as words wherever the record is shown. Other texts, and
// the same key in a text the writer names, stay as stored.
TEST(RecordCache, StoredKeysReadAsTheirTexts)
{
    ProjectFixture project;
    const struct {
        const char *stored;
        QString read;
    } cases[] = {
        {"SCRIPTIDEA", localizedString(QStringLiteral("SCRIPTIDEA"))},
        {"Ideas for the SCRIPTIDEA", "Ideas for the SCRIPTIDEA"},
        {"NOSUCHKEYINTHETABLE", "NOSUCHKEYINTHETABLE"},
        {"Idea", "Idea"},
        {"", ""},
    };
    ASSERT_NE(localizedString(QStringLiteral("SCRIPTIDEA")), QStringLiteral("SCRIPTIDEA"));
    int order = 0;
    for (const auto &c : cases) {
        NoteType noteType;
        noteType.setTitle(QString::fromLatin1(c.stored));
        noteType.setSortOrder(++order);
        ChangeContext none;
        ASSERT_TRUE(noteType.insertIntoDatabase(*project.story, true, none));
    }
    project.story->removeAllObjects();
    RecordList<NoteType> read;
    ASSERT_TRUE(records<NoteType>(*project.story).retainFromQuery(read, kAll));
    ASSERT_EQ(read.size(), std::size(cases));
    for (std::size_t i = 0; i < read.size(); ++i)
        EXPECT_EQ(read[i]->title(), cases[i].read) << cases[i].stored;
    // The file keeps what it holds until the record is saved.
    EXPECT_EQ(project.count(QStringLiteral("SELECT COUNT(*) FROM tblNoteType WHERE Title = 'SCRIPTIDEA'")), 1);
}

// A starter card of an earlier build: its heading and each line of its
// description that is a key read as their texts.
TEST(RecordCache, StarterCardKeysReadAsTheirTexts)
{
    ProjectFixture project;
    SceneCard card;
    card.setSceneHeading(QStringLiteral("SCENEHEADING"));
    card.setDescription(QStringLiteral("Bad Guys Close In\nINTERNAL"));
    ChangeContext none;
    ASSERT_TRUE(card.insertIntoDatabase(*project.story, true, none));
    const QString uuid = card.uuid();
    project.story->removeAllObjects();
    const auto read = records<SceneCard>(*project.story).getForUUID(uuid);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->sceneHeading(), localizedString(QStringLiteral("SCENEHEADING")));
    EXPECT_EQ(read->description(),
              QStringLiteral("Bad Guys Close In\n") + localizedString(QStringLiteral("INTERNAL")));
}
