/*
 * Commits one retitle as an undoable edit, then triggers the Edit menu's Undo and Redo, each first
 * with the disk full and then with room again. The phases build on each other: the Redo part needs
 * the Undo that succeeded before it, and the alerts collected by the fixture carry over until they
 * are cleared.
 */
#include "BareWindow.h"
#include "DocumentFixture.h"

#include "TableDump.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "core/Story.h"
#include "document/Document.h"
#include "platform/StringTable.h"
#include "records/world/Thing.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"

#include <QAction>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

constexpr ProjectKind kMovie{1, 1};

// Whether the alerts shown are one, the alert an edit shows when the project
// file cannot store it.
bool oneChangeNotSaved(const QStringList &messages, const QString &path)
{
    // The size is tested first, so front() is not reached on an empty list. Whatever follows the
    // blank line is left unchecked.
    return messages.size() == 1
           && messages.front().startsWith(localizedString(QStringLiteral("CHANGE_NOT_SAVED_TITLE"))
                                          + QStringLiteral(": ") + QFileInfo(path).fileName()
                                          + QStringLiteral("\n\n"));
}

} // namespace

// An Undo or Redo from the Edit menu that the full disk cannot store says so
// as a failed edit does, writes nothing and keeps its step, which runs once
// the disk has room again.
TEST(UndoOnAFullDisk, TheEditMenuSaysSoAndKeepsTheStep)
{
    // Declared before the fixture, so it is destroyed after it.
    FullDisk disk;
    DocumentFixture fixture;
    const QString path = fixture.projectFile(kMovie, QStringLiteral("Full"));
    Document *document = fixture.open(path);
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    MenuRegistry &menus = fixture.app().menus();
    QAction *undo = menus.action(MenuItem::mnuEUndo);
    QAction *redo = menus.action(MenuItem::mnuERedo);
    const QString thing = storedThing(*document->currentStory(), QStringLiteral("Locket"));
    {
        ProjectSession &session = *document->session();
        // This name returns in the menu texts checked below, as in "Undo Retitle Thing".
        UndoableEdit edit(session, QStringLiteral("Retitle Thing"));
        Retained<Thing> record = records<Thing>(session.project()).retainForUUID(thing);
        ASSERT_TRUE(record);
        record->setTitle(QStringLiteral("Silver Locket"));
        ASSERT_TRUE(record->save(edit.context()));
        ASSERT_TRUE(edit.commit());
    }
    // Queries the project file, not the record in memory, so the checks see what was stored.
    auto title = [&path] { return fileValue(path, QStringLiteral("SELECT Title FROM tblThing")); };
    fixture.messages.clear();

    disk.setFull(true);
    // The dump is compared after the failed Undo, so a change to another table it covers would
    // show too, not just the title.
    const QString before = tableDump(path);
    undo->trigger();
    EXPECT_TRUE(oneChangeNotSaved(fixture.messages, path)) << qPrintable(fixture.messages.join('|'));
    EXPECT_EQ(tableDump(path), before);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->text(), QStringLiteral("Undo Retitle Thing"));
    EXPECT_FALSE(redo->isEnabled());

    disk.setFull(false);
    fixture.messages.clear();
    undo->trigger();
    EXPECT_EQ(title(), QStringLiteral("Locket"));
    EXPECT_EQ(fixture.messages, QStringList());
    EXPECT_TRUE(redo->isEnabled());

    disk.setFull(true);
    // The list of alerts was just found empty, so the single alert expected next must come from
    // this Redo.
    redo->trigger();
    EXPECT_TRUE(oneChangeNotSaved(fixture.messages, path)) << qPrintable(fixture.messages.join('|'));
    EXPECT_EQ(title(), QStringLiteral("Locket"));
    EXPECT_TRUE(redo->isEnabled());
    EXPECT_EQ(redo->text(), QStringLiteral("Redo Retitle Thing"));

    disk.setFull(false);
    redo->trigger();
    EXPECT_EQ(title(), QStringLiteral("Silver Locket"));
    EXPECT_EQ(undo->text(), QStringLiteral("Undo Retitle Thing"));
}
