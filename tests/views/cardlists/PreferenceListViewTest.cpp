/*
 * Drives preference lists as a user would, with typed titles, clicks, drags and alert answers, and
 * checks both the rows shown and what reaches the database. A PreferenceListProject supplies the
 * session, a project file and a master file, and HostedList puts one list into a window for a
 * given list type and scope. Changes are judged by text dumps of a file taken before and after an
 * act, so that a stray write shows up as well as a missing one. The helpers need a fixed order: a
 * sheet must be open before typing, an alert must be up before answering, and a drag runs from
 * begin through enter and drop to end.
 */
#include "PreferenceListProject.h"

#include "controls/ThemeAppliers.h"
#include "platform/StringTable.h"

#include "TableDump.h"

#include "controls/AlertViewController.h"
#include "controls/DragPayload.h"
#include "records/picklists/ColorCode.h"
#include "records/picklists/NoteType.h"
#include "records/scenes/Note.h"
#include "viewmodels/cardlists/ListScrollSetting.h"
#include "views/cardlists/HostedLists.h"
#include "views/cardlists/PreferenceItemRow.h"
#include "views/cardlists/PreferenceListView.h"
#include "views/cardlists/PreferenceTitleSheet.h"

#include <QDropEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <memory>

namespace {

// A bare window hosting one list, as a preference window does.
struct HostedList {
    // Stays declared before the view: members are initialised in declaration order, and the view's
    // initialiser already passes host.get().
    std::unique_ptr<QWidget> host = std::make_unique<QWidget>();
    PreferenceListView *view;

    HostedList(int listType, const PreferenceListScope &scope)
        : view(HostedLists::preferenceList(listType, scope, host.get()))
    {
        // The host has no layout, so resizing it would not resize the list; both get their size by
        // hand.
        host->resize(420, 600);
        view->resize(420, 600);
        host->show();
    }
};

// Reads the titles from the row widgets and not from the model, so a row that was not refreshed
// after a change is noticed. A widget must exist for every row, since the pointer is used
// unchecked.
QStringList shownTitles(const PreferenceListView &view)
{
    QStringList titles;
    for (int i = 0; i < view.rowCount(); ++i)
        titles << view.rowWidget(i)->titleText();
    return titles;
}

// Needs an open title sheet. A failed ASSERT leaves only this helper, not the calling test, so
// callers still check the outcome themselves.
void typeAndSave(PreferenceListView &view, const QString &title)
{
    PreferenceTitleSheet *sheet = view.titleSheet();
    ASSERT_TRUE(sheet);
    // An edit sheet opens with the item's present title; without clearing, the typed keys would be
    // added to it.
    sheet->textField()->clear();
    QTest::keyClicks(sheet->textField(), title);
    QTest::mouseClick(sheet->findChild<QPushButton *>("btnSave"), Qt::LeftButton);
}

// Drags the row of the list and drops it above row `to`.
void dragRow(PreferenceListView &view, int from, int to)
{
    // The caller owns the drag's data. The events below hold only a plain pointer to it, so it has
    // to live until the drop has been handled.
    std::unique_ptr<QMimeData> data(view.beginRowDrag(from));
    ASSERT_TRUE(data);
    QWidget *rows = view.rowsWidget();
    // Row positions are read next, and a pending layout would still give the old ones.
    rows->layout()->activate();
    // One pixel inside the top edge of row `to` means "above that row". With two rows, `to` = 2
    // names no row, so the bottom of row 1 is used and the dragged row goes last.
    const int y = to < view.rowCount() ? view.rowWidget(to)->geometry().top() + 1
                                       : view.rowWidget(view.rowCount() - 1)->geometry().bottom();
    // The events are sent straight to the rows widget, because a real QDrag would block in its own
    // event loop. Qt delivers a drop only after an accepted enter, so that order is kept and
    // asserted here.
    QDragEnterEvent enter(QPoint(10, y), Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(rows, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, y), Qt::MoveAction, data.get(), Qt::LeftButton, {});
    QCoreApplication::sendEvent(rows, &drop);
    EXPECT_TRUE(drop.isAccepted());
    // Closes what beginRowDrag opened, once the drop has been handled.
    view.endRowDrag();
}

// Answers the alert on show by button number, without a mouse click. In the delete question below,
// 1 confirms and 2 declines.
void answer(PreferenceListView &view, int button)
{
    AlertViewController *alert = view.currentAlert();
    ASSERT_TRUE(alert);
    alert->alertPanelButtonClicked(button);
}

} // namespace

