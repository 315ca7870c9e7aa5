#include "DocumentFixture.h"

#include "TableDump.h"
#include "WindowPicture.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "controls/AlertViewController.h"
#include "controls/CustomLabel.h"
#include "controls/CustomTextField.h"
#include "controls/CustomView.h"
#include "controls/ZYLComboBox.h"
#include "document/BoardWindowCommands.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "document/EpisodeWindows.h"
#include "document/MainWindowController.h"
#include "master/MasterData.h"
#include "platform/UserDefaults.h"
#include "views/beats/BeatSection.h"
#include "views/common/BeatSectionTabViewController.h"
#include "views/beats/BeatSheetSelectorViewController.h"
#include "views/beats/TitleLoglineViewController.h"
#include "views/beats/TitlePaneSection.h"
#include "views/boards/BoardToolbar.h"
#include "views/cardlists/CardListView.h"
#include "views/cardlists/DividerRowWidget.h"
#include "views/boards/BoardsSection.h"
#include "views/cards/NoteViewController.h"
#include "views/notes/EditPopovers.h"
#include "views/notes/GeneralNotesBoard.h"
#include "views/common/PopoverEditor.h"
#include "views/notes/GeneralNotesSection.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr ProjectKind kMovie{1, 1};
constexpr ProjectKind kNovelSeries{3, 3};

// Every story of the file in a window of the width, 900 high.
bool sizeWindows(const QString &path, int width = 1440)
{
    const QByteArray sql = QStringLiteral("UPDATE tblStory SET ParentWindowState = 0, "
                                          "ParentWindowWidth = %1, ParentWindowHeight = 900, "
                                          "ZoomPercentage = 1")
                               .arg(width)
                               .toUtf8();
    return executeOnFile(path, sql.constData());
}

// Where a control stands and its size; the logline's height follows the
// pane's divider, which each story keeps where the writer left it.
QString frameText(const QWidget *control, bool withHeight = true)
{
    const QRect r = control->geometry();
    return QStringLiteral("%1 %2,%3 %4x%5")
        .arg(control->isVisibleTo(control->window()) ? QStringLiteral("shown") : QStringLiteral("hidden"))
        .arg(r.x()).arg(r.y()).arg(r.width())
        .arg(withHeight ? QString::number(r.height()) : QStringLiteral("?"));
}

// The title pane's controls, in the pane.
std::string titlePaneLayout(Document *document)
{
    TitleLoglineViewController *pane = document->sections().titlePaneSection->pane();
    if (!pane)
        return "no title pane";
    return QStringList{QStringLiteral("title label ") + frameText(pane->lblTitle()),
            QStringLiteral("title ") + frameText(pane->txtTitle()),
            QStringLiteral("genre label ") + frameText(pane->lblGenre()),
            QStringLiteral("genre ") + frameText(pane->cmbGenre()),
            QStringLiteral("logline label ") + frameText(pane->lblLogline()),
            QStringLiteral("logline ") + frameText(pane->txtLogline(), false),
            QStringLiteral("my loglines ") + frameText(pane->cmdMyLoglines())}
        .join(u'\n')
        .toStdString();
}

// What a writer must see of a window's title pane and tab strip: the genre
// label whole, nothing over another control, the tabs of one width.
void expectLaidOut(Document *document, const char *what)
{
    SCOPED_TRACE(what);
    TitleLoglineViewController *pane = document->sections().titlePaneSection->pane();
    ASSERT_NE(pane, nullptr);
    const QWidget *window = document->mainWindowController();
    EXPECT_TRUE(pane->lblGenre()->isVisibleTo(window));
    EXPECT_GE(pane->lblGenre()->width(), 50);
    EXPECT_LT(pane->txtTitle()->geometry().right(), pane->lblGenre()->geometry().left());
    EXPECT_LT(pane->lblGenre()->geometry().right(), pane->cmbGenre()->geometry().left());
    EXPECT_LE(pane->cmbGenre()->geometry().right(), pane->view()->width());
    EXPECT_LT(pane->txtLogline()->geometry().right(), pane->cmdMyLoglines()->geometry().left());

    BeatSectionTabViewController *strip = document->sections().beatSection->tabStrip();
    ASSERT_NE(strip, nullptr);
    QList<int> widths;
    for (int position = 1; position <= BeatSectionTabs::kButtons; ++position) {
        if (strip->button(position)->isVisibleTo(window))
            widths << strip->button(position)->width();
    }
    ASSERT_FALSE(widths.isEmpty());
    const auto [narrowest, widest] = std::minmax_element(widths.begin(), widths.end());
    // The strip's width shared out: the last tab takes the points left over.
    EXPECT_LE(*widest - *narrowest, int(widths.size())) << widths.size() << " tabs";
    EXPECT_GE(*narrowest * widths.size(), strip->view()->width() - widths.size());
}

} // namespace

