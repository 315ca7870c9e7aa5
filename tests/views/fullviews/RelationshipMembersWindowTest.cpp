#include "DocumentFixture.h"
#include "MemberRows.h"
#include "PlatformDrag.h"
#include "WindowDrops.h"
#include "ShownEditors.h"

#include "TestSupport.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "document/Document.h"
#include "document/DocumentController.h"
#include "controls/ZYLComboBox.h"
#include "platform/StringTable.h"
#include "controls/DropToolbarItem.h"
#include "views/fullviews/FullObjectViewController.h"
#include "views/fullviews/FullViewWindow.h"
#include "views/fullviews/FullViewWindows.h"
#include "views/fullviews/RelationshipFullView.h"
#include "views/fullviews/RelationshipMemberListView.h"
#include "TabStripClicks.h"
#include "viewmodels/cardlists/CardListModel.h"
#include "views/cardlists/CardListView.h"
#include "views/cardlists/DividerRowWidget.h"
#include "views/editors/AddEntityNoteViewController.h"
#include "views/editors/EditRelationshipMemberConflictViewController.h"
#include "views/editors/EditRelationshipMemberViewController.h"
#include "views/notes/EditPopovers.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

constexpr ProjectKind kMovie{1, 1};

// A relationship of six characters, the first with a conflict.
const char *kWorld =
    "INSERT INTO tblCharacter (CharacterUUID, StoryUUID, CharacterName, SortOrder, DeletedFlag) "
    "SELECT 'c' || n, (SELECT StoryUUID FROM tblStory LIMIT 1), 'PERSON ' || n, n, 0 FROM "
    "(SELECT 1 n UNION SELECT 2 UNION SELECT 3 UNION SELECT 4 UNION SELECT 5 UNION SELECT 6 "
    "UNION SELECT 7 UNION SELECT 8);"
    "INSERT INTO tblRelationship (RelationshipUUID, StoryUUID, RelationshipTypeUUID, Title, "
    "SortOrder, DeletedFlag) SELECT 'pair', StoryUUID, COALESCE((SELECT RelationshipTypeUUID "
    "FROM tblRelationshipType WHERE DeletedFlag = 0 ORDER BY SortOrder LIMIT 1), ''), 'CREW', 1, "
    "0 FROM tblStory LIMIT 1;"
    "INSERT INTO tblRelationshipMember (RelationshipMemberUUID, RelationshipUUID, EntityType, "
    "EntityUUID, SortOrder, DeletedFlag) SELECT 'm' || n, 'pair', 1, 'c' || n, n, 0 FROM "
    "(SELECT 1 n UNION SELECT 2 UNION SELECT 3 UNION SELECT 4 UNION SELECT 5 UNION SELECT 6);"
    "INSERT INTO tblRelationshipMemberConflict (RelationshipMemberConflictUUID, "
    "RelationshipMemberUUID, Conflict, Resolution, SortOrder, DeletedFlag) VALUES "
    "('k1', 'm1', 'jealousy', 'a truce', 1, 0);";

class RelationshipMembers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        file = fixture.projectFile(kMovie, QStringLiteral("Members"), QString::fromLatin1(kWorld));
        document = fixture.open(file);
        ASSERT_NE(document, nullptr);
        document->windowBecameKey();
    }

    // The relationship's window as it first shows: no resize.
    RelationshipFullView *openPair()
    {
        if (!document->sections().fullViews->open(FullViewKind::Relationship,
                                                  QStringLiteral("pair")))
            return nullptr;
        FullViewWindow *window = document->sections().fullViews->window(FullViewKind::Relationship);
        if (!window)
            return nullptr;
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            ADD_FAILURE() << "the window did not become active";
        QCoreApplication::processEvents();
        return dynamic_cast<RelationshipFullView *>(window->objectView()->fullView());
    }
    static QScrollArea *listOf(RelationshipMemberListView &members)
    {
        return members.findChild<QScrollArea *>(QStringLiteral("relationshipMembersList"));
    }
    // Whether the whole row shows in the members list.
    static bool wholeInView(RelationshipMemberListView &members, const QString &uuid)
    {
        const int row = members.list().indexOf(uuid);
        if (row < 0 || std::size_t(row) >= members.rowWidgets().size())
            return false;
        QWidget *shown = members.rowWidgets()[std::size_t(row)];
        return shown && shown->isVisible() && shown->visibleRegion().boundingRect() == shown->rect();
    }
    static QPushButton *doneOf(QWidget *editor)
    {
        return editor->findChild<QPushButton *>(QStringLiteral("cmdDone"));
    }
    QString value(const QString &sql) const { return fileValue(file, sql); }
    QString undoTitle() const
    {
        return fixture.app().menus().action(MenuItem::mnuEUndo)->text().mid(5);
    }

    DocumentFixture fixture;
    QString file;
    Document *document = nullptr;
};


} // namespace