TEST(PreferenceListView, AddRenameReorderAndDeleteWithTheirUndoSteps)
{
    // The steps run in order on one list and build on each other. Each is done, undone and redone,
    // and the redo leaves its change in place for the next step: 2 rows become 3 with the add and
    // are 2 again after the delete.
    PreferenceListProject project;
    HostedList list(36, project.projectScope());
    PreferenceListView &view = *list.view;
    ASSERT_EQ(view.rowCount(), 2);

    struct Step {
        const char *name;
        std::function<void()> act;
    };
    // The actions hold references to this test's locals, so they must not be kept beyond it.
    const std::vector<Step> steps{
        {"add", [&] {
             view.addItem(false);
             typeAndSave(view, "Idea");
             EXPECT_FALSE(view.titleSheet());
             EXPECT_EQ(shownTitles(view).back(), "Idea");
         }},
        {"rename", [&] {
             QTest::mouseDClick(view.rowWidget(0), Qt::LeftButton);
             typeAndSave(view, "First");
             EXPECT_EQ(shownTitles(view).front(), "First");
         }},
        {"reorder", [&] {
             const QStringList before = shownTitles(view);
             // Dropping at rowCount() moves the first row to the end: "First", renamed in the step
             // before, becomes the last title and is then the one the delete step removes.
             dragRow(view, 0, view.rowCount());
             EXPECT_EQ(shownTitles(view).back(), before.front());
         }},
        {"delete", [&] {
             const QString last = shownTitles(view).back();
             // This only raises the question; the row goes when the answer arrives.
             view.requestDeleteAtRow(view.rowCount() - 1, false);
             answer(view, 1);
             EXPECT_FALSE(shownTitles(view).contains(last));
         }},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        const QString before = tableDump(project.path());
        const QStringList titles = shownTitles(view);
        step.act();
        // Compared inside ASSERT_TRUE so that a failure does not print two whole dumps. Without
        // this check, an act that did nothing would pass the undo comparison below.
        ASSERT_TRUE(tableDump(project.path()) != before);
        ASSERT_TRUE(project.session->canUndo());
        project.session->undo(*project.window);
        // For the add, undo is held to the shown titles only; the other steps must bring back the
        // whole dump.
        if (std::string(step.name) != "add") {
            EXPECT_TRUE(tableDump(project.path()) == before)
                << qPrintable(dumpDifference(before, tableDump(project.path())));
        }
        EXPECT_EQ(shownTitles(view), titles);
        // Puts the change back, since the next step starts from its result.
        project.session->redo(*project.window);
    }
}

TEST(PreferenceListView, ACancelledAddLeavesBothFilesAsTheyWere)
{
    PreferenceListProject project;
    // Both dumps are taken before the list exists, so merely opening the list must not write
    // anything either.
    const QString projectBefore = tableDump(project.path());
    const QString masterBefore = tableDump(project.master.path());
    HostedList list(17, project.projectScope());
    list.view->addItem(true);
    ASSERT_TRUE(list.view->titleSheet());
    QTest::keyClicks(list.view->titleSheet()->textField(), "Draft");
    QTest::mouseClick(list.view->titleSheet()->findChild<QPushButton *>("btnCancel"),
                      Qt::LeftButton);
    EXPECT_FALSE(list.view->titleSheet());
    EXPECT_EQ(list.view->rowCount(), 0);
    EXPECT_EQ(tableDump(project.path()), projectBefore);
    EXPECT_EQ(tableDump(project.master.path()), masterBefore);
    // A cancelled add must not leave an undo step that would do nothing.
    EXPECT_FALSE(project.session->canUndo());

    // An empty title is refused by the sheet itself.
    list.view->addItem(true);
    // Nothing was typed, so Save is pressed on an empty field; the sheet stays and no row appears.
    QTest::mouseClick(list.view->titleSheet()->findChild<QPushButton *>("btnSave"),
                      Qt::LeftButton);
    EXPECT_TRUE(list.view->titleSheet());
    EXPECT_EQ(list.view->rowCount(), 0);
}

