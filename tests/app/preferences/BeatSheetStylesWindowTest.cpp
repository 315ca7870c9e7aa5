/*
 * Drives the beat sheet style editor through the running application, on the global styles in the
 * master data file or on those of an open project. A test opens the window from its menu item,
 * changes fields, selectors and rows, saves, and then compares the window with values read from
 * the database file. Alerts are answered at once and their texts collected, so the last message
 * tells how a save ended. Project tests also follow undo, redo and a partner's changes. Row
 * pointers belong to the style on show and are fetched again after it is reloaded.
 */
#include "DocumentFixture.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "app/preferences/BeatSheetStylesWindow.h"
#include "app/preferences/BeatStyleActViewController.h"
#include "app/preferences/BeatStyleBeatBoardViewController.h"
#include "app/preferences/BeatStyleBeatViewController.h"
#include "app/preferences/Preferences.h"
#include "controls/DragPayload.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "master/MasterAct.h"
#include "master/MasterBeatBoardSection.h"
#include "master/MasterBeatSheetSection.h"
#include "master/MasterBeatSheetStyle.h"
#include "master/MasterData.h"
#include "master/MasterOrdering.h"
#include "master/MasterThemeSetting.h"
#include "platform/StringTable.h"
#include "records/beatsheets/BeatBoardSection.h"
#include "records/beatsheets/BeatSheetSection.h"
#include "records/beatsheets/BeatSheetStyle.h"
#include "session/ProjectSession.h"
#include "TableDump.h"
#include "TestSupport.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

constexpr ProjectKind kMovie{1, 1};

// The helpers fill document, file and window. After openGlobal document stays null and file empty,
// and reopenOn relies on that null to choose between the two menu items. The pointers are
// borrowed: tests close the editor and the project through their own calls and delete neither.
class BeatSheetStylesWindowTest : public ::testing::Test
{
protected:
    void SetUp() override { fixture.controller().install(); }

    void openGlobal()
    {
        fixture.app().menus().perform(MenuItem::mnuQMKGBeatSheetStyles);
        attach();
    }

    // A project window on a new project (with its first beat sheet when
    // completed) and the style editor of its styles.
    void openProject(const QString &name, bool completed = false)
    {
        file = completed ? fixture.completedProjectFile(kMovie, name)
                         : fixture.projectFile(kMovie, name);
        document = fixture.open(file);
        // An ASSERT inside a helper leaves the helper and not the test, so a failed opening shows
        // up as this failure followed by others.
        ASSERT_NE(document, nullptr);
        // Called directly, so the project is made current without waiting for the window system to
        // activate its window.
        document->windowBecameKey();
        fixture.app().menus().perform(MenuItem::mnuQMKPBeatSheetStyles);
        attach();
    }

    void attach()
    {
        window = fixture.controller().preferences().stylesWindow();
        ASSERT_NE(window, nullptr);
        // Replaces the alerts for this one window, so it has to be set again whenever a new editor
        // is opened. The answer is given inside the call, and a test can read messages as soon as
        // save() returns.
        window->setAlertPresenter([this](const QString &, const QString &, const QString &message,
                                         const QStringList &, std::function<void(int)> answered) {
            messages << message;
            answered(1);
        });
    }

    void reopenOn(const QString &style)
    {
        window->close();
        // Preferences must have let go of the closed editor before the menu item is performed, or
        // attach could pick up the old window. Row and field pointers taken before this call must
        // not be used after it.
        ASSERT_TRUE(spinUntil([this] { return !fixture.controller().preferences().stylesWindow(); }));
        if (document)
            fixture.app().menus().perform(MenuItem::mnuQMKPBeatSheetStyles);
        else
            fixture.app().menus().perform(MenuItem::mnuQMKGBeatSheetStyles);
        attach();
        ASSERT_TRUE(window->showStyleWithUUID(style));
    }

    // A choice in a selector, as its list reports it.
    static void pick(ZYLComboBox *box, int index)
    {
        // Sets the box first and then tells its delegate, without opening the list. The delegate
        // may set the index back, as it does for a locked style, so tests read the box again
        // afterwards.
        box->setSelectedIndex(index);
        box->delegate()->zylComboBoxSelectedItemAtIndex(box, index);
    }

