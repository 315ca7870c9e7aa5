/*
 * Drives real document windows through a DocumentFixture and checks three things after each step:
 * the live window state, the alerts that were collected, and the project file read back from disk.
 * A typical test writes a project file, sometimes altered by SQL before opening, opens it through
 * the fixture, acts on a Document or its MainWindowController, and then calls settle() or
 * spinUntil() so that queued work runs before it looks. The menus, the document list, the
 * notification centre and the quit counter are shared between the windows of a test, so the order
 * of opening, becoming key and closing matters. A fresh fixture starts with one start-page
 * document, and the first project opened takes that document over instead of adding another.
 */
#include "DocumentFixture.h"
#include "MenuClicks.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "app/OpenProjectOptionsViewController.h"
#include "controls/ProgressViewController.h"
#include "core/RecordQueries.h"
#include "core/Story.h"
#include "document/Document.h"
#include "document/EpisodeWindows.h"
#include "document/DocumentSync.h"
#include "document/SectionLayout.h"
#include "document/menus/DocumentMenus.h"
#include "document/DocumentZoom.h"
#include "document/VisitedObjectStack.h"
#include "views/beats/BeatAreaCommands.h"
#include "document/DocumentController.h"
#include "document/MainSplitView.h"
#include "document/MainWindowController.h"
#include "document/menus/BeatSheetMenus.h"
#include "views/common/ProjectPaths.h"
#include "document/ViewController.h"
#include "master/RecentProjectLists.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "master/MasterData.h"
#include "records/board/Board.h"
#include "records/project/Logline.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "views/boards/BoardsSection.h"
#include "records/project/StoryGroup.h"
#include "views/common/ZoomSelectorViewController.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// The live rows of one table of a project, -1 when they cannot be counted.
template <class T>
qint64 liveRows(Story &project)
{
    // Rows whose DeletedFlag is set are left out, so a soft-deleted record does not count. The
    // fallback of -1 can never equal a real count, so a query that fails cannot pass for an empty
    // table or for the single row the callers expect.
    return RecordQueries::integerValue(
               project, RecordQueries::queryText<T>("SELECT COUNT(*) FROM %t WHERE %1 = 0",
                                                    T::Col::DeletedFlag))
        .value_or(-1);
}

// File type 1 with project type 1, the same pair as the first row of the table of kinds below.
// Tests that do not depend on the kind of project use it.
constexpr ProjectKind kMovie{1, 1};

// The split views hang on the document's view controller and not on the window, so layout checks
// go through here. The pointer stays the document's own; fetch it again after a step that may
// rebuild or close the project.
ViewController *content(Document *document)
{
    return document->documentViewController();
}

} // namespace

TEST(DocumentWindow, EachKindOpensWithItsTitleToolbarAndSections)
{
    // One row for each combination under test: the two numbers that make up the kind, the
    // identifier expected second in the toolbar, and whether the toolbar offers adding a scene
    // card.
    struct Kind {
        ProjectKind kind;
        const char *structureItem;
        bool sceneItem;
    };
    // File types 2 and 3, the series, carry an item of their own in second place and no scene card
    // item; types 1 and 4 have the scene card. A new kind needs its row here, and the count of
    // windows at the end follows the table by itself.
    const Kind kinds[] = {
        {{1, 1}, "BeatsToolbarButton", true},       {{1, 2}, "BeatsToolbarButton", true},
        {{1, 3}, "BeatsToolbarButton", true},       {{1, 4}, "BeatsToolbarButton", true},
        {{2, 2}, "TVSeriesToolbarButton", false},   {{2, 4}, "TVSeriesToolbarButton", false},
        {{3, 1}, "MovieSeriesToolbarButton", false}, {{3, 3}, "MovieSeriesToolbarButton", false},
        {{4, 3}, "BookToolbarButton", true},
    };
    DocumentFixture fixture;
    // The documents stay open from one pass to the next, so a later kind is opened while the
    // earlier windows still exist.
    for (const Kind &kind : kinds) {
        // The name becomes both the file name and the expected title, so it has to differ for each
        // kind: {2, 4} gives "Kind 2-4" and the title "Kind 2-4.qmkiv".
        const QString name = QStringLiteral("Kind %1-%2").arg(kind.kind.fileType).arg(kind.kind.projectType);
        Document *document = fixture.open(fixture.projectFile(kind.kind, name));
        ASSERT_NE(document, nullptr) << qPrintable(name);
        ASSERT_NE(document->currentStory(), nullptr);
        EXPECT_EQ(document->currentStory()->storyFileType(), kind.kind.fileType);
        MainWindowController *window = document->mainWindowController();
        EXPECT_EQ(window->windowTitle(), name + QStringLiteral(".qmkiv"));
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(window->tbMainToolbar()->isHidden());
        // Position matters for three entries only: the loglines first, the structure item second,
        // the trash last. Items in between may be added or moved without touching this test, which
        // is why the scene card is looked up with contains().
        const QStringList items = window->toolbarIdentifiers();
        // Stops here when the list is short, since the indexing below would otherwise run past its
        // end.
        ASSERT_GE(items.size(), 3);
        EXPECT_EQ(items[0], QStringLiteral("tbLogLines"));
        EXPECT_EQ(items[1], QLatin1String(kind.structureItem)) << qPrintable(name);
        EXPECT_EQ(items.contains(QStringLiteral("tbBoardAddSceneCard")), kind.sceneItem);
        EXPECT_EQ(items.back(), QStringLiteral("tbTrash"));
        // The four sections in their split views, the start page gone.
        EXPECT_TRUE(content(document)->splLogline()->isVisible());
        EXPECT_TRUE(content(document)->splBoard()->isVisible());
        EXPECT_EQ(document->startPage(), nullptr);
        // No panel view means that the work queued by the opening has finished and the waiting
        // panel has been taken down.
        EXPECT_EQ(document->pleaseWait().view(), nullptr);
    }
    // The first kind went into the launch's start-page window; each further one has its own.
    EXPECT_EQ(fixture.controller().documents().size(), std::size(kinds));
}

TEST(DocumentWindow, StoredZoomAndWindowSizeAreRestored)
{
    DocumentFixture fixture;
    // The SQL runs on the file before it is opened, so the opening meets values that a user could
    // have left behind: a zoom below the least one and a window smaller than the least size.
    const QString small = fixture.projectFile(
        kMovie, QStringLiteral("Small"),
        QStringLiteral("UPDATE tblStory SET ZoomPercentage = 0.75, ParentWindowState = 0, "
                       "ParentWindowWidth = 1000, ParentWindowHeight = 250"));
    Document *document = fixture.open(small);
    ASSERT_NE(document, nullptr);
    // 0.75 is too small and comes back as 1.0, while 0.8 further down is kept. The cast compares
    // both sides in float precision, so a value such as 0.8 need not match to the last digit of a
    // double.
    EXPECT_FLOAT_EQ(float(document->thisStory()->zoomPercentage()), 1.0f);
    // The corrected zoom is written back during the opening, not just used in memory; the file is
    // read directly to prove it.
    EXPECT_EQ(fileValue(small, QStringLiteral("SELECT ZoomPercentage FROM tblStory")), QStringLiteral("1.0"));
    MainWindowController *window = document->mainWindowController();
    // State 0 opens as a normal window and state 2, in the second project, as a maximized one.
    EXPECT_FALSE(window->isMaximized());
    // Both stored measures are below the limits and are raised separately: 1000 becomes 1200 and
    // 250 becomes 300.
    EXPECT_EQ(window->size(), QSize(1200, 300));

    const QString kept = fixture.projectFile(
        kMovie, QStringLiteral("Kept"),
        QStringLiteral("UPDATE tblStory SET ZoomPercentage = 0.8, ParentWindowState = 2"));
    Document *zoomed = fixture.open(kept);
    ASSERT_NE(zoomed, nullptr);
    EXPECT_FLOAT_EQ(float(zoomed->thisStory()->zoomPercentage()), 0.8f);
    EXPECT_TRUE(zoomed->mainWindowController()->isMaximized());
    // At zoom 0.8 the beat pane is 304 x 0.8 wide and the holding area strip 25 x 0.8 high,
    // once the window has its maximized size (a window still narrower holds a narrower pane).
    EXPECT_TRUE(spinUntil([&] { return content(zoomed)->splBeats()->position() == 243; }))
        << content(zoomed)->splBeats()->position();
}

