#include "DocumentFixture.h"
#include "WindowDump.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "records/board/BoardEntity.h"
#include "document/Document.h"
#include "document/menus/DocumentMenus.h"
#include "views/beats/BeatAreaCommands.h"
#include "document/menus/BeatSheetMenus.h"
#include "master/MasterData.h"
#include "platform/StringTable.h"
#include "session/ProjectSession.h"
#include "undo/ProjectUndoStack.h"

#include <QAction>
#include <QMenu>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

constexpr ProjectKind kMovie{1, 1};

QString styleOf(const QString &path, const QString &beatSheetUUID)
{
    return fileValue(path, QStringLiteral("SELECT BeatSheetStyleUUID FROM tblBeatSheet"
                                          " WHERE BeatSheetUUID = '%1'").arg(beatSheetUUID));
}

QString liveBeatSheets(const QString &path)
{
    return fileValue(path, "SELECT COUNT(*) FROM tblBeatSheet WHERE DeletedFlag = 0");
}

QStringList entryTitles(const QMenu *menu)
{
    QStringList titles;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator())
            titles << action->text();
    }
    return titles;
}

struct Window {
    DocumentFixture fixture;
    QString path;
    Document *document = nullptr;

    explicit Window(bool completed)
    {
        path = completed ? fixture.completedProjectFile(kMovie, QStringLiteral("Sheets"))
                         : fixture.projectFile(kMovie, QStringLiteral("Sheets"));
        document = fixture.open(path);
        if (document)
            document->windowBecameKey();
    }
    QUndoStack &stack() const { return document->session()->undoStack().stack(); }
    MenuRegistry &menus() const { return fixture.app().menus(); }
    bool shown(MenuItem item) const { return menus().action(item)->isVisible(); }
};

} // namespace

// The New Blank Beat Sheet submenu lists the styles by title without regard
// to case; an entry adds a beat sheet of its style as one step that makes it
// current, and Undo brings back the file and the beat sheet on show.
TEST(BeatSheetCommands, AStyleEntryAddsItsStyleAsOneStep)
{
    Window w(true);
    ASSERT_NE(w.document, nullptr);
    const QString first = w.document->currentBeatSheetUUID();
    ASSERT_FALSE(first.isEmpty());
    const QMenu *submenu = w.menus().submenu(MenuItem::mnuSBSBlankBeatSheet);
    ASSERT_NE(submenu, nullptr);
    const QString titles = fileValue(w.path, "SELECT group_concat(Title, '|') FROM (SELECT Title"
                                             " FROM tblBeatSheetStyle WHERE DeletedFlag = 0"
                                             " ORDER BY Title COLLATE NOCASE)");
    EXPECT_EQ(entryTitles(submenu).join('|'), titles);
    ASSERT_GE(submenu->actions().size(), 2);
    // One beat sheet: neither delete nor its separator; copy is offered.
    EXPECT_FALSE(w.shown(MenuItem::mnuSBSDeleteCurrentBeatSheet));
    EXPECT_FALSE(w.shown(MenuItem::mnuSBSDeleteBeatSheetSeparator));
    EXPECT_TRUE(w.shown(MenuItem::mnuSBSCopyBeatSheet));
    EXPECT_EQ(entryTitles(w.document->menus().beatsPopUp().get()).size(), 2);

    const QString before = liveCounts(w.path);
    const int steps = w.stack().index();
    QAction *last = submenu->actions().last();
    const QString lastStyle = w.document->menus().beatSheetMenus().styleUUIDForTag(last->data().toInt());
    last->trigger();
    EXPECT_EQ(w.stack().index(), steps + 1);
    EXPECT_EQ(w.stack().undoText(), localizedString(QStringLiteral("Add Beat Sheet")));
    const QString added = w.document->currentBeatSheetUUID();
    EXPECT_NE(added, first);
    EXPECT_EQ(styleOf(w.path, added), lastStyle);
    EXPECT_EQ(liveBeatSheets(w.path), "2");
    // Two beat sheets: the delete entries join in.
    EXPECT_TRUE(w.shown(MenuItem::mnuSBSDeleteCurrentBeatSheet));
    EXPECT_EQ(entryTitles(w.document->menus().beatsPopUp().get()).size(), 3);

    // The pop-up's blank entry takes the style of the beat sheet on show.
    w.document->beatAreaCommands()->addBlankBeatSheet(w.document->menus().beatSheetMenus().styleForTag(BeatSheetMenus::kCurrentStyle));
    EXPECT_EQ(styleOf(w.path, w.document->currentBeatSheetUUID()), lastStyle);
    // A tag outside the list adds nothing.
    w.document->beatAreaCommands()->addBlankBeatSheet(w.document->menus().beatSheetMenus().styleForTag(int(submenu->actions().size())));
    EXPECT_EQ(w.stack().index(), steps + 2);

    w.menus().perform(MenuItem::mnuEUndo);
    w.menus().perform(MenuItem::mnuEUndo);
    EXPECT_EQ(liveCounts(w.path), before);
    EXPECT_EQ(w.document->currentBeatSheetUUID(), first);
}

