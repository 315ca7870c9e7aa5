/*
 * Runs the logline menu commands against real project files and checks what they do to the menus,
 * the undo stack and the stored rows. Each test seeds tblLogline through SQL, opens the file and
 * makes a window key, because the menus belong to the application and list the loglines of the key
 * window's story. Undo stack positions are compared with one taken just before the commands, so
 * steps made while opening don't count. Tests that delete install a question presenter first,
 * which answers the confirmation at once.
 */
#include "DocumentFixture.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "core/ChangeContext.h"
#include "document/Document.h"
#include "document/EpisodeWindows.h"
#include "document/menus/DocumentMenus.h"
#include "views/beats/BeatAreaCommands.h"
#include "document/DocumentController.h"
#include "document/menus/LoglineMenus.h"
#include "platform/StringTable.h"
#include "records/project/Logline.h"
#include "session/ProjectSession.h"
#include "undo/ProjectUndoStack.h"

#include <QAction>
#include <QMenu>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

// A project kind whose new file holds a single story; the seeding SQL relies on that when it joins
// its rows with tblStory.
constexpr ProjectKind kMovie{1, 1};

// The two lengths on either side of the title limit: 50 characters are listed whole, 51 are cut to
// 50 and followed by "...". The letters x and y also place both after "beta" in text order.
const QString k50 = QString(50, QLatin1Char('x'));
const QString k51 = QString(51, QLatin1Char('y'));

// The current logline "Current" and four others, written out of text order.
QString loglines()
{
    // The join with tblStory has no condition, so each logline is inserted once per story: five
    // rows for a file with one story. %1 takes the 51-character text and %2 the 50-character one.
    return QStringLiteral(
               "DELETE FROM tblLogline;"
               "INSERT INTO tblLogline (LoglineUUID, StoryUUID, Logline, CurrentLoglineFlag,"
               " DeletedFlag) SELECT v.column1, s.StoryUUID, v.column2, v.column3, 0 FROM"
               " (VALUES ('L-CUR', 'Current', 1), ('L-Y', '%1', 0), ('L-B', 'beta', 0),"
               " ('L-X', '%2', 0), ('L-A', 'Alpha', 0)) v, tblStory s;")
        .arg(k51, k50);
}

QStringList titlesOf(const QMenu *menu)
{
    QStringList titles;
    for (const QAction *entry : menu->actions())
        titles << entry->text();
    return titles;
}

// Reads the file, not the open document, so a match also shows that the change was stored. Two
// current loglines would come back joined as "a/b", so comparing with a single title also proves
// that just one is current.
QString current(const QString &path)
{
    return fileValue(path, "SELECT group_concat(Logline, '/') FROM tblLogline WHERE DeletedFlag = 0"
                           " AND CurrentLoglineFlag = 1");
}

} // namespace

