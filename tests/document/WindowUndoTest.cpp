#include "BareWindow.h"
#include "DocumentFixture.h"

#include "TableDump.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "core/Story.h"
#include "document/Document.h"
#include "records/world/Thing.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/FullViewWindows.h"

#include <QAction>

#include <gtest/gtest.h>

namespace {

constexpr ProjectKind kMovie{1, 1};

// Retitles the thing as a view does: one undoable edit on the window's session.
void retitle(Document &document, const QString &uuid, const QString &title)
{
    ProjectSession &session = *document.session();
    UndoableEdit edit(session, QStringLiteral("Retitle Thing"));
    Retained<Thing> thing = records<Thing>(session.project()).retainForUUID(uuid);
    ASSERT_TRUE(thing);
    thing->setTitle(title);
    ASSERT_TRUE(thing->save(edit.context()));
    ASSERT_TRUE(edit.commit());
}

// The file without the object the full-view windows remember last shown: a
// view setting, written when an undo brings the object's window up.
QString dumpOf(const QString &path)
{
    QStringList lines = tableDump(path).split(QLatin1Char('\n'));
    lines.removeIf([](const QString &line) { return line.contains("QMKLastFullViewSelected"); });
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// An edit in a project window is one step of the Edit menu: the shared Undo
// and Redo items name it, are enabled by it, and give back the file as it was
// before and after, compared whole.
TEST(WindowUndo, EditMenuUndoesAndRedoesAnEditOfTheKeyWindow)
{
    DocumentFixture fixture;
    const QString path = fixture.projectFile(kMovie, QStringLiteral("Undo"));
    Document *document = fixture.open(path);
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    MenuRegistry &menus = fixture.app().menus();
    QAction *undo = menus.action(MenuItem::mnuEUndo);
    QAction *redo = menus.action(MenuItem::mnuERedo);
    ASSERT_NE(undo, nullptr);
    ASSERT_NE(redo, nullptr);
    EXPECT_FALSE(menus.validateItem(MenuItem::mnuEUndo));

    const QString thing = storedThing(*document->currentStory(), QStringLiteral("Locket"));
    const QString before = dumpOf(path);
    retitle(*document, thing, QStringLiteral("Silver Locket"));
    const QString after = dumpOf(path);
    ASSERT_NE(before, after);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->text(), QStringLiteral("Undo Retitle Thing"));

    undo->trigger();
    EXPECT_EQ(dumpOf(path), before) << dumpDifference(before, dumpOf(path)).toStdString();
    // The undo shows the thing in its full-view window.
    ASSERT_NE(document->sections().fullViews->window(FullViewKind::Thing), nullptr);
    EXPECT_EQ(document->sections().fullViews->window(FullViewKind::Thing)->objectView()->shownUUID(), thing);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(redo->isEnabled());
    EXPECT_EQ(redo->text(), QStringLiteral("Redo Retitle Thing"));

    redo->trigger();
    EXPECT_EQ(dumpOf(path), after) << dumpDifference(after, dumpOf(path)).toStdString();
    EXPECT_EQ(undo->text(), QStringLiteral("Undo Retitle Thing"));
}

// Each project has its own steps: the Edit menu follows the key window, and
// undoing in one window leaves the other project alone.
TEST(WindowUndo, EachProjectUndoesItsOwnSteps)
{
    DocumentFixture fixture;
    const QString firstPath = fixture.projectFile(kMovie, QStringLiteral("First"));
    const QString secondPath = fixture.projectFile(kMovie, QStringLiteral("Second"));
    Document *first = fixture.open(firstPath);
    Document *second = fixture.open(secondPath);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const QString thing = storedThing(*first->currentStory(), QStringLiteral("Key"));
    retitle(*first, thing, QStringLiteral("Brass Key"));
    const QString secondBefore = tableDump(secondPath);

    QAction *undo = fixture.app().menus().action(MenuItem::mnuEUndo);
    second->windowBecameKey();
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->text(), QStringLiteral("Undo"));
    first->windowBecameKey();
    EXPECT_TRUE(undo->isEnabled());
    undo->trigger();
    EXPECT_EQ(fileValue(firstPath, QStringLiteral("SELECT Title FROM tblThing")),
              QStringLiteral("Key"));
    EXPECT_EQ(tableDump(secondPath), secondBefore);
}