    // The window active, as the writer works in it: the fields end their
    // edits when the focus leaves them.
    void activate()
    {
        // Needed by tests that type and leave a field with Tab: focus moves, and with it the end
        // of an edit, depend on an active window.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    void clickButton(const char *name)
    {
        // Finds the button by its object name, so renaming it in the window breaks the tests that
        // click it; the name is printed when it is not found.
        auto *button = window->findChild<QPushButton *>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // What a box's list shows when its button is clicked; the list is closed again.
    static QStringList listed(ZYLComboBox *box)
    {
        QTest::mouseClick(box->findChild<QToolButton *>(QStringLiteral("cmdDown")), Qt::LeftButton);
        QStringList shown;
        // A list that does not open gives an empty result, which then fails the caller's
        // comparison, and the closing click is left out because it would open the list.
        if (!box->isOpen())
            return shown;
        for (int i = 0; i < box->listView()->count(); ++i)
            shown << box->listView()->item(i)->text();
        QTest::mouseClick(box->findChild<QToolButton *>(QStringLiteral("cmdDown")), Qt::LeftButton);
        return shown;
    }

    // Opens the box's list and clicks its item at index.
    static void clickItem(ZYLComboBox *box, int index)
    {
        QTest::mouseClick(box->findChild<QToolButton *>(QStringLiteral("cmdDown")), Qt::LeftButton);
        ASSERT_TRUE(box->isOpen());
        QListWidget *list = box->listView();
        ASSERT_LT(index, list->count());
        // The items are drawn on the list's viewport and visualItemRect is in the viewport's
        // coordinates, so the click goes there and not to the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(index)).center());
    }

    // A new style of one page, which saves as it is.
    QString addOnePageStyle()
    {
        // The count of 1 is put in the field only; the file still says 110 until a save. With it
        // the style's one beat, on page 1, also ends on the last page.
        const QString style = window->addStyle();
        window->pageCountField()->setText(QStringLiteral("1"));
        return style;
    }

    // The rows added for a style's second page: beat "Two" and board beat
    // "Board two", each on page 2.
    void fillSecondPage()
    {
        ASSERT_EQ(window->beatRows().size(), 2u);
        // Board rows count acts as well: row 0 is the act, row 1 the first board beat and row 2
        // the added one. The beat list has no acts, so the added beat is row 1 there.
        ASSERT_NE(window->boardBeatRow(2), nullptr);
        window->beatRows()[1]->txtBeat()->setText(QStringLiteral("Two"));
        window->beatRows()[1]->txtStartsOnPage()->setText(QStringLiteral("2"));
        window->beatRows()[1]->txtEndsOnPage()->setText(QStringLiteral("2"));
        window->boardBeatRow(2)->txtBeat()->setText(QStringLiteral("Board two"));
        window->boardBeatRow(2)->txtStartsOnPage()->setText(QStringLiteral("2"));
        window->boardBeatRow(2)->txtEndsOnPage()->setText(QStringLiteral("2"));
    }

    // A row of the beat list (beats) or the board list dropped on the trash:
    // its drag text.
    QString dropOnTrash(bool beats, int row)
    {
        // beginRowDrag hands over the data, which is freed here, and gives null when the row may
        // not be dragged, as in a locked style. The text is returned so that callers can check the
        // kind of record it names.
        std::unique_ptr<QMimeData> data(window->beginRowDrag(beats, row));
        if (!data)
            return QString();
        const QString text = DragPayload::read(data.get()).strings.front().text;
        // Asks before dropping, as a drag does: the trash answers 16 for a row of this style and 0
        // for a text it does not take.
        EXPECT_EQ(window->customImageViewRequestsIfDroppedStringIsValid(window->trash(), text, true),
                  16);
        window->customImageViewReceivedDroppedString(window->trash(), text, {});
        return text;
    }

    QString stored(const QString &sql) const
    {
        // Reads from the file and not from the window's records, so an expectation sees what was
        // really written.
        return fileValue(fixture.app().masterData()->path(), sql);
    }
    QString inProject(const QString &sql) const { return fileValue(file, sql); }
    static QString text(const char *key) { return localizedString(QString::fromLatin1(key)); }

    DocumentFixture fixture;
    Document *document = nullptr;
    QString file;
    BeatSheetStylesWindow *window = nullptr;
    QStringList messages;
};

} // namespace

TEST_F(BeatSheetStylesWindowTest, ANewStyleIsWrittenAtOnceInTheSecondAct)
{
    openGlobal();
    EXPECT_EQ(window->windowTitle(), text("MANAGEGLOBALPREFERENCES"));
    const QString style = window->addStyle();
    ASSERT_FALSE(style.isEmpty());
    EXPECT_EQ(window->shownStyleUUID(), style);
    EXPECT_EQ(window->titleField()->text(), text("NEWBEATSHEETSTYLE"));
    EXPECT_EQ(window->pageCountField()->text(), "110");
    ASSERT_EQ(window->beatRows().size(), 1u);
    ASSERT_EQ(window->boardRows().size(), 2u);
    ASSERT_NE(window->actRow(0), nullptr);

    RecordList<MasterAct> acts;
    ASSERT_TRUE(records<MasterAct>(*fixture.app().masterData()).retainAll(acts));
    // The act is chosen by its place in sort order, so the list is sorted before its second entry
    // is taken.
    MasterOrdering::sortBySortOrder(acts);
    // The static cast holds because board row 1 is a board beat; the record of row 0 is an act.
    auto boardBeat = std::static_pointer_cast<MasterBeatBoardSection>(window->boardRows()[1]->record());
    EXPECT_EQ(boardBeat->masterActUUID(), acts[1]->masterActUUID());
    // The board beat is linked to the beat written with it, so a new style already meets the rule
    // that a saved beat needs a board beat.
    EXPECT_EQ(boardBeat->startOfMasterBeatSheetSectionUUID(), window->beatRows()[0]->record()->uuid());
    EXPECT_EQ(window->actRow(0)->shownActTitle(), acts[1]->title());
    EXPECT_EQ(window->boardBeatRow(1)->linkedToMasterBeatUUID(),
              window->beatRows()[0]->record()->uuid());
}

TEST_F(BeatSheetStylesWindowTest, SaveChecksThenWritesAndASavedStyleSavesAgain)
{
    openGlobal();
    const QString style = window->addStyle();
    ASSERT_FALSE(style.isEmpty());
    const QString pages = QStringLiteral("SELECT DefaultPageCount FROM tblMasterBeatSheetStyle "
                                         "WHERE MasterBeatSheetStyleUUID = '%1'").arg(style);

    // Unchanged, its only beat ends on page 1 of 110.
    EXPECT_FALSE(window->save());
    // The reported message and the control belong together: the beat ends on page 1 while the
    // count is 110, so the field of that beat is named.
    EXPECT_EQ(messages.last(), text("STYLEMUSTENDONLASTPAGE"));
    EXPECT_EQ(window->failedControl(), window->beatRows()[0]->txtBeat());
    EXPECT_EQ(stored(pages), "110");

    window->pageCountField()->setText(QStringLiteral("1"));
    ASSERT_TRUE(window->save());
    EXPECT_EQ(messages.last(), text("CHANGESHAVEBEENSAVED"));
    EXPECT_EQ(stored(pages), "1");

    // A second beat and its board beat, added and saved together; the new
    // beat is no start beat until it is saved.
    window->pageCountField()->setText(QStringLiteral("2"));
    window->addBeat();
    window->addBoardBeat();
    ASSERT_EQ(window->beatRows().size(), 2u);
    ASSERT_NE(window->boardBeatRow(2), nullptr);
    // The one choice is the style's first beat, which was written when the style was added. The
    // beat added just now has no entry, so the board beat stays unlinked.
    EXPECT_EQ(window->boardBeatRow(2)->cmbStartBeat()->items().size(), 1);
    EXPECT_EQ(window->boardBeatRow(2)->linkedToMasterBeatUUID(), QString());
    fillSecondPage();
    // Passes although beat "Two" has no board beat starting with it, because that rule does not
    // count a beat that was unsaved when the checks ran.
    ASSERT_TRUE(window->save()) << messages.join("; ").toStdString();
    ASSERT_NE(window->boardBeatRow(2), nullptr);
    // The save fills the selector again. The first choice is empty because the first beat is
    // untitled.
    EXPECT_EQ(window->boardBeatRow(2)->cmbStartBeat()->items(), QStringList({"", "Two"}));

    // Reopened, the saved beat needs a board beat that starts with it.
    reopenOn(style);
    ASSERT_EQ(window->beatRows().size(), 2u);
    // Nothing has been edited since the last successful save, yet this one fails: "Two" is now a
    // stored beat and falls under the rule.
    EXPECT_FALSE(window->save());
    EXPECT_EQ(messages.last(), text("STYLEBEATMUSTHAVEBOARDBEAT"));
    const QString two = window->beatRows()[1]->record()->uuid();
    pick(window->boardBeatRow(2)->cmbStartBeat(), 1);
    ASSERT_TRUE(window->save()) << messages.last().toStdString();
    EXPECT_EQ(stored(QStringLiteral("SELECT StartOfMasterBeatSheetSectionUUID FROM "
                                    "tblMasterBeatBoardSection WHERE Title = 'Board two'")),
              two);
    // The link stored, the same style saves again unchanged.
    ASSERT_TRUE(window->save()) << messages.last().toStdString();
    // Acts take no number, so the two board beats are 1 and 2 even though an act stands above
    // them. Two further saves have neither doubled the rows nor shifted the order.
    EXPECT_EQ(stored(QStringLiteral("SELECT GROUP_CONCAT(SortOrder) FROM (SELECT SortOrder FROM "
                                    "tblMasterBeatBoardSection WHERE MasterBeatSheetStyleUUID = '%1' "
                                    "AND DeletedFlag = 0 ORDER BY SortOrder)").arg(style)),
              "1,2");
}

TEST_F(BeatSheetStylesWindowTest, ANewStyleTakesTheOnlyActAndIsRefusedWithoutOne)
{
    openGlobal();
    MasterData &master = *fixture.app().masterData();
    RecordList<MasterAct> acts;
    ASSERT_TRUE(records<MasterAct>(master).retainAll(acts));
    MasterOrdering::sortBySortOrder(acts);
    ASSERT_GT(acts.size(), 1u);
    // Leaves the first act alone, so the usual choice of the second one is impossible and the
    // remaining act has to be taken.
    for (std::size_t i = 1; i < acts.size(); ++i)
        ASSERT_TRUE(acts[i]->quickDelete());
    const QString only = acts[0]->masterActUUID();
    ASSERT_FALSE(window->addStyle().isEmpty());
    auto boardBeat = std::static_pointer_cast<MasterBeatBoardSection>(window->boardRows()[1]->record());
    EXPECT_EQ(boardBeat->masterActUUID(), only);

    ASSERT_TRUE(acts[0]->quickDelete());
    acts.release(true);
    const int styles = window->styleCount();
    // Emptied so that the whole list can be compared, which also shows that the refusal gives just
    // one message.
    messages.clear();
    EXPECT_TRUE(window->addStyle().isEmpty());
    EXPECT_EQ(messages, QStringList({text("STYLENOACTS")}));
    // The missing act is noticed without leaving a style behind.
    EXPECT_EQ(window->styleCount(), styles);
}

TEST_F(BeatSheetStylesWindowTest, ALockedStyleCannotBeEditedOrSaved)
{
    openGlobal();
    const QString style = window->addStyle();
    auto record = records<MasterBeatSheetStyle>(*fixture.app().masterData()).getForUUID(style);
    ASSERT_TRUE(record);
    // The lock is written straight to the record, behind the window's back. The styles have to be
    // refreshed and the style shown again before the fields and rows follow it.
    record->setLockedFlag(1);
    ASSERT_TRUE(record->quickSave());
    window->refreshStyles();
    ASSERT_TRUE(window->showStyleWithUUID(style));

    EXPECT_FALSE(window->titleField()->isEnabled());
    EXPECT_FALSE(window->pageCountField()->isEnabled());
    EXPECT_FALSE(window->saveButton()->isEnabled());
    EXPECT_TRUE(window->trash()->isHidden());
    // A locked style hides the trash and also refuses to start a drag, so a row cannot be taken
    // out by another way.
    EXPECT_EQ(window->beginRowDrag(true, 0), nullptr);
    ASSERT_EQ(window->beatRows().size(), 1u);
    EXPECT_TRUE(window->beatRows()[0]->txtBeat()->isReadOnly());
    EXPECT_TRUE(window->beatRows()[0]->txtStartsOnPage()->isReadOnly());
    // Reminders are the exception: they stay open for typing in a locked style, while the title
    // and page fields of the same row do not.
    EXPECT_FALSE(window->beatRows()[0]->txtReminders()->isReadOnly());
    ASSERT_NE(window->boardBeatRow(1), nullptr);
    EXPECT_TRUE(window->boardBeatRow(1)->txtBeat()->isReadOnly());
    EXPECT_FALSE(window->beatRows()[0]->canMove());
    // Typed into, a locked style's title and page fields keep their text;
    // the beat's reminders take it.
    BeatStyleBeatViewController *beat = window->beatRows()[0];
    BeatStyleBeatBoardViewController *boardBeat = window->boardBeatRow(1);
    const struct {
        const char *name;
        QLineEdit *field;
        bool takesTyping;
    } fields[] = {
        {"beat", beat->txtBeat(), false},
        {"beat's first page", beat->txtStartsOnPage(), false},
        {"beat's last page", beat->txtEndsOnPage(), false},
        {"beat's reminders", beat->txtReminders(), true},
        {"board beat", boardBeat->txtBeat(), false},
        {"board beat's first page", boardBeat->txtStartsOnPage(), false},
        {"board beat's last page", boardBeat->txtEndsOnPage(), false},
    };
    for (const auto &f : fields) {
        SCOPED_TRACE(f.name);
        const QString before = f.field->text();
        QTest::mouseClick(f.field, Qt::LeftButton);
        // A digit suits both kinds of field, so a page field that keeps its text does so because
        // it is locked and not because the character is unsuitable.
        QTest::keyClicks(f.field, QStringLiteral("9"));
        EXPECT_EQ(f.field->text() != before, f.takesTyping);
    }

    // The selectors of a locked style snap back to what is stored.
    BeatStyleActViewController *act = window->actRow(0);
    const QString actTitle = act->shownActTitle();
    // Takes whichever index is not selected now, so the choice is a real change whatever act the
    // row shows.
    pick(act->cmbActs(), act->cmbActs()->selectedIndex() == 0 ? 1 : 0);
    EXPECT_EQ(act->shownActTitle(), actTitle);
    ZYLComboBox *startBeat = window->boardBeatRow(1)->cmbStartBeat();
    // Clears the choice; the index returns to 0 because the stored link is to the style's only
    // beat.
    pick(startBeat, -1);
    EXPECT_EQ(startBeat->selectedIndex(), 0);
    EXPECT_FALSE(window->save());
}

// A row dropped on the trash goes at once; the other rows keep what was typed.
TEST_F(BeatSheetStylesWindowTest, TheTrashDeletesTheDroppedRowOnly)
{
    openGlobal();
    const QString style = addOnePageStyle();
    EXPECT_FALSE(window->trash()->isHidden());
    window->addBeat();
    // Typed and not saved, so the text would be lost if dropping the other row rebuilt this one
    // from the file.
    window->beatRows()[0]->txtBeat()->setText(QStringLiteral("Typed"));
    EXPECT_TRUE(dropOnTrash(true, 1).startsWith("MasterBeatSheetSection:"));
    ASSERT_EQ(window->beatRows().size(), 1u);
    EXPECT_EQ(window->beatRows()[0]->txtBeat()->text(), "Typed");
    // A text naming another kind of record is refused with 0.
    EXPECT_EQ(window->customImageViewRequestsIfDroppedStringIsValid(window->trash(),
                                                                    "Character:X:0", true),
              0);

    // The act takes its board beat along; the act itself stays in the file.
    const QString act = window->actRow(0)->record()->uuid();
    EXPECT_TRUE(dropOnTrash(false, 0).startsWith("MasterAct:"));
    EXPECT_TRUE(window->boardRows().empty());
    // Acts are shared by the styles, so dropping one removes its board beats from this style and
    // leaves the act's own record undeleted.
    EXPECT_EQ(stored(QStringLiteral("SELECT DeletedFlag FROM tblMasterAct WHERE MasterActUUID = '%1'")
                         .arg(act)),
              "0");
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM tblMasterBeatBoardSection WHERE "
                                    "MasterBeatSheetStyleUUID = '%1' AND DeletedFlag = 0")
                         .arg(style)),
              "0");
}

