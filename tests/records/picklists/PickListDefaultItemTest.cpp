/*
 * Checks the lookups that pick the first or last entry of a pick list by sort order. Rows go in
 * through the record classes into a new project, then a static lookup is asked for the entry at
 * one end. The first test runs from a table of cases, the second asks for the last entry within
 * one entity type, and the third watches the record cache around a lookup.
 */
#include "ProjectFixture.h"

#include "records/picklists/AttachmentType.h"
#include "records/picklists/CharacterType.h"
#include "records/picklists/EntityAttachmentType.h"
#include "records/picklists/EntityNoteType.h"
#include "records/picklists/NoteType.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// ASSERT_TRUE returns from the function it stands in, so this helper has to return void, and a
// failed insert is reported here while the calling test runs on.
template <class T>
void add(Story &story, const QString &uuid, qint64 sortOrder, qint64 deleted = 0)
{
    T record;
    record.setUUID(uuid);
    record.setSortOrder(sortOrder);
    record.setDeletedFlag(deleted);
    ChangeContext none;
    ASSERT_TRUE(record.insertIntoDatabase(story, false, none));
}

template <class T>
void addTyped(Story &story, const QString &uuid, qint64 entityType, qint64 sortOrder)
{
    T record;
    record.setUUID(uuid);
    record.setEntityType(entityType);
    record.setSortOrder(sortOrder);
    ChangeContext none;
    ASSERT_TRUE(record.insertIntoDatabase(story, false, none));
}

// Wraps functions of different record classes in one type, so that a single loop can run them all.
struct DefaultItemCase {
    const char *name;
    std::function<void(Story &, const QString &, qint64, qint64)> add;
    std::function<QString(Story &)> pick;
    const char *expected; // of the entries below
};

// Live sort orders a 2, b 5, c 5, d 1, and e 0 deleted: the first is d, the
// last of the two at 5 is the one with the higher key.
const DefaultItemCase kDefaultItemCases[] = {
    {"first character type", &add<CharacterType>, &CharacterType::firstCharacterTypeUUID, "d"},
    {"last attachment type", &add<AttachmentType>, &AttachmentType::getLastAttachmentTypeUUID,
     "c"},
    {"last note type", &add<NoteType>, &NoteType::getLastNoteTypeUUID, "c"},
};

} // namespace

TEST(PickListDefaultItem, PicksTheEndOfTheLiveEntriesInSortOrder)
{
    for (const DefaultItemCase &c : kDefaultItemCases) {
        SCOPED_TRACE(c.name);
        // A new project for each case keeps one list's rows from reaching the next.
        ProjectFixture project;
        Story &story = *project.story;
        EXPECT_EQ(c.pick(story), QString());
        // The deleted entry has the lowest sort order, 0, so a lookup for the first entry that
        // missed the flag would give "e".
        c.add(story, QStringLiteral("e"), 0, 1);
        EXPECT_EQ(c.pick(story), QString()); // only deleted entries
        c.add(story, QStringLiteral("a"), 2, 0);
        // Stored ahead of "b" with the same sort order 5, so a tie settled by order of insertion
        // would give "b" as the last.
        c.add(story, QStringLiteral("c"), 5, 0);
        c.add(story, QStringLiteral("b"), 5, 0);
        c.add(story, QStringLiteral("d"), 1, 0);
        EXPECT_EQ(c.pick(story), QLatin1String(c.expected));
    }
}

TEST(PickListDefaultItem, LastEntityTypesLookAtOneEntityType)
{
    ProjectFixture project;
    Story &story = *project.story;
    EXPECT_EQ(EntityNoteType::getLastEntityNoteTypeForEntityType(story, 1), nullptr);
    EXPECT_EQ(EntityAttachmentType::getLastEntityAttachmentTypeForEntityType(story, 1), nullptr);
    addTyped<EntityNoteType>(story, QStringLiteral("n1"), 1, 3);
    // Has the highest sort order, 9, but for entity type 2, so asking for type 1 must still give
    // "n1" at 3.
    addTyped<EntityNoteType>(story, QStringLiteral("n2"), 2, 9);
    addTyped<EntityAttachmentType>(story, QStringLiteral("a1"), 1, 4);
    addTyped<EntityAttachmentType>(story, QStringLiteral("a2"), 1, 6);

    const auto note = EntityNoteType::getLastEntityNoteTypeForEntityType(story, 1);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->uuid(), QStringLiteral("n1"));
    const auto attachment =
        EntityAttachmentType::getLastEntityAttachmentTypeForEntityType(story, 1);
    ASSERT_NE(attachment, nullptr);
    EXPECT_EQ(attachment->uuid(), QStringLiteral("a2"));
    EXPECT_EQ(EntityAttachmentType::getLastEntityAttachmentTypeForEntityType(story, 2), nullptr);
}

TEST(PickListDefaultItem, LeavesTheCacheCountsAsTheyWere)
{
    ProjectFixture project;
    Story &story = *project.story;
    add<NoteType>(story, QStringLiteral("held"), 1);
    add<NoteType>(story, QStringLiteral("last"), 2);
    auto noteTypes = records<NoteType>(story);
    const auto held = noteTypes.retainForUUID(QStringLiteral("held"));
    ASSERT_NE(held, nullptr);

    EXPECT_EQ(NoteType::getLastNoteTypeUUID(story), QStringLiteral("last"));
    // The test's own hold is the only one counted, so the lookup has given back whatever it took
    // on this entry.
    EXPECT_EQ(held->userCount(), 1);
    EXPECT_EQ(noteTypes.forUUID(QStringLiteral("held")).get(), held.get());
    EXPECT_EQ(noteTypes.forUUID(QStringLiteral("last")), nullptr); // loaded for the pick only
}