TEST(DocumentWindow, DraggedDividersKeepTheirLimitsAndAreRemembered)
{
    // The zoom is fixed at 1.0 so that the limits below can be written as plain points, without a
    // factor.
    DocumentFixture fixture;
    const QString file = fixture.projectFile(kMovie, QStringLiteral("Dividers"),
                                             QStringLiteral("UPDATE tblStory SET ZoomPercentage = 1.0"));
    Document *document = fixture.open(file);
    ASSERT_NE(document, nullptr);
    ViewController *view = content(document);
    // A split view without a real height would make the limits and the share below meaningless, so
    // the test stops unless the layout has already happened.
    ASSERT_GT(view->splLogline()->extent(), 300);
    // Dragging the title divider to 10 points lands at the title pane's least height.
    view->splLogline()->setPosition(10);
    // Setting the position in code is not a drag, so the test reports the move itself. This call
    // applies the limit and saves the share.
    document->sectionLayout().dividerMoved(DividerRules::Split::Logline, 10);
    EXPECT_EQ(view->splLogline()->position(), 84);
    // The saved share comes from the position that was reported, 10, and not from the corrected
    // 84. It is measured against the extent less one: with an extent of 601 it would be 10 / 600,
    // about 0.0167. The tolerance of 1e-4 allows for rounding in the stored text.
    const double share = 10.0 / (view->splLogline()->extent() - 1);
    EXPECT_NEAR(fileValue(file, QStringLiteral("SELECT LoglineSplitterPercentage FROM tblStory")).toDouble(),
                share, 1e-4);
    // The beat pane cannot be dragged wider than 304 points.
    view->splBeats()->setPosition(500);
    // The same sequence against an upper limit: 500 is asked for and 304 is what remains, the full
    // width of the beat pane at zoom 1.0.
    document->sectionLayout().dividerMoved(DividerRules::Split::Beats, 500);
    EXPECT_EQ(view->splBeats()->position(), 304);
    // The handles differ by split: 14 points for the title divider, 5 for the board's.
    EXPECT_EQ(view->splLogline()->handleWidth(), 14);
    EXPECT_EQ(view->splBoard()->handleWidth(), 5);
}

