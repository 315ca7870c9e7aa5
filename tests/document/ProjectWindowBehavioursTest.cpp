#include "DocumentFixture.h"

#include "MenuClicks.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "app/OpenProjectOptionsViewController.h"
#include "core/Story.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "document/DocumentFiles.h"
#include "document/DocumentZoom.h"
#include "document/MainSplitView.h"
#include "document/MainWindowController.h"
#include "document/ViewController.h"
#include "master/MasterData.h"
#include "master/RecentProjectLists.h"
#include "views/beats/BeatSection.h"
#include "views/beats/TitleLoglineViewController.h"
#include "views/common/BeatSectionTabViewController.h"
#include "views/boards/BoardsSection.h"
#include "views/cardlists/CardListView.h"
#include "views/beats/TitlePaneSection.h"
#include "views/common/ZoomSelectorViewController.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QSlider>
#include <QTest>

#include <cmath>

#include <gtest/gtest.h>

namespace {

constexpr ProjectKind kMovie{1, 1};

// The writer's click on the menu bar's menu, on the submenu's item in it, then
// on entry in the submenu that opens.
void clickSubmenuEntry(QWidget *window, QAction *submenuItem, QAction *entry)
{
    ASSERT_NE(entry, nullptr);
    QMenuBar *bar = window->findChild<QMenuBar *>();
    ASSERT_NE(bar, nullptr);
    QAction *heading = nullptr;
    for (QAction *action : bar->actions()) {
        if (action->menu() && action->menu()->actions().contains(submenuItem))
            heading = action;
    }
    ASSERT_NE(heading, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(heading).center());
    QMenu *menu = heading->menu();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    ASSERT_TRUE(submenuItem->isEnabled());
    // The pointer comes onto the submenu's item, which opens its submenu.
    // The writer's keys: down to the submenu's item, right to open its submenu.
    for (int step = 0; step < menu->actions().size() && menu->activeAction() != submenuItem; ++step)
        QTest::keyClick(menu, Qt::Key_Down);
    ASSERT_EQ(menu->activeAction(), submenuItem);
    QTest::keyClick(menu, Qt::Key_Right);
    QMenu *submenu = submenuItem->menu();
    ASSERT_NE(submenu, nullptr);
    ASSERT_TRUE(spinUntil([submenu] { return submenu->isVisible(); }, kWaitMilliseconds));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(submenu));
    ASSERT_TRUE(entry->isEnabled()) << entry->text().toStdString();
    QTest::mouseClick(submenu, Qt::LeftButton, {}, submenu->actionGeometry(entry).center());
}

// The entry of a recent-projects submenu with the title.
QAction *entryTitled(AppDelegate &app, MenuItem submenu, const QString &title)
{
    for (QAction *entry : app.menus().submenu(submenu)->actions()) {
        if (entry->text() == title)
            return entry;
    }
    return nullptr;
}

// The titles of a recent-projects submenu, in order.
QStringList entryTitles(AppDelegate &app, MenuItem submenu)
{
    QStringList titles;
    for (QAction *entry : app.menus().submenu(submenu)->actions())
        titles << entry->text();
    return titles;
}

// Records the file as opened at the hour of 2 January 2024 (UTC), a favourite or
// another recent project, and rebuilds the File menu's lists.
void remember(AppDelegate &app, const QString &path, int hour, bool pinned)
{
    const QDateTime at(QDate(2024, 1, 2), QTime(hour, 0), Qt::UTC);
    ASSERT_TRUE(app.masterData()->addFileToRecentlyOpened(path, at));
    if (pinned) {
        app.recentFiles()->reload();
        for (const auto &file : app.recentFiles()->otherFiles()) {
            if (file->filePath() == path)
                ASSERT_TRUE(RecentProjectLists::setPinned(*file, true, at));
        }
    }
    app.mainConfigureFileOpenMenus();
}

QString titleOf(const QString &path)
{
    return fileValue(path, QStringLiteral("SELECT Title FROM tblStory WHERE StoryGroupUUID = ''"));
}

QWidget *startPageWindow(DocumentFixture &fixture)
{
    return fixture.controller().documents().front()->mainWindowController();
}

} // namespace