TEST_F(BeatSheetStylesWindowTest, AnActChoiceIsNotStoredButTheChecksSeeIt)
{
    openGlobal();
    addOnePageStyle();
    window->addAct();
    // The new act follows the first act and its board beat, which makes it row 2.
    ASSERT_NE(window->actRow(2), nullptr);
    BeatStyleActViewController *second = window->actRow(2);
    const std::shared_ptr<BaseDatabaseObject> act = second->record();
    const int first = window->actRow(0)->cmbActs()->selectedIndex();
    pick(second->cmbActs(), first);
    // The row keeps its record while its selector shows the other act. The check for doubled acts
    // goes by the shown title, and that is why the save below is refused.
    EXPECT_EQ(second->record(), act);
    EXPECT_EQ(second->shownActTitle(), window->actRow(0)->shownActTitle());
    EXPECT_FALSE(window->save());
    EXPECT_EQ(messages.last(), text("STYLEMULTIPLEBOARDACTSWITHSAMETITLE"));
}

TEST_F(BeatSheetStylesWindowTest, ABoardBeatLinkedToNoStoredBeatShowsNoChoice)
{
    openGlobal();
    const QString style = addOnePageStyle();
    auto boardBeat = std::static_pointer_cast<MasterBeatBoardSection>(window->boardRows()[1]->record());
    boardBeat->setStartOfMasterBeatSheetSectionUUID(QStringLiteral("NO-SUCH-BEAT"));
    ASSERT_TRUE(boardBeat->quickSave());
    // Showing the style again rebuilds its rows from the file, and only then does the changed link
    // reach the selector.
    ASSERT_TRUE(window->showStyleWithUUID(style));
    EXPECT_EQ(window->boardBeatRow(1)->cmbStartBeat()->selectedIndex(), -1);
    // An unknown link is given as no link at all, and the stored id is not passed on.
    EXPECT_EQ(window->boardBeatRow(1)->linkedToMasterBeatUUID(), QString());
}