TEST(DocumentWindow, ClosingTheLastProjectShowsTheStartPageInTheSameWindow)
{
    DocumentFixture fixture;
    ASSERT_EQ(fixture.controller().documents().size(), 1u);     // the launch's start page
    // Kept to show later that the project moves into this document and out of it again, while the
    // object and its window stay the same.
    Document *startPage = fixture.controller().documents().front();
    EXPECT_NE(startPage->startPage(), nullptr);
    EXPECT_EQ(startPage->mainWindowController()->windowTitle(), QStringLiteral("Quillmark!"));

    MenuRegistry &menus = fixture.app().menus();
    // With just a start page there is no project to copy, so Save As is disabled. The same item is
    // checked again once a project is open.
    EXPECT_FALSE(menus.validateItem(MenuItem::mnuFSaveAs));
    Document *document = fixture.open(fixture.projectFile(kMovie, QStringLiteral("Last")));
    ASSERT_EQ(document, startPage);                             // opened in that window
    // The key project window answers its File and View items.
    for (MenuItem item : {MenuItem::mnuFClose, MenuItem::mnuFSaveAs, MenuItem::mnuVZoom})
        EXPECT_TRUE(menus.validateItem(item)) << MenuItems::outletName(item);
    MainWindowController *window = document->mainWindowController();
    // close() does not close a window that holds a project. It raises the alert and returns, and
    // the project is still there until a button is chosen.
    window->close();                                            // asks first
    ASSERT_NE(window->closeAlert(), nullptr);
    EXPECT_TRUE(document->hasProject());
    // Buttons are numbered from 1: 1 is "No" and leaves everything as it was, 2 is "Yes" and
    // closes the project.
    window->closeAlert()->alertPanelButtonClicked(1);           // "No"
    fixture.settle();
    EXPECT_TRUE(document->hasProject());

    // The first alert was used up by its answer, so a second close has to raise a new one before
    // it can be answered.
    window->close();
    window->closeAlert()->alertPanelButtonClicked(2);           // "Yes"
    fixture.settle();
    ASSERT_EQ(fixture.controller().documents().size(), 1u);
    // The last project's document is not replaced. It goes back to its start page, so pointers to
    // it and to its window remain valid through the change.
    EXPECT_EQ(fixture.controller().documents().front(), document);
    EXPECT_FALSE(document->hasProject());
    EXPECT_NE(document->startPage(), nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Quillmark!"));
    // The observers belong to the project, not to the document. If one stayed behind, a project
    // opened later in this window would be joined by handlers of the old one.
    EXPECT_EQ(NotificationCenter::shared().observerCount(document), 0);
    EXPECT_FALSE(menus.validateItem(MenuItem::mnuFClose));

    // Closing the start-page window quits.
    window->close();
    // Without a project there is nothing to ask about, so this close goes straight through and is
    // counted as a quit.
    EXPECT_EQ(fixture.quits, 1);
}

TEST(DocumentWindow, TwoWindowsAndNothingLeftOfAClosedOne)
{
    DocumentFixture fixture;
    // The member has to be stored before the first project is opened, because the owner's row is
    // written during the opening.
    fixture.app().userDefaults().setObject(QStringLiteral("M-1"), UserDefaults::QMK4MemberUUID);
    const QString first = fixture.projectFile(kMovie, QStringLiteral("First"));
    // This project already has a writer who is not the owner. The accepted invitation makes it a
    // shared project, which brings the update timer checked below.
    const QString second = fixture.projectFile(
        {2, 2}, QStringLiteral("Second"),
        QStringLiteral("INSERT INTO tblWriter (WriterUUID, StoryUUID, MemberUUID, FileOwnerFlag, "
                       "InvitedUTCDateTime, AcceptedUTCDateTime, DeletedFlag) VALUES ('W-2', '', "
                       "'M-2', 0, '2024-01-01 10:00:00', '2024-01-02 10:00:00', 0)"));
    Document *a = fixture.open(first);
    Document *b = fixture.open(second);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(a, b);
    // The signed-in user became the owner of the project that had no writer.
    EXPECT_EQ(fileValue(first, QStringLiteral("SELECT COUNT(*) FROM tblWriter WHERE FileOwnerFlag = 1 "
                                              "AND MemberUUID = 'M-1'")),
              QStringLiteral("1"));
    // One row, the partner inserted above: a project that already has a writer gets no owner
    // added.
    EXPECT_EQ(fileValue(second, QStringLiteral("SELECT COUNT(*) FROM tblWriter")), QStringLiteral("1"));
    EXPECT_TRUE((b->sync() && b->sync()->hasUpdateCheckTimer()));
    EXPECT_GT(NotificationCenter::shared().observerCount(b), 0);
    // Opening a file a window shows brings that window forward, never a second one.
    fixture.controller().openProject(fixture.path(QStringLiteral("./Second.qmkiv")));
    EXPECT_EQ(fixture.controller().documents().size(), 2u);

    MainWindowController *window = b->mainWindowController();
    window->close();
    window->closeAlert()->alertPanelButtonClicked(2);
    // The project is torn down before the window goes.
    EXPECT_EQ(NotificationCenter::shared().observerCount(b), 0);
    EXPECT_FALSE((b->sync() && b->sync()->hasUpdateCheckTimer()));
    EXPECT_FALSE(b->hasProject());
    fixture.settle();
    // Another window is still open, so b goes away entirely, instead of turning into a start page
    // as the last window would.
    ASSERT_EQ(fixture.controller().documents().size(), 1u);
    EXPECT_EQ(fixture.controller().documents().front(), a);
    EXPECT_TRUE(a->hasProject());
    EXPECT_NE(a->thisStory()->storyUUID(), QString());
}

// The application goes with two windows open, the later one with a step to
// redo: the undo stack emptied as that session goes reaches no document
// taken down already.
TEST(DocumentWindow, TheApplicationGoesWithAStepToRedoInItsLaterWindow)
{
    // Held by pointer so that the test can destroy the whole application at a chosen moment
    // instead of at the end of the scope.
    auto fixture = std::make_unique<DocumentFixture>();
    ASSERT_NE(fixture->open(fixture->projectFile(kMovie, QStringLiteral("First"))), nullptr);
    Document *second = fixture->open(fixture->projectFile(kMovie, QStringLiteral("Second")));
    ASSERT_NE(second, nullptr);
    // Adding a beat sheet is simply a step that can be undone; undoing it right after leaves one
    // step waiting to be redone.
    second->beatAreaCommands()->addBlankBeatSheet(second->menus().beatSheetMenus().styleForTag(BeatSheetMenus::kCurrentStyle));
    fixture->app().menus().action(MenuItem::mnuEUndo)->trigger();
    // Without a waiting redo step the teardown below would have nothing to empty, and the test
    // would pass without testing anything.
    ASSERT_TRUE(fixture->app().menus().action(MenuItem::mnuERedo)->isEnabled());
    // Nothing is checked afterwards: the test succeeds when this returns. A crash here points to
    // the undo stack calling into a document that has already been destroyed.
    fixture.reset();
}

TEST(DocumentWindow, OnlyInvitedAndAcceptedPartnersStartTheHourlyCheck)
{
    // The dates are SQL literals with their own quotes, because one of them has to be the bare
    // word NULL.
    struct Partner {
        const char *name;
        const char *invited;
        const char *accepted;
        bool checks;
    };
    // The second row is the subtle one: '0001-01-01 00:00:00' is not NULL but still counts as not
    // accepted, so a test for NULL alone would start the check wrongly.
    const Partner partners[] = {
        {"invited and accepted", "'2024-01-01 10:00:00'", "'2024-01-02 10:00:00'", true},
        {"accepted at the stored empty date", "'2024-01-01 10:00:00'", "'0001-01-01 00:00:00'",
         false},
        {"never invited", "NULL", "'2024-01-02 10:00:00'", false},
    };
    DocumentFixture fixture;
    fixture.app().userDefaults().setObject(QStringLiteral("M-1"), UserDefaults::QMK4MemberUUID);
    for (const Partner &partner : partners) {
        // The three cases share the checks below, so the partner's name is added to the message of
        // a failure.
        SCOPED_TRACE(partner.name);
        const QString file = fixture.projectFile(
            kMovie, QString::fromLatin1(partner.name),
            QStringLiteral("INSERT INTO tblWriter (WriterUUID, StoryUUID, MemberUUID, "
                           "FileOwnerFlag, InvitedUTCDateTime, AcceptedUTCDateTime, DeletedFlag) "
                           "VALUES ('W-2', '', 'M-2', 0, %1, %2, 0)")
                .arg(QLatin1String(partner.invited), QLatin1String(partner.accepted)));
        Document *document = fixture.open(file);
        ASSERT_NE(document, nullptr);
        // A document without a sync object counts as one that does not check, so the test does not
        // depend on which of the two ways is used to leave the timer out.
        EXPECT_EQ((document->sync() && document->sync()->hasUpdateCheckTimer()), partner.checks);
    }
}

TEST(DocumentWindow, ACoverBlocksClosingUntilItsDocumentLiftsIt)
{
    DocumentFixture fixture;
    Document *a = fixture.open(fixture.projectFile(kMovie, QStringLiteral("A")));
    Document *b = fixture.open(fixture.projectFile(kMovie, QStringLiteral("B")));
    ASSERT_TRUE(a && b);
    NotificationCenter &centre = NotificationCenter::shared();
    // The notification carries the document that sends it, and that document is left out: a covers
    // b but stays usable itself.
    centre.post(QStringLiteral("DisableMainScreenNotification"), a->documentID());
    EXPECT_FALSE(a->isCovered());
    EXPECT_TRUE(b->isCovered());
    EXPECT_FALSE(b->okToClose());
    // The refusal happens before the question. An alert raised under a cover could not be answered
    // sensibly, so none may exist afterwards.
    b->mainWindowController()->close();
    EXPECT_EQ(b->mainWindowController()->closeAlert(), nullptr);   // refused without asking
    // The cover is lifted by the same document that set it, and closing is allowed again at once,
    // without a pass of the event loop.
    centre.post(QStringLiteral("EnableMainScreenNotification"), a->documentID());
    EXPECT_FALSE(b->isCovered());
    EXPECT_TRUE(b->okToClose());

    // Posted without a sender there is no document to leave out, so both windows are covered.
    centre.post(QStringLiteral("DisableMainScreenNotification"));
    EXPECT_TRUE(a->isCovered());
    EXPECT_TRUE(b->isCovered());
    // Lifting works for every window, the sender's own included: b posts it and b is uncovered
    // too. If the sender were skipped here as it is for the covering, b would stay blocked.
    centre.post(QStringLiteral("EnableMainScreenNotification"), b->documentID());
    EXPECT_FALSE(a->isCovered());
    EXPECT_FALSE(b->isCovered());
}

TEST(DocumentWindow, SaveAsCopiesToANewFileOnly)
{
    DocumentFixture fixture;
    const QString source = fixture.projectFile(kMovie, QStringLiteral("Draft"));
    const QString other = fixture.projectFile(kMovie, QStringLiteral("Other"));
    Document *document = fixture.open(source);
    Document *otherWindow = fixture.open(other);
    ASSERT_TRUE(document && otherWindow);
    // Taken before the refused copy, so that the comparison shows the target was not even partly
    // overwritten.
    const QByteArray otherBytes = fileBytes(other);

    // Onto itself, also through another spelling of its path: refused.
    EXPECT_FALSE(document->files().saveCopyTo(fixture.path(QStringLiteral("x/../Draft.qmkiv"))));
    // Onto a file another window has open: refused, the file untouched.
    EXPECT_FALSE(document->files().saveCopyTo(other));
    EXPECT_EQ(fileBytes(other), otherBytes);
    // A copy that cannot be written is reported, and nothing opens.
    EXPECT_FALSE(document->files().saveCopyTo(fixture.path(QStringLiteral("no folder/Draft.qmkiv"))));
    // One message for each refusal, in the order of the calls: index 0 is the copy onto itself and
    // index 2 the folder that does not exist.
    ASSERT_EQ(fixture.messages.size(), 3);
    EXPECT_TRUE(fixture.messages[0].startsWith(QStringLiteral("Overwriting Original File")));
    EXPECT_TRUE(fixture.messages[2].startsWith(QStringLiteral("Copy Not Saved")));

    // As proposed: "Draft Copy" beside it, opened in a window of its own.
    fixture.dialogs().answers << fixture.path(QStringLiteral("Draft Copy"));
    // The answer has to be queued before this call, since the dialog takes it as soon as it is
    // shown. It is given without an extension, and ".qmkiv" is added to the chosen name.
    document->files().saveDocumentAs();
    EXPECT_EQ(fixture.dialogs().proposedNames.last(), QStringLiteral("Draft Copy.qmkiv"));
    const QString copy = fixture.path(QStringLiteral("Draft Copy.qmkiv"));
    // The copy is opened after the call returns, so the test waits for its document to appear and
    // only then lets the rest settle.
    ASSERT_TRUE(spinUntil([&] { return fixture.controller().documentForPath(copy) != nullptr; }, kWaitMilliseconds));
    fixture.settle();
    Document *copied = fixture.controller().documentForPath(copy);
    // The copy is the same project in another file and keeps the story's UUID. Two open documents
    // can therefore share a UUID, and only the path tells them apart.
    EXPECT_EQ(copied->thisStory()->storyUUID(), document->thisStory()->storyUUID());
    EXPECT_TRUE(document->hasProject());
    // Still the three refusals from before: a copy that succeeds says nothing.
    EXPECT_EQ(fixture.messages.size(), 3);
    EXPECT_EQ(fixture.controller().documents().size(), 3u);
    // SQLite names its rollback journal after the database with "-journal" added. One left beside
    // the copy would mean a write that was never finished.
    EXPECT_FALSE(QFileInfo::exists(copy + QStringLiteral("-journal")));
    bool recorded = false;
    // The list is read afresh so that the check sees what was recorded, not what was loaded
    // earlier. The entries are compared as QFileInfo, so another spelling of the same path still
    // matches.
    fixture.app().recentFiles()->reload();
    for (const auto &file : fixture.app().recentFiles()->otherFiles())
        recorded = recorded || QFileInfo(file->filePath()) == QFileInfo(copy);
    EXPECT_TRUE(recorded);
}

// File > Save As in an episode's window copies the parent's file: the panel
// proposes "<parent's name> Copy" in the parent's folder, the copy opens in a
// window of its own, and a copy that cannot be written says so.
TEST(DocumentWindow, SaveAsInAnEpisodeWindowCopiesItsParentsFile)
{
    DocumentFixture fixture;
    const QString file = fixture.projectFile(
        {3, 3}, QStringLiteral("Saga"),
        QStringLiteral("INSERT INTO tblStory (StoryUUID, StoryGroupUUID, Title, StoryFileType, "
                       "ProjectType, WritingStyle) VALUES ('S-2', 'G-1', 'Book Two', 3, 3, 1)"));
    Document *parent = fixture.open(file);
    ASSERT_NE(parent, nullptr);
    // The inserted row S-2 is a second story in the same file. Its window has no file of its own,
    // which is why Save As has to reach for the parent's.
    Document *episode = parent->episodes().open(QStringLiteral("S-2"));
    ASSERT_NE(episode, nullptr);
    fixture.settle();
    // The menus act for the key window. Without this the click below could be taken by the
    // parent's window, and the test would no longer cover the episode.
    episode->windowBecameKey();
    QAction *saveAs = fixture.app().menus().action(MenuItem::mnuFSaveAs);

    // As proposed: beside the parent's file, opened in a window of its own.
    fixture.dialogs().answers << fixture.path(QStringLiteral("Saga Copy"));
    clickMenuBarItem(episode->mainWindowController(), saveAs);
    ASSERT_FALSE(fixture.dialogs().proposedNames.isEmpty());
    EXPECT_EQ(fixture.dialogs().proposedNames.last(), QStringLiteral("Saga Copy.qmkiv"));
    // The proposed folder is compared as a file and not as text, so a trailing slash or another
    // spelling makes no difference.
    EXPECT_EQ(QFileInfo(fixture.dialogs().folders.last()), QFileInfo(QFileInfo(file).absolutePath()));
    const QString copy = fixture.path(QStringLiteral("Saga Copy.qmkiv"));
    ASSERT_TRUE(spinUntil([&] { return fixture.controller().documentForPath(copy) != nullptr; },
                          kWaitMilliseconds));
    fixture.settle();
    EXPECT_TRUE(fixture.messages.isEmpty()) << fixture.messages.join('|').toStdString();
    // The member story is in the copy as well, so it was the whole file that was copied and not
    // just the episode.
    EXPECT_EQ(fileValue(copy, QStringLiteral("SELECT Title FROM tblStory WHERE StoryUUID = 'S-2'")),
              QStringLiteral("Book Two"));
    // The copy opens on the parent's story although the command was given in the episode's window.
    EXPECT_EQ(fixture.controller().documentForPath(copy)->thisStory()->storyUUID(),
              parent->thisStory()->storyUUID());
    EXPECT_TRUE(episode->hasProject());

    // A copy that cannot be written is told in the episode's window.
    episode->windowBecameKey();
    fixture.dialogs().answers << fixture.path(QStringLiteral("no folder/Saga Copy"));
    clickMenuBarItem(episode->mainWindowController(), saveAs);
    fixture.settle();
    ASSERT_EQ(fixture.messages.size(), 1);
    EXPECT_TRUE(fixture.messages[0].startsWith(QStringLiteral("Copy Not Saved")));
    // A failed copy leaves nothing behind: the folder that was missing has not been created on the
    // way.
    EXPECT_FALSE(QFileInfo::exists(fixture.path(QStringLiteral("no folder"))));
}

// A zoom that a read-only project refuses, from View > Zoom and Board > Zoom:
// told as a refused divider save is, and the window, the menu and the file
// keep the zoom the file holds.
TEST(DocumentWindow, AZoomTheFileRefusesIsToldAndNotShown)
{
    DocumentFixture fixture;
    const FilePermissionsApply permissions;
    const QString locked = fixture.completedProjectFile(kMovie, QStringLiteral("Locked"));
    // Made read-only before the opening, so the document knows from the start that it cannot save.
    // That is why the longer notice below is expected.
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner));
    Document *document = fixture.open(locked);
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    const QString notice = QStringLiteral("This project is read-only: the file or its folder cannot "
                                          "be written to, so no change you make can be saved.");
    MenuRegistry &menus = fixture.app().menus();
    // The position, the stored zooms and the menu title are noted before any attempt. Each is
    // compared again after both refusals.
    const int beats = content(document)->splBeats()->position();
    const QString storyZoom = QStringLiteral("SELECT ZoomPercentage FROM tblStory WHERE StoryGroupUUID = ''");
    const QString boardZoom = QStringLiteral("SELECT ZoomPercentage FROM tblBoard WHERE DeletedFlag = 0");
    ASSERT_EQ(fileValue(locked, storyZoom), QStringLiteral("1.0"));
    // This also makes sure that there is a live board. Without one, Board > Zoom would have
    // nothing to change and its half of the test would prove nothing.
    ASSERT_EQ(fileValue(locked, boardZoom), QStringLiteral("1.0"));
    const QString zoomTitle = menus.action(MenuItem::mnuVZoom)->text();

    for (const MenuItem item : {MenuItem::mnuVZoom, MenuItem::mnuBZoom}) {
        SCOPED_TRACE(MenuItems::outletName(item));
        // Drops what the opening reported about the read-only file, and on the second pass the
        // message of the first item, so that the comparison below sees one attempt alone.
        fixture.messages.clear();
        clickMenuBarItem(document->mainWindowController(), menus.action(item));
        ZoomSelectorViewController *selector = document->zoom().zoomSelector();
        ASSERT_NE(selector, nullptr);
        ASSERT_TRUE(document->zoom().zoomSheet()->isVisible());
        // The slider counts in percent, 100 for a zoom of 1.0, and Page Up moves it by one page
        // step.
        QTest::keyClick(selector->slider(), Qt::Key_PageUp);
        // Guards the test itself: with the slider still at 100 there would be no new zoom for the
        // file to refuse.
        ASSERT_GT(selector->slider()->value(), 100);
        auto *save = selector->view()->findChild<QPushButton *>(QStringLiteral("cmdSave"));
        ASSERT_NE(save, nullptr);
        QTest::mouseClick(save, Qt::LeftButton);
        fixture.settle();
        // The sheet closes even though the save failed; the message takes over from there.
        EXPECT_EQ(document->zoom().zoomSheet(), nullptr);
        EXPECT_EQ(fixture.messages, QStringList{QStringLiteral("Change Not Saved: Locked.qmkiv\n\n")
                                                + notice});
        EXPECT_EQ(fileValue(locked, storyZoom), QStringLiteral("1.0"));
        EXPECT_EQ(fileValue(locked, boardZoom), QStringLiteral("1.0"));
        // The object in memory must not run ahead of the file. If it kept the refused zoom, the
        // next rebuild would lay the window out with a value that was never stored.
        EXPECT_FLOAT_EQ(float(document->thisStory()->zoomPercentage()), 1.0f);
        Board *board = document->sections().boardsSection->boards()->currentBoard();
        ASSERT_NE(board, nullptr);
        EXPECT_FLOAT_EQ(board->zoomPercentage(), 1.0f);
        EXPECT_EQ(content(document)->splBeats()->position(), beats);
        // Becoming key gives the menu a chance to take up the current zoom, so a wrong value would
        // show in the title by now.
        document->windowBecameKey();
        EXPECT_EQ(menus.action(MenuItem::mnuVZoom)->text(), zoomTitle);
    }
}