// Each item of the Favorites and Open Recent submenus opens its own project:
// in the start page's window first, then in a window of its own, and a project
// already shown only comes to the front. Choosing one moves nothing in the lists.
TEST(RecentProjectMenus, EachItemOpensItsOwnProject)
{
    struct Case {
        MenuItem submenu;
        bool pinned;
    };
    for (const Case &c : {Case{MenuItem::mnuFOpenRecent, false}, Case{MenuItem::mnuFFavorites, true}}) {
        SCOPED_TRACE(c.pinned ? "favourites" : "other recent projects");
        DocumentFixture fixture;
        const QString first = fixture.projectFile(kMovie, QStringLiteral("Alpha"));
        const QString second = fixture.projectFile(kMovie, QStringLiteral("Beta"));
        const QString third = fixture.projectFile(kMovie, QStringLiteral("Gamma"));
        remember(fixture.app(), first, 9, c.pinned);
        remember(fixture.app(), second, 11, c.pinned);
        remember(fixture.app(), third, 10, c.pinned);
        const QStringList listed = entryTitles(fixture.app(), c.submenu);
        ASSERT_EQ(listed.mid(0, 3), QStringList({"Beta", "Gamma", "Alpha"}));

        QAction *submenuItem = fixture.app().menus().action(c.submenu);
        Document *startPage = fixture.controller().documents().front();
        clickSubmenuEntry(startPageWindow(fixture), submenuItem,
                          entryTitled(fixture.app(), c.submenu, QStringLiteral("Gamma")));
        fixture.settle();
        ASSERT_TRUE(startPage->hasProject());
        EXPECT_EQ(startPage->thisFileName(), QFileInfo(third).canonicalFilePath());

        clickSubmenuEntry(startPage->mainWindowController(), submenuItem,
                          entryTitled(fixture.app(), c.submenu, QStringLiteral("Alpha")));
        fixture.settle();
        ASSERT_EQ(fixture.controller().documents().size(), 2u);
        Document *alpha = fixture.controller().documentForPath(first);
        ASSERT_NE(alpha, nullptr);
        EXPECT_NE(alpha, startPage);

        clickSubmenuEntry(alpha->mainWindowController(), submenuItem,
                          entryTitled(fixture.app(), c.submenu, QStringLiteral("Gamma")));
        fixture.settle();
        EXPECT_EQ(fixture.controller().documents().size(), 2u);
        EXPECT_EQ(entryTitles(fixture.app(), c.submenu), listed);
        EXPECT_TRUE(fixture.messages.isEmpty()) << fixture.messages.join('\n').toStdString();
    }
}

