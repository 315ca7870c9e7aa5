#include "DocumentFixture.h"
#include "MenuClicks.h"
#include "WindowPicture.h"
#include "ListRowDrags.h"

#include "TableDump.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "core/Story.h"
#include "records/beatsheets/BeatBoardSection.h"
#include "records/beatsheets/BeatSheet.h"
#include "records/beatsheets/BeatSheetSection.h"
#include "records/picklists/CharacterType.h"
#include "records/world/Character.h"
#include "records/board/Board.h"
#include "records/board/BoardEntity.h"
#include "records/picklists/RelationshipType.h"
#include "records/setups/Payoff.h"
#include "records/setups/Setup.h"
#include "records/world/Relationship.h"
#include "records/world/SceneLocation.h"
#include "records/world/Thing.h"
#include "views/boards/BoardViewController.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/FullViewWindows.h"
#include "viewmodels/boards/CurrentBoards.h"
#include "controls/AlertViewController.h"
#include "controls/BaseView.h"
#include "controls/QtColor.h"
#include "controls/CustomLabel.h"
#include "controls/CustomTextField.h"
#include "controls/CustomView.h"
#include "document/Document.h"
#include "document/EpisodeWindows.h"
#include "document/MainWindowController.h"
#include "document/ViewController.h"
#include "master/MasterData.h"
#include "master/MasterThemeSetting.h"
#include "platform/NotificationCenter.h"
#include "platform/StringTable.h"
#include "session/UndoableEdit.h"
#include "views/beats/BeatAreaCommands.h"
#include "views/beats/BeatSection.h"
#include "views/common/BeatSectionTabViewController.h"
#include "views/beats/BeatSheetSelectorViewController.h"
#include "views/beats/TitleLoglineViewController.h"
#include "views/beats/TitlePaneSection.h"
#include "records/project/Genre.h"
#include "records/project/Logline.h"
#include "session/ProjectSession.h"
#include "views/boards/BoardsSection.h"
#include "viewmodels/cardlists/CardListModel.h"
#include "views/cardlists/CardListView.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

constexpr ProjectKind kMovie{1, 1};

// Types text into a field as the user does, replacing what it holds, and
// ends the edit with Return.
void typeInto(QLineEdit *field, const QString &text)
{
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

// Clicks the alert's button of the caption.
void answer(AlertViewController *alert, const QString &caption)
{
    ASSERT_NE(alert, nullptr);
    for (QPushButton *button : alert->findChildren<QPushButton *>()) {
        if (button->isVisible() && button->text() == caption) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    FAIL() << "no button " << caption.toStdString();
}

class BeatSectionWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        file = fixture.completedProjectFile(kMovie, QStringLiteral("Beats"));
        document = fixture.open(file);
        ASSERT_NE(document, nullptr);
        document->windowBecameKey();
        undo = fixture.app().menus().action(MenuItem::mnuEUndo);
        redo = fixture.app().menus().action(MenuItem::mnuERedo);
        ASSERT_NE(document->sections().titlePaneSection, nullptr);
        ASSERT_NE(document->sections().beatSection, nullptr);
    }

    TitleLoglineViewController *pane() const { return document->sections().titlePaneSection->pane(); }
    BeatSheetSelectorViewController *selector() const { return document->sections().beatSection->selector(); }
    QString value(const QString &sql) const { return fileValue(file, sql); }

    // One user edit: one step of the Edit menu, titled so; undo gives the file
    // back as it was and redo as the edit left it.
    void expectOneStep(const QString &before, const QString &title,
                       const std::function<void()> &afterUndo = {},
                       const std::function<void()> &afterRedo = {})
    {
        const QString after = tableDump(file);
        ASSERT_NE(before, after);
        ASSERT_TRUE(undo->isEnabled());
        EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + title);
        undo->trigger();
        EXPECT_EQ(tableDump(file), before) << dumpDifference(before, tableDump(file)).toStdString();
        if (afterUndo)
            afterUndo();
        redo->trigger();
        EXPECT_EQ(tableDump(file), after) << dumpDifference(after, tableDump(file)).toStdString();
        if (afterRedo)
            afterRedo();
    }

    DocumentFixture fixture;
    QString file;
    Document *document = nullptr;
    QAction *undo = nullptr;
    QAction *redo = nullptr;
};

} // namespace

// Typing a title and leaving the field is one step; undo and redo show the
// stored title again in the pane.
TEST_F(BeatSectionWindow, TheTitleTypedIntoThePaneIsOneStep)
{
    ASSERT_NE(pane(), nullptr);
    const QString before = tableDump(file);
    const QString old = value(QStringLiteral("SELECT Title FROM tblStory"));
    EXPECT_EQ(pane()->txtTitle()->text(), old);
    typeInto(pane()->txtTitle(), QStringLiteral("Night Train"));
    EXPECT_EQ(value(QStringLiteral("SELECT Title FROM tblStory")), QStringLiteral("Night Train"));
    pane()->txtTitle()->clearFocus();
    expectOneStep(
        before, QStringLiteral("Change Project Title"),
        [&] { EXPECT_EQ(pane()->txtTitle()->text(), old); },
        [&] { EXPECT_EQ(pane()->txtTitle()->text(), QStringLiteral("Night Train")); });
}

// The pane's two text fields: how the file holds each one's value and the
// title of the step that stores it.
struct PaneField {
    const char *name;
    CustomTextField *(TitleLoglineViewController::*field)() const;
    CustomTextField *(TitleLoglineViewController::*other)() const;
    const char *stored;
    const char *stepTitle;
    int table;
    const char *key;
    const char *partnersEdit;
};

const PaneField kPaneFields[] = {
    {"title", &TitleLoglineViewController::txtTitle, &TitleLoglineViewController::txtLogline,
     "SELECT Title FROM tblStory", "Change Project Title", Story::kTableNumber,
     "SELECT StoryUUID FROM tblStory", "UPDATE tblStory SET Title = 'Partner Title'"},
    {"logline", &TitleLoglineViewController::txtLogline, &TitleLoglineViewController::txtTitle,
     "SELECT Logline FROM tblLogline WHERE CurrentLoglineFlag = 1 AND DeletedFlag = 0",
     "Change Logline", Logline::kTableNumber,
     "SELECT LoglineUUID FROM tblLogline WHERE CurrentLoglineFlag = 1 AND DeletedFlag = 0",
     "UPDATE tblLogline SET Logline = 'Partner logline' WHERE CurrentLoglineFlag = 1"},
};

// Typed and stored with Return, the field keeps the focus; Edit > Undo from
// the menu bar shows the stored value in it at once, and leaving it by Tab
// writes nothing (the step stays to be redone). Redo shows the typed text.
TEST_F(BeatSectionWindow, AFocusedFieldShowsTheUndoneValueAndLeavingItWritesNothing)
{
    MainWindowController *window = document->mainWindowController();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    for (const PaneField &pane : kPaneFields) {
        SCOPED_TRACE(pane.name);
        CustomTextField *field = (this->pane()->*pane.field)();
        const QString old = value(QLatin1String(pane.stored));
        QTest::mouseClick(field, Qt::LeftButton);
        ASSERT_TRUE(field->hasFocus());
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("Night Train"));
        QTest::keyClick(field, Qt::Key_Return);
        ASSERT_EQ(value(QLatin1String(pane.stored)), QStringLiteral("Night Train"));
        ASSERT_TRUE(field->hasFocus());
        const QString typed = tableDump(file);

        clickMenuBarItem(window, undo);
        EXPECT_EQ(value(QLatin1String(pane.stored)), old);
        EXPECT_TRUE(field->hasFocus());
        EXPECT_EQ(field->text(), old);
        const QString undone = tableDump(file);
        QTest::keyClick(field, Qt::Key_Tab);
        EXPECT_FALSE(field->hasFocus());
        EXPECT_EQ(tableDump(file), undone);
        EXPECT_EQ(field->text(), old);
        ASSERT_TRUE(redo->isEnabled());
        EXPECT_EQ(redo->text(), QStringLiteral("Redo ") + QLatin1String(pane.stepTitle));

        clickMenuBarItem(window, redo);
        EXPECT_EQ(tableDump(file), typed);
        EXPECT_EQ(field->text(), QStringLiteral("Night Train"));
    }
}