// As the window first shows, with no resize, every member's card fills its
// row and shows its object's name whole, and a conflict's card fills its row
// right of the conflict's indent; a wider window widens them all.
TEST_F(RelationshipMembers, TheCardsFillTheListAsTheWindowFirstShows)
{
    RelationshipFullView *view = openPair();
    ASSERT_NE(view, nullptr);
    RelationshipMemberListView &members = *view->members();
    ASSERT_EQ(members.rowWidgets().size(), 7u);
    const auto expectWhole = [&](const char *when) {
        const int rowWidth = listOf(members)->viewport()->width() - 4;
        for (std::size_t row = 0; row < members.rowWidgets().size(); ++row) {
            QWidget *card = cardOfRow(members, int(row));
            ASSERT_NE(card, nullptr) << when << row;
            EXPECT_EQ(members.rowWidgets()[row]->width(), rowWidth) << when << row;
            const bool conflict = members.list().rows()[row].isConflict;
            EXPECT_EQ(card->geometry().right() + 1, rowWidth) << when << row;
            EXPECT_EQ(card->x(), conflict ? 84 : 0) << when << row;
            if (conflict) {
                auto *text = card->findChild<QLabel *>(QStringLiteral("lblConflict"));
                ASSERT_NE(text, nullptr);
                EXPECT_GE(text->width(), text->fontMetrics().horizontalAdvance(text->text()))
                    << when << row;
                continue;
            }
            auto *name = card->findChild<QLabel *>(QStringLiteral("lblMemberName"));
            ASSERT_NE(name, nullptr);
            EXPECT_TRUE(name->isVisibleTo(card)) << when << row;
            EXPECT_EQ(name->text(), QStringLiteral("PERSON %1").arg(row == 0 ? 1 : row))
                << when << row;
            EXPECT_GE(name->width(), name->fontMetrics().horizontalAdvance(name->text()))
                << when << row;
            EXPECT_LE(name->geometry().right(), card->width()) << when << row;
        }
    };
    expectWhole("as first shown");
    const int before = members.rowWidgets()[0]->width();
    view->view()->window()->resize(view->view()->window()->width() + 200,
                                   view->view()->window()->height());
    QTRY_VERIFY_WITH_TIMEOUT(members.rowWidgets()[0]->width() > before, 2000);
    expectWhole("widened");
}