// Save As and New onto a file that exists and no window shows replace it (the
// panel has asked the writer), and the file is listed once among the recent
// projects however often it was recorded.
TEST(ProjectFilePaths, SaveAsAndNewReplaceAnExistingFileListedOnce)
{
    DocumentFixture fixture;
    const QString draft = fixture.projectFile(kMovie, QStringLiteral("Draft"),
                                              QStringLiteral("UPDATE tblStory SET Title = 'The draft'"));
    const QString old = fixture.projectFile(kMovie, QStringLiteral("Old"),
                                            QStringLiteral("UPDATE tblStory SET Title = 'Old one'"));
    remember(fixture.app(), old, 9, false);
    Document *document = fixture.open(draft);
    ASSERT_NE(document, nullptr);

    fixture.dialogs().answers << old;
    clickMenuBarItem(document->mainWindowController(), fixture.app().menus().action(MenuItem::mnuFSaveAs));
    ASSERT_TRUE(spinUntil([&] { return fixture.controller().documentForPath(old) != nullptr; },
                          kWaitMilliseconds));
    fixture.settle();
    EXPECT_TRUE(fixture.messages.isEmpty()) << fixture.messages.join('\n').toStdString();
    EXPECT_EQ(titleOf(old), QStringLiteral("The draft"));
    EXPECT_EQ(entryTitles(fixture.app(), MenuItem::mnuFOpenRecent).count(QStringLiteral("Old")), 1);

    // New onto an existing file: a project of the new kind in its place.
    const QString taken = fixture.projectFile(kMovie, QStringLiteral("Taken"),
                                              QStringLiteral("UPDATE tblStory SET Title = 'Taken'"));
    remember(fixture.app(), taken, 8, false);
    const QString takenStory = fileValue(taken, QStringLiteral("SELECT StoryUUID FROM tblStory"));
    fixture.dialogs().answers << taken;
    clickMenuBarItem(document->mainWindowController(), fixture.app().menus().action(MenuItem::mnuFNewNovel));
    ASSERT_TRUE(spinUntil([&] { return fixture.controller().documentForPath(taken) != nullptr; },
                          kWaitMilliseconds));
    fixture.settle();
    EXPECT_TRUE(fixture.messages.isEmpty()) << fixture.messages.join('\n').toStdString();
    EXPECT_NE(fileValue(taken, QStringLiteral("SELECT StoryUUID FROM tblStory")), takenStory);
    EXPECT_EQ(fileValue(taken, QStringLiteral("SELECT ProjectType FROM tblStory")), QStringLiteral("3"));
    EXPECT_EQ(entryTitles(fixture.app(), MenuItem::mnuFOpenRecent).count(QStringLiteral("Taken")), 1);

    // The Open panel, by the file's own path and by a link to it: still once.
    const QString link = fixture.path(QStringLiteral("Link to Old.qmkiv"));
    ASSERT_TRUE(QFile::link(old, link));
    QDir(fixture.home.root()).mkdir(QStringLiteral("sub"));
    for (const QString &chosen : {old, link, fixture.path(QStringLiteral("sub/../Old.qmkiv"))}) {
        fixture.dialogs().answers << chosen;
        clickMenuBarItem(document->mainWindowController(), fixture.app().menus().action(MenuItem::mnuFOpen));
        fixture.settle();
        QCoreApplication::processEvents();
    }
    const QStringList listed = entryTitles(fixture.app(), MenuItem::mnuFOpenRecent);
    EXPECT_EQ(listed.count(QStringLiteral("Old")) + listed.count(QStringLiteral("Link to Old")), 1)
        << listed.join(", ").toStdString();
}

namespace {

// The writer's drag of a split view's divider by delta points along its axis.
void dragDivider(MainSplitView *split, int delta)
{
    QWidget *handle = split->handle(1);
    ASSERT_NE(handle, nullptr);
    ASSERT_TRUE(handle->isVisible());
    const QPoint from = handle->rect().center();
    const QPoint to = split->orientation() == Qt::Vertical ? from + QPoint(0, delta)
                                                           : from + QPoint(delta, 0);
    // The handle follows the pointer: each point is taken where the handle stands then.
    const QPoint globalTo = handle->mapToGlobal(to);
    QTest::mousePress(handle, Qt::LeftButton, {}, from);
    QTest::mouseMove(handle, to);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, handle->mapFromGlobal(globalTo));
}

QString storyValue(const QString &path, const char *column)
{
    return fileValue(path, QStringLiteral("SELECT %1 FROM tblStory WHERE StoryGroupUUID = ''")
                               .arg(QLatin1String(column)));
}

} // namespace