TEST_F(BeatSheetStylesWindowTest, ABeatTakesMultiPageColoursOnlyAfterAPageEdit)
{
    openGlobal();
    addOnePageStyle();
    BeatStyleBeatViewController *beat = window->beatRows()[0];
    const QPalette onePage = beat->txtBeat()->palette();
    // setText does not emit editingFinished, so the row has not noticed the new page yet. The
    // signals are emitted by hand to decide which field ends its edit first.
    beat->txtEndsOnPage()->setText(QStringLiteral("6"));
    beat->txtBeat()->setText(QStringLiteral("Retitled"));
    emit beat->txtBeat()->editingFinished();
    // The last-page field already reads 6 here; ending the title's edit still does not make the
    // row look at its pages.
    EXPECT_EQ(beat->txtBeat()->palette(), onePage);
    emit beat->txtEndsOnPage()->editingFinished();
    EXPECT_NE(beat->txtBeat()->palette(), onePage);
}

TEST_F(BeatSheetStylesWindowTest, AFailedWriteKeepsNothingAndShowsNoSuccess)
{
    openGlobal();
    const QString style = addOnePageStyle();
    ASSERT_FALSE(style.isEmpty());
    window->titleField()->setText(QStringLiteral("Renamed"));
    messages.clear();
    {
        // With a reserved lock held elsewhere SQLite still lets the file be read but lets no other
        // connection write, so the checks can pass and the write itself fails. The inner block
        // releases the lock before the file is examined.
        HeldLock lock(fixture.app().masterData()->path(), HeldLock::Reserved);
        ASSERT_TRUE(lock.isHeld());
        EXPECT_FALSE(window->save());
    }
    EXPECT_EQ(messages, QStringList({text("STYLESAVEFAILED")}));
    // Both edited values are read in one go: the title and the count of 110 are those from before
    // the save, so no part of it was kept.
    EXPECT_EQ(stored(QStringLiteral("SELECT Title || '|' || DefaultPageCount FROM tblMasterBeatSheetStyle "
                                    "WHERE MasterBeatSheetStyleUUID = '%1'").arg(style)),
              text("NEWBEATSHEETSTYLE") + "|110");
    EXPECT_EQ(window->shownStyleUUID(), style);
    // The window goes back to the stored title too, so what was typed is gone after a failed save.
    EXPECT_EQ(window->titleField()->text(), text("NEWBEATSHEETSTYLE"));
}