// A partner's batch shows in the field the writer sits in without typing;
// Return and leaving the field by a click on the other one write nothing
// over the partner's value.
TEST_F(BeatSectionWindow, APartnersValueShowsInAFocusedFieldAndIsNotWrittenOver)
{
    MainWindowController *window = document->mainWindowController();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    for (const PaneField &pane : kPaneFields) {
        SCOPED_TRACE(pane.name);
        CustomTextField *field = (this->pane()->*pane.field)();
        QTest::mouseClick(field, Qt::LeftButton);
        ASSERT_TRUE(field->hasFocus());
        ASSERT_TRUE(applyPartnersBatch(*document->session(), file, pane.partnersEdit, pane.table,
                                       value(QLatin1String(pane.key)), RecordChange::Updated));
        const QString partners = value(QLatin1String(pane.stored));
        EXPECT_EQ(field->text(), partners);
        const QString received = tableDump(file);
        QTest::keyClick(field, Qt::Key_Return);
        QTest::mouseClick((this->pane()->*pane.other)(), Qt::LeftButton);
        EXPECT_FALSE(field->hasFocus());
        EXPECT_EQ(tableDump(file), received);
        EXPECT_EQ(field->text(), partners);
        EXPECT_FALSE(undo->isEnabled());
    }
}

// A title or logline that the file refuses (a full disk) is not shown as
// stored: the field shows the file's value again once the edit ends.
TEST(TitlePaneFullDisk, ATypedValueTheFileRefusesGivesWayToTheStoredOne)
{
    FullDisk disk;
    DocumentFixture fixture;
    const QString file = fixture.completedProjectFile(kMovie, QStringLiteral("Full"));
    Document *document = fixture.open(file);
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    MainWindowController *window = document->mainWindowController();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    TitleLoglineViewController *pane = document->sections().titlePaneSection->pane();
    ASSERT_NE(pane, nullptr);
    disk.setFull(true);
    for (const PaneField &shown : kPaneFields) {
        SCOPED_TRACE(shown.name);
        CustomTextField *field = (pane->*shown.field)();
        const QString old = fileValue(file, QLatin1String(shown.stored));
        QTest::mouseClick(field, Qt::LeftButton);
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("Night Train"));
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(fileValue(file, QLatin1String(shown.stored)), old);
        EXPECT_EQ(field->text(), old);
    }
}

// An empty title is never stored, and the window's commands that first end
// every edit stop while the field is empty.
TEST_F(BeatSectionWindow, AnEmptyTitleIsRefused)
{
    const QString before = tableDump(file);
    CustomTextField *title = pane()->txtTitle();
    document->mainWindowController()->activateWindow();
    title->setFocus();
    typeInto(title, QString());
    EXPECT_EQ(tableDump(file), before);
    EXPECT_FALSE(undo->isEnabled());
    ASSERT_TRUE(QTest::qWaitForWindowActive(document->mainWindowController()));
    title->setFocus();
    ASSERT_TRUE(title->hasFocus());
    EXPECT_FALSE(document->findAndResignFirstResponder());
    QTest::qWait(0);
    EXPECT_TRUE(title->hasFocus());             // still in editing
    EXPECT_EQ(tableDump(file), before);
}

// The My Loglines button ends the pane's edit first: a typed title is stored
// as its one step and the menu is asked for below the button; with the title
// empty the field stays in editing and no menu is asked for. The advice
// buttons name their fields and write nothing.
TEST_F(BeatSectionWindow, MyLoglinesEndsTheEditFirstAndAdviceNamesItsField)
{
    TitlePaneSection &section = *document->sections().titlePaneSection;
    QSignalSpy menus(&section, &TitlePaneSection::loglinesMenuWanted);
    QSignalSpy advice(&section, &TitlePaneSection::adviceWanted);
    document->mainWindowController()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(document->mainWindowController()));
    const QString before = tableDump(file);
    CustomTextField *title = pane()->txtTitle();
    title->setFocus();
    title->selectAll();
    QTest::keyClicks(title, QStringLiteral("Night Train"));
    QTest::mouseClick(pane()->cmdMyLoglines(), Qt::LeftButton);
    EXPECT_EQ(value(QStringLiteral("SELECT Title FROM tblStory")), QStringLiteral("Night Train"));
    ASSERT_EQ(menus.count(), 1);
    QPushButton *button = pane()->cmdMyLoglines();
    EXPECT_EQ(menus.takeFirst().at(0).toPoint(),
              button->mapToGlobal(QPoint(0, button->height() + 6)));
    expectOneStep(before, QStringLiteral("Change Project Title"));

    const QString stored = tableDump(file);
    title->setFocus();
    title->selectAll();
    QTest::keyClick(title, Qt::Key_Backspace);
    QTest::mouseClick(pane()->cmdMyLoglines(), Qt::LeftButton);
    QTest::qWait(0);
    EXPECT_EQ(menus.count(), 0);
    EXPECT_TRUE(title->hasFocus());
    EXPECT_EQ(tableDump(file), stored);

    title->setText(QStringLiteral("Night Train"));
    const std::pair<QPushButton *, const char *> buttons[] = {
        {pane()->cmdAdviceTitle(), "IBADVICESTORYTITLE"},
        {pane()->cmdAdviceGenre(), "IBADVICEGENRE"},
        {pane()->cmdAdviceLogline(), "IBADVICELOGLINE"},
    };
    for (const auto &[adviceButton, identifier] : buttons) {
        QTest::mouseClick(adviceButton, Qt::LeftButton);
        ASSERT_EQ(advice.count(), 1) << identifier;
        EXPECT_EQ(advice.takeFirst().at(0).toString(), QLatin1String(identifier));
    }
    // Each sits left of its label.
    EXPECT_LT(BaseView::frame(pane()->cmdAdviceGenre()).right(),
              BaseView::frame(pane()->lblGenre()).x());
    EXPECT_LE(BaseView::frame(pane()->txtTitle()).right(),
              BaseView::frame(pane()->cmdAdviceGenre()).x());
}

// The logline and the genre are one step each, under their own titles.
TEST_F(BeatSectionWindow, TheLoglineAndTheGenreAreOneStepEach)
{
    QString before = tableDump(file);
    typeInto(pane()->txtLogline(), QStringLiteral("A courier must cross the border by dawn."));
    EXPECT_EQ(value(QStringLiteral("SELECT Logline FROM tblLogline WHERE CurrentLoglineFlag = 1")),
              QStringLiteral("A courier must cross the border by dawn."));
    pane()->txtLogline()->clearFocus();
    expectOneStep(before, QStringLiteral("Change Logline"),
                  [&] { EXPECT_TRUE(pane()->txtLogline()->text().isEmpty()); });

    ZYLComboBox *genres = pane()->cmbGenre();
    ASSERT_GE(genres->items().size(), 2);
    for (qsizetype i = 1; i < genres->items().size(); ++i)      // listed by title
        EXPECT_LE(genres->items()[i - 1].compare(genres->items()[i], Qt::CaseInsensitive), 0);
    const int index = genres->selectedIndex() == 1 ? 0 : 1;
    before = tableDump(file);
    const int old = genres->selectedIndex();
    pane()->zylComboBoxSelectedItemAtIndex(genres, index);
    EXPECT_EQ(value(QStringLiteral("SELECT g.Title FROM tblStory s JOIN tblGenre g ON g.GenreUUID = "
                                   "s.GenreUUID")),
              genres->items()[index]);
    expectOneStep(before, localizedString(QStringLiteral("CHANGEGENRE")),
                  [&] { EXPECT_EQ(genres->selectedIndex(), old); },
                  [&] { EXPECT_EQ(genres->selectedIndex(), index); });
}

