/*
 * Checks which objects a full view's slider lists, in what order, and which one is shown when the
 * view opens, when the shown object is deleted and when one is removed elsewhere. The lists read
 * through a FullViewRecords object, which takes rows from the file but prefers objects already
 * held in memory with their unsaved edits. The shown object is remembered in a project setting
 * that is written only on request, so tests that compare the file before and after an undo filter
 * that setting out.
 */
#include "FullViewProject.h"

#include "TableDump.h"

#include "records/picklists/CharacterType.h"
#include "records/project/Setting.h"
#include "records/world/Character.h"
#include "viewmodels/fullviews/FullObjectList.h"
#include "viewmodels/fullviews/FullViewSettings.h"

#include <gtest/gtest.h>

namespace {

const QString kRemembered = QStringLiteral("QMKLastFullViewSelectedThing");

// The file without the remembered object, a view setting that undo leaves alone.
QString dumpOf(const QString &path)
{
    // Every line that contains the setting's key is dropped, so two dumps can be equal although
    // the remembered object differs.
    QStringList lines = tableDump(path).split(QLatin1Char('\n'));
    lines.removeIf([](const QString &line) { return line.contains(kRemembered); });
    return lines.join(QLatin1Char('\n'));
}

// A list of things together with the records it reads, built the same way for each test.
struct ThingList {
    explicit ThingList(FullViewProject &project)
        : records(thingRecords(project.story(), project.story())),
          list(*project.session, project.story(), FullViewKind::Thing, *records)
    {
    }
    // Must stay declared before the list: members are initialized in declaration order and the
    // list's constructor is given *records. Destruction runs in reverse, so the list goes before
    // the records it refers to.
    std::unique_ptr<FullViewRecords> records;
    FullObjectList list;
};

} // namespace

// The asked object wins if it is listed, then the remembered one, then the first in the slider.
TEST(FullObjectList, OpensOnTheAskedTheRememberedOrTheFirstObject)
{
    FullViewProject project;
    Story &story = project.story();
    // Added out of order on purpose: B comes before A in the file, yet the slider must follow the
    // sort orders 1, 2, 3.
    const QString b = project.thing("B", 2);
    const QString a = project.thing("A", 1);
    const QString c = project.thing("C", 3);
    ThingList things(project);
    ASSERT_TRUE(things.list.configure(c));
    EXPECT_EQ(things.list.slider(), (QStringList{a, b, c}));
    EXPECT_EQ(things.list.shownUUID(), c);
    // Stepping writes nothing; the object is stored when the view closes.
    EXPECT_EQ(Setting::settingValueForKey(story, kRemembered), QString());
    ASSERT_TRUE(things.list.storeRemembered());
    EXPECT_EQ(Setting::settingValueForKey(story, kRemembered), c);
    // An empty UUID asks for nothing, so the stored C decides.
    ASSERT_TRUE(things.list.configure(QString()));
    EXPECT_EQ(things.list.shownUUID(), c);
    // A remembered object that is gone falls back to the first.
    FullViewSettings::store(story, story, kRemembered, QStringLiteral("gone"));
    // Neither the asked nor the remembered UUID is in the slider, which leaves A, the first.
    things.list.configure(QStringLiteral("unknown"));
    EXPECT_EQ(things.list.shownUUID(), a);
    EXPECT_FALSE(things.list.show(QStringLiteral("unknown")));
}

// The first read lists the file's live things, and a thing held elsewhere is
// listed as the object held, with the edit it holds.
TEST(FullObjectList, ListsTheLiveThingsAndTheObjectsHeldElsewhere)
{
    FullViewProject project;
    const QString a = project.thing("A", 1);
    const QString b = project.thing("B", 2);
    Thing gone;
    gone.setTitle(QStringLiteral("GONE"));
    gone.setSortOrder(3);
    gone.setStoryUUID(project.story().uuid());
    // Inserted with the flag already set, so the row is in the file but must not reach the slider.
    gone.setDeletedFlag(1);
    ChangeContext none;
    ASSERT_TRUE(gone.insertIntoDatabase(project.story(), true, none));
    // The handle has to outlive the configure below, since the test is about an object held
    // elsewhere while the list is read.
    Retained<Thing> held = records<Thing>(project.story()).retainForUUID(b);
    ASSERT_TRUE(held);
    // Not saved: the file still says B, so the edited title can only come from the held object.
    held->setTitle(QStringLiteral("B EDITED"));
    ThingList things(project);
    ASSERT_TRUE(things.list.configure(a));
    EXPECT_EQ(things.list.slider(), (QStringList{a, b}));
    EXPECT_EQ(things.records->siblingTitle(1), QStringLiteral("B EDITED"));
}