// Dividers dragged while a section fills the window are put back and forgotten:
// Restore shows the panes at the shares last remembered in the normal view.
TEST(SectionDividers, ADragInFullViewLeavesTheRememberedSharesForRestore)
{
    DocumentFixture fixture;
    const QString file = fixture.projectFile(
        kMovie, QStringLiteral("Shares"),
        QStringLiteral("UPDATE tblStory SET ParentWindowState = 0, ParentWindowWidth = 1400, "
                       "ParentWindowHeight = 900, ZoomPercentage = 1, "
                       "LoglineSplitterPercentage = 0.25, GeneralNotesSplitterPercentage = 0.6"));
    Document *document = fixture.open(file);
    ASSERT_NE(document, nullptr);
    ViewController *view = document->documentViewController();
    QWidget *window = document->mainWindowController();
    // The title pane takes its share of the height less one, the notes board the
    // lower share of the rest.
    const auto expectShares = [view] {
        EXPECT_EQ(view->splLogline()->position(), std::round((view->splLogline()->extent() - 1) * 0.25));
        EXPECT_EQ(view->splNotes()->position(), std::round((view->splNotes()->extent() - 1) * 0.6));
    };
    expectShares();
    const QString loglineShare = storyValue(file, "LoglineSplitterPercentage");
    const QString notesShare = storyValue(file, "GeneralNotesSplitterPercentage");

    for (MenuItem full : {MenuItem::mnuVFullBeats, MenuItem::mnuVFullBoard}) {
        SCOPED_TRACE(MenuItems::outletName(full));
        clickMenuBarItem(window, fixture.app().menus().action(full));
        fixture.settle();
        ASSERT_EQ(view->splLogline()->position(), 0);
        dragDivider(view->splLogline(), 150);
        fixture.settle();
        EXPECT_EQ(view->splLogline()->position(), 0);       // pinned while the section fills the window
        EXPECT_EQ(storyValue(file, "LoglineSplitterPercentage"), loglineShare);
        EXPECT_EQ(storyValue(file, "GeneralNotesSplitterPercentage"), notesShare);

        clickMenuBarItem(window, fixture.app().menus().action(MenuItem::mnuVRestore));
        fixture.settle();
        expectShares();
    }

    // A drag in the normal view is remembered.
    const double notes = view->splNotes()->position();
    dragDivider(view->splNotes(), -120);
    fixture.settle();
    EXPECT_NEAR(view->splNotes()->position(), notes - 120, 1);
    EXPECT_NE(storyValue(file, "GeneralNotesSplitterPercentage"), notesShare);
}

// The story's zoom and divider shares are this copy's own: in a published
// project they are stored but never logged for the writing partners.
TEST(StoryZoom, AZoomChosenInTheWindowIsNotLoggedForPartners)
{
    DocumentFixture fixture;
    const QString file = fixture.projectFile(
        kMovie, QStringLiteral("Shared"),
        QStringLiteral("UPDATE tblStory SET PublishedUTCDateTime = '2026-01-02 10:00:00', "
                       "ZoomPercentage = 1"));
    Document *document = fixture.open(file);
    ASSERT_NE(document, nullptr);
    QWidget *window = document->mainWindowController();

    clickMenuBarItem(window, fixture.app().menus().action(MenuItem::mnuVZoom));
    ZoomSelectorViewController *selector = document->zoom().zoomSelector();
    ASSERT_NE(selector, nullptr);
    selector->slider()->setValue(125);
    auto *save = selector->view()->findChild<QPushButton *>(QStringLiteral("cmdSave"));
    ASSERT_NE(save, nullptr);
    QTest::mouseClick(save, Qt::LeftButton);
    fixture.settle();
    EXPECT_EQ(storyValue(file, "ZoomPercentage"), QStringLiteral("1.25"));
    EXPECT_EQ(document->documentViewController()->splBeats()->position(), 380);

    dragDivider(document->documentViewController()->splNotes(), -100);
    fixture.settle();
    // A logged column of the same record, as a check that the log is kept.
    document->thisStory()->setSubtitle(QStringLiteral("Shared with partners"));
    ChangeContext none;
    ASSERT_TRUE(document->thisStory()->save(none));
    EXPECT_EQ(fileValue(file, QStringLiteral("SELECT group_concat(ColumnName) FROM tblDataChangeLog "
                                             "WHERE TableName = 'tblStory'")),
              QStringLiteral("Subtitle"));
}

namespace {

StartPageButton *rowTitled(OpenProjectOptionsViewController *page, const QString &title)
{
    for (StartPageButton *row : page->rows()) {
        if (row->text() == title)
            return row;
    }
    return nullptr;
}

QStringList rowTitles(OpenProjectOptionsViewController *page)
{
    QStringList titles;
    for (StartPageButton *row : page->rows())
        titles << QStringLiteral("%1 %2").arg(row->tag).arg(row->text());
    return titles;
}

} // namespace