TEST_F(BeatSheetStylesWindowTest, TheProjectMenuEditsTheProjectsStyles)
{
    openProject(QStringLiteral("Styles"), true);
    EXPECT_EQ(window->windowTitle(), text("MANAGEPROJECTPREFERENCES"));
    EXPECT_EQ(window->scope().session, document->session());
    // The editor must list the project's own styles, so its count is compared with the project
    // file and not with the master data.
    EXPECT_EQ(QString::number(window->styleCount()),
              inProject(QStringLiteral("SELECT COUNT(*) FROM tblBeatSheetStyle WHERE DeletedFlag = 0")));

    // The style of the project's beat sheet: its board beats may not change.
    const QString inUse = inProject(
        QStringLiteral("SELECT BeatSheetStyleUUID FROM tblBeatSheet WHERE DeletedFlag = 0"));
    ASSERT_TRUE(window->showStyleWithUUID(inUse));
    BeatStyleBeatBoardViewController *boardBeat = nullptr;
    // boardBeatRow gives null for an act row, so the loop passes over acts and stops at the first
    // board beat.
    for (std::size_t i = 0; i < window->boardRows().size() && !boardBeat; ++i)
        boardBeat = window->boardBeatRow(i);
    ASSERT_NE(boardBeat, nullptr);
    EXPECT_TRUE(boardBeat->beatSheetStyleInUse());
    EXPECT_TRUE(boardBeat->txtBeat()->isReadOnly());
    EXPECT_TRUE(boardBeat->txtStartsOnPage()->isReadOnly());
    const int linked = boardBeat->cmbStartBeat()->selectedIndex();
    // A style in use by a beat sheet is guarded like a locked one: another choice in the selector
    // is taken back.
    pick(boardBeat->cmbStartBeat(), linked == 0 ? 1 : 0);
    EXPECT_EQ(boardBeat->cmbStartBeat()->selectedIndex(), linked);

    // The editor goes with its project.
    document->closeCurrentProject();
    // The editor does not vanish inside the closing call, so the test waits for Preferences to
    // drop it.
    EXPECT_TRUE(spinUntil([this] { return !fixture.controller().preferences().stylesWindow(); }));
}

TEST_F(BeatSheetStylesWindowTest, AProjectStyleIsAddedAndSavedInOneUndoStepEach)
{
    openProject(QStringLiteral("Undo"));
    QAction *undo = fixture.app().menus().action(MenuItem::mnuEUndo);
    QAction *redo = fixture.app().menus().action(MenuItem::mnuERedo);
    const QString style = addOnePageStyle();
    ASSERT_FALSE(style.isEmpty());
    // The menu text names the step on top of the undo stack, which shows that adding the style was
    // registered as a step of its own.
    EXPECT_EQ(undo->text(), "Undo " + text("ADDBEATSHEETSTYLE"));
    // In a project the new board beat goes under the first act in sort order, unlike in the global
    // styles, where the second act is used.
    EXPECT_EQ(inProject(QStringLiteral("SELECT a.Title FROM tblBeatBoardSection b JOIN tblAct a "
                                       "ON a.ActUUID = b.ActUUID WHERE b.BeatSheetStyleUUID = '%1'")
                            .arg(style)),
              inProject(QStringLiteral("SELECT Title FROM tblAct WHERE DeletedFlag = 0 "
                                       "ORDER BY SortOrder LIMIT 1")));

    // Two beats and two board beats, the second linked once its beat is saved.
    window->pageCountField()->setText(QStringLiteral("2"));
    window->addBeat();
    window->addBoardBeat();
    fillSecondPage();
    // The selector offers stored beats only, so "Two" must be saved once before the board beat can
    // be linked to it in a second save.
    ASSERT_TRUE(window->save()) << messages.join("; ").toStdString();
    EXPECT_EQ(undo->text(), "Undo " + text("CHANGEBEATSHEETSTYLE"));
    EXPECT_EQ(inProject(QStringLiteral("SELECT GROUP_CONCAT(SortOrder) FROM (SELECT SortOrder FROM "
                                       "tblBeatSheetSection WHERE BeatSheetStyleUUID = '%1' "
                                       "ORDER BY SortOrder)").arg(style)),
              "1,2");

    // The dump covers the file's tables, so undo and redo are held to restoring everything the
    // second save wrote and not just the title and the link.
    const QString before = tableDump(file);
    const QString two = window->beatRows()[1]->record()->uuid();
    pick(window->boardBeatRow(2)->cmbStartBeat(), 1);
    window->titleField()->setText(QStringLiteral("Linked"));
    ASSERT_TRUE(window->save()) << messages.last().toStdString();
    const QString link = QStringLiteral("SELECT StartOfBeatSheetSectionUUID FROM tblBeatBoardSection "
                                        "WHERE Title = 'Board two'");
    EXPECT_EQ(inProject(link), two);
    const QString after = tableDump(file);

    // One trigger has to take back both the title and the link, which proves that they were saved
    // as a single step.
    undo->trigger();
    // The editor catches up with the change when events are processed; without this the checks on
    // its fields would come too early.
    QCoreApplication::processEvents();
    EXPECT_EQ(tableDump(file), before) << dumpDifference(before, tableDump(file)).toStdString();
    // The editor shows what the file holds again.
    EXPECT_EQ(window->shownStyleUUID(), style);
    EXPECT_EQ(window->titleField()->text(), text("NEWBEATSHEETSTYLE"));
    EXPECT_EQ(window->boardBeatRow(2)->linkedToMasterBeatUUID(), QString());
    redo->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(tableDump(file), after) << dumpDifference(after, tableDump(file)).toStdString();
    EXPECT_EQ(window->titleField()->text(), "Linked");
}