// A typed title is a rename only after Yes: No shows the old title and writes
// nothing; Yes renames in one step.
TEST_F(BeatSectionWindow, RenamingTheBeatSheetAsksFirst)
{
    ASSERT_NE(selector(), nullptr);
    QLineEdit *field = selector()->combo()->textField();
    const QString old = field->text();
    ASSERT_FALSE(old.isEmpty());
    const QString before = tableDump(file);

    typeInto(field, QStringLiteral("Road Story"));
    ASSERT_NE(selector()->alert(), nullptr);
    EXPECT_EQ(selector()->alert()->alertName(), QStringLiteral("changeTitle"));
    EXPECT_FALSE(field->isEnabled());
    answer(selector()->alert(), QStringLiteral("No"));
    EXPECT_EQ(field->text(), old);
    EXPECT_TRUE(field->isEnabled());
    EXPECT_EQ(tableDump(file), before);

    typeInto(field, QStringLiteral("Road Story"));
    answer(selector()->alert(), QStringLiteral("Yes"));
    EXPECT_EQ(selector()->alert(), nullptr);
    EXPECT_EQ(value(QStringLiteral("SELECT Title FROM tblBeatSheet WHERE DeletedFlag = 0")),
              QStringLiteral("Road Story"));
    EXPECT_EQ(field->text(), QStringLiteral("Road Story"));
    expectOneStep(before, localizedString(QStringLiteral("CHANGEBEATSHEETTITLE")),
                  [&] { EXPECT_EQ(selector()->combo()->items(), QStringList{old}); });
    // The selector read its list again; the beat sheet the boards laid out
    // keeps its acts and sections.
    ASSERT_NE(document->boards()->currentBeatSheet(), nullptr);
    EXPECT_FALSE(document->boards()->currentBeatSheet()->acts().empty());
    EXPECT_FALSE(document->boards()->currentBeatSheet()->beatBoardSections().empty());
}

// Counts outside 1 to 2,000 bring the message and show the stored count again.
TEST_F(BeatSectionWindow, PageCountsOutOfRangeAreRefused)
{
    const QString before = tableDump(file);
    const QString stored = value(QStringLiteral("SELECT PageCount FROM tblBeatSheet WHERE DeletedFlag = 0"));
    for (const QString &typed : {QStringLiteral("0"), QStringLiteral("2001"), QStringLiteral("abc")}) {
        typeInto(selector()->txtPages(), typed);
        AlertViewController *alert = selector()->alert();
        ASSERT_NE(alert, nullptr) << typed.toStdString();
        EXPECT_EQ(alert->message(), localizedString(QStringLiteral("FILETYPESTORYPAGECOUNTOUTOFRANGE")));
        EXPECT_EQ(selector()->txtPages()->text(), stored);
        answer(alert, localizedString(QStringLiteral("OK")));
        EXPECT_EQ(selector()->alert(), nullptr);
    }
    typeInto(selector()->txtPages(), stored);          // the same count
    EXPECT_EQ(tableDump(file), before);
    EXPECT_FALSE(undo->isEnabled());
}

// A new page count is one step that places the cards of the beat sheet's
// boards on their new columns, also while no board is loaded.
TEST_F(BeatSectionWindow, APageCountReplacesTheCardsOfBoardsNotLoaded)
{
    const QString pages = QStringLiteral(
        "SELECT group_concat(PageNumber, ',') FROM (SELECT PageNumber FROM tblBoardEntity "
        "WHERE DeletedFlag = 0 ORDER BY BoardEntityUUID)");
    const QString cardPages = value(pages);
    ASSERT_FALSE(cardPages.isEmpty());
    document->sections().boardsSection->removeControls();
    const QString before = tableDump(file);

    typeInto(selector()->txtPages(), QStringLiteral("1,500"));
    EXPECT_EQ(selector()->alert(), nullptr);
    EXPECT_EQ(selector()->txtPages()->text(), QStringLiteral("1500"));
    EXPECT_EQ(value(QStringLiteral("SELECT PageCount FROM tblBeatSheet WHERE DeletedFlag = 0")),
              QStringLiteral("1500"));
    EXPECT_NE(value(pages), cardPages);
    expectOneStep(before, localizedString(QStringLiteral("CHANGEPAGECOUNT")),
                  [&] {
                      EXPECT_EQ(value(pages), cardPages);
                      EXPECT_NE(selector()->txtPages()->text(), QStringLiteral("1500"));
                  },
                  [&] { EXPECT_EQ(selector()->txtPages()->text(), QStringLiteral("1500")); });
}

// The description is one step; the same text again is none.
TEST_F(BeatSectionWindow, TheDescriptionIsOneStep)
{
    const QString old = selector()->txtDescription()->text();
    const QString before = tableDump(file);
    typeInto(selector()->txtDescription(), QStringLiteral("The long way round"));
    EXPECT_EQ(value(QStringLiteral("SELECT Description FROM tblBeatSheet WHERE DeletedFlag = 0")),
              QStringLiteral("The long way round"));
    selector()->txtDescription()->clearFocus();
    expectOneStep(before, localizedString(QStringLiteral("CHANGEBEATSHEETDESCRIPTION")),
                  [&] { EXPECT_EQ(selector()->txtDescription()->text(), old); });
    const QString after = tableDump(file);
    const QString undoTitle = undo->text();
    typeInto(selector()->txtDescription(), QStringLiteral("The long way round"));
    EXPECT_EQ(tableDump(file), after);
    EXPECT_EQ(undo->text(), undoTitle);
}

// Choosing another beat sheet shows it: the window's beat sheet and boards
// follow and the choice is remembered, without an undo step.
TEST_F(BeatSectionWindow, ChoosingAnotherBeatSheetSwitchesWithoutAStep)
{
    ChangeContext none;
    const QString second = BeatSheet::copyBeatSheetFromBeatSheet(
        *document->currentStory(), document->currentBeatSheetUUID(), true, none);
    ASSERT_FALSE(second.isEmpty());
    BeatSectionTabViewController *strip = document->sections().beatSection->tabStrip();
    QTest::mouseClick(strip->button(2), Qt::LeftButton);
    QTest::mouseClick(strip->button(1), Qt::LeftButton);       // a new selector lists both
    BeatSheetSelection &selection = selector()->selection();
    ASSERT_EQ(selection.titles().size(), 2);
    const QString first = document->currentBeatSheetUUID();
    EXPECT_EQ(selection.selectedUUID(), first);
    const QString before = tableDump(file);

    const int other = selection.selectedIndex() == 0 ? 1 : 0;
    selector()->zylComboBoxSelectedItemAtIndex(selector()->combo(), other);
    EXPECT_EQ(document->currentBeatSheetUUID(), second);
    EXPECT_EQ(document->sections().beatSection->listedUUID(), second);
    ASSERT_NE(document->boards(), nullptr);
    ASSERT_NE(document->boards()->currentBeatSheet(), nullptr);
    EXPECT_EQ(document->boards()->currentBeatSheet()->beatSheetUUID(), second);
    EXPECT_EQ(value(QStringLiteral("SELECT SettingValue FROM tblSetting WHERE SettingKey = "
                                   "'QMKLastSelectedBeatSheetUUID'")),
              second);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_NE(tableDump(file), before);         // only the remembered choice
    // Choosing the remembered one again does nothing.
    selector()->zylComboBoxSelectedItemAtIndex(selector()->combo(), other);
    EXPECT_EQ(document->currentBeatSheetUUID(), second);
}

// A story without a beat sheet shows the selector alone, its fields disabled,
// and a typed count writes nothing.
TEST(BeatSectionBareWindow, AStoryWithoutABeatSheetShowsTheSelectorAlone)
{
    DocumentFixture fixture;
    const QString file = fixture.projectFile(kMovie, QStringLiteral("Bare"));
    Document *document = fixture.open(file);
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(fileValue(file, QStringLiteral("SELECT COUNT(*) FROM tblBeatSheet WHERE DeletedFlag = 0")),
              QStringLiteral("0"));
    BeatSection &section = *document->sections().beatSection;
    ASSERT_NE(section.selector(), nullptr);
    EXPECT_EQ(section.selectorBeatSheetUUID(), QString());
    EXPECT_EQ(section.beatListDisplayType(), std::nullopt);
    EXPECT_FALSE(section.selector()->txtPages()->isEnabled());
    const QString before = tableDump(file);
    typeInto(section.selector()->txtPages(), QStringLiteral("90"));
    EXPECT_EQ(section.selector()->alert(), nullptr);
    EXPECT_EQ(tableDump(file), before);
}