// A conflict added to the last member of a list longer than the pane, and a
// member added while the list shows its top, show whole once their editors
// are done.
TEST_F(RelationshipMembers, TheRowAddedShowsAfterDone)
{
    RelationshipFullView *view = openPair();
    ASSERT_NE(view, nullptr);
    RelationshipMemberListView &members = *view->members();
    QScrollBar *bar = listOf(members)->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the list must be longer than the pane";

    // The writer scrolls to the last member and presses its +.
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    const std::size_t last = members.rowWidgets().size() - 1;
    ASSERT_EQ(members.list().rows()[last].uuid, QStringLiteral("m6"));
    QTest::mouseClick(members.rowWidgets()[last]->findChild<QPushButton *>(
                          QStringLiteral("cmdAddConflict")),
                      Qt::LeftButton);
    std::vector<PopoverEditor *> editors = shownEditors();
    ASSERT_EQ(editors.size(), 1u);
    auto *conflictEditor = qobject_cast<EditRelationshipMemberConflictViewController *>(editors[0]);
    ASSERT_NE(conflictEditor, nullptr);
    QTest::keyClicks(conflictEditor->conflictField(), QStringLiteral("the last word"));
    QTest::mouseClick(doneOf(conflictEditor), Qt::LeftButton);
    fixture.settle();
    const QString conflict = value("SELECT RelationshipMemberConflictUUID FROM "
                                   "tblRelationshipMemberConflict WHERE RelationshipMemberUUID "
                                   "= 'm6' AND DeletedFlag = 0");
    ASSERT_FALSE(conflict.isEmpty());
    ASSERT_EQ(members.list().indexOf(conflict), int(last) + 1);
    EXPECT_TRUE(wholeInView(members, conflict));

    // Back at the top, a character is added and given PERSON 7.
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    ASSERT_EQ(bar->value(), 0);
    AddEntityNoteViewController *chooser = members.memberChooser();
    chooser->zylComboBoxSelectedItemAtIndex(chooser->comboBox(), 0);
    QTest::mouseClick(chooser->addButton(), Qt::LeftButton);
    auto *memberEditor =
        dynamic_cast<EditRelationshipMemberViewController *>(view->popovers().editor());
    ASSERT_NE(memberEditor, nullptr);
    const int person = int(memberEditor->memberCombo()->items().indexOf(QStringLiteral("PERSON 7")));
    ASSERT_GE(person, 0);
    memberEditor->memberCombo()->setSelectedIndex(person);
    memberEditor->zylComboBoxSelectedItemAtIndex(memberEditor->memberCombo(), person);
    ASSERT_GT(memberEditor->typeCombo()->items().size(), 0);
    memberEditor->typeCombo()->setSelectedIndex(0);
    memberEditor->zylComboBoxSelectedItemAtIndex(memberEditor->typeCombo(), 0);
    QTest::mouseClick(doneOf(memberEditor), Qt::LeftButton);
    fixture.settle();
    const QString member = value("SELECT RelationshipMemberUUID FROM tblRelationshipMember WHERE "
                                 "EntityUUID = 'c7' AND DeletedFlag = 0");
    ASSERT_FALSE(member.isEmpty());
    ASSERT_EQ(members.list().indexOf(member), int(members.rowWidgets().size()) - 1);
    EXPECT_TRUE(wholeInView(members, member));
}

// The members list keeps the writer's place: the pixel row at the top, as a
// fraction of the list's height, is the story's setting when the window
// closes, and the window opens again with that pixel row at the top, though
// the rows are of unequal heights.
TEST_F(RelationshipMembers, TheListOpensAtThePlaceTheWriterLeft)
{
    RelationshipFullView *view = openPair();
    ASSERT_NE(view, nullptr);
    RelationshipMemberListView *members = view->members();
    QScrollBar *bar = listOf(*members)->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    // A pixel row inside row 3 (PERSON 3) at the top.
    const int top = members->rowWidgets()[3]->y() + 7;
    ASSERT_LE(top, bar->maximum());
    bar->setValue(top);
    bar->triggerAction(QAbstractSlider::SliderMove);
    const int height = members->rowWidgets()[0]->parentWidget()->height();
    const QString key = QStringLiteral("QMKLastFullRelationshipRelationshipMembersScrollPercentage");
    const QString stored = QStringLiteral("SELECT SettingValue FROM tblSetting WHERE SettingKey = '%1'")
                               .arg(key);
    view->view()->window()->close();
    fixture.settle();
    EXPECT_EQ(value(stored), QString::asprintf("%f", double(top) / height));

    view = openPair();
    ASSERT_NE(view, nullptr);
    members = view->members();
    QScrollBar *reopened = listOf(*members)->verticalScrollBar();
    EXPECT_EQ(reopened->value(), top);
    // Rows of unequal heights: the row left at the top shows, those above it do not.
    EXPECT_FALSE(members->rowWidgets()[3]->visibleRegion().isEmpty());
    EXPECT_TRUE(members->rowWidgets()[1]->visibleRegion().isEmpty());
}