// On the start page of the launch's window: the pointer on a row shows the
// favourite button, whose click makes the project a favourite on the page and in
// the File menu; a click on a row opens its project in that window and gives it
// the time it was opened.
TEST(StartPageWindow, TheFavouriteButtonAndARowsClick)
{
    DocumentFixture fixture;
    const QString older = fixture.projectFile(kMovie, QStringLiteral("Older"));
    const QString newer = fixture.projectFile(kMovie, QStringLiteral("Newer"));
    const QString kept = fixture.projectFile(kMovie, QStringLiteral("Kept"));
    remember(fixture.app(), kept, 8, true);
    remember(fixture.app(), older, 9, false);
    remember(fixture.app(), newer, 10, false);
    Document *window = fixture.controller().documents().front();
    ASSERT_NE(window->startPage(), nullptr);
    OpenProjectOptionsViewController *page = window->startPage();
    ASSERT_NE(page, nullptr);
    page->refreshView();
    ASSERT_EQ(rowTitles(page), QStringList({"1001 Kept", "2001 Newer", "2002 Older"}));

    StartPageButton *row = rowTitled(page, QStringLiteral("Older"));
    // The pointer comes onto the row; the button it shows hides again after a
    // while, so a machine too slow to click in time points again.
    bool clicked = false;
    for (int attempt = 0; attempt < 5 && !clicked; ++attempt) {
        QTest::mouseMove(page, QPoint(1, 1));
        QTest::mouseMove(row, row->rect().center());
        if (page->favoriteButton()->isVisible()) {
            QTest::mouseClick(page->favoriteButton(), Qt::LeftButton);
            clicked = true;
        }
    }
    ASSERT_TRUE(clicked);
    EXPECT_EQ(rowTitles(page), QStringList({"1001 Older", "1002 Kept", "2001 Newer"}));
    EXPECT_EQ(entryTitles(fixture.app(), MenuItem::mnuFFavorites), QStringList({"Older", "Kept"}));
    EXPECT_EQ(entryTitles(fixture.app(), MenuItem::mnuFOpenRecent), QStringList({"Newer", "Clear List"}));

    row = rowTitled(page, QStringLiteral("Kept"));
    QTest::mouseClick(row, Qt::LeftButton);
    fixture.settle();
    ASSERT_TRUE(window->hasProject());
    EXPECT_EQ(window->thisFileName(), QFileInfo(kept).canonicalFilePath());
    // Opened now, not at 08:00 on 2 January 2024 as remembered.
    EXPECT_EQ(fileValue(fixture.path(QStringLiteral("master.qmkma")),
                        QStringLiteral("SELECT count(*) FROM tblMasterRecentlyOpenedFile WHERE "
                                       "Title = 'Kept' AND LastOpenedUTCDateTime LIKE '01/02/2024%'")),
              QStringLiteral("0"));
}

// The window's close button asks nothing while the title field refuses to end
// its edit (an empty title): the window and its project stay.
TEST(ProjectWindowClose, AFieldThatKeepsItsEditKeepsTheWindow)
{
    DocumentFixture fixture;
    Document *document = fixture.open(fixture.projectFile(kMovie, QStringLiteral("Titled")));
    ASSERT_NE(document, nullptr);
    MainWindowController *window = document->mainWindowController();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    TitleLoglineViewController *pane = document->sections().titlePaneSection->pane();
    ASSERT_NE(pane, nullptr);
    QLineEdit *title = pane->txtTitle();
    QTest::mouseClick(title, Qt::LeftButton);
    ASSERT_TRUE(title->hasFocus());
    title->selectAll();
    QTest::keyClick(title, Qt::Key_Delete);
    ASSERT_TRUE(title->text().isEmpty());

    window->close();
    fixture.settle();
    EXPECT_EQ(window->closeAlert(), nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(document->hasProject());

    // With a title again the same click asks first.
    QTest::keyClicks(title, QStringLiteral("Back"));
    window->close();
    EXPECT_NE(window->closeAlert(), nullptr);
}

// File > Open in a window that shows a project opens the chosen file in a
// window of its own, and a file already shown only comes to the front; the
// window keeps its project.
TEST(ProjectFilePaths, TheOpenPanelOfAProjectWindowKeepsItsProject)
{
    DocumentFixture fixture;
    const QString draft = fixture.projectFile(kMovie, QStringLiteral("Draft"));
    const QString second = fixture.projectFile(kMovie, QStringLiteral("Second"));
    Document *document = fixture.open(draft);
    ASSERT_NE(document, nullptr);
    QAction *open = fixture.app().menus().action(MenuItem::mnuFOpen);
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        fixture.dialogs().answers << second;
        clickMenuBarItem(document->mainWindowController(), open);
        fixture.settle();
        EXPECT_EQ(document->thisFileName(), QFileInfo(draft).canonicalFilePath());
        EXPECT_EQ(fixture.controller().documents().size(), 2u);
        EXPECT_NE(fixture.controller().documentForPath(second), nullptr);
    }
    EXPECT_TRUE(fixture.messages.isEmpty()) << fixture.messages.join('\n').toStdString();
}