// A beat sheet's long title shows whole in the selector of a 1440 x 900
// window, at the full zoom and at a smaller one.
TEST(BeatSectionLongTitle, TheSelectorShowsTheBeatSheetsTitleWhole)
{
    DocumentFixture fixture;
    const QString title = localizedString(QStringLiteral("FIVEACTDRAMABEATSHEET"));
    for (const ProjectKind kind : {kMovie, ProjectKind{1, 4}}) {
        for (const char *zoom : {"1", "0.8"}) {
            SCOPED_TRACE(zoom);
            const QString file = fixture.completedProjectFile(
                kind, QStringLiteral("Long %1 %2").arg(kind.projectType).arg(QLatin1String(zoom)));
            const QByteArray sql =
                QStringLiteral("UPDATE tblStory SET ParentWindowState = 0, ParentWindowWidth = 1440, "
                               "ParentWindowHeight = 900, ZoomPercentage = %1; UPDATE tblBeatSheet "
                               "SET Title = '%2'")
                    .arg(QLatin1String(zoom), title)
                    .toUtf8();
            ASSERT_TRUE(executeOnFile(file, sql.constData()));
            Document *document = fixture.open(file);
            ASSERT_NE(document, nullptr);
            fixture.settle();
            picture(document->mainWindowController(),
                    QStringLiteral("beat-sheet-title-%1-%2").arg(kind.projectType).arg(QLatin1String(zoom)));
            BeatSheetSelectorViewController *selector = document->sections().beatSection->selector();
            ASSERT_NE(selector, nullptr);
            QLineEdit *field = selector->combo()->textField();
            ASSERT_EQ(field->text(), title);
            ASSERT_TRUE(field->isVisibleTo(document->mainWindowController()));
            // The field's frame and margins take 4 points a side.
            EXPECT_LE(field->fontMetrics().horizontalAdvance(title) + 8, field->width());
            EXPECT_LE(selector->combo()->geometry().right(), selector->view()->width());
            EXPECT_LT(selector->view()->findChild<QWidget *>(QStringLiteral("lblBeatSheetsLabel"))
                          ->geometry().right(),
                      selector->combo()->geometry().left());
            document->mainWindowController()->closeCurrentProject();
            fixture.settle();
        }
    }
}

// Clicking a tab shows its list and remembers the tab without an undo step;
// back on the first tab the selector is made anew.
TEST_F(BeatSectionWindow, ClickingTabsSwitchesTheListAndRemembersTheTab)
{
    BeatSection &section = *document->sections().beatSection;
    BeatSectionTabViewController *strip = section.tabStrip();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(section.beatListDisplayType(), std::optional<int>(0));
    EXPECT_EQ(section.selectorBeatSheetUUID(), document->currentBeatSheetUUID());
    const QString remembered = QStringLiteral(
        "SELECT SettingValue FROM tblSetting WHERE SettingKey = 'QMKLastBeatSectionSelected'");

    // The tabs show their pictures, named by their tool tips.
    for (int position = 1; position <= 7; ++position) {
        EXPECT_FALSE(strip->button(position)->icon().isNull()) << position;
        EXPECT_TRUE(strip->button(position)->text().isEmpty()) << position;
    }
    EXPECT_EQ(strip->button(1)->toolTip(), localizedString(QStringLiteral("BEATS")));

    QTest::mouseClick(strip->button(2), Qt::LeftButton);
    EXPECT_EQ(strip->currentSectionSelected(), 1);
    EXPECT_EQ(section.beatListDisplayType(), std::optional<int>(1));
    EXPECT_EQ(section.selector(), nullptr);
    EXPECT_EQ(section.selectorBeatSheetUUID(), std::nullopt);
    ASSERT_NE(section.listArea(), nullptr);
    EXPECT_EQ(value(remembered), QStringLiteral("1"));

    QTest::mouseClick(strip->button(7), Qt::LeftButton);
    EXPECT_EQ(section.beatListDisplayType(), std::optional<int>(6));
    QTest::mouseClick(strip->button(7), Qt::LeftButton);        // the selected tab: nothing
    EXPECT_EQ(section.beatListDisplayType(), std::optional<int>(6));
    for (int position = 1; position <= 7; ++position)
        EXPECT_EQ(strip->button(position)->isChecked(), position == 7) << position;

    QTest::mouseClick(strip->button(1), Qt::LeftButton);
    EXPECT_NE(section.selector(), nullptr);
    EXPECT_EQ(section.beatListDisplayType(), std::optional<int>(0));
    EXPECT_EQ(value(remembered), QStringLiteral("0"));
    EXPECT_FALSE(undo->isEnabled());
}

// What the user asks of a tab's list reaches the section: a double click on
// a character opens its full view, its card's edit button the same, the
// type divider's add button a character of that type; the divider's double
// click opens nothing.
TEST_F(BeatSectionWindow, TheListsRequestsReachTheSection)
{
    RecordList<CharacterType> types;
    ASSERT_TRUE(records<CharacterType>(*document->currentStory()).retainAll(types));
    ASSERT_FALSE(types.records().empty());
    auto ann = std::make_shared<Character>();
    ann->setCharacterName(QStringLiteral("Ann"));
    ann->setCharacterTypeUUID(types.records().front()->uuid());
    ChangeContext none;
    ASSERT_TRUE(ann->insertIntoDatabase(*document->currentStory(), true, none));
    BeatSection &section = *document->sections().beatSection;
    QTest::mouseClick(section.tabStrip()->button(2), Qt::LeftButton);
    CardListView *list = section.list();
    ASSERT_NE(list, nullptr);
    const int row = list->model()->indexOf(QStringLiteral("Character"), ann->uuid());
    ASSERT_GE(row, 1);
    QSignalSpy opened(&section, &BeatSection::listActivated);
    QSignalSpy edited(&section, &BeatSection::cardEditWanted);
    QSignalSpy added(&section, &BeatSection::addRequested);

    ASSERT_NE(list->rowWidget(row), nullptr);
    QTest::mouseDClick(list->rowWidget(row)->widget(), Qt::LeftButton);
    ASSERT_EQ(opened.count(), 1);
    const auto activation = opened.at(0).at(0).value<CardListActivation>();
    EXPECT_EQ(activation.kind, FullViewKind::Character);
    EXPECT_EQ(activation.uuid, ann->uuid());
    QTest::mouseClick(list->rowWidget(row)->widget()->findChild<QPushButton *>(
                          QStringLiteral("cmdEdit")),
                      Qt::LeftButton);
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited.at(0).at(0).value<CardViewController::Target>(),
              CardViewController::Target::Character);
    EXPECT_EQ(edited.at(0).at(1).toString(), ann->uuid());

    int divider = row - 1;
    while (divider > 0 && !list->model()->row(divider).isDivider())
        --divider;
    ASSERT_NE(list->rowWidget(divider), nullptr);
    QWidget *heading = list->rowWidget(divider)->widget();
    QTest::mouseDClick(heading, Qt::LeftButton);
    EXPECT_EQ(opened.count(), 1);
    QTest::mouseClick(heading->findChild<QPushButton *>(QStringLiteral("cmdAdd")), Qt::LeftButton);
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added.at(0).at(0).value<DividerAddRequest>().kind,
              DividerAddRequest::Kind::CharacterOfType);
    // The document answers the add with a new character of the divider's type: one step.
    EXPECT_TRUE(spinUntil([&] { return undo->isEnabled(); }));
}