// The default zoom of new projects that the master file refuses is told, and
// the menu item keeps telling the stored one.
TEST(DocumentWindow, ADefaultZoomTheMasterFileRefusesIsTold)
{
    DocumentFixture fixture;
    const FilePermissionsApply permissions;
    Document *document = fixture.open(fixture.projectFile(kMovie, QStringLiteral("Any")));
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    MasterData &master = *fixture.app().masterData();
    // The stored value and the menu title are kept as they are, whatever the default may be, so
    // the test does not depend on a particular number.
    const QString stored = master.masterSettingValueForKey(QStringLiteral("QMKDefaultZoomPercentage"));
    QAction *item = fixture.app().menus().action(MenuItem::mnuQMKGPSDefaultZoomPercentage);
    const QString title = item->text();
    const QString folder = QFileInfo(master.path()).absolutePath();
    const QFile::Permissions was = QFile::permissions(folder);
    ASSERT_TRUE(QFile::setPermissions(master.path(), QFile::ReadOwner));
    // SQLite also writes a journal next to the database, so the folder is locked together with the
    // file. The execute permission stays, since without it the file could not be reached even for
    // reading.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));

    clickMenuBarSubmenuItem(document->mainWindowController(), item);
    ZoomSelectorViewController *selector = document->zoom().zoomSelector();
    ASSERT_NE(selector, nullptr);
    QTest::keyClick(selector->slider(), Qt::Key_PageUp);
    auto *save = selector->view()->findChild<QPushButton *>(QStringLiteral("cmdSave"));
    ASSERT_NE(save, nullptr);
    QTest::mouseClick(save, Qt::LeftButton);
    fixture.settle();
    // The permissions come back before the closing checks, because a failing ASSERT returns at
    // once and would leave the folder locked.
    QFile::setPermissions(folder, was);
    QFile::setPermissions(master.path(), QFile::ReadOwner | QFile::WriteOwner);

    ASSERT_EQ(fixture.messages.size(), 1);
    EXPECT_TRUE(fixture.messages[0].startsWith(QStringLiteral("Change Not Saved: ")
                                               + QFileInfo(master.path()).fileName()))
        << fixture.messages[0].toStdString();
    // The title keeps the old percentage: it follows what is stored, not what was chosen on the
    // slider.
    EXPECT_EQ(item->text(), title);
    EXPECT_EQ(master.masterSettingValueForKey(QStringLiteral("QMKDefaultZoomPercentage")), stored);
}