TEST(PreferenceListView, ATakenTitleKeepsTheSheetOpenWithTheOldTitle)
{
    PreferenceListProject project;
    HostedList list(36, project.projectScope());
    PreferenceListView &view = *list.view;
    view.addItem(false);
    typeAndSave(view, "Alpha");
    view.addItem(false);
    typeAndSave(view, "Beta");
    // The item added last stands at the end, so this is the row of "Beta".
    const int beta = view.model()->rowOf(view.model()->uuidAt(view.rowCount() - 1));

    view.editItemAtRow(beta);
    // Differs from "Alpha" only in case, which is enough to be refused.
    typeAndSave(view, "alpha");                  // note types ignore case
    ASSERT_TRUE(view.titleSheet());
    // The refused text is replaced by the stored title, and the sheet stays open for another try.
    EXPECT_EQ(view.titleSheet()->text(), "Beta");
    ASSERT_TRUE(view.currentAlert());
    EXPECT_EQ(view.currentAlert()->alertName(), "messageOnly");
    EXPECT_EQ(view.rowWidget(beta)->titleText(), "Beta");
    // The message has to be dismissed; the sheet under it is a separate thing and is not closed by
    // this.
    answer(view, 1);
    EXPECT_FALSE(view.currentAlert());
}

TEST(PreferenceListView, TheDeleteAnswerDeletesTheItemAskedAbout)
{
    PreferenceListProject project;
    Story &story = project.story();
    HostedList list(36, project.masterScope());
    PreferenceListView &view = *list.view;
    ASSERT_EQ(view.rowCount(), 2);
    // The uuid is kept because the row number is about to mean another item.
    const QString asked = view.model()->uuidAt(1);

    view.requestDeleteAtRow(1, false);
    ASSERT_TRUE(view.currentAlert());
    EXPECT_EQ(view.currentAlert()->alertName(), "deletePreferenceItem");
    // The list changes before the answer: a new item comes first.
    view.addItem(false);
    typeAndSave(view, "Zero");
    // With A and B at first, the list is now A, B, Zero; moving row 2 to the front gives Zero, A,
    // B. The question was about B at row 1, where A now stands, so deleting by the remembered row
    // would remove the wrong item.
    view.model()->moveRow(2, 0);
    ASSERT_NE(view.model()->uuidAt(1), asked);
    answer(view, 1);
    EXPECT_EQ(view.model()->rowOf(asked), -1);
    // Three rows less the one asked about.
    EXPECT_EQ(view.rowCount(), 2);

    // "NO" deletes nothing; an item in use gets the message instead.
    view.requestDeleteAtRow(0, false);
    answer(view, 2);
    EXPECT_EQ(view.rowCount(), 2);
    HostedList projectList(36, project.projectScope());
    // A note that refers to the type puts it in use, so the request below gets a plain message and
    // no delete question.
    project.insert<Note>(story, [](Note &note) { note.setNoteTypeUUID("tblMasterNoteType-1"); });
    const int used = projectList.view->model()->rowOf("tblMasterNoteType-1");
    projectList.view->requestDeleteAtRow(used, false);
    ASSERT_TRUE(projectList.view->currentAlert());
    EXPECT_EQ(projectList.view->currentAlert()->alertName(), "messageOnly");
    // Button 1 would confirm a deletion in the other alert; here it only closes the message, and
    // the type is still listed.
    answer(*projectList.view, 1);
    EXPECT_NE(projectList.view->model()->rowOf("tblMasterNoteType-1"), -1);
}