// A beat's title shows the current theme's colours of a one-page section or
// of a page range, read from the master file.
TEST_F(BeatSectionWindow, BeatTitlesTakeTheThemesPageColours)
{
    CardListView *list = document->sections().beatSection->list();
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->model()->rowCount(), 0);
    const CardListRow &row = list->model()->row(0);
    auto *section = dynamic_cast<BeatSheetSection *>(row.section.get());
    ASSERT_NE(section, nullptr);
    const bool onePage =
        section->adjustedStartingPageNumber() == section->adjustedEndingPageNumber();
    MasterData &master = *fixture.app().masterData();
    const auto setting = master.getMasterThemeSetting(
        master.currentThemeUUID(), onePage ? QStringLiteral("QMKBeatSinglePageFillColor")
                                           : QStringLiteral("QMKBeatMultiPageFillColor"));
    ASSERT_NE(setting, nullptr);
    ASSERT_NE(list->rowWidget(0), nullptr);
    auto *title = list->rowWidget(0)->widget()->findChild<QLabel *>(QStringLiteral("lblBeatTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->autoFillBackground());
    EXPECT_EQ(title->palette().color(QPalette::Window),
              QtColor::fromColorString(setting->settingValue()));
}

// Nothing of the panes keeps observing once the window has closed.
// Each tab clicked colours the beat pane with its own background of the theme.
TEST_F(BeatSectionWindow, EachTabColoursThePaneWithItsThemeBackground)
{
    BeatSectionTabViewController *strip = document->sections().beatSection->tabStrip();
    ASSERT_NE(strip, nullptr);
    MasterData &master = *fixture.app().masterData();
    const char *keys[] = {"QMKBeatsBackgroundFillColor",     "QMKCharactersBackgroundFillColor",
                          "QMKLocationsBackgroundFillColor", "QMKThingsBackgroundFillColor",
                          "QMKRelationshipsBackgroundFillColor", "QMKSetupsBackgroundFillColor",
                          "QMKPayoffsBackgroundFillColor"};
    // A colour of its own for each tab, whatever the theme gives them.
    for (int tab = 0; tab <= 6; ++tab) {
        const auto setting =
            master.getMasterThemeSetting(master.currentThemeUUID(), QString::fromLatin1(keys[tab]));
        ASSERT_NE(setting, nullptr);
        setting->setSettingValue(QStringLiteral("%1|90|140|255").arg(10 + 30 * tab));
        ASSERT_TRUE(setting->quickSave());
    }
    // From the last tab to the first, so that each click changes the tab.
    for (int tab = 6; tab >= 0; --tab) {
        SCOPED_TRACE(keys[tab]);
        const auto setting =
            master.getMasterThemeSetting(master.currentThemeUUID(), QString::fromLatin1(keys[tab]));
        ASSERT_NE(setting, nullptr);
        ASSERT_EQ(setting->settingValue(), QStringLiteral("%1|90|140|255").arg(10 + 30 * tab));
        QTest::mouseClick(strip->button(tab + 1), Qt::LeftButton);
        ASSERT_EQ(strip->currentSectionSelected(), tab);
        EXPECT_EQ(document->documentViewController()->beatPane()->backgroundColor(),
                  QtColor::fromColorString(setting->settingValue()));
    }
}

TEST_F(BeatSectionWindow, NoObserverIsLeftAfterTheWindowCloses)
{
    const QObject *panes[] = {pane(), selector(), document->sections().beatSection->tabStrip()};
    for (const QObject *observer : panes)
        EXPECT_GT(NotificationCenter::shared().observerCount(observer), 0);
    MainWindowController *window = document->mainWindowController();
    window->close();
    window->closeAlert()->alertPanelButtonClicked(2);
    fixture.settle();
    for (const QObject *observer : panes)
        EXPECT_EQ(NotificationCenter::shared().observerCount(observer), 0);
    EXPECT_EQ(document->sections().titlePaneSection, nullptr);
    EXPECT_EQ(document->sections().beatSection, nullptr);
}

// In a TV series the count field holds the season's episodes: fewer are
// refused, more are asked about, and Yes passes on the counts the question
// named, whatever the field shows by then.
TEST(BeatSectionSeriesWindow, TheEpisodeCountIsAskedAboutAndNeverLowered)
{
    DocumentFixture fixture;
    const QString file = fixture.completedProjectFile({2, 2}, QStringLiteral("Series"));
    Document *document = fixture.open(file);
    ASSERT_NE(document, nullptr);
    BeatSection &section = *document->sections().beatSection;
    BeatSheetSelectorViewController *selector = section.selector();
    ASSERT_NE(selector, nullptr);
    ASSERT_TRUE(selector->selection().hasSelection());
    EXPECT_EQ(section.selectorBeatSheetUUID(), QString());
    EXPECT_EQ(section.selectorStoryGroupUUID(), selector->selectedUUID());
    EXPECT_EQ(section.beatListDisplayType(), std::optional<int>(8));
    const QString stored = QString::number(selector->selection().count());
    const qint64 storiesBefore =
        fileValue(file, QStringLiteral("SELECT count(*) FROM tblStory WHERE DeletedFlag = 0")).toLongLong();
    std::vector<std::tuple<QString, qint64, qint64>> confirmed;
    QObject::connect(&section, &BeatSection::storyCountRaiseConfirmed,
                     [&](const QString &uuid, qint64 oldCount, qint64 newCount) {
                         confirmed.emplace_back(uuid, oldCount, newCount);
                     });

    const struct {
        const char *typed;
        const char *messageKey;
    } refused[] = {{"0", "FILETYPETVSERIESEPISODECOUNTOUTOFRANGE"},
                   {"31", "FILETYPETVSERIESEPISODECOUNTOUTOFRANGE"}};
    for (const auto &c : refused) {
        typeInto(selector->txtPages(), QString::fromLatin1(c.typed));
        ASSERT_NE(selector->alert(), nullptr) << c.typed;
        EXPECT_EQ(selector->alert()->alertName(), QStringLiteral("popupMessageOnly"));
        EXPECT_EQ(selector->alert()->message(), localizedString(QString::fromLatin1(c.messageKey)));
        EXPECT_EQ(selector->txtPages()->text(), stored);
        answer(selector->alert(), localizedString(QStringLiteral("OK")));
    }

    const qint64 old = stored.toLongLong();
    typeInto(selector->txtPages(), QString::number(old + 2));
    ASSERT_NE(selector->alert(), nullptr);
    EXPECT_EQ(selector->alert()->alertName(), QStringLiteral("changeTVNumberOfEpisodes"));
    EXPECT_EQ(selector->alert()->message(),
              QStringLiteral("%1 %2 %3 %4?")
                  .arg(localizedString(QStringLiteral("CHANGENUMBEROFEPISODES")), stored,
                       localizedString(QStringLiteral("CHANGETO")), QString::number(old + 2)));
    EXPECT_EQ(selector->txtPages()->text(), QString::number(old + 2));
    answer(selector->alert(), localizedString(QStringLiteral("NO")));
    EXPECT_EQ(selector->txtPages()->text(), stored);
    EXPECT_TRUE(confirmed.empty());

    typeInto(selector->txtPages(), QString::number(old + 2));
    selector->txtPages()->setText(QStringLiteral("29"));        // changed while asked
    answer(selector->alert(), localizedString(QStringLiteral("YES")));
    ASSERT_EQ(confirmed.size(), 1u);
    EXPECT_EQ(confirmed[0], std::make_tuple(selector->selectedUUID(), old, old + 2));
    // The window's command adds the two stories as one step, which Undo takes back.
    const QString liveStories = QStringLiteral("SELECT count(*) FROM tblStory WHERE DeletedFlag = 0");
    EXPECT_EQ(fileValue(file, liveStories).toLongLong(), storiesBefore + 2);
    QAction *undo = fixture.app().menus().action(MenuItem::mnuEUndo);
    ASSERT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString(QStringLiteral("CHANGECOUNT")));
    undo->trigger();
    EXPECT_EQ(fileValue(file, liveStories).toLongLong(), storiesBefore);
}

// The genre box sits 20 points from the pane's right edge, 160 points wide
// times the zoom, and zooming twice never compounds.
TEST_F(BeatSectionWindow, TheGenreBoxFollowsTheZoom)
{
    QWidget container;
    container.resize(808, 88);                  // a pane 800 points wide inside
    Story &shown = *document->thisStory();
    TitleLoglineViewController controller(*document->session(), shown, &container);
    EXPECT_EQ(BaseView::frame(controller.view()).width(), 800);
    const struct {
        double zoom;
        double x;
        double width;
    } cases[] = {{1.0, 620, 160}, {1.5, 540, 240}, {1.5, 540, 240}, {1.0, 620, 160}};
    for (const auto &c : cases) {
        shown.setZoomPercentage(c.zoom);
        controller.zoomPercentageChanged();
        const QRectF combo = BaseView::frame(controller.cmbGenre());
        EXPECT_DOUBLE_EQ(combo.x(), c.x) << c.zoom;
        EXPECT_DOUBLE_EQ(combo.width(), c.width) << c.zoom;
        EXPECT_EQ(BaseView::frame(controller.view()).width(), 800) << c.zoom;
    }
}