// With no beat sheet on show, the pop-up's blank entry adds one of the
// style a new project of the kind starts with.
TEST(BeatSheetCommands, NoCurrentSheetTakesTheKindsDefaultStyle)
{
    Window w(false);
    ASSERT_NE(w.document, nullptr);
    ASSERT_EQ(liveBeatSheets(w.path), "0");
    w.document->beatAreaCommands()->addBlankBeatSheet(w.document->menus().beatSheetMenus().styleForTag(BeatSheetMenus::kCurrentStyle));
    ASSERT_EQ(liveBeatSheets(w.path), "1");
    const QString expected = w.fixture.app().masterData()->masterSettingValueForKey(
        QStringLiteral("QMKDefaultMovieBeatSheetStyleUUID"));
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(styleOf(w.path, w.document->currentBeatSheetUUID()), expected);
}

// The copy question's buttons copy with blank boards or with every object,
// or change nothing; the delete question's Yes deletes the beat sheet on show
// and shows the other, never the last one. Each is one step, undone whole.
TEST(BeatSheetCommands, CopyAndDeleteAnswers)
{
    Window w(true);
    ASSERT_NE(w.document, nullptr);
    const QString first = w.document->currentBeatSheetUUID();
    const QString cards = QStringLiteral(
        "SELECT COUNT(*) FROM tblBoardEntity e JOIN tblBoard b ON b.BoardUUID = e.BoardUUID"
        " WHERE b.EntityUUID = '%1' AND e.DeletedFlag = 0");
    // A card of the beat sheet's board that no beat holds.
    const QString board = fileValue(w.path, QStringLiteral("SELECT BoardUUID FROM tblBoard WHERE"
                                                           " EntityUUID = '%1'").arg(first));
    ASSERT_NE(inserted<BoardEntity>(*w.document->currentStory(), [&](BoardEntity &e) {
                  e.setBoardUUID(board);
                  e.setEntityType(3);
                  e.setEntityUUID(QStringLiteral("T-1"));
                  e.setOnBoardFlag(1);
              }),
              nullptr);
    const qint64 sourceCards = fileValue(w.path, cards.arg(first)).toLongLong();
    const struct {
        int button;
        bool copies;
        bool allCards;
    } kCopies[] = {{3, false, false}, {1, true, false}, {2, true, true}};
    for (const auto &row : kCopies) {
        SCOPED_TRACE(row.button);
        const QString before = liveCounts(w.path);
        const int steps = w.stack().index();
        w.document->questions().answered(QuestionId::copyBeatSheet, row.button, first);
        ASSERT_EQ(w.stack().index(), steps + (row.copies ? 1 : 0));
        if (!row.copies)
            continue;
        const QString copy = w.document->currentBeatSheetUUID();
        EXPECT_NE(copy, first);
        EXPECT_EQ(w.stack().undoText(), localizedString(QStringLiteral("COPYBEATSHEET")));
        const qint64 copied = fileValue(w.path, cards.arg(copy)).toLongLong();
        EXPECT_EQ(copied == sourceCards, row.allCards) << copied << " of " << sourceCards;
        w.menus().perform(MenuItem::mnuEUndo);
        EXPECT_EQ(liveCounts(w.path), before);
        EXPECT_EQ(w.document->currentBeatSheetUUID(), first);
    }

    w.document->questions().answered(QuestionId::copyBeatSheet, 1, first);
    const QString second = w.document->currentBeatSheetUUID();
    const QString two = windowDump(w.path);
    const int steps = w.stack().index();
    w.document->questions().answered(QuestionId::deleteBeatSheet, 2, second);   // No
    EXPECT_EQ(w.stack().index(), steps);
    w.document->questions().answered(QuestionId::deleteBeatSheet, 1, second);
    EXPECT_EQ(w.stack().index(), steps + 1);
    EXPECT_EQ(w.document->currentBeatSheetUUID(), first);
    EXPECT_EQ(liveBeatSheets(w.path), "1");
    EXPECT_FALSE(w.shown(MenuItem::mnuSBSDeleteCurrentBeatSheet));
    // The last beat sheet stays.
    w.document->questions().answered(QuestionId::deleteBeatSheet, 1, first);
    EXPECT_EQ(w.stack().index(), steps + 1);
    EXPECT_EQ(liveBeatSheets(w.path), "1");

    w.menus().perform(MenuItem::mnuEUndo);
    EXPECT_EQ(dumpDifference(two, windowDump(w.path)).toStdString(), "");
    EXPECT_EQ(w.document->currentBeatSheetUUID(), second);
}