// Follows one file through a choice from the list, a copy, an undo and a tag out of range; each
// part starts from the state the one before it left.
TEST(LoglineCommands, MenusListTheOtherLoglinesInTextOrderAndTheCommandsAreSteps)
{
    DocumentFixture fixture;
    const QString path = fixture.projectFile(kMovie, QStringLiteral("Loglines"), loglines());
    Document *document = fixture.open(path);
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    MenuRegistry &menus = fixture.app().menus();

    QMenu *others = menus.submenu(MenuItem::mnuSLLMyOtherLoglines);
    ASSERT_NE(others, nullptr);
    EXPECT_EQ(titlesOf(others), QStringList({"Alpha", "beta", k50, k51.left(50) + "..."}));
    // The caller owns the pop-up menu, unlike the submenu above, which is a plain pointer got from
    // the registry.
    const std::unique_ptr<QMenu> popUp = document->menus().loglineMenus().popUpMenu();
    EXPECT_EQ(popUp->actions().size(), 8);      // others, 4 adds, delete, 2 separators
    EXPECT_EQ(popUp->actions().last()->text(), localizedString("DELETECURRENTLOGLINE"));

    // Choosing "beta" swaps the flags in one step; the old current one is listed.
    QUndoStack &stack = document->session()->undoStack().stack();
    const int steps = stack.index();
    // Entry 1 is "beta", since the list runs Alpha, beta, then the two long titles.
    others->actions()[1]->trigger();
    EXPECT_EQ(stack.index(), steps + 1);
    EXPECT_EQ(current(path), "beta");
    // The submenu is looked up again, so the check doesn't depend on the earlier pointer still
    // being the one in use.
    EXPECT_EQ(titlesOf(menus.submenu(MenuItem::mnuSLLMyOtherLoglines)),
              QStringList({"Alpha", "Current", k50, k51.left(50) + "..."}));

    // A copy of the current one becomes current; Undo gives "beta" back.
    menus.perform(MenuItem::mnuSLLLoglineFromCopy);
    EXPECT_EQ(stack.index(), steps + 2);
    EXPECT_EQ(fileValue(path, "SELECT COUNT(*) FROM tblLogline WHERE DeletedFlag = 0 AND"
                              " Logline = 'beta'"),
              "2");
    menus.perform(MenuItem::mnuEUndo);
    // Back to the five seeded rows: the copy had made six.
    EXPECT_EQ(fileValue(path, "SELECT COUNT(*) FROM tblLogline WHERE DeletedFlag = 0"), "5");
    EXPECT_EQ(current(path), "beta");

    // A tag past the list changes nothing.
    document->beatAreaCommands()->makeCurrentLogline(document->menus().loglineMenus().loglineForTag(4));
    // Four loglines are listed, so tags run from 0 to 3 and 4 is the first one past the end. The
    // undo took the index from steps + 2 back to steps + 1, where it must stay.
    EXPECT_EQ(stack.index(), steps + 1);
}

// Deletes until one logline is left, then once more: a story keeps at least one logline, so the
// last delete clears its text instead of removing the row.
TEST(LoglineCommands, DeletingTheCurrentLoglineLeavesTheStoryOne)
{
    DocumentFixture fixture;
    const QString path = fixture.projectFile(
        kMovie, QStringLiteral("Delete"),
        QStringLiteral("DELETE FROM tblLogline;"
                       "INSERT INTO tblLogline (LoglineUUID, StoryUUID, Logline, CurrentLoglineFlag,"
                       " DeletedFlag) SELECT v.column1, s.StoryUUID, v.column2, v.column3, 0 FROM"
                       " (VALUES ('L-CUR', 'Current', 1), ('L-Z', 'zeta', 0), ('L-B', 'Beta', 0)) v,"
                       " tblStory s;"));
    Document *document = fixture.open(path);
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    int answer = 1;                                  // No
    // The answer is captured by reference, so changing the variable changes the reply to the next
    // question. It is given inside the call, so the command has its reply before perform returns.
    fixture.controller().setQuestionPresenter(
        [&answer](const QString &, const QString &, QWidget *, auto answered) { answered(answer); });

    MenuRegistry &menus = fixture.app().menus();
    menus.perform(MenuItem::mnuSLLDeleteCurrentLogline);
    EXPECT_EQ(current(path), "Current");
    answer = 2;                                      // Yes: the first other in text order
    // "Beta" takes over although "zeta" was inserted before it: text order decides, not row order.
    menus.perform(MenuItem::mnuSLLDeleteCurrentLogline);
    EXPECT_EQ(current(path), "Beta");
    menus.perform(MenuItem::mnuSLLDeleteCurrentLogline);
    EXPECT_EQ(current(path), "zeta");
    EXPECT_TRUE(menus.submenu(MenuItem::mnuSLLMyOtherLoglines)->isEmpty());
    EXPECT_EQ(document->menus().loglineMenus().popUpMenu()->actions().size(), 6);   // no delete entry
    menus.perform(MenuItem::mnuSLLDeleteCurrentLogline);                  // the only one: emptied
    // With one live row MAX simply reads its text, and the count before the bar shows that the row
    // itself was kept.
    EXPECT_EQ(fileValue(path, "SELECT COUNT(*) || '|' || MAX(Logline) FROM tblLogline"
                              " WHERE DeletedFlag = 0"),
              "1|");
    // The first undo gives "zeta" its text back, the second brings "Beta" back as the current
    // logline. The delete of "Current" is a third step and stays done, so two live rows remain.
    menus.perform(MenuItem::mnuEUndo);
    menus.perform(MenuItem::mnuEUndo);
    EXPECT_EQ(current(path), "Beta");
    EXPECT_EQ(fileValue(path, "SELECT COUNT(*) FROM tblLogline WHERE DeletedFlag = 0"), "2");
}