// Open Recent > Clear List empties the recent list of the menu and of the start
// page at once; the favourites stay.
TEST(RecentProjectMenus, ClearListEmptiesOnlyTheRecentProjects)
{
    DocumentFixture fixture;
    remember(fixture.app(), fixture.projectFile(kMovie, QStringLiteral("Kept")), 8, true);
    remember(fixture.app(), fixture.projectFile(kMovie, QStringLiteral("Draft")), 9, false);
    OpenProjectOptionsViewController *page = fixture.controller().documents().front()->startPage();
    ASSERT_NE(page, nullptr);
    page->refreshView();
    ASSERT_EQ(rowTitles(page), QStringList({"1001 Kept", "2001 Draft"}));

    clickSubmenuEntry(startPageWindow(fixture), fixture.app().menus().action(MenuItem::mnuFOpenRecent),
                      entryTitled(fixture.app(), MenuItem::mnuFOpenRecent, QStringLiteral("Clear List")));
    EXPECT_EQ(entryTitles(fixture.app(), MenuItem::mnuFOpenRecent), QStringList({"Clear List"}));
    EXPECT_EQ(entryTitles(fixture.app(), MenuItem::mnuFFavorites), QStringList({"Kept"}));
    EXPECT_EQ(rowTitles(page), QStringList({"1001 Kept"}));
    EXPECT_FALSE(fixture.controller().documents().front()->hasProject());
}

// A project file in the cloud drive's folder is opened after a warning; one
// elsewhere opens without one.
TEST(ProjectFilePaths, AProjectInTheCloudDriveOpensAfterAWarning)
{
    DocumentFixture fixture;
    const QString local = fixture.projectFile(kMovie, QStringLiteral("Local"));
    ASSERT_TRUE(QDir(fixture.home.root()).mkpath(QStringLiteral("Library/Mobile Documents/com~apple~CloudDocs")));
    const QString cloud = fixture.path(QStringLiteral("Library/Mobile Documents/com~apple~CloudDocs/Cloud.qmkiv"));
    ASSERT_TRUE(QFile::copy(fixture.projectFile(kMovie, QStringLiteral("Cloud")), cloud));
    ASSERT_NE(fixture.open(local), nullptr);
    EXPECT_TRUE(fixture.messages.isEmpty()) << fixture.messages.join('\n').toStdString();

    fixture.dialogs().answers << cloud;
    clickMenuBarItem(fixture.controller().documentForPath(local)->mainWindowController(),
                     fixture.app().menus().action(MenuItem::mnuFOpen));
    fixture.settle();
    Document *opened = fixture.controller().documentForPath(cloud);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->hasProject());
    ASSERT_EQ(fixture.messages.size(), 1);
    EXPECT_TRUE(fixture.messages.front().startsWith(QStringLiteral("Project in iCloud Drive: This project is in your iCloud Drive.")))
        << fixture.messages.front().toStdString();
}