TEST_F(BeatSheetStylesWindowTest, AFailedProjectSaveRegistersNothing)
{
    openProject(QStringLiteral("Locked"));
    addOnePageStyle();
    QAction *undo = fixture.app().menus().action(MenuItem::mnuEUndo);
    // Noted before the failed save. An extra step would change this text from the adding of the
    // style to the changing of it.
    const QString undoTitle = undo->text();
    const QString before = tableDump(file);
    messages.clear();
    {
        HeldLock lock(file, HeldLock::Reserved);
        ASSERT_TRUE(lock.isHeld());
        EXPECT_FALSE(window->save());
    }
    EXPECT_EQ(messages, QStringList({text("STYLESAVEFAILED")}));
    EXPECT_EQ(tableDump(file), before);
    EXPECT_EQ(undo->text(), undoTitle);
}

// The project's styles follow a partner's batch: the style shown, retitled
// there, shows its new title in the field and the selector.
TEST_F(BeatSheetStylesWindowTest, AProjectStyleFollowsAPartnersBatch)
{
    openProject(QStringLiteral("Partner"));
    const QString style = addOnePageStyle();
    ASSERT_FALSE(style.isEmpty());
    ASSERT_EQ(window->shownStyleUUID(), style);
    // Kept in a named string because the call below gets a pointer into it, which must stay valid
    // while the batch is applied.
    const std::string retitle =
        QStringLiteral("UPDATE tblBeatSheetStyle SET Title = 'From a partner' "
                       "WHERE BeatSheetStyleUUID = '%1'")
            .arg(style)
            .toStdString();
    // The SQL alters the file, and the remaining arguments say which table, record and column
    // changed, so that the session can tell the editor. The two have to describe the same change.
    ASSERT_TRUE(applyPartnersBatch(*document->session(), file, retitle.c_str(),
                                   BeatSheetStyle::kTableNumber, style, RecordChange::Updated,
                                   {BeatSheetStyle::TitleColumn}));
    QCoreApplication::processEvents();
    EXPECT_EQ(window->shownStyleUUID(), style);
    EXPECT_EQ(window->titleField()->text(), QStringLiteral("From a partner"));
    // The selector holds its own list of titles, which has to follow as well as the field.
    EXPECT_TRUE(window->comboBox()->items().contains(QStringLiteral("From a partner")));
}

// A saved row of a project style dropped on the trash is deleted in one undo
// step; the editor follows that write as it follows every other, and the
// rows left keep what was typed in them. Its undo brings the row back.
TEST_F(BeatSheetStylesWindowTest, AProjectRowTrashedLeavesTheOtherRowsTyping)
{
    openProject(QStringLiteral("Trash"));
    const QString style = addOnePageStyle();
    window->pageCountField()->setText(QStringLiteral("2"));
    window->addBeat();
    window->addBoardBeat();
    fillSecondPage();
    ASSERT_TRUE(window->save()) << messages.join("; ").toStdString();
    // Lets the editor deal with the notice of its own save first, so that a late reload does not
    // wipe out the text typed below.
    QCoreApplication::processEvents();
    ASSERT_EQ(window->beatRows().size(), 2u);
    const QString count = QStringLiteral("SELECT COUNT(*) FROM tblBeatSheetSection WHERE "
                                         "BeatSheetStyleUUID = '%1' AND DeletedFlag = 0")
                              .arg(style);
    // Both beats must be stored before the drop, or the later counts would say nothing about
    // deleting a saved row.
    ASSERT_EQ(inProject(count), "2");
    window->beatRows()[0]->txtBeat()->setText(QStringLiteral("Typed"));
    EXPECT_TRUE(dropOnTrash(true, 1).startsWith("BeatSheetSection:"));
    QCoreApplication::processEvents();
    EXPECT_EQ(inProject(count), "1");
    ASSERT_EQ(window->beatRows().size(), 1u);
    // The deletion comes back to the editor as a change in the project, and that must not reload
    // the remaining row over its unsaved text.
    EXPECT_EQ(window->beatRows()[0]->txtBeat()->text(), "Typed");

    fixture.app().menus().action(MenuItem::mnuEUndo)->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(inProject(count), "2");
    ASSERT_EQ(window->beatRows().size(), 2u);

    // A partner's deletion of a row on show takes it away.
    const QString second = window->beatRows()[1]->record()->uuid();
    const std::string deletion = QStringLiteral("UPDATE tblBeatSheetSection SET DeletedFlag = 1 "
                                                "WHERE BeatSheetSectionUUID = '%1'")
                                     .arg(second)
                                     .toStdString();
    ASSERT_TRUE(applyPartnersBatch(*document->session(), file, deletion.c_str(),
                                   BeatSheetSection::kTableNumber, second, RecordChange::Deleted,
                                   {}));
    QCoreApplication::processEvents();
    EXPECT_EQ(window->beatRows().size(), 1u);
}