// Undo and redo of a beat sheet's deletion: the selector lists what the file
// holds, and when the remembered beat sheet is gone the first one is shown.
TEST_F(BeatSectionWindow, TheSelectorFollowsABeatSheetDeletionsUndoAndRedo)
{
    const QString first = document->currentBeatSheetUUID();
    ChangeContext none;
    const QString second =
        BeatSheet::copyBeatSheetFromBeatSheet(*document->currentStory(), first, true, none);
    ASSERT_FALSE(second.isEmpty());
    BeatSectionTabViewController *strip = document->sections().beatSection->tabStrip();
    QTest::mouseClick(strip->button(2), Qt::LeftButton);
    QTest::mouseClick(strip->button(1), Qt::LeftButton);
    BeatSheetSelection &listed = selector()->selection();
    const int secondIndex = listed.selectedIndex() == 0 ? 1 : 0;
    selector()->zylComboBoxSelectedItemAtIndex(selector()->combo(), secondIndex);
    ASSERT_EQ(document->currentBeatSheetUUID(), second);
    {
        UndoableEdit edit(*document->session(), QStringLiteral("Delete Beat Sheet"));
        ASSERT_TRUE(BeatSheet::deleteBeatSheetUUID(*document->currentStory(), second, edit.context()));
        ASSERT_TRUE(edit.commit());
    }
    undo->trigger();                            // restored: listed again
    EXPECT_EQ(selector()->selection().titles().size(), 2);
    redo->trigger();                            // deleted: the first one is shown
    EXPECT_EQ(selector()->selection().titles().size(), 1);
    EXPECT_EQ(selector()->selectedUUID(), first);
    EXPECT_EQ(document->currentBeatSheetUUID(), first);
    EXPECT_EQ(document->sections().beatSection->listedUUID(), first);
}

// Each tab's card edit button opens what a double click on its row opens:
// the full view of the card's object, showing that object.
TEST_F(BeatSectionWindow, EveryCardsEditButtonOpensItsFullView)
{
    Story &story = *document->currentStory();
    const QString storyUUID = document->thisStory()->storyUUID();
    RecordList<CharacterType> characterTypes;
    RecordList<RelationshipType> relationshipTypes;
    ASSERT_TRUE(records<CharacterType>(story).retainAll(characterTypes));
    ASSERT_TRUE(records<RelationshipType>(story).retainAll(relationshipTypes));
    ASSERT_FALSE(characterTypes.empty());
    ASSERT_FALSE(relationshipTypes.empty());
    ASSERT_NE(inserted<Character>(story, [&](Character &c) {
                  c.setCharacterName(QStringLiteral("Ann"));
                  c.setCharacterTypeUUID(characterTypes.records().front()->uuid());
              }), nullptr);
    ASSERT_NE(inserted<SceneLocation>(story, [](SceneLocation &l) { l.setTitle(QStringLiteral("Dock")); }),
              nullptr);
    ASSERT_NE(inserted<Thing>(story, [](Thing &t) { t.setTitle(QStringLiteral("Key")); }), nullptr);
    ASSERT_NE(inserted<Relationship>(story, [&](Relationship &r) {
                  r.setTitle(QStringLiteral("Pair"));
                  r.setRelationshipTypeUUID(relationshipTypes.records().front()->uuid());
              }), nullptr);
    ASSERT_NE(inserted<::Setup>(story, [&](::Setup &s) {
                  s.setTitle(QStringLiteral("Gun"));
                  s.setStoryUUID(storyUUID);
              }), nullptr);
    ASSERT_NE(inserted<Payoff>(story, [&](Payoff &p) {
                  p.setTitle(QStringLiteral("Shot"));
                  p.setStoryUUID(storyUUID);
              }), nullptr);

    BeatSection &section = *document->sections().beatSection;
    const struct {
        int button;
        const char *recordClass;
        FullViewKind kind;
    } tabs[] = {
        {1, "Beat", FullViewKind::Beat},         {2, "Character", FullViewKind::Character},
        {3, "SceneLocation", FullViewKind::SceneLocation}, {4, "Thing", FullViewKind::Thing},
        {5, "Relationship", FullViewKind::Relationship},   {6, "Setup", FullViewKind::Setup},
        {7, "Payoff", FullViewKind::Payoff},
    };
    for (const auto &c : tabs) {
        QTest::mouseClick(section.tabStrip()->button(c.button), Qt::LeftButton);
        CardListView *list = section.list();
        ASSERT_NE(list, nullptr) << c.recordClass;
        int row = 0;
        while (row < list->model()->rowCount()
               && list->model()->row(row).recordClass != QLatin1String(c.recordClass))
            ++row;
        ASSERT_LT(row, list->model()->rowCount()) << c.recordClass;
        ASSERT_NE(list->rowWidget(row), nullptr) << c.recordClass;
        auto *edit = list->rowWidget(row)->widget()->findChild<QAbstractButton *>(
            QStringLiteral("cmdEdit"));
        ASSERT_NE(edit, nullptr) << c.recordClass;
        ASSERT_TRUE(edit->isVisible()) << c.recordClass;
        const QString uuid = list->model()->row(row).uuid;
        QTest::mouseClick(edit, Qt::LeftButton);
        FullViewWindow *window = document->sections().fullViews->window(c.kind);
        ASSERT_NE(window, nullptr) << c.recordClass;
        EXPECT_TRUE(window->isVisible()) << c.recordClass;
        EXPECT_EQ(window->objectView()->shownUUID(), uuid) << c.recordClass;
        EXPECT_TRUE(window->closeWhenAllowed()) << c.recordClass;
    }
}

// A new TV series lists its episodes on the first tab. A double click on an
// episode's band of the series board opens its own window, where a scene
// added stands on that episode's board; a double click on its row and its
// card's edit button bring the same window forward.
TEST(BeatSectionSeriesWindow, AnEpisodeOpensInItsOwnWindow)
{
    DocumentFixture fixture;
    const QString file = fixture.completedProjectFile({2, 2}, QStringLiteral("Episodes"));
    Document *series = fixture.open(file);
    ASSERT_NE(series, nullptr);
    series->windowBecameKey();
    BeatSection &section = *series->sections().beatSection;
    EXPECT_EQ(section.beatListDisplayType(), std::optional<int>(8));
    CardListView *list = section.list();
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->model()->rowCount(), 1);
    ASSERT_EQ(list->model()->row(0).recordClass, QStringLiteral("Story"));
    const QString episodeUUID = list->model()->row(0).uuid;
    ASSERT_NE(list->rowWidget(0), nullptr);

    BoardViewController *canvas = series->sections().boardsSection->canvas();
    ASSERT_NE(canvas, nullptr);
    std::optional<QPoint> band;
    for (int y = 5; y < canvas->view()->height() && !band; y += 10) {
        for (int x = 5; x < canvas->view()->width() && !band; x += 10) {
            if (!canvas->view()->childAt(x, y)
                && canvas->currentBoard()->storyGroupStoryUUIDForPositionInNormalLayout(x, y)
                       == episodeUUID)
                band = QPoint(x, y);
        }
    }
    ASSERT_TRUE(band.has_value());
    QTest::mouseDClick(canvas->view(), Qt::LeftButton, {}, *band);
    ASSERT_EQ(series->episodes().windows().size(), 1u);
    Document *episode = series->episodes().windows().front();
    fixture.settle();
    ASSERT_NE(episode->thisStory(), nullptr);
    EXPECT_EQ(episode->thisStory()->storyUUID(), episodeUUID);
    EXPECT_EQ(episode->mainWindowController()->windowTitle(), episode->thisStory()->title());

    QTest::mouseDClick(list->rowWidget(0)->widget(), Qt::LeftButton);
    EXPECT_EQ(series->episodes().windows(), std::vector<Document *>{episode});
    auto *edit = list->rowWidget(0)->widget()->findChild<QAbstractButton *>(QStringLiteral("cmdEdit"));
    ASSERT_NE(edit, nullptr);
    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_EQ(series->episodes().windows(), std::vector<Document *>{episode});

    episode->windowBecameKey();
    ASSERT_TRUE(spinUntil([&] {
        return episode->sections().boardsSection && episode->sections().boardsSection->canvas();
    }));
    fixture.app().menus().perform(MenuItem::mnuSSAddScene);
    const QString scene = fileValue(
        file, QStringLiteral("SELECT SceneCardUUID FROM tblSceneCard WHERE StoryUUID = '%1' "
                             "ORDER BY rowid DESC LIMIT 1").arg(episodeUUID));
    ASSERT_FALSE(scene.isEmpty());
    bool shown = false;
    for (CardViewController *card : episode->sections().boardsSection->canvas()->controls())
        shown = shown || (card->boardEntity() && card->boardEntity()->entityUUID() == scene);
    EXPECT_TRUE(shown);
}