// While a new member's editor waits for the writer to choose its object, the
// notes + of the window, another member's or conflict's +, and the window's
// own +, trash and Close (its button and the title bar's) do nothing: the
// waiting editor comes forward, the window stays on the relationship and the
// last step is still the member's add. Once the editor is cancelled, Close
// closes and no member without its object is left in the file.
TEST_F(RelationshipMembers, AddsWaitWhileAnOpenEditorAsksFirst)
{
    RelationshipFullView *view = openPair();
    ASSERT_NE(view, nullptr);
    RelationshipMemberListView &members = *view->members();
    AddEntityNoteViewController *chooser = members.memberChooser();
    chooser->zylComboBoxSelectedItemAtIndex(chooser->comboBox(), 0);
    QTest::mouseClick(chooser->addButton(), Qt::LeftButton);
    auto *waiting = dynamic_cast<EditRelationshipMemberViewController *>(view->popovers().editor());
    ASSERT_NE(waiting, nullptr);
    ASSERT_EQ(undoTitle(), localizedString("ADDRELATIONSHIPMEMBER"));
    const QString counts = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM tblEntityNote WHERE DeletedFlag = 0) || '|' || "
        "(SELECT COUNT(*) FROM tblRelationshipMember WHERE DeletedFlag = 0) || '|' || "
        "(SELECT COUNT(*) FROM tblRelationshipMemberConflict WHERE DeletedFlag = 0) || '|' || "
        "(SELECT COUNT(*) FROM tblRelationship WHERE DeletedFlag = 0)");
    const QString before = value(counts);
    FullViewWindow *window = document->sections().fullViews->window(FullViewKind::Relationship);
    FullObjectViewController *objectView = window->objectView();
    int questionsAsked = 0;
    fixture.controller().setQuestionPresenter(
        [&](const QString &, const QString &, QWidget *, SectionHost::Answered answered) {
            ++questionsAsked;
            answered(2);                    // Yes
        });
    const std::pair<const char *, std::function<void()>> presses[] = {
        {"the notes +",
         [&] {
             ASSERT_TRUE(clickTab(view->tabStrip(), 0));
             QCoreApplication::processEvents();
             CardListView *list = view->list();
             ASSERT_NE(list, nullptr);
             auto *divider = qobject_cast<DividerRowWidget *>(list->rowWidget(0)->widget());
             ASSERT_NE(divider, nullptr);
             QTest::mouseClick(divider->findChild<QPushButton *>(QStringLiteral("cmdAdd")),
                               Qt::LeftButton);
         }},
        {"a member's +",
         [&] {
             QTest::mouseClick(members.rowWidgets()[0]->findChild<QPushButton *>(
                                   QStringLiteral("cmdAddConflict")),
                               Qt::LeftButton);
         }},
        {"the members chooser's +",
         [&] { QTest::mouseClick(chooser->addButton(), Qt::LeftButton); }},
        {"the window's +", [&] { QTest::mouseClick(objectView->addButton(), Qt::LeftButton); }},
        {"the window's trash", [&] { QTest::mouseClick(objectView->trash(), Qt::LeftButton); }},
        {"Close", [&] { QTest::mouseClick(objectView->closeButton(), Qt::LeftButton); }},
        {"the title bar's close", [&] { window->close(); }},
    };
    for (const auto &[name, press] : presses) {
        press();
        fixture.settle();
        EXPECT_EQ(value(counts), before) << name;
        EXPECT_EQ(undoTitle(), localizedString("ADDRELATIONSHIPMEMBER")) << name;
        ASSERT_EQ(document->sections().fullViews->window(FullViewKind::Relationship), window)
            << name;
        EXPECT_TRUE(window->isVisible()) << name;
        EXPECT_EQ(objectView->shownUUID(), QStringLiteral("pair")) << name;
        const std::vector<PopoverEditor *> shown = shownEditors();
        ASSERT_EQ(shown.size(), 1u) << name;
        EXPECT_EQ(shown[0], waiting) << name;
    }
    EXPECT_EQ(questionsAsked, 0);

    QTest::mouseClick(waiting->findChild<QPushButton *>(QStringLiteral("cmdEscape")),
                      Qt::LeftButton);
    fixture.settle();
    QTest::mouseClick(objectView->closeButton(), Qt::LeftButton);
    fixture.settle();
    EXPECT_EQ(document->sections().fullViews->window(FullViewKind::Relationship), nullptr);
    EXPECT_EQ(value("SELECT COUNT(*) FROM tblRelationshipMember WHERE DeletedFlag = 0 AND "
                    "(EntityUUID IS NULL OR EntityUUID = '')"),
              QStringLiteral("0"));
}