TEST(DocumentWindow, EveryWayInOpensAFileOnceUnderItsCanonicalPath)
{
    DocumentFixture fixture;
    const QString file = fixture.projectFile(kMovie, QStringLiteral("Draft"));
    const QString link = fixture.path(QStringLiteral("Shortcut.qmkiv"));
    ASSERT_TRUE(QFile::link(file, link));
    // The folder is really made, so that "sub/../Draft.qmkiv" can be resolved on disk and not just
    // by tidying the text.
    QDir(fixture.home.root()).mkdir(QStringLiteral("sub"));
    ASSERT_EQ(fixture.controller().documents().size(), 1u);
    Document *startPage = fixture.controller().documents().front();
    ASSERT_FALSE(startPage->hasProject());

    // Opening through the link stores the path of its target. The title is therefore "Draft.qmkiv"
    // and not "Shortcut.qmkiv", and later requests under either name can be matched against one
    // path.
    EXPECT_TRUE(startPage->setThisFileName(link));
    fixture.settle();
    ASSERT_TRUE(startPage->hasProject());
    EXPECT_EQ(startPage->thisFileName(), ProjectPaths::canonical(file));
    EXPECT_EQ(startPage->mainWindowController()->windowTitle(), QStringLiteral("Draft.qmkiv"));

    // Whichever way and name the file is asked for again, its window answers.
    EXPECT_TRUE(startPage->setThisFileName(file));
    EXPECT_TRUE(
        fixture.controller().openInNewWindow(fixture.path(QStringLiteral("sub/../Draft.qmkiv"))));
    fixture.controller().openProject(link);
    EXPECT_EQ(fixture.controller().openFile(link, nullptr), startPage);
    startPage->files().openChosenPath(file);
    fixture.settle();
    EXPECT_EQ(fixture.controller().documents().size(), 1u);
    EXPECT_TRUE(fixture.messages.isEmpty());
}