// A second project window and an episode window are laid out as the first
// window is: the same title pane controls at the same places and sizes, the
// genre label whole, the beat section's tabs of one width. The later windows
// are laid out first at a narrow size and then given their own, as a window
// manager may do with a new window (and a writer who narrows one and widens
// it again).
TEST(ProjectWindowLayout, LaterWindowsAreLaidOutAsTheFirst)
{
    DocumentFixture fixture;
    const QString first = fixture.completedProjectFile(kMovie, QStringLiteral("First"));
    const QString second = fixture.completedProjectFile(kMovie, QStringLiteral("Second"));
    const QString series = fixture.projectFile(
        kNovelSeries, QStringLiteral("Saga"),
        QStringLiteral("INSERT INTO tblStory (StoryUUID, StoryGroupUUID, Title, StoryFileType, "
                       "ProjectType, WritingStyle, TitleSectionShowing, BeatSectionShowing, "
                       "BlotboxSectionShowing, GeneralNotesSectionShowing) VALUES ('S-2', 'G-1', "
                       "'Book Two', 3, 3, 1, 1, 1, 1, 1)"));
    for (const QString &path : {first, second, series})
        ASSERT_TRUE(sizeWindows(path));

    Document *one = fixture.open(first);
    ASSERT_NE(one, nullptr);
    Document *two = fixture.open(second);
    ASSERT_NE(two, nullptr);
    ASSERT_NE(one, two);
    Document *saga = fixture.open(series);
    ASSERT_NE(saga, nullptr);
    Document *episode = saga->episodes().open(QStringLiteral("S-2"));
    ASSERT_NE(episode, nullptr);
    fixture.settle();
    for (Document *later : {two, saga, episode}) {
        later->mainWindowController()->resize(300, 900);
        fixture.settle();
        later->mainWindowController()->resize(1440, 900);
    }
    fixture.settle();

    const struct {
        Document *document;
        const char *name;
    } windows[] = {{one, "first"}, {two, "second"}, {saga, "series"}, {episode, "episode"}};
    for (const auto &w : windows) {
        EXPECT_EQ(w.document->mainWindowController()->size(), QSize(1440, 900)) << w.name;
        picture(w.document->mainWindowController(), QStringLiteral("later-windows-%1").arg(QLatin1String(w.name)));
        expectLaidOut(w.document, w.name);
    }
    EXPECT_EQ(titlePaneLayout(two), titlePaneLayout(one));
    EXPECT_EQ(titlePaneLayout(episode), titlePaneLayout(saga));
    EXPECT_EQ(titlePaneLayout(saga), titlePaneLayout(one));
}