namespace {

// What the beat section shows of the beat sheets or story groups: the
// selector's titles and selected record, the record the first tab lists and
// the number of rows of that list.
struct SelectorShown {
    QStringList titles;
    QString selected;
    QString listed;
    int rows = -1;

    bool operator==(const SelectorShown &) const = default;
};

std::ostream &operator<<(std::ostream &out, const SelectorShown &shown)
{
    return out << shown.titles.join('|').toStdString() << " selected "
               << shown.selected.toStdString() << " listed " << shown.listed.toStdString()
               << " rows " << shown.rows;
}

SelectorShown selectorShown(Document &document)
{
    SelectorShown shown;
    BeatSection &section = *document.sections().beatSection;
    if (BeatSheetSelectorViewController *selector = section.selector()) {
        shown.titles = selector->combo()->items();
        shown.selected = selector->selectedUUID();
    }
    shown.listed = section.listedUUID();
    if (section.list() && section.list()->model())
        shown.rows = section.list()->model()->rowCount();
    return shown;
}

bool menuShows(MenuItem item)
{
    return AppDelegate::shared()->menus().action(item)->isVisible();
}

// Edit > Undo shows before, Edit > Redo after again.
void expectUndoRedo(Document &document, const SelectorShown &before, const SelectorShown &after)
{
    MenuRegistry &menus = AppDelegate::shared()->menus();
    menus.action(MenuItem::mnuEUndo)->trigger();
    EXPECT_EQ(selectorShown(document), before);
    menus.action(MenuItem::mnuERedo)->trigger();
    EXPECT_EQ(selectorShown(document), after);
}

} // namespace

// A beat sheet added from the Story menu and one deleted: after each undo and
// redo the selector and the beat list show what the file holds, and the beat
// sheet they show is the window's.
TEST_F(BeatSectionWindow, AddedAndDeletedBeatSheetsShowAfterUndoAndRedo)
{
    const SelectorShown one = selectorShown(*document);
    ASSERT_EQ(one.titles.size(), 1);
    ASSERT_GT(one.rows, 0);
    EXPECT_FALSE(menuShows(MenuItem::mnuSBSDeleteCurrentBeatSheet));
    const QMenu *styles = fixture.app().menus().submenu(MenuItem::mnuSBSBlankBeatSheet);
    ASSERT_NE(styles, nullptr);
    ASSERT_FALSE(styles->actions().isEmpty());
    styles->actions().first()->trigger();
    const SelectorShown two = selectorShown(*document);
    ASSERT_EQ(two.titles.size(), 2);
    EXPECT_NE(two.selected, one.selected);
    EXPECT_EQ(two.listed, two.selected);
    EXPECT_TRUE(menuShows(MenuItem::mnuSBSDeleteCurrentBeatSheet));

    expectUndoRedo(*document, one, two);
    EXPECT_EQ(document->currentBeatSheetUUID(), two.selected);

    // The added one deleted: the first is shown; undo shows the added one again.
    document->questions().answered(QuestionId::deleteBeatSheet, 1, two.selected);
    EXPECT_EQ(selectorShown(*document), one);
    EXPECT_FALSE(menuShows(MenuItem::mnuSBSDeleteCurrentBeatSheet));
    expectUndoRedo(*document, two, one);
    EXPECT_EQ(document->currentBeatSheetUUID(), one.selected);
}

// A season added, renamed in the selector and deleted in a TV series: after
// each undo and redo the selector and the list of its episodes show what the
// file holds.
TEST(BeatSectionSeriesWindow, SeasonsAddedRenamedAndDeletedShowAfterUndoAndRedo)
{
    DocumentFixture fixture;
    const QString file = fixture.completedProjectFile({2, 2}, QStringLiteral("Seasons"));
    Document *document = fixture.open(file);
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    const SelectorShown one = selectorShown(*document);
    ASSERT_EQ(one.titles.size(), 1);
    ASSERT_EQ(one.listed, one.selected);
    ASSERT_GT(one.rows, 0);
    EXPECT_FALSE(menuShows(MenuItem::mnuSSGDeleteStoryGroup));

    document->questions().answered(QuestionId::addNewStoryGroup, 1, QString());
    const SelectorShown two = selectorShown(*document);
    ASSERT_EQ(two.titles.size(), 2);
    EXPECT_NE(two.selected, one.selected);
    EXPECT_EQ(two.listed, two.selected);
    EXPECT_TRUE(menuShows(MenuItem::mnuSSGDeleteStoryGroup));
    expectUndoRedo(*document, one, two);

    // The new season renamed in the selector's box, after Yes.
    BeatSheetSelectorViewController *selector = document->sections().beatSection->selector();
    ASSERT_NE(selector, nullptr);
    SelectorShown renamed = two;
    renamed.titles[selector->selection().selectedIndex()] = QStringLiteral("Final Season");
    typeInto(selector->combo()->textField(), QStringLiteral("Final Season"));
    answer(selector->alert(), QStringLiteral("Yes"));
    EXPECT_EQ(selectorShown(*document), renamed);
    expectUndoRedo(*document, two, renamed);

    // Deleted: the first season is shown again.
    document->questions().answered(QuestionId::deleteStoryGroup, 1, two.selected);
    EXPECT_EQ(selectorShown(*document), one);
    expectUndoRedo(*document, renamed, one);
}

namespace {

// The member stories in the order of the beat section's list, and of the
// series board's columns, by key.
QStringList listedStories(Document &document)
{
    QStringList keys;
    CardListView *list = document.sections().beatSection->list();
    if (list && list->model()) {
        for (const CardListRow &row : list->model()->rows())
            keys << row.uuid;
    }
    return keys;
}

QStringList boardColumns(Document &document)
{
    QStringList keys;
    if (BoardViewController *canvas = document.sections().boardsSection->canvas()) {
        for (const QString &story : canvas->frame().labelStoryUUIDs)
            keys << story;
    }
    return keys;
}

} // namespace