// A member's and a conflict's row dragged with the mouse onto the window's
// trash: each is asked about and deleted once the writer agrees (the member
// with its conflicts); a member's row dragged above the first member moves
// there in one "Reorder" step, and a conflict's row dragged among another
// member's rows is refused.
TEST_F(RelationshipMembers, RowsDraggedWithTheMouse)
{
    RelationshipFullView *view = openPair();
    ASSERT_NE(view, nullptr);
    RelationshipMemberListView &members = *view->members();
    FullObjectViewController *objectView =
        document->sections().fullViews->window(FullViewKind::Relationship)->objectView();
    const auto rowOf = [&](const char *uuid) -> QWidget * {
        const int row = members.list().indexOf(QLatin1String(uuid));
        return row < 0 ? nullptr : members.rowWidgets().at(std::size_t(row)).data();
    };
    const auto order = [this] {
        return value("SELECT group_concat(u) FROM (SELECT RelationshipMemberUUID u FROM "
                     "tblRelationshipMember WHERE DeletedFlag = 0 ORDER BY SortOrder)");
    };
    const QString before = order();
    ASSERT_EQ(before, QStringLiteral("m1,m2,m3,m4,m5,m6"));

    // Within the list: PERSON 3's row above PERSON 1's.
    QWidget *rows = members.rowsWidget();
    ASSERT_TRUE(dragWithTheMouse(rowOf("m3"), QPoint(40, 20), rows,
                                 QPoint(40, rowOf("m1")->geometry().top() + 2)));
    EXPECT_EQ(order(), QStringLiteral("m3,m1,m2,m4,m5,m6"));
    EXPECT_EQ(undoTitle(), localizedString("Reorder"));
    EXPECT_EQ(members.list().rows().at(0).uuid, QStringLiteral("m3"));
    // The conflict among PERSON 2's rows: refused, nothing moves.
    EXPECT_FALSE(dragWithTheMouse(rowOf("k1"), QPoint(120, 15), rows,
                                  QPoint(40, rowOf("m4")->geometry().top() + 2)));
    EXPECT_EQ(members.list().indexOf(QStringLiteral("k1")),
              members.list().indexOf(QStringLiteral("m1")) + 1);

    // Onto the trash: the conflict, then PERSON 2 with the writer's Yes.
    const auto live = [this](const char *table) {
        return value(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DeletedFlag = 0")
                         .arg(QLatin1String(table)));
    };
    QWidget *trash = objectView->trash();
    ASSERT_TRUE(dragWithTheMouse(rowOf("k1"), QPoint(120, 15), trash, trash->rect().center()));
    ASSERT_NE(objectView->trashAlert(), nullptr);
    EXPECT_EQ(objectView->trashAlert()->title(),
              localizedString("DELETERELATIONSHIPMEMBERCONFLICT"));
    ASSERT_TRUE(clickAlertButton(objectView->trashAlert(), 1));
    fixture.settle();
    EXPECT_FALSE(trash->testAttribute(Qt::WA_UnderMouse)) << "the trash stays framed after the drop";
    EXPECT_EQ(live("tblRelationshipMemberConflict"), QStringLiteral("0"));
    EXPECT_EQ(undoTitle(), localizedString("DELETECONFLICT"));
    EXPECT_EQ(rowOf("k1"), nullptr);

    ASSERT_TRUE(dragWithTheMouse(rowOf("m2"), QPoint(40, 20), trash, trash->rect().center()));
    ASSERT_NE(objectView->trashAlert(), nullptr);
    EXPECT_EQ(objectView->trashAlert()->title(), localizedString("DELETERELATIONSHIPMEMBER"));
    ASSERT_TRUE(clickAlertButton(objectView->trashAlert(), 1));
    fixture.settle();
    EXPECT_EQ(order(), QStringLiteral("m3,m1,m4,m5,m6"));
    EXPECT_EQ(undoTitle(), localizedString("DELETERELATIONSHIPMEMBER"));
    EXPECT_EQ(rowOf("m2"), nullptr);
}