// With no current logline, Delete Current Logline deletes nothing and makes
// the first logline in text order the current one, in one step; My Other
// Loglines is off while it lists nothing and on again once it does.
TEST(LoglineCommands, WithNoCurrentLoglineDeleteMakesTheFirstCurrent)
{
    DocumentFixture fixture;
    const QString path = fixture.projectFile(
        kMovie, QStringLiteral("NoCurrent"),
        QStringLiteral("DELETE FROM tblLogline;"
                       "INSERT INTO tblLogline (LoglineUUID, StoryUUID, Logline, CurrentLoglineFlag,"
                       " DeletedFlag) SELECT v.column1, s.StoryUUID, v.column2, 0, 0 FROM"
                       " (VALUES ('L-Z', 'zeta'), ('L-B', 'Beta')) v, tblStory s;"));
    Document *document = fixture.open(path);
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    fixture.controller().setQuestionPresenter(
        [](const QString &, const QString &, QWidget *, auto answered) { answered(2); });
    MenuRegistry &menus = fixture.app().menus();
    // This same action is read after each later command, so its enabled state has to be updated in
    // place, without the menu being opened.
    QAction *others = menus.action(MenuItem::mnuSLLMyOtherLoglines);
    ASSERT_NE(others, nullptr);
    EXPECT_TRUE(others->isEnabled());               // both are "other" loglines

    QUndoStack &stack = document->session()->undoStack().stack();
    const int steps = stack.index();
    menus.perform(MenuItem::mnuSLLDeleteCurrentLogline);
    EXPECT_EQ(current(path), "Beta");
    // Both rows are still live, which tells this first call apart from a real delete.
    EXPECT_EQ(fileValue(path, "SELECT COUNT(*) FROM tblLogline WHERE DeletedFlag = 0"), "2");
    EXPECT_EQ(stack.index(), steps + 1);

    menus.perform(MenuItem::mnuSLLDeleteCurrentLogline);        // now a real delete
    EXPECT_EQ(current(path), "zeta");
    EXPECT_TRUE(menus.submenu(MenuItem::mnuSLLMyOtherLoglines)->isEmpty());
    EXPECT_FALSE(others->isEnabled());
    // A second logline means that one of the two is not current, so the list has an entry again.
    menus.perform(MenuItem::mnuSLLBlankLogline);
    EXPECT_TRUE(others->isEnabled());
}