// Dragging an episode to the top of the season's list renumbers the season
// in one step: the list and the board's columns take the new order at once,
// and Undo and Redo put both back and forth again.
TEST(BeatSectionSeriesWindow, ReorderedEpisodesReorderTheBoardsColumnsThroughUndoAndRedo)
{
    DocumentFixture fixture;
    const QString file = fixture.completedProjectFile({2, 2}, QStringLiteral("Episodes"));
    Document *document = fixture.open(file);
    ASSERT_NE(document, nullptr);
    document->windowBecameKey();
    const QString season = document->sections().beatSection->selectorStoryGroupUUID().value_or(QString());
    ASSERT_FALSE(season.isEmpty());
    document->beatAreaCommands()->raiseStoryCount(season, 1, 3);
    QApplication::processEvents();
    ASSERT_EQ(document->sections().beatSection->beatListDisplayType(), std::optional<int>(8));
    const QStringList before = listedStories(*document);
    ASSERT_EQ(before.size(), 3);
    ASSERT_EQ(boardColumns(*document), before);
    const QString numbers = QStringLiteral(
        "SELECT group_concat(StoryUUID || ':' || StoryNumber, '|') FROM (SELECT StoryUUID, "
        "StoryNumber FROM tblStory WHERE StoryGroupUUID = '%1' AND DeletedFlag = 0 ORDER BY "
        "SortOrder)").arg(season);
    const QString numbered = fileValue(file, numbers);
    QAction *undo = fixture.app().menus().action(MenuItem::mnuEUndo);
    QAction *redo = fixture.app().menus().action(MenuItem::mnuERedo);

    // An episode open in a window of its own shares the session.
    ASSERT_NE(document->episodes().open(before[1]), nullptr);
    ASSERT_TRUE(fixture.settle());      // the episode window laid out
    document->windowBecameKey();
    QApplication::processEvents();
    const QStringList moved{before[2], before[0], before[1]};
    ASSERT_TRUE(dragRowWithinList(*document->sections().beatSection->list(), 2, 0));
    EXPECT_EQ(listedStories(*document), moved);
    EXPECT_EQ(boardColumns(*document), moved);
    EXPECT_EQ(fileValue(file, numbers), QStringLiteral("%1:101|%2:102|%3:103")
                                            .arg(before[2], before[0], before[1]));
    EXPECT_EQ(undo->text(), QStringLiteral("Undo ") + localizedString(QStringLiteral("Reorder")));
    for (int round = 0; round < 2; ++round) {
        undo->trigger();
        QApplication::processEvents();
        EXPECT_EQ(fileValue(file, numbers), numbered) << round;
        EXPECT_EQ(listedStories(*document), before) << round;
        EXPECT_EQ(boardColumns(*document), before) << round;
        redo->trigger();
        QApplication::processEvents();
        EXPECT_EQ(listedStories(*document), moved) << round;
        EXPECT_EQ(boardColumns(*document), moved) << round;
    }
    // A second drag, down to the end, after the undo and redo.
    const QStringList again{moved[1], moved[2], moved[0]};
    ASSERT_TRUE(dragRowWithinList(*document->sections().beatSection->list(), 0, 3));
    EXPECT_EQ(listedStories(*document), again);
    EXPECT_EQ(boardColumns(*document), again);
    undo->trigger();
    QApplication::processEvents();
    EXPECT_EQ(listedStories(*document), moved);
    EXPECT_EQ(boardColumns(*document), moved);
    // Dropped back on its own place: refused, nothing written.
    const QString after = tableDump(file);
    EXPECT_FALSE(dragRowWithinList(*document->sections().beatSection->list(), 0, 1));
    EXPECT_EQ(tableDump(file), after);
}

// The genre box follows a partner's batch: a genre added there is offered at
// its place by title, and the story's genre stays the one chosen.
TEST_F(BeatSectionWindow, TheGenreBoxFollowsAPartnersGenre)
{
    ZYLComboBox *genres = pane()->cmbGenre();
    const qsizetype offered = genres->items().size();
    const QString chosen = genres->items().value(genres->selectedIndex());
    ASSERT_TRUE(applyPartnersBatch(
        *document->session(), file,
        "INSERT INTO tblGenre (GenreUUID, StoryUUID, Title, DeletedFlag) SELECT 'partner-genre', "
        "StoryUUID, 'AAA Partner', 0 FROM tblStory WHERE StoryGroupUUID = '' LIMIT 1",
        Genre::kTableNumber, QStringLiteral("partner-genre"), RecordChange::Inserted));
    ASSERT_EQ(genres->items().size(), offered + 1);
    EXPECT_EQ(genres->items().front(), QStringLiteral("AAA Partner"));
    EXPECT_EQ(genres->items().value(genres->selectedIndex()), chosen);
}

// A new page count typed into the selector gives every card on the board the
// column and page under its place: 4 points inside the board's near edges,
// 20 inside its far ones, and never left of the column it stood in.
TEST(BeatSectionPageCount, EachCardTakesTheColumnUnderItsPlaceInsideTheBoard)
{
    DocumentFixture fixture;
    const QString file = fixture.completedProjectFile(kMovie, QStringLiteral("Pages"));
    Document *document = fixture.open(file);
    ASSERT_NE(document, nullptr);
    Board *board = document->boards() ? document->boards()->currentBoard() : nullptr;
    ASSERT_NE(board, nullptr);
    ASSERT_GE(board->boardEntities.size(), 3u);
    ASSERT_GE(board->beatBoardSections.size(), 2u);
    struct Card {
        float left;
        float top;
        bool inLastColumn;
        QString uuid;
    };
    std::vector<Card> cards{{0, 0, false, {}}, {1, 1, false, {}}, {0.1f, 0.3f, true, {}}};
    const QString lastColumn = board->beatBoardSections.back()->beatBoardSectionUUID();
    ChangeContext none;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        BoardEntity &entity = *board->boardEntities[i];
        entity.setPercentageLeft(cards[i].left);
        entity.setPercentageTop(cards[i].top);
        if (cards[i].inLastColumn)
            entity.setBeatBoardSectionUUID(lastColumn);
        ASSERT_TRUE(entity.save(none));
        cards[i].uuid = entity.uuid();
    }

    BeatSheetSelectorViewController *selector = document->sections().beatSection->selector();
    ASSERT_NE(selector, nullptr);
    const QString pages = selector->txtPages()->text() == QLatin1String("150") ? QStringLiteral("160")
                                                                              : QStringLiteral("150");
    typeInto(selector->txtPages(), pages);
    ASSERT_EQ(selector->alert(), nullptr);
    fixture.settle();

    board = document->boards()->currentBoard();
    ASSERT_NE(board, nullptr);
    const float zoom = board->layoutZoom();
    const float width = float(board->boardWidth()) * zoom;
    const float height = float(board->boardHeight()) * zoom;
    qint64 columnLeft = -1;
    for (std::size_t i = 0; i < board->beatBoardSections.size(); ++i) {
        if (board->beatBoardSections[i]->beatBoardSectionUUID() == lastColumn)
            columnLeft = board->beatBoardSectionsData[i].left;
    }
    ASSERT_GT(columnLeft, qint64(std::round(0.1f * width)));
    const QPoint expected[] = {
        {4, 4},
        {int(width - 20), int(height - 20)},
        {int(columnLeft), int(std::round(0.3f * height))},
    };
    for (std::size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE(i);
        const QString answer =
            board->boardBeatAndPageNumberForPositionInNormalLayout(expected[i].x(), expected[i].y());
        ASSERT_FALSE(answer.isEmpty());
        EXPECT_EQ(fileValue(file, QStringLiteral("SELECT BeatBoardSectionUUID || '|' || PageNumber "
                                                 "FROM tblBoardEntity WHERE BoardEntityUUID = '%1'")
                                      .arg(cards[i].uuid)),
                  answer);
    }
}

// A story whose remembered beat sheet is gone opens on its first beat sheet
// and remembers that one.
TEST(BeatSectionRememberedSheet, AGoneBeatSheetFallsBackToTheFirstAndIsReplaced)
{
    DocumentFixture fixture;
    const QString file = fixture.completedProjectFile(kMovie, QStringLiteral("Gone"));
    const QString remembered = QStringLiteral(
        "SELECT SettingValue FROM tblSetting WHERE SettingKey = 'QMKLastSelectedBeatSheetUUID'");
    ASSERT_TRUE(executeOnFile(file, "UPDATE tblSetting SET SettingValue = 'no such sheet' "
                                    "WHERE SettingKey = 'QMKLastSelectedBeatSheetUUID'"));
    ASSERT_EQ(fileValue(file, remembered), QStringLiteral("no such sheet"));
    const QString first = fileValue(
        file, QStringLiteral("SELECT BeatSheetUUID FROM tblBeatSheet WHERE DeletedFlag = 0 "
                             "ORDER BY Title LIMIT 1"));
    ASSERT_FALSE(first.isEmpty());
    Document *document = fixture.open(file);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->currentBeatSheetUUID(), first);
    EXPECT_EQ(fileValue(file, remembered), first);
    ASSERT_NE(document->sections().beatSection->selector(), nullptr);
    EXPECT_EQ(document->sections().beatSection->selectorBeatSheetUUID(), first);
}