// The Add Conflict editor opened from a member card's + as the window first
// shows: its captions stand whole under the heading and the Cancel and Done
// buttons, each above its own field.
TEST_F(RelationshipMembers, TheConflictEditorShowsItsCaptionsWhole)
{
    RelationshipFullView *view = openPair();
    ASSERT_NE(view, nullptr);
    RelationshipMemberListView &members = *view->members();
    QTest::mouseClick(members.rowWidgets()[0]->findChild<QPushButton *>(
                          QStringLiteral("cmdAddConflict")),
                      Qt::LeftButton);
    fixture.settle();
    const std::vector<PopoverEditor *> shown = shownEditors();
    ASSERT_EQ(shown.size(), 1u);
    PopoverEditor *editor = shown[0];
    const auto frameOf = [editor](const char *name) {
        QWidget *child = editor->findChild<QWidget *>(QLatin1String(name));
        return child ? QRect(child->mapTo(editor, QPoint(0, 0)), child->size()) : QRect();
    };
    for (const char *caption : {"lblConflict", "lblResolution"}) {
        SCOPED_TRACE(caption);
        const QRect at = frameOf(caption);
        ASSERT_TRUE(at.isValid());
        for (const char *other : {"cmdEscape", "cmdDone", "lblTitle", "txtConflict", "txtResolution"})
            EXPECT_FALSE(at.intersects(frameOf(other))) << other;
        const auto *label = editor->findChild<QLabel *>(QLatin1String(caption));
        EXPECT_GE(at.height(), label->sizeHint().height());
        EXPECT_GE(at.width(), label->sizeHint().width());
    }
    EXPECT_LT(frameOf("lblConflict").bottom(), frameOf("txtConflict").top() + 1);
    EXPECT_LT(frameOf("lblResolution").bottom(), frameOf("txtResolution").top() + 1);
}

// A character added to an adversarial relationship: the As list the writer
// opens with the combo box's arrow offers every member type of characters in
// their order, not only the first ten (family) words: the list lies whole in
// the window and the rows below its tenth are reached with its scroll bar.
TEST_F(RelationshipMembers, TheAsListOffersEveryMemberTypeOfTheKind)
{
    ASSERT_EQ(value("SELECT Title FROM tblRelationshipType WHERE RelationshipTypeUUID = "
                    "(SELECT RelationshipTypeUUID FROM tblRelationship WHERE RelationshipUUID = "
                    "'pair')"),
              localizedString(QStringLiteral("ADVERSARIAL")));
    RelationshipFullView *view = openPair();
    ASSERT_NE(view, nullptr);
    RelationshipMemberListView &members = *view->members();
    AddEntityNoteViewController *chooser = members.memberChooser();
    chooser->zylComboBoxSelectedItemAtIndex(chooser->comboBox(), 0);
    QTest::mouseClick(chooser->addButton(), Qt::LeftButton);
    auto *editor = dynamic_cast<EditRelationshipMemberViewController *>(view->popovers().editor());
    ASSERT_NE(editor, nullptr);
    ZYLComboBox *as = editor->typeCombo();
    auto *arrow = as->findChild<QToolButton *>();
    ASSERT_NE(arrow, nullptr);
    QTest::mouseClick(arrow, Qt::LeftButton);
    ASSERT_TRUE(as->isOpen());
    QListWidget *list = as->listView();
    QStringList offered;
    for (int row = 0; row < list->count(); ++row)
        offered << list->item(row)->text();
    const QStringList stored =
        value("SELECT group_concat(Title, '|') FROM (SELECT Title FROM tblRelationshipMemberType "
              "WHERE EntityType = 1 AND DeletedFlag = 0 ORDER BY SortOrder)")
            .split(u'|');
    EXPECT_EQ(offered, stored);
    EXPECT_GT(offered.size(), 10);
    QWidget *window = list->window();
    const QRect inWindow(list->mapTo(window, QPoint()), list->size());
    EXPECT_TRUE(window->rect().contains(inWindow));
    list->scrollToItem(list->item(list->count() - 1));
    QCoreApplication::processEvents();
    const QRect last = list->visualItemRect(list->item(list->count() - 1));
    EXPECT_TRUE(list->viewport()->rect().contains(last));
    EXPECT_TRUE(list->verticalScrollBar()->isVisible());
    QTest::mouseClick(arrow, Qt::LeftButton);
}