// A beat row and a board-beat row of a new one-page style stand on the
// theme's single-page colour; a page edit that ends makes the pages differ
// and the row takes the several-page colour, and back again; a title edit
// recolours nothing. An act row stands on the act colour.
TEST_F(BeatSheetStylesWindowTest, APageEditRecoloursItsRowBetweenOneAndSeveralPages)
{
    openGlobal();
    // The test works with real clicks, keys and Tab, which need the window to be active for an
    // edit to end.
    activate();
    clickButton("cmdAdd");
    ASSERT_EQ(window->beatRows().size(), 1u);
    ASSERT_NE(window->boardBeatRow(1), nullptr);

    MasterData &master = *fixture.app().masterData();
    // Theme colours are stored as four parts divided by "|", of which the first three are used as
    // red, green and blue. A missing setting or another number of parts gives an invalid colour,
    // which the assertions on isValid() catch.
    const auto themeColour = [&](const char *key) {
        const auto setting = master.getMasterThemeSetting(master.currentThemeUUID(),
                                                          QString::fromLatin1(key));
        const QStringList parts =
            setting ? setting->settingValue().split(QLatin1Char('|')) : QStringList();
        return parts.size() == 4 ? QColor(parts[0].toInt(), parts[1].toInt(), parts[2].toInt())
                                 : QColor();
    };
    const QColor onePage = themeColour("QMKBeatSinglePageFillColor");
    const QColor severalPages = themeColour("QMKBeatMultiPageFillColor");
    ASSERT_TRUE(onePage.isValid() && severalPages.isValid());
    // If the theme gave both the same colour, the checks below could not tell a recoloured row
    // from an untouched one.
    ASSERT_NE(onePage.rgb(), severalPages.rgb());

    // The colour at a point of a widget, as the window shows it.
    const auto pixel = [this](const QWidget *widget, QPoint at) {
        // Pending repaints must be done before the window is grabbed, or the picture would still
        // have the old colour.
        QCoreApplication::processEvents();
        const QImage image = window->grab().toImage();
        // The grabbed image is in device pixels while the point is in widget units: at a ratio of
        // 2, the window point (10, 20) is read at (20, 40).
        return image.pixelColor(widget->mapTo(window, at) * image.devicePixelRatio()).rgb();
    };
    // The fill the row and its fields are drawn on: beside the fields, where
    // its labels stand, and at the free end of its last-page field; one
    // colour when both agree.
    const auto shown = [&](const QLineEdit *field) {
        const QRgb row = pixel(field->parentWidget(), QPoint(1, 1));
        // Six pixels in from the right edge lies clear of a one-digit number and of the field's
        // border, so the sample is fill and not text.
        const QRgb inField = pixel(field, QPoint(field->width() - 6, field->height() / 2));
        // When the two differ the result is 0, which has no opacity and so cannot equal a theme
        // colour made from red, green and blue alone; the expectation fails instead of passing on
        // half a recolouring.
        return row == inField ? row : QRgb(0);
    };
    // Selecting the old text makes the keys replace it, and Tab moves the focus away, which ends
    // the edit and lets the row look at its pages.
    const auto typeAndTab = [](QLineEdit *field, const QString &text) {
        QTest::mouseClick(field, Qt::LeftButton);
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    };

    BeatStyleBeatViewController *beat = window->beatRows()[0];
    BeatStyleBeatBoardViewController *boardBeat = window->boardBeatRow(1);
    const struct {
        const char *name;
        QLineEdit *title;
        QLineEdit *starts;
        QLineEdit *ends;
    } rows[] = {
        {"beat", beat->txtBeat(), beat->txtStartsOnPage(), beat->txtEndsOnPage()},
        {"board beat", boardBeat->txtBeat(), boardBeat->txtStartsOnPage(),
         boardBeat->txtEndsOnPage()},
    };
    // The pages go from 1-1 through 1-6 to 6-6. The last step shows that the colour depends on
    // whether the two pages differ and not on whether they have left page 1.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(shown(row.ends), onePage.rgb());
        typeAndTab(row.title, QStringLiteral("Retitled"));
        EXPECT_EQ(shown(row.ends), onePage.rgb());
        typeAndTab(row.ends, QStringLiteral("6"));
        EXPECT_EQ(shown(row.ends), severalPages.rgb());
        typeAndTab(row.starts, QStringLiteral("6"));
        EXPECT_EQ(shown(row.ends), onePage.rgb());
    }

    // The act row stands on the act colour, its label in the act text colour.
    const BeatStyleActViewController *act = window->actRow(0);
    ASSERT_NE(act, nullptr);
    const QColor actFill = themeColour("QMKActFillColor");
    ASSERT_TRUE(actFill.isValid());
    EXPECT_EQ(pixel(act->view(), QPoint(1, 1)), actFill.rgb());
    const auto *label = act->view()->findChild<QLabel *>(QStringLiteral("lblAct"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->palette().color(QPalette::WindowText).rgb(),
              themeColour("QMKActTextColor").rgb());
}

// The style chooser lists the styles by title ignoring letter case, the act
// selector every live act and the start-beat selector the style's beats in
// sort order, whatever order the file holds them in.
TEST_F(BeatSheetStylesWindowTest, TheChoosersListStylesByTitleAndActsAndBeatsInSortOrder)
{
    MasterData &master = *fixture.app().masterData();
    ChangeContext none;
    // Plain character order would put "Zebra" before "beta", capitals coming first, so this pair
    // tells the two ways of sorting apart. They are inserted in that order before the window
    // opens.
    for (const char *title : {"Zebra", "beta"}) {
        MasterBeatSheetStyle style;
        style.setTitle(QString::fromLatin1(title));
        ASSERT_TRUE(style.insertIntoDatabase(master, true, none));
    }
    openGlobal();
    activate();
    auto *styles = window->findChild<ZYLComboBox *>(QStringLiteral("cmbStyles"));
    ASSERT_NE(styles, nullptr);
    const QString byTitle = stored(QStringLiteral(
        "SELECT GROUP_CONCAT(Title, '|') FROM (SELECT Title FROM tblMasterBeatSheetStyle "
        "WHERE DeletedFlag = 0 ORDER BY Title COLLATE NOCASE)"));
    // Makes sure that the query used as the yardstick ignores letter case itself.
    EXPECT_TRUE(byTitle.indexOf(QStringLiteral("beta")) < byTitle.indexOf(QStringLiteral("Zebra")));
    EXPECT_EQ(listed(styles).join(QLatin1Char('|')), byTitle);

    clickButton("cmdAdd");
    const QString style = window->shownStyleUUID();
    ASSERT_FALSE(style.isEmpty());
    // Written after the rows they sort before.
    MasterAct prologue;
    prologue.setTitle(QStringLiteral("Prologue"));
    // Below the first act's order, so the act inserted last must be listed first.
    prologue.setSortOrder(-5);
    ASSERT_TRUE(prologue.insertIntoDatabase(master, true, none));
    // "Third" is inserted before "Second", so a list in the order of insertion would come out
    // wrong.
    for (const auto &[title, order] : {std::pair{"Third", 3}, std::pair{"Second", 2}}) {
        MasterBeatSheetSection beat;
        beat.setMasterBeatSheetStyleUUID(style);
        beat.setTitle(QString::fromLatin1(title));
        beat.setSortOrder(order);
        ASSERT_TRUE(beat.insertIntoDatabase(master, true, none));
    }
    // The act and the beats were written past the window, so the style is shown again to fill the
    // selectors from the file.
    ASSERT_TRUE(window->showStyleWithUUID(style));
    ASSERT_NE(window->actRow(0), nullptr);
    ASSERT_NE(window->boardBeatRow(1), nullptr);

    const QString acts = stored(QStringLiteral(
        "SELECT GROUP_CONCAT(Title, '|') FROM (SELECT Title FROM tblMasterAct "
        "WHERE DeletedFlag = 0 ORDER BY SortOrder)"));
    EXPECT_TRUE(acts.startsWith(QStringLiteral("Prologue|")));
    EXPECT_EQ(listed(window->actRow(0)->cmbActs()).join(QLatin1Char('|')), acts);
    // The style's first beat, written untitled by the add, has order 1.
    EXPECT_EQ(listed(window->boardBeatRow(1)->cmbStartBeat()),
              QStringList({QString(), QStringLiteral("Second"), QStringLiteral("Third")}));
}