// In an episode window the logline commands see the episode's loglines only:
// the series' are neither listed nor touched, and Undo gives the episode's back.
TEST(LoglineCommands, AnEpisodeWindowWorksOnItsOwnLoglines)
{
    DocumentFixture fixture;
    // This file has two stories, so the fourth column picks the owner of each logline: 1 gives it
    // to the episode S-2, 0 to the series' own story. Each story gets one current logline and one
    // other.
    const QString path = fixture.projectFile(
        {3, 3}, QStringLiteral("Saga"),
        QStringLiteral("INSERT INTO tblStory (StoryUUID, StoryGroupUUID, Title, StoryFileType,"
                       " ProjectType, WritingStyle) VALUES ('S-2', 'G-1', 'Book Two', 1, 3, 2);"
                       "DELETE FROM tblLogline;"
                       "INSERT INTO tblLogline (LoglineUUID, StoryUUID, Logline, CurrentLoglineFlag,"
                       " DeletedFlag) SELECT v.column1, CASE WHEN v.column4 = 1 THEN 'S-2' ELSE"
                       " (SELECT StoryUUID FROM tblStory WHERE StoryUUID <> 'S-2' LIMIT 1) END,"
                       " v.column2, v.column3, 0 FROM (VALUES ('L-S', 'Saga', 1, 0),"
                       " ('L-S2', 'Saga two', 0, 0), ('L-E', 'Episode', 1, 1),"
                       " ('L-E2', 'Episode two', 0, 1)) v;"));
    Document *series = fixture.open(path);
    ASSERT_NE(series, nullptr);
    Document *episode = series->episodes().open(QStringLiteral("S-2"));
    ASSERT_NE(episode, nullptr);
    ASSERT_TRUE(fixture.settle());
    // The series window was opened first; making the episode's window key is what turns the shared
    // menus to the episode's loglines.
    episode->windowBecameKey();
    fixture.controller().setQuestionPresenter(
        [](const QString &, const QString &, QWidget *, auto answered) { answered(2); });   // Yes
    MenuRegistry &menus = fixture.app().menus();
    EXPECT_EQ(titlesOf(menus.submenu(MenuItem::mnuSLLMyOtherLoglines)),
              QStringList({"Episode two"}));
    // Gives each row as its UUID, the current flag and the deleted flag: "L-E=10" is current and
    // live, "L-E=11" is deleted with its current flag still set. The inner ORDER BY keeps the rows
    // in a fixed order for the comparison.
    const QString flags = QStringLiteral("SELECT group_concat(LoglineUUID || '=' || CurrentLoglineFlag"
                                         " || DeletedFlag, ' ') FROM (SELECT * FROM tblLogline"
                                         " ORDER BY LoglineUUID)");
    ASSERT_EQ(fileValue(path, flags), "L-E=10 L-E2=00 L-S=10 L-S2=00");
    QUndoStack &stack = episode->session()->undoStack().stack();
    const int steps = stack.index();

    menus.perform(MenuItem::mnuSLLDeleteCurrentLogline);
    ASSERT_EQ(stack.index(), steps + 1);
    // A deleted row stays in the table and keeps its current flag, so a search for the current
    // logline must also test DeletedFlag, as current() does. L-E2 has taken over, and both series
    // rows are as they were.
    EXPECT_EQ(fileValue(path, flags), "L-E=11 L-E2=10 L-S=10 L-S2=00");
    EXPECT_TRUE(menus.submenu(MenuItem::mnuSLLMyOtherLoglines)->isEmpty());
    menus.perform(MenuItem::mnuSLLDeleteCurrentLogline);   // the only one left: emptied
    // The flags don't move this time, because the last live logline loses its text and not its
    // row.
    EXPECT_EQ(fileValue(path, flags), "L-E=11 L-E2=10 L-S=10 L-S2=00");
    EXPECT_EQ(fileValue(path, "SELECT Logline FROM tblLogline WHERE LoglineUUID = 'L-E2'"), "");

    // The steps come back in reverse: first the text of L-E2, then L-E as the live, current
    // logline with L-E2 listed beside it.
    menus.perform(MenuItem::mnuEUndo);
    menus.perform(MenuItem::mnuEUndo);
    EXPECT_EQ(fileValue(path, flags), "L-E=10 L-E2=00 L-S=10 L-S2=00");
    EXPECT_EQ(fileValue(path, "SELECT Logline FROM tblLogline WHERE LoglineUUID = 'L-E2'"),
              "Episode two");
}

// An entry built before its logline was deleted (an undo, a partner's
// change) names a record the file no longer holds: choosing it changes
// nothing, and the story keeps its current logline.
TEST(LoglineCommands, AnEntryForADeletedLoglineChangesNothing)
{
    DocumentFixture fixture;
    const QString path = fixture.projectFile(kMovie, QStringLiteral("Stale"), loglines());
    Document *document = fixture.open(path);
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    Logline *alpha = document->menus().loglineMenus().loglineForTag(0);
    ASSERT_NE(alpha, nullptr);
    ASSERT_EQ(alpha->logline(), QStringLiteral("Alpha"));
    ChangeContext none;
    // Deletes through the record itself and not through a menu command, so the list of entries
    // built earlier still holds Alpha.
    ASSERT_TRUE(alpha->deleteFromDatabaseWithGroupUUID(QStringLiteral("group"), none));
    QUndoStack &stack = document->session()->undoStack().stack();
    // Taken after the delete, so that only a step made by choosing the old entry could move the
    // index.
    const int steps = stack.index();

    // Tag 0 still stands for the deleted Alpha. In a rebuilt list it would be "beta", and choosing
    // that is a real step, which the checks below would catch.
    document->beatAreaCommands()->makeCurrentLogline(document->menus().loglineMenus().loglineForTag(0));
    EXPECT_EQ(stack.index(), steps);
    EXPECT_EQ(current(path), "Current");
}