// A new default zoom is kept in the master file with six decimals and named by
// its menu item; the open window keeps its zoom, and a project made afterwards
// starts at the new one.
TEST(StoryZoom, ANewDefaultZoomReachesOnlyLaterProjects)
{
    DocumentFixture fixture;
    const QString file = fixture.projectFile(kMovie, QStringLiteral("Open"),
                                             QStringLiteral("UPDATE tblStory SET ZoomPercentage = 1"));
    Document *document = fixture.open(file);
    ASSERT_NE(document, nullptr);
    QAction *defaultZoom = fixture.app().menus().action(MenuItem::mnuQMKGPSDefaultZoomPercentage);
    ASSERT_TRUE(defaultZoom->isEnabled());
    defaultZoom->trigger();
    ZoomSelectorViewController *selector = document->zoom().zoomSelector();
    ASSERT_NE(selector, nullptr);
    selector->slider()->setValue(125);
    QTest::mouseClick(selector->view()->findChild<QPushButton *>(QStringLiteral("cmdSave")), Qt::LeftButton);
    fixture.settle();
    EXPECT_EQ(defaultZoom->text(), QStringLiteral("Default Zoom - (125%)"));
    EXPECT_EQ(fileValue(fixture.path(QStringLiteral("master.qmkma")),
                        QStringLiteral("SELECT SettingValue FROM tblMasterSetting WHERE "
                                       "SettingKey = 'QMKDefaultZoomPercentage'")),
              QStringLiteral("1.250000"));
    EXPECT_EQ(storyValue(file, "ZoomPercentage"), QStringLiteral("1.0"));
    EXPECT_EQ(document->documentViewController()->splBeats()->position(), 304);

    const QString later = fixture.path(QStringLiteral("Later.qmkiv"));
    fixture.dialogs().answers << later;
    clickMenuBarItem(document->mainWindowController(), fixture.app().menus().action(MenuItem::mnuFNewMovie));
    ASSERT_TRUE(spinUntil([&] { return fixture.controller().documentForPath(later) != nullptr; },
                          kWaitMilliseconds));
    fixture.settle();
    EXPECT_EQ(storyValue(later, "ZoomPercentage"), QStringLiteral("1.25"));
    EXPECT_EQ(fixture.controller().documentForPath(later)->documentViewController()->splBeats()->position(), 380);
}

// The board shown full size fills the window with its canvas, without the
// holding area; the beats full size show their tabs and list and no board;
// Restore brings the holding area back beside the board.
TEST(FullSizeSections, EachFillsTheWindowWithItsOwnViews)
{
    DocumentFixture fixture;
    const QString file = fixture.completedProjectFile(kMovie, QStringLiteral("Full board"));
    ASSERT_TRUE(executeOnFile(
        file, "UPDATE tblStory SET BlotboxSectionShowing = 1, SectionInFullView = 0"));
    Document *document = fixture.open(file);
    ASSERT_NE(document, nullptr);
    BoardsSection *boards = document->sections().boardsSection;
    ASSERT_NE(boards, nullptr);
    ASSERT_NE(boards->canvas(), nullptr);
    ASSERT_NE(boards->holdingAreaList(), nullptr);
    QWidget *window = document->mainWindowController();

    clickMenuBarItem(window, fixture.app().menus().action(MenuItem::mnuVFullBoard));
    fixture.settle();
    ASSERT_NE(boards->canvas(), nullptr);
    EXPECT_TRUE(boards->canvas()->view()->isVisible());
    EXPECT_GT(boards->canvas()->view()->visibleRegion().boundingRect().width(), 0);
    EXPECT_EQ(boards->holdingAreaList(), nullptr);

    clickMenuBarItem(window, fixture.app().menus().action(MenuItem::mnuVFullBeats));
    fixture.settle();
    EXPECT_EQ(boards->canvas(), nullptr);
    EXPECT_EQ(boards->holdingAreaList(), nullptr);
    BeatSection *beats = document->sections().beatSection;
    ASSERT_NE(beats, nullptr);
    ASSERT_NE(beats->tabStrip(), nullptr);
    EXPECT_TRUE(beats->tabStrip()->view()->isVisible());
    ASSERT_NE(beats->listArea(), nullptr);
    EXPECT_TRUE(beats->listArea()->isVisible());

    clickMenuBarItem(window, fixture.app().menus().action(MenuItem::mnuVRestore));
    fixture.settle();
    ASSERT_NE(boards->canvas(), nullptr);
    ASSERT_NE(boards->holdingAreaList(), nullptr);
    EXPECT_TRUE(boards->holdingAreaList()->isVisible());
}
