#include "BareWindow.h"
#include "DocumentFixture.h"

#include "MenuClicks.h"
#include "TableDump.h"
#include "WindowDrops.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "core/Story.h"
#include "document/Document.h"
#include "document/MainWindowController.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/world/Thing.h"
#include "session/ProjectSession.h"
#include "session/RecordChanges.h"
#include "session/UndoableEdit.h"
#include "undo/ProjectUndoStack.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "views/boards/BoardViewController.h"
#include "views/boards/BoardsSection.h"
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

// A card of the holding area dropped on the board shown, then another board
// shown by a partner's batch: Edit > Undo in the window takes the card back to
// the holding area of its board, and that board comes up with its holding
// area, the card listed there. Bringing the board up is no step: Edit > Redo
// then places the card again, and nothing is left to redo.
TEST(WindowUndo, AnUndoBringsUpTheBoardOfTheCardItMoves)
{
    DocumentFixture fixture;
    const QString file = fixture.completedProjectFile(kMovie, QStringLiteral("BoardUp"));
    Document *document = fixture.open(file);
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    BoardsSection *section = document->sections().boardsSection;
    Board *first = section->boards()->currentBoard();
    ASSERT_NE(first, nullptr);
    ASSERT_FALSE(first->boardEntities.empty());
    const QString firstUUID = first->boardUUID();
    const std::shared_ptr<BoardEntity> waiting = first->boardEntities.front();
    const QString card = waiting->uuid();
    ChangeContext none;
    waiting->setOnBoardFlag(2);
    ASSERT_TRUE(waiting->save(none));
    const auto second = inserted<Board>(*document->currentStory(), [&](Board &b) {
        b.setEntityUUID(first->entityUUID());
        b.setTitle(QStringLiteral("Second"));
        b.setBoardWidth(1200);
        b.setBoardHeight(800);
        b.setBoardView(1);
        b.setZoomPercentage(1);
    });
    ASSERT_NE(second, nullptr);
    const QString secondUUID = second->uuid();
    section->reload();
    ASSERT_NE(section->canvas(), nullptr);
    const auto flagOf = [&](const QString &table, const char *column, const QString &uuid) {
        return fileValue(file, QStringLiteral("SELECT %1 FROM tbl%2 WHERE %2UUID = '%3'")
                                   .arg(QLatin1String(column), table, uuid));
    };

    ASSERT_TRUE(dropStrings(section->canvas()->view(), {QStringLiteral("BoardEntity:") + card}));
    ASSERT_EQ(flagOf(QStringLiteral("BoardEntity"), "OnBoardFlag", card), QStringLiteral("1"));
    QUndoStack &stack = document->session()->undoStack().stack();
    const int steps = stack.index();
    ProjectSession &session = *document->session();
    for (const auto &[board, flag] : {std::pair{firstUUID, 0}, std::pair{secondUUID, 1}}) {
        const QByteArray sql = QStringLiteral("UPDATE tblBoard SET ActiveBoardFlag = %1 WHERE "
                                              "BoardUUID = '%2'")
                                   .arg(flag)
                                   .arg(board)
                                   .toUtf8();
        ASSERT_TRUE(applyPartnersBatch(session, file, sql.constData(), Board::kTableNumber, board,
                                       RecordChange::Updated, {Board::ActiveBoardFlagColumn}));
    }
    fixture.settle();
    ASSERT_EQ(section->currentBoardUUID(), secondUUID);

    MainWindowController *window = document->mainWindowController();
    MenuRegistry &menus = fixture.app().menus();
    clickMenuBarItem(window, menus.action(MenuItem::mnuEUndo));
    fixture.settle();
    EXPECT_EQ(flagOf(QStringLiteral("BoardEntity"), "OnBoardFlag", card), QStringLiteral("2"));
    EXPECT_EQ(section->currentBoardUUID(), firstUUID);
    ASSERT_NE(section->canvas(), nullptr);
    EXPECT_EQ(section->canvas()->currentBoard()->boardUUID(), firstUUID);
    EXPECT_EQ(flagOf(QStringLiteral("Board"), "ActiveBoardFlag", firstUUID), QStringLiteral("1"));
    EXPECT_EQ(flagOf(QStringLiteral("Board"), "ActiveBoardFlag", secondUUID), QStringLiteral("0"));
    EXPECT_EQ(document->thisStory()->blotboxSectionShowing(), 1);
    EXPECT_TRUE(section->boards()->currentBoard()->blotboxEntities.containsUUID(card));
    EXPECT_EQ(stack.index(), steps - 1);
    EXPECT_EQ(stack.count(), steps);

    clickMenuBarItem(window, menus.action(MenuItem::mnuERedo));
    fixture.settle();
    EXPECT_EQ(flagOf(QStringLiteral("BoardEntity"), "OnBoardFlag", card), QStringLiteral("1"));
    EXPECT_EQ(section->currentBoardUUID(), firstUUID);
    EXPECT_TRUE(section->boards()->currentBoard()->boardEntities.containsUUID(card));
    EXPECT_EQ(stack.index(), steps);
    EXPECT_FALSE(stack.canRedo());
}