TEST(PreferenceListView, OneColourPickSavesOneRowAndAnotherListStaysQuiet)
{
    PreferenceListProject project;
    HostedList list(36, project.masterScope());
    PreferenceItemRow *row = list.view->rowWidget(0);
    ASSERT_TRUE(row->well(PreferenceListModel::Well::Main));
    ASSERT_TRUE(row->well(PreferenceListModel::Well::Text));
    const QString before = tableDump(project.master.path());
    row->pickColor(PreferenceListModel::Well::Text, QColor(10, 20, 30));
    const QString difference = dumpDifference(before, tableDump(project.master.path()));
    // Counts the added lines in the difference: exactly one means that a single row was written,
    // not the whole list.
    EXPECT_EQ(difference.count("\n+ "), 1) << qPrintable(difference);
    // A colour is stored as red|green|blue|alpha; QColor(10, 20, 30) is opaque, hence the 255 at
    // the end.
    EXPECT_TRUE(difference.contains("10|20|30|255")) << qPrintable(difference);

    // Acts show no wells, character types one.
    HostedList acts(32, project.masterScope());
    EXPECT_FALSE(acts.view->rowWidget(0)->well(PreferenceListModel::Well::Main));
    HostedList types(1, project.masterScope());
    EXPECT_TRUE(types.view->rowWidget(0)->well(PreferenceListModel::Well::Main));
    EXPECT_FALSE(types.view->rowWidget(0)->well(PreferenceListModel::Well::Text));
}

TEST(PreferenceListView, ATornDownListHearsNoMoreOfTheSession)
{
    PreferenceListProject project;
    // Held by pointer so that the list can be destroyed in the middle of the test, while the
    // session lives on.
    auto list = std::make_unique<HostedList>(36, project.projectScope());
    list->view->addItem(false);
    typeAndSave(*list->view, "Gone");
    list.reset();
    // The undo step outlives the list; replaying it reaches no list.
    ASSERT_TRUE(project.session->canUndo());
    // There is nothing to compare here: the test passes if undo and redo run without touching the
    // destroyed view.
    project.session->undo(*project.window);
    project.session->redo(*project.window);
}

TEST(PreferenceListView, TheColourCodeListShowsTheCodesInOrderForDraggingOnly)
{
    PreferenceListProject project;
    Story &story = project.story();
    // The sort orders 3, 1 and 2 go against the order of the ids and of insertion, so only sorting
    // by them can give Blue, Green, Red.
    project.edit<ColorCode>(story, "tblMasterColorCode-1", [](ColorCode &c) {
        c.setSortOrder(3);
        c.setTitle("Red");
    });
    project.edit<ColorCode>(story, "tblMasterColorCode-2", [](ColorCode &c) {
        c.setSortOrder(1);
        c.setTitle("Blue");
    });
    project.insert<ColorCode>(story, [](ColorCode &c) {
        c.setSortOrder(2);
        c.setTitle("Green");
    });
    QWidget host;
    PreferenceListView *view =
        HostedLists::colorCodeList(*project.session, *project.masterData, &host);
    host.show();
    EXPECT_EQ(shownTitles(*view), (QStringList{"Blue", "Green", "Red"}));
    // Double click, delete request and colour pick must all be without effect; the dump is
    // compared after the three of them.
    const QString before = tableDump(project.path());
    QTest::mouseDClick(view->rowWidget(0), Qt::LeftButton);
    EXPECT_FALSE(view->titleSheet());
    view->requestDeleteAtRow(0, false);
    EXPECT_FALSE(view->currentAlert());
    view->rowWidget(0)->pickColor(PreferenceListModel::Well::Main, QColor(1, 2, 3));
    EXPECT_EQ(tableDump(project.path()), before);
    std::unique_ptr<QMimeData> data(view->beginRowDrag(2));
    ASSERT_TRUE(data);
    // The payload names the row, the record type and the uuid: Red has sort order 3, so it is row
    // 2, although its id ends in 1.
    EXPECT_EQ(DragPayload::read(data.get()).strings.front().text,
              "PreferenceItem:2:ColorCode:tblMasterColorCode-1");
    view->endRowDrag();

    // A project without colour codes lists none.
    for (const char *uuid : {"tblMasterColorCode-1", "tblMasterColorCode-2"})
        project.edit<ColorCode>(story, uuid, [](ColorCode &c) { c.setDeletedFlag(1); });
    // The records were changed behind the model's back, so it has to read them again. Two of the
    // three codes now carry the deleted flag, which leaves one row.
    view->model()->reload();
    EXPECT_EQ(view->rowCount(), 1);
}

// Tool tips on or off, as the theme's applier answers.
class TipsApplier final : public ThemeAppliers::Applier
{
public:
    // Read at each call, so the test can switch tips off while the applier stays installed.
    bool tips = true;
    void customView(QWidget *, int) override {}
    void background(QWidget *, int) override {}
    void controlContainer(QWidget *, int) override {}
    void border(QWidget *, int) override {}
    void actColors(QWidget *) override {}
    void colorsForCustomView(QWidget *, const QString &, const QString &) override {}
    void noteControl(QWidget *, const QString &, const QString &) override {}
    bool showToolTips() override { return tips; }
};