// A project whose file cannot be written: no pane takes typing, no command
// that writes can be chosen, the file stays as it was; a change that reaches
// the file all the same is told in words.
TEST(ReadOnlyProject, NoPaneTakesTypingAndNoCommandWrites)
{
    DocumentFixture fixture;
    const FilePermissionsApply permissions;
    const QString notice = QStringLiteral("This project is read-only: the file or its folder cannot "
                                          "be written to, so no change you make can be saved.");
    const QString locked = fixture.completedProjectFile(kMovie, QStringLiteral("Locked"));
    ASSERT_TRUE(sizeWindows(locked));
    ASSERT_TRUE(executeOnFile(locked,
        "INSERT INTO tblNote (NoteUUID, StoryUUID, NoteTypeUUID, Title, Note, FixedLayoutSortOrder, "
        "DeletedFlag) SELECT 'kept', StoryUUID, (SELECT NoteTypeUUID FROM tblNoteType WHERE "
        "DeletedFlag = 0 ORDER BY SortOrder LIMIT 1), 'Kept', 'as it was', 1, 0 FROM tblStory "
        "LIMIT 1"));
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner));
    const QString before = tableDump(locked);
    Document *document = fixture.open(locked);
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    fixture.settle();
    // The opening tells the notice once, and no change refused while it lays the window out.
    EXPECT_EQ(fixture.messages,
              QStringList{QStringLiteral("Read-Only Project: Locked.qmkiv\n\n") + notice});
    fixture.messages.clear();
    MainWindowController *window = document->mainWindowController();

    // The title pane: the writer clicks into each field and types.
    TitleLoglineViewController *pane = document->sections().titlePaneSection->pane();
    ASSERT_NE(pane, nullptr);
    for (CustomTextField *field : {pane->txtTitle(), pane->txtLogline()}) {
        SCOPED_TRACE(field->objectName().toStdString());
        const QString shown = field->text();
        EXPECT_FALSE(field->isEnabled());
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClicks(field, QStringLiteral("typed"));
        QTest::keyClick(field, Qt::Key_Tab);
        EXPECT_EQ(field->text(), shown);
    }
    EXPECT_FALSE(pane->cmbGenre()->isEnabled());
    EXPECT_FALSE(pane->cmdMyLoglines()->isEnabled());

    // The beat sheet's page count and description.
    BeatSheetSelectorViewController *selector = document->sections().beatSection->selector();
    ASSERT_NE(selector, nullptr);
    for (const char *name : {"txtPages", "txtDescription"}) {
        auto *field = selector->view()->findChild<CustomTextField *>(QLatin1String(name));
        ASSERT_NE(field, nullptr) << name;
        EXPECT_FALSE(field->isEnabled()) << name;
    }
    // The beat-sheet box opens no list to choose from, and typing a beat
    // sheet's name into it chooses nothing.
    ZYLComboBox *sheets = selector->combo();
    EXPECT_FALSE(sheets->isEnabled());
    const QString sheetShown = sheets->textField()->text();
    QTest::mouseClick(sheets->findChild<QToolButton *>(QStringLiteral("cmdDown")), Qt::LeftButton);
    EXPECT_FALSE(sheets->isOpen());
    QTest::mouseClick(sheets->textField(), Qt::LeftButton);
    QTest::keyClicks(sheets->textField(), QStringLiteral("x"));
    QTest::keyClick(sheets->textField(), Qt::Key_Return);
    EXPECT_EQ(sheets->textField()->text(), sheetShown);

    // The characters' tab lists its types with no add button.
    BeatSectionTabViewController *strip = document->sections().beatSection->tabStrip();
    ASSERT_NE(strip, nullptr);
    QTest::mouseClick(strip->button(2), Qt::LeftButton);
    fixture.settle();
    ASSERT_NE(document->sections().beatSection->list(), nullptr);
    const QList<DividerRowWidget *> dividers =
        document->sections().beatSection->list()->findChildren<DividerRowWidget *>();
    ASSERT_FALSE(dividers.isEmpty());
    for (DividerRowWidget *divider : dividers)
        EXPECT_FALSE(divider->addButtonShown()) << divider->titleText().toStdString();

    // The board's commands: the writer clicks Add Scene.
    BoardToolbar *toolbar = document->sections().boardsSection->toolbar();
    ASSERT_NE(toolbar, nullptr);
    for (QPushButton *command : {toolbar->cmdAddBoard(), toolbar->cmdCopyBoard(),
                                 toolbar->cmdAddScene(), toolbar->cmdAddSequence(),
                                 toolbar->cmdAddLabel(), toolbar->cmdResize()}) {
        EXPECT_FALSE(command->isEnabled()) << command->objectName().toStdString();
    }
    QTest::mouseClick(toolbar->cmdAddScene(), Qt::LeftButton);

    // The notes board's add buttons, and a double click on the empty board.
    GeneralNotesBoard *notes = document->sections().notesSection->board();
    ASSERT_NE(notes, nullptr);
    const QList<QPushButton *> adds = notes->view()->findChildren<QPushButton *>(QStringLiteral("layoutAddButton"));
    ASSERT_FALSE(adds.isEmpty());
    for (QPushButton *add : adds)
        EXPECT_FALSE(add->isEnabled());
    // A note card dragged across the board goes back where it was.
    NoteViewController *card = notes->cardFor(QStringLiteral("kept"));
    ASSERT_NE(card, nullptr);
    const QPoint start = card->view()->pos();
    const QPoint press(20, 10);
    QTest::mousePress(card->view(), Qt::LeftButton, {}, press);
    QMouseEvent drag(QEvent::MouseMove, QPointF(press + QPoint(300, 200)),
                     card->view()->mapToGlobal(QPointF(press)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(card->view(), &drag);
    QTest::mouseRelease(card->view(), Qt::LeftButton, {}, press);
    fixture.settle();
    EXPECT_EQ(card->view()->pos(), start);
    // Its editor shows the note and takes no typing.
    QTest::mouseDClick(card->view(), Qt::LeftButton, {}, press);
    PopoverEditor *editor = nullptr;
    ASSERT_TRUE(spinUntil([&] {
        editor = document->sections().notesSection->popovers().editor();
        return editor != nullptr && editor->isVisible();
    }));
    int fields = 0;
    const auto typeInto = [&fields](auto *text) {
        ++fields;
        EXPECT_TRUE(text->isReadOnly()) << text->objectName().toStdString();
        const QString shown = text->toPlainText();
        QTest::keyClicks(text, QStringLiteral("typed"));
        EXPECT_EQ(text->toPlainText(), shown);
    };
    for (QWidget *field : editor->findChildren<QWidget *>()) {
        if (auto *line = qobject_cast<QLineEdit *>(field)) {
            ++fields;
            EXPECT_TRUE(line->isReadOnly()) << line->objectName().toStdString();
        } else if (auto *text = qobject_cast<QTextEdit *>(field)) {
            typeInto(text);
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(field)) {
            typeInto(plain);
        }
    }
    EXPECT_GT(fields, 0);
    picture(window, QStringLiteral("read-only-note-editor"));
    editor->endEditing();
    fixture.settle();
    const int cards = int(notes->cards().size());
    QTest::mouseDClick(notes->view(), Qt::LeftButton, {}, QPoint(notes->view()->width() / 2, notes->view()->height() - 20));
    EXPECT_EQ(int(notes->cards().size()), cards);

    // The menus' commands that write.
    fixture.app().menus().validateAll();
    for (MenuItem item : {MenuItem::mnuSScene, MenuItem::mnuSCharacters, MenuItem::mnuSNotes,
                          MenuItem::mnuBAddNewBoard, MenuItem::mnuBCopyBoard, MenuItem::mnuBAddLabel,
                          MenuItem::mnuBDeleteCurrentBoard, MenuItem::mnuSImport,
                          MenuItem::mnuQMKProjectPreferences}) {
        QAction *action = fixture.app().menus().action(item);
        ASSERT_NE(action, nullptr) << MenuItems::outletName(item);
        EXPECT_FALSE(action->isEnabled()) << MenuItems::outletName(item);
    }
    fixture.settle();
    EXPECT_TRUE(fixture.messages.isEmpty()) << fixture.messages.join(u'\n').toStdString();
    // The toolbar's items show once the window has laid it out.
    spinUntil([window] {
        const QList<QAction *> items = window->tbMainToolbar()->actions();
        QWidget *first = items.isEmpty() ? nullptr : window->tbMainToolbar()->widgetForAction(items.first());
        return first && first->isVisible();
    }, 2000);
    picture(window, QStringLiteral("read-only-window"));

    // A command reached all the same (as a stale button would) writes nothing
    // and says so, once.
    document->sections().boardCommands->boardToolbarViewWantsToAddScene(toolbar);
    spinUntil([&] { return !fixture.messages.isEmpty(); }, 2000);
    fixture.settle();
    EXPECT_EQ(fixture.messages,
              QStringList{QStringLiteral("Change Not Saved: Locked.qmkiv\n\n") + notice});
    EXPECT_EQ(tableDump(locked), before);
}

// After the last project closes the start page has no Board menu to choose.
TEST(StartPageMenus, TheBoardMenuGoesWithTheLastProject)
{
    DocumentFixture fixture;
    Document *document = fixture.open(fixture.completedProjectFile(kMovie, QStringLiteral("Last")));
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    QAction *board = fixture.app().menus().action(MenuItem::mnuBoard);
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->isVisible() && board->isEnabled());
    MainWindowController *window = document->mainWindowController();
    window->close();
    ASSERT_NE(window->closeAlert(), nullptr);
    window->closeAlert()->alertPanelButtonClicked(2);       // "Yes"
    fixture.settle();
    ASSERT_NE(document->startPage(), nullptr);
    // The window stays the key one: nothing but the close configures the menus.
    EXPECT_FALSE(board->isVisible() && board->isEnabled());
}

// Before any project was made, the new-project and script-export panels open
// in the folder the writer chose for the master data file.
TEST(FilePanels, TheFirstPanelsOpenInTheMasterFilesFolder)
{
    DocumentFixture fixture;
    const QString masterFolder = QFileInfo(fixture.app().masterData()->path()).absolutePath();
    ASSERT_TRUE(fixture.app().userDefaults().stringForKey(UserDefaults::QMKLastFileSavePath).isEmpty());
    fixture.controller().newProject(kMovie);          // the panel is cancelled
    fixture.settle();
    ASSERT_FALSE(fixture.dialogs().folders.isEmpty());
    EXPECT_EQ(fixture.dialogs().folders.last(), masterFolder);

    Document *document = fixture.open(fixture.completedProjectFile(kMovie, QStringLiteral("Script")));
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    QAction *exportScript = fixture.app().menus().action(MenuItem::mnuSEFinalDraft);
    ASSERT_NE(exportScript, nullptr);
    fixture.app().menus().validateAll();
    ASSERT_TRUE(exportScript->isEnabled());
    exportScript->trigger();                        // the panel is cancelled
    EXPECT_EQ(fixture.dialogs().folders.last(), masterFolder);
}