// Characters line up by their type's order, then by their own, each card
// in its type's colour; an object held in memory lines up, is named and is
// coloured as it holds itself, and one deleted in memory is left out.
TEST(FullObjectList, CharactersAreListedByTypeThenOrderAsTheyAreHeld)
{
    FullViewProject project;
    Story &story = project.story();
    ChangeContext none;
    // Adds a type and returns its UUID, or an empty string if the insert fails.
    const auto type = [&](qint64 sortOrder, const char *colour) {
        CharacterType made;
        made.setTitle(QStringLiteral("Type %1").arg(sortOrder));
        made.setSortOrder(sortOrder);
        made.setIndicatorColor(QString::fromLatin1(colour));
        return made.insertIntoDatabase(story, true, none) ? made.uuid() : QString();
    };
    // Adds a character; an empty type UUID leaves it without a type.
    const auto character = [&](const char *name, const QString &typeUUID, qint64 sortOrder) {
        Character made;
        made.setStoryUUID(story.uuid());
        made.setCharacterName(QString::fromLatin1(name));
        made.setCharacterTypeUUID(typeUUID);
        made.setSortOrder(sortOrder);
        return made.insertIntoDatabase(story, true, none) ? made.uuid() : QString();
    };
    // The type with the higher order is made first, so creation order cannot pass for sort order.
    const QString late = type(1000, "255|0|0|255");
    const QString early = type(500, "0|0|255|255");
    const QString d = character("D", late, 1);
    const QString c = character("C", early, 2);
    const QString b = character("B", early, 1);
    const QString a = character("A", QString(), 7);     // no type: first
    const std::unique_ptr<FullViewRecords> characters =
        recordsOfKind(FullViewKind::Character, story, story);
    ASSERT_TRUE(characters->reload());
    // A has no type and leads despite its own order 7. Type 500 follows with B (1) before C (2),
    // then type 1000 with D, whose own order 1 does not lift it above them.
    EXPECT_EQ(characters->siblingUUIDs(), (QStringList{a, b, c, d}));
    EXPECT_EQ(characters->siblingColor(1), QStringLiteral("0|0|255|255"));
    EXPECT_EQ(characters->siblingColor(3), QStringLiteral("255|0|0|255"));

    // Both handles stay alive to the end of the test, and the edits made through them are never
    // saved.
    Retained<Character> moved = records<Character>(story).retainForUUID(c);
    Retained<Character> gone = records<Character>(story).retainForUUID(b);
    ASSERT_TRUE(moved && gone);
    moved->setCharacterTypeUUID(late);
    moved->setCharacterName(QStringLiteral("C MOVED"));
    gone->setDeletedFlag(1);
    // The order is still A, B, C, D, so index 2 is C: titles follow the held object at once, while
    // the order waits for the next reload.
    EXPECT_EQ(characters->siblingTitle(2), QStringLiteral("C MOVED"));  // before a read again
    ASSERT_TRUE(characters->reload());
    // B is out by its flag in memory. C now shares the late type with D and comes after it,
    // because its own order is 2 and D's is 1.
    EXPECT_EQ(characters->siblingUUIDs(), (QStringList{a, d, c}));
    EXPECT_EQ(characters->siblingColor(2), QStringLiteral("255|0|0|255"));
}

// The next object is shown, or the one before when the last was deleted; one undo restores the
// file.
TEST(FullObjectList, DeletingTheShownObjectShowsTheNext)
{
    struct Case {
        const char *name;
        int deleted;
        int shownAfter;
    };
    // Of indexes 0 to 4, deleting 2 shows 3, and deleting 4 has nothing after it and shows 3 too.
    for (const Case &c : {Case{"the middle of five", 2, 3}, Case{"the last of five", 4, 3}}) {
        SCOPED_TRACE(c.name);
        FullViewProject project;
        QStringList uuids;
        for (int i = 0; i < 5; ++i)
            uuids << project.thing(QStringLiteral("T%1").arg(i), i + 1);
        ThingList things(project);
        things.list.configure(uuids[c.deleted]);
        // Taken after configure and before the delete, so it is the state that undo has to
        // restore.
        const QString before = dumpOf(project.path());
        ASSERT_TRUE(things.list.deleteShown());
        EXPECT_EQ(things.list.shownUUID(), uuids[c.shownAfter]);
        EXPECT_EQ(things.list.slider().size(), 4);
        // A deleted thing can no longer be fetched by its UUID.
        EXPECT_FALSE(records<Thing>(project.story()).retainForUUID(uuids[c.deleted]));
        EXPECT_EQ(project.session->undoMenuTitle(), QStringLiteral("Undo Delete Object"));
        project.undo();
        EXPECT_EQ(dumpOf(project.path()), before);
        // The list is reloaded explicitly before its slider is compared; the undo is checked
        // against the file first.
        things.list.reload();
        EXPECT_EQ(things.list.slider(), uuids);
    }
}

// Nothing is deleted in the file here: the list is only told of a removal, and answers whether it
// had listed the object.
TEST(FullObjectList, ADeletionElsewhereMovesOnOnlyForTheShownObject)
{
    FullViewProject project;
    const QString a = project.thing("A", 1);
    const QString b = project.thing("B", 2);
    ThingList things(project);
    things.list.configure(a);
    EXPECT_FALSE(things.list.objectRemoved(QStringLiteral("not listed")));
    // B was listed but not shown, so the answer is true and A stays shown.
    EXPECT_TRUE(things.list.objectRemoved(b));
    EXPECT_EQ(things.list.shownUUID(), a);
    EXPECT_TRUE(things.list.objectRemoved(a));
    // With the last object gone there is nothing to move to: the list is empty and the shown UUID
    // is an empty string.
    EXPECT_TRUE(things.list.isEmpty());
    EXPECT_EQ(things.list.shownUUID(), QString());
    EXPECT_EQ(Setting::settingValueForKey(project.story(), kRemembered), QString());
}