// In a locked style an item clicked in a selector shows for a moment only:
// the act selector shows the row's act again and the start-beat selector
// the stored start beat, here not the first of the choices.
TEST_F(BeatSheetStylesWindowTest, AChoiceClickedInALockedStyleSnapsBackToWhatIsStored)
{
    openGlobal();
    activate();
    clickButton("cmdAdd");
    const QString style = window->shownStyleUUID();
    MasterData &master = *fixture.app().masterData();
    ChangeContext none;
    MasterBeatSheetSection second;
    second.setMasterBeatSheetStyleUUID(style);
    second.setTitle(QStringLiteral("Second"));
    second.setSortOrder(2);
    ASSERT_TRUE(second.insertIntoDatabase(master, true, none));
    auto boardBeat =
        std::static_pointer_cast<MasterBeatBoardSection>(window->boardRows()[1]->record());
    // Linked to the second choice on purpose: a selector that merely fell back to its first entry
    // would otherwise seem to snap back correctly.
    boardBeat->setStartOfMasterBeatSheetSectionUUID(second.uuid());
    ASSERT_TRUE(boardBeat->quickSave());
    auto record = records<MasterBeatSheetStyle>(master).getForUUID(style);
    ASSERT_TRUE(record);
    record->setLockedFlag(1);
    ASSERT_TRUE(record->quickSave());
    window->refreshStyles();
    // Refreshing reads the lock and showing the style rebuilds the rows with it, so rows and
    // selectors are looked up after this and not before.
    ASSERT_TRUE(window->showStyleWithUUID(style));

    ZYLComboBox *startBeat = window->boardBeatRow(1)->cmbStartBeat();
    ASSERT_EQ(startBeat->textField()->text(), QStringLiteral("Second"));
    // Index 0 is the style's untitled first beat. Were the choice kept, the field would be empty
    // and not read "Second".
    clickItem(startBeat, 0);
    EXPECT_FALSE(startBeat->isOpen());
    // Reads the text the user sees. The index alone could be right while the field still showed
    // the clicked item.
    EXPECT_EQ(startBeat->textField()->text(), QStringLiteral("Second"));
    EXPECT_EQ(window->boardBeatRow(1)->linkedToMasterBeatUUID(), second.uuid());

    BeatStyleActViewController *act = window->actRow(0);
    const QString actTitle = act->cmbActs()->textField()->text();
    // An empty title would let the final comparison hold even if the selector had lost its text.
    ASSERT_FALSE(actTitle.isEmpty());
    clickItem(act->cmbActs(), act->cmbActs()->selectedIndex() == 0 ? 1 : 0);
    EXPECT_EQ(act->cmbActs()->textField()->text(), actTitle);
}

// A board beat added under a second act shows pages 1 to 1 and is written
// under that act, after the style's first board beat.
TEST_F(BeatSheetStylesWindowTest, AnAddedBoardBeatStandsUnderTheLastActOnPageOne)
{
    openGlobal();
    activate();
    clickButton("cmdAdd");
    const QString style = window->shownStyleUUID();
    clickButton("cmdAddAct");
    ASSERT_NE(window->actRow(2), nullptr);
    const QString secondAct = window->actRow(2)->record()->uuid();
    clickButton("cmdAddBoardBeat");
    // The rows are now act, board beat, act and the added board beat, so index 3 also proves that
    // it went to the end, under the second act.
    BeatStyleBeatBoardViewController *added = window->boardBeatRow(3);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->txtStartsOnPage()->text(), QStringLiteral("1"));
    EXPECT_EQ(added->txtEndsOnPage()->text(), QStringLiteral("1"));

    const auto typeAndTab = [](QLineEdit *field, const QString &text) {
        QTest::mouseClick(field, Qt::LeftButton);
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    };
    // The count must come down from 110 to 1, or the save is refused because the beat ends before
    // the last page.
    typeAndTab(window->pageCountField(), QStringLiteral("1"));
    typeAndTab(added->txtBeat(), QStringLiteral("Closing"));
    clickButton("cmdSave");
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages.last(), text("CHANGESHAVEBEENSAVED"));
    // The parts are the act, the first page, the last page and the sort order. The 2 continues the
    // numbering from the board beat under the first act, so the order runs through the whole style
    // and does not start anew in an act.
    EXPECT_EQ(stored(QStringLiteral("SELECT MasterActUUID || ' ' || StartingPageNumber || ' ' || "
                                    "EndingPageNumber || ' ' || SortOrder FROM "
                                    "tblMasterBeatBoardSection WHERE MasterBeatSheetStyleUUID = "
                                    "'%1' AND Title = 'Closing'").arg(style)),
              secondAct + QStringLiteral(" 1 1 2"));
}