TEST(DocumentWindow, AFileThatIsNoProjectIsRefusedWithAnAlert)
{
    DocumentFixture fixture;
    const QString missing = fixture.path(QStringLiteral("Missing.qmkiv"));
    const QString foreign = fixture.path(QStringLiteral("Foreign.qmkiv"));
    writeFile(foreign, "not a database at all");
    // A valid project in every respect but its version number, which is higher than the
    // application accepts.
    const QString newer = fixture.projectFile(kMovie, QStringLiteral("Newer"),
                                              QStringLiteral("UPDATE tblStory SET DatabaseVersion = 13"));
    // The bytes are kept because opening can write to a file, as the corrected zoom does. The
    // version has to be checked before any such write.
    const QByteArray newerBytes = fileBytes(newer);
    for (const QString &file : {missing, foreign, newer}) {
        fixture.messages.clear();
        fixture.controller().openProject(file);
        fixture.settle();
        // Exactly one alert for each file: a second would mean that two layers report the same
        // failure.
        EXPECT_EQ(fixture.messages.size(), 1) << qPrintable(file);
        for (Document *document : fixture.controller().documents()) {
            EXPECT_EQ(document->currentStory(), nullptr);
            EXPECT_NE(document->startPage(), nullptr);       // back on the start page
        }
        EXPECT_EQ(fixture.controller().documents().size(), 1u);
    }
    // SQLite can create a database that does not exist when it is asked to open one, so a mistyped
    // path could leave an empty file behind.
    EXPECT_FALSE(QFileInfo::exists(missing));               // never created by opening
    EXPECT_EQ(fileBytes(foreign), QByteArray("not a database at all"));
    EXPECT_EQ(fileBytes(newer), newerBytes);
}

TEST(DocumentWindow, NewProjectFromTheStartPageAndFromAProjectWindow)
{
    DocumentFixture fixture;
    Document *startPage = fixture.controller().documents().front();
    fixture.dialogs().answers << fixture.path(QStringLiteral("My Novel"));
    // The button's name selects the kind: this one proposes "New Novel.qmkiv" and makes project
    // type 3 with writing style 2, as checked below.
    startPage->startPage()->newProject(QStringLiteral("cmdStartNovel"));
    EXPECT_EQ(fixture.dialogs().proposedNames.last(), QStringLiteral("New Novel.qmkiv"));
    const QString novel = fixture.path(QStringLiteral("My Novel.qmkiv"));
    // Having a project is not enough. The records of a new project are completed by queued work,
    // so the queue must be idle before they are counted.
    ASSERT_TRUE(spinUntil([&] { return startPage->hasProject() && startPage->pleaseWait().queue().isIdle(); }, kWaitMilliseconds));
    EXPECT_EQ(startPage->thisFileName(), QFileInfo(novel).canonicalFilePath());
    EXPECT_EQ(startPage->thisStory()->projectType(), 3);
    EXPECT_EQ(startPage->thisStory()->writingStyle(), 2);
    // The creation completed the project: its first logline is there.
    EXPECT_EQ(liveRows<Logline>(*startPage->thisStory()), 1);
    // The folder of the new file is remembered, and the dialog for the next new project, further
    // down, starts from it.
    EXPECT_EQ(fixture.app().userDefaults().stringForKey(UserDefaults::QMKLastFileSavePath),
              QFileInfo(novel).absolutePath());

    // The file a window shows cannot be replaced by a new project.
    fixture.messages.clear();
    fixture.dialogs().answers << novel;
    fixture.controller().newProject({1, 1});
    fixture.settle();
    // One refusal and still one window. The open file must not be replaced underneath the document
    // that is using it.
    EXPECT_EQ(fixture.messages.size(), 1);
    EXPECT_EQ(fixture.controller().documents().size(), 1u);

    // From a project window the new project gets a window of its own.
    fixture.dialogs().answers << fixture.path(QStringLiteral("Series"));
    // The start page is in use by the novel now, so this project cannot take over a window and
    // gets a second one.
    fixture.controller().newProject({2, 4});
    EXPECT_EQ(fixture.dialogs().folders.last(), QFileInfo(novel).absolutePath());
    const QString series = fixture.path(QStringLiteral("Series.qmkiv"));
    ASSERT_TRUE(spinUntil([&] { return fixture.controller().documentForPath(series) != nullptr; }, kWaitMilliseconds));
    fixture.settle();
    EXPECT_EQ(fixture.controller().documents().size(), 2u);
    EXPECT_TRUE(startPage->hasProject());
    EXPECT_EQ(fixture.controller().documentForPath(series)->thisStory()->storyFileType(), 2);
    // A series starts with its first story group.
    EXPECT_EQ(liveRows<StoryGroup>(*fixture.controller().documentForPath(series)->thisStory()), 1);
}

TEST(DocumentWindow, ASecondRebuildWhileThePanelIsUpIsNotLost)
{
    DocumentFixture fixture;
    Document *document = fixture.open(fixture.projectFile(kMovie, QStringLiteral("Rebuild")));
    ASSERT_NE(document, nullptr);
    // Opening the project may have built panels already, so the count is compared with this
    // starting value and not with zero.
    const int built = document->pleaseWait().panelsBuilt();
    // The work is queued and not done here. The panel is up when the call returns, and the rebuild
    // waits for the event loop.
    document->pleaseWait().lowerThenPerform(Document::Work::ZoomRebuild);
    ASSERT_NE(document->pleaseWait().view(), nullptr);
    EXPECT_TRUE(document->pleaseWait().view()->lblMessage()->text().isEmpty());
    // Changed after the first work was queued but before it runs, so the rebuild has to read the
    // zoom when it is performed and not when it is asked for.
    document->thisStory()->setZoomPercentage(1.5);
    document->pleaseWait().lowerThenPerform(Document::Work::Layout);   // behind the first
    // Both are still waiting, so the second request neither replaced the first nor was dropped
    // because a panel was already up.
    EXPECT_EQ(document->pleaseWait().queue().waiting(), 2u);
    fixture.settle();
    EXPECT_EQ(document->pleaseWait().panelsBuilt(), built + 1);        // one panel for both
    EXPECT_EQ(document->pleaseWait().view(), nullptr);
    EXPECT_EQ(content(document)->splBeats()->position(), 456);      // 304 x 1.5
}

TEST(DocumentWindow, ANewStoryZoomRebuildsTheWindow)
{
    DocumentFixture fixture;
    const QString file = fixture.projectFile(kMovie, QStringLiteral("Zoom"));
    Document *document = fixture.open(file);
    ASSERT_NE(document, nullptr);
    document->zoom().selectZoomPercentage();
    ZoomSelectorViewController *selector = document->zoom().zoomSelector();
    ASSERT_NE(selector, nullptr);
    // The slider holds whole percent: 125 is saved as a zoom of 1.25.
    selector->slider()->setValue(125);
    selector->save();
    // The sheet is gone as soon as save() returns, while the rebuilt layout is looked at after
    // settle().
    EXPECT_EQ(document->zoom().zoomSheet(), nullptr);
    fixture.settle();
    // The beat pane is 304 wide at zoom 1.0, and 304 x 1.25 is 380.
    EXPECT_EQ(content(document)->splBeats()->position(), 380);
    EXPECT_EQ(fileValue(file, QStringLiteral("SELECT ZoomPercentage FROM tblStory")), QStringLiteral("1.25"));
    // The expected text is built in two steps, the title's key and then its wording in place of
    // the key, which gives "Default Zoom - (125%)".
    EXPECT_EQ(DocumentZoom::defaultZoomMenuTitle(1.25f), QStringLiteral("DEFAULTZOOMPERCENTAGE - (125%)")
                                                         .replace(QStringLiteral("DEFAULTZOOMPERCENTAGE"),
                                                                  QStringLiteral("Default Zoom")));
}