// A project's colour-code rows, row and meaning, carry their tool tip while
// tool tips are on; the master's colour codes and other lists carry none.
TEST(PreferenceListView, AProjectColourCodeRowTellsWhatItIsFor)
{
    PreferenceListProject project;
    TipsApplier applier;
    ThemeAppliers::setApplier(&applier);
    const QString tip = localizedString(QStringLiteral("TTCOLORCODE"));
    // If the lookup gave back the bare key, the comparisons below would not prove that a real text
    // is shown.
    ASSERT_NE(tip, QStringLiteral("TTCOLORCODE"));
    // Gives two entries for each row, the row's own tip and that of its title field, so a list of
    // 3 rows yields 6 strings.
    auto tipsOf = [](const PreferenceListView &view) {
        QStringList tips;
        for (int i = 0; i < view.rowCount(); ++i) {
            tips << view.rowWidget(i)->toolTip();
            tips << view.rowWidget(i)->findChild<QWidget *>(QStringLiteral("txtTitle"))->toolTip();
        }
        return tips;
    };
    {
        QWidget host;
        PreferenceListView *view =
            HostedLists::colorCodeList(*project.session, *project.masterData, &host);
        ASSERT_GT(view->rowCount(), 0);
        EXPECT_EQ(tipsOf(*view), QStringList(2 * view->rowCount(), tip));
        applier.tips = false;
        // Rows take their tips when they are filled, so the new setting shows after a reload.
        view->model()->reload();
        EXPECT_EQ(tipsOf(*view), QStringList(2 * view->rowCount(), QString()));
    }
    // Tips are on again, so the empty tips of the master's list come from its scope and not from
    // the switch.
    applier.tips = true;
    HostedList master(33, PreferenceListScope::ofMaster(*project.masterData));
    ASSERT_GT(master.view->rowCount(), 0);
    EXPECT_EQ(tipsOf(*master.view), QStringList(2 * master.view->rowCount(), QString()));
    // The applier is a local of this test; the shared pointer to it must not outlast it.
    ThemeAppliers::setApplier(nullptr);
}

TEST(PreferenceListView, AListKeepsItsPlaceInItsScrollSetting)
{
    PreferenceListProject project;
    for (const PreferenceListScope &scope : {project.masterScope(), project.projectScope()}) {
        SCOPED_TRACE(scope.isMaster() ? "master" : "project");
        {
            // The model fills the list in its own block and is gone before the view under test is
            // made.
            PreferenceListModel model(scope, 35);
            for (int i = 0; i < 40; ++i)
                ASSERT_EQ(model.addItem(QStringLiteral("Label %1").arg(i), false),
                          PreferenceListModel::EditResult::Done);
        }
        // Destroying the list is what stores its place, so it is held by pointer and reset below.
        auto list = std::make_unique<HostedList>(35, scope);
        // Small enough that the 40 labels overflow; without a scroll range the place could not
        // move from the top.
        list->view->resize(300, 200);
        // Row 21's position is read next and is right only once the layout has run.
        list->view->rowsWidget()->layout()->activate();
        list->view->verticalScrollBar()->setValue(list->view->rowWidget(21)->geometry().top());
        const double fraction = list->view->visibleFraction();
        // Makes sure that the list did scroll, since a place left at 0 would match a default and
        // prove nothing.
        EXPECT_GT(fraction, 0.4);
        const QString lastStep = project.session->undoMenuTitle();
        list.reset();
        EXPECT_EQ(project.session->undoMenuTitle(), lastStep);     // a view setting, no step
        EXPECT_NEAR(ListScrollSetting::stored(scope, "QMKLastPreferencesListScrollPercentage"),
                    fraction, 1e-6);

        HostedList again(35, scope);
        again.view->resize(300, 200);
        // Lets pending layout and resize events run before the restored place is read.
        QCoreApplication::processEvents();
        EXPECT_NEAR(again.view->visibleFraction(), fraction, 1e-6);
    }
}