TEST(DocumentWindow, TheVisitedObjectStackLivesInTheStorySetting)
{
    DocumentFixture fixture;
    const QString file = fixture.projectFile(kMovie, QStringLiteral("Stack"));
    Document *document = fixture.open(file);
    ASSERT_NE(document, nullptr);
    // A story without a stored stack gives no entry at all, so callers must test the optional
    // before they use it.
    EXPECT_FALSE(VisitedObjectStack::lastItem(*document->currentStory(), *document->thisStory()).has_value());
    // The first story gives access to the project, the second is the one whose stack is meant.
    // They differ in an episode's window.
    VisitedObjectStack::addEntity(*document->currentStory(), *document->thisStory(), 2, QStringLiteral("C-1"));
    VisitedObjectStack::addEntity(*document->currentStory(), *document->thisStory(), 2, QStringLiteral("C-1"));
    VisitedObjectStack::addEntity(*document->currentStory(), *document->thisStory(), 5, QStringLiteral("R-1"));
    // Each entry is written as ^, the number, | and the UUID, the newest last. C-1 was added twice
    // in a row but appears once, so returning to the object just visited does not lengthen the
    // stack.
    EXPECT_EQ(fileValue(file, QStringLiteral("SELECT SettingValue FROM tblSetting WHERE SettingKey = "
                                             "'QMKFullObjectViewStack'")),
              QStringLiteral("^2|C-1^5|R-1"));
    VisitedObjectStack::removeLastItem(*document->currentStory(), *document->thisStory());
    // Removing the newest entry, R-1, makes C-1 the last one again.
    EXPECT_EQ(VisitedObjectStack::lastItem(*document->currentStory(), *document->thisStory())->objectUUID, QStringLiteral("C-1"));
}

TEST(DocumentWindow, AnEpisodeWindowSharesItsParentsProject)
{
    DocumentFixture fixture;
    const QString file = fixture.projectFile(
        {3, 3}, QStringLiteral("Saga"),
        QStringLiteral("INSERT INTO tblStory (StoryUUID, StoryGroupUUID, Title, StoryFileType, "
                       "ProjectType, WritingStyle) VALUES ('S-2', 'G-1', 'Book Two', 3, 3, 1)"));
    Document *parent = fixture.open(file);
    ASSERT_NE(parent, nullptr);
    // The story the parent window shows itself cannot be opened as an episode; the answer is null
    // and no window.
    EXPECT_EQ(parent->episodes().open(parent->currentStory()->storyUUID()), nullptr);
    Document *episode = parent->episodes().open(QStringLiteral("S-2"));
    ASSERT_NE(episode, nullptr);
    fixture.settle();
    EXPECT_EQ(episode->currentStory(), parent->currentStory());     // the same object
    EXPECT_EQ(episode->thisStory()->storyUUID(), QStringLiteral("S-2"));
    // The row was inserted with WritingStyle 1, yet the story reports 2: for this kind of project
    // the stored value of a member story does not decide.
    EXPECT_EQ(episode->thisStory()->writingStyle(), 2);             // a novel's member story
    EXPECT_EQ(episode->mainWindowController()->windowTitle(), QStringLiteral("Book Two"));
    EXPECT_TRUE(content(episode)->splLogline()->isVisible());
    // The member story keeps visited objects of its own.
    VisitedObjectStack::addEntity(*episode->currentStory(), *episode->thisStory(), 5, QStringLiteral("R-2"));
    const std::optional<VisitedObjectStack::Entry> newest =
        VisitedObjectStack::lastItem(*episode->currentStory(), *episode->thisStory());
    ASSERT_TRUE(newest.has_value());
    EXPECT_EQ(newest->objectUUID, QStringLiteral("R-2"));
    // Both windows work on one project object, but the entry went to S-2 alone. If the stack were
    // kept by project, R-2 would turn up here.
    EXPECT_FALSE(VisitedObjectStack::lastItem(*parent->currentStory(), *parent->thisStory()).has_value());

    // Closing the episode window leaves the parent's connection working.
    episode->mainWindowController()->close();
    // An episode's window asks before closing like any other, and 2 is again "Yes".
    episode->mainWindowController()->closeAlert()->alertPanelButtonClicked(2);
    fixture.settle();
    EXPECT_TRUE(parent->episodes().windows().empty());
    EXPECT_EQ(fixture.controller().documents().size(), 1u);
    VisitedObjectStack::addEntity(*parent->currentStory(), *parent->thisStory(), 2, QStringLiteral("C-1"));
    // Both stories now have a row under this key, so the episode's is excluded by its UUID. The
    // write itself proves that the shared connection outlived the episode's window.
    EXPECT_EQ(fileValue(file, QStringLiteral("SELECT SettingValue FROM tblSetting WHERE SettingKey = "
                                             "'QMKFullObjectViewStack' AND StoryUUID <> 'S-2'")),
              QStringLiteral("^2|C-1"));

    // Closing the parent closes its episodes first.
    ASSERT_NE(parent->episodes().open(QStringLiteral("S-2")), nullptr);
    fixture.settle();
    EXPECT_EQ(fixture.controller().documents().size(), 2u);
    // Called directly, so no question is asked. The episode depends on the parent's project object
    // and has to be gone before that is released.
    parent->closeCurrentProject();
    fixture.settle();
    ASSERT_EQ(fixture.controller().documents().size(), 1u);
    EXPECT_FALSE(parent->hasProject());
    EXPECT_NE(parent->startPage(), nullptr);
}

TEST(DocumentWindow, QuitClosesEveryWindowAfterOneQuestion)
{
    DocumentFixture fixture;
    QStringList questions;
    // The presenter below captures this by reference, so changing it later changes the answer to
    // the next question.
    int answer = 1;                                             // "No"
    // Takes the place of the dialog: it notes the title and answers at once, inside the call. A
    // quit has therefore run its course by the time trigger() returns.
    fixture.controller().setQuestionPresenter(
        [&](const QString &title, const QString &, QWidget *,
            DocumentController::Answered answered) {
            questions << title;
            answered(answer);
        });
    std::vector<Document *> documents;
    // A QPointer turns null when its object is deleted, which lets the test see when each window
    // is really gone. Plain pointers would be left dangling.
    std::vector<QPointer<MainWindowController>> windows;
    for (const char *name : {"One", "Two", "Three"}) {
        Document *document = fixture.open(fixture.projectFile(kMovie, QLatin1String(name)));
        ASSERT_NE(document, nullptr);
        documents.push_back(document);
        windows.emplace_back(document->mainWindowController());
    }
    ASSERT_EQ(fixture.controller().documents().size(), 3u);
    QAction *quit = fixture.app().menus().action(MenuItem::mnuQuit);

    quit->trigger();
    EXPECT_EQ(questions, QStringList{QStringLiteral("Quit Quillmark")});
    // "No" leaves the three windows open and counts no quit.
    EXPECT_EQ(fixture.controller().documents().size(), 3u);
    EXPECT_EQ(fixture.quits, 0);

    // A window that may not close now stops the quit before anything is asked.
    NotificationCenter &centre = NotificationCenter::shared();
    // The first document covers the two others, so those are the ones that may not close.
    centre.post(QStringLiteral("DisableMainScreenNotification"), documents[0]->documentID());
    quit->trigger();
    // Still the one question from before: the covers are looked at first, and the user is not
    // asked about a quit that could not go through.
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(fixture.controller().documents().size(), 3u);
    centre.post(QStringLiteral("EnableMainScreenNotification"), documents[0]->documentID());

    answer = 2;                                                 // "Yes"
    quit->trigger();
    // One more question in all for three windows, not one for each.
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(fixture.quits, 1);
    EXPECT_TRUE(fixture.controller().documents().empty());
    for (const QPointer<MainWindowController> &window : windows) {
        // The windows are hidden but not yet deleted at this point. The quit runs inside their own
        // event handling, where deleting them at once could pull an object away from under a
        // caller.
        ASSERT_FALSE(window.isNull());
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->closeAlert(), nullptr);             // no window asked on its own
    }
    // The closed documents go on the next pass of the event loop, their
    // windows with them.
    EXPECT_TRUE(spinUntil([&windows] {
        // Deferred deletions are not delivered by merely processing events from within the running
        // test, so they are sent by hand on each pass.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return std::ranges::all_of(windows, [](const QPointer<MainWindowController> &window) {
            return window.isNull();
        });
    }, 5000));
}

TEST(DocumentWindow, AReadOnlyProjectSaysSoAndNoFailedSaveIsSilent)
{
    DocumentFixture fixture;
    const FilePermissionsApply permissions;
    const QString notice = QStringLiteral("This project is read-only: the file or its folder cannot "
                                          "be written to, so no change you make can be saved.");

    // The opening raises the stored zoom, which this file cannot take.
    const QString locked = fixture.projectFile(kMovie, QStringLiteral("Locked"),
                                               QStringLiteral("UPDATE tblStory SET ZoomPercentage = 0.5"));
    // Locked before the opening, so the raising of the zoom from 0.5 is the first write to fail.
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner));
    ASSERT_NE(fixture.open(locked), nullptr);
    // The whole list is compared, so the order counts: first the notice that the project is
    // read-only, then the zoom that could not be saved, and nothing else.
    EXPECT_EQ(fixture.messages,
              (QStringList{QStringLiteral("Read-Only Project: Locked.qmkiv\n\n") + notice,
                           QStringLiteral("Change Not Saved: Locked.qmkiv\n\n") + notice}));
    EXPECT_EQ(fileValue(locked, QStringLiteral("SELECT ZoomPercentage FROM tblStory")),
              QStringLiteral("0.5"));

    // A writable project whose folder turns read-only: a dragged divider is not saved.
    fixture.messages.clear();
    // A folder of its own, so that locking it does not affect the other files of the fixture.
    QDir(fixture.home.root()).mkdir(QStringLiteral("shelf"));
    const QString shelved = fixture.path(QStringLiteral("shelf/Shelved.qmkiv"));
    ASSERT_TRUE(QFile::copy(fixture.projectFile(kMovie, QStringLiteral("Shelved")), shelved));
    Document *document = fixture.open(shelved);
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(fixture.messages.isEmpty());
    const QString folder = QFileInfo(shelved).absolutePath();
    // The file itself stays writable. Locking its folder is enough to make the save fail, because
    // SQLite can no longer create its journal beside the database.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    content(document)->splLogline()->setPosition(120);
    document->sectionLayout().dividerMoved(DividerRules::Split::Logline, 120);
    // Unlocked again before the comparison, whatever its outcome.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The text is shorter than the notice above: this project could be written to when it was
    // opened, so it was never announced as read-only.
    EXPECT_EQ(fixture.messages, QStringList{QStringLiteral(
                                    "Change Not Saved: Shelved.qmkiv\n\n"
                                    "The file or its folder cannot be written to.")});
}

// A window closed to its start page and given another project builds the
// Story menu's type submenus and New Blank Beat Sheet from the new project's
// records, as the first project's window did.
TEST(DocumentWindow, AProjectOpenedAfterAClosedOneFillsTheStoryMenu)
{
    DocumentFixture fixture;
    MenuRegistry &menus = fixture.app().menus();
    // Four type lists and the blank beat sheets, the submenus that are filled from a project's
    // records.
    const MenuItem lists[] = {MenuItem::mnuSCharacters, MenuItem::mnuSRelationships,
                              MenuItem::mnuSNotes, MenuItem::mnuSAttachments,
                              MenuItem::mnuSBSBlankBeatSheet};
    // ASSERT_NE inside the lambda leaves the lambda and not the test, so the steps after a call
    // still run.
    auto expectFilled = [&] {
        for (MenuItem item : lists) {
            const QMenu *submenu = menus.submenu(item);
            ASSERT_NE(submenu, nullptr) << MenuItems::outletName(item);
            EXPECT_FALSE(submenu->isEmpty()) << MenuItems::outletName(item);
        }
    };
    // A completed project has its records already, so an empty submenu can only come from the menu
    // not being filled.
    Document *document = fixture.open(fixture.completedProjectFile(kMovie, QStringLiteral("One")));
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    expectFilled();
    MainWindowController *window = document->mainWindowController();
    window->close();
    ASSERT_NE(window->closeAlert(), nullptr);
    window->closeAlert()->alertPanelButtonClicked(2);           // "Yes"
    fixture.settle();
    ASSERT_FALSE(document->hasProject());

    Document *next = fixture.open(fixture.completedProjectFile(kMovie, QStringLiteral("Two")));
    // The test depends on the window being reused: a new document would fill its menus from
    // scratch and hide lists left empty by the earlier close.
    ASSERT_EQ(next, document);                                  // the same window
    // The menus belong to the application and show the key window's project, so the window is made
    // key before they are looked at.
    next->windowBecameKey();
    expectFilled();
}

// Story > Export > Text is a manuscript's: it shows as soon as the writing
// style is switched, and goes again when switched back.
TEST(DocumentWindow, TheTextExportFollowsTheWritingStyleAtOnce)
{
    DocumentFixture fixture;
    Document *document = fixture.open(fixture.completedProjectFile(kMovie, QStringLiteral("Style")));
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    MenuRegistry &menus = fixture.app().menus();
    QAction *text = menus.action(MenuItem::mnuSEText);
    ASSERT_NE(text, nullptr);
    // The project starts in a style without the text export, so the item is hidden, not just
    // disabled.
    EXPECT_FALSE(text->isVisible());
    // There is no settle() between the switch and the check: the item has to follow within the
    // call, without waiting for the window to become key again.
    menus.action(MenuItem::mnuQMKPPSWSManuscript)->trigger();
    EXPECT_TRUE(text->isVisible());
    menus.action(MenuItem::mnuQMKPPSWSScreenplay)->trigger();
    EXPECT_FALSE(text->isVisible());
}
