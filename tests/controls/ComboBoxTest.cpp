/*
 * Tests the combo box at two levels: the ComboMatching functions on plain values, then the widget
 * with its field, delegate and drop-down list. Typed text takes effect when editing ends: it
 * selects a matching item, is offered to the delegate as a new one, or changes nothing. The list
 * belongs to the box while closed and to the box's window while open, so the later tests follow
 * its parent, visibility and lifetime through choosing, Escape, hiding and destruction.
 */
#include "controls/ComboMatching.h"
#include "controls/ZYLComboBox.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPointer>
#include <QShortcut>
#include <QTest>
#include <QToolButton>

#include <memory>

using ComboMatching::Outcome;

TEST(ComboMatching, TypedText)
{
    // The second item holds a curly apostrophe, so typing a straight one or none matches only if
    // quotes are ignored.
    const QStringList items{QStringLiteral("Antagonist"), QStringLiteral("O\u2019Neil"),
                            QStringLiteral("Straße")};
    struct Case {
        const char *name;
        int selected;
        QString typed;
        bool canAdd;
        Outcome outcome;
    };
    // Case is ignored letter by letter: "straße" finds the third item, but "STRASSE" does not,
    // since ß is not expanded to two letters. Text matching the item already selected gives the
    // default outcome, so nothing is selected again or offered as new.
    const Case cases[] = {
        {"other case selects", -1, QStringLiteral("ANTAGONIST"), false, {Outcome::Kind::Select, 0}},
        {"without the quote", -1, QStringLiteral("oneil"), false, {Outcome::Kind::Select, 1}},
        {"with another quote", -1, QStringLiteral("O'Neil"), false, {Outcome::Kind::Select, 1}},
        {"case folding", -1, QStringLiteral("STRASSE"), false, {Outcome::Kind::Nothing, -1}},
        {"lower-case eszett", -1, QStringLiteral("straße"), false, {Outcome::Kind::Select, 2}},
        {"the selected item", 1, QStringLiteral("oneil"), true, {}},
        {"unknown, adding off", 0, QStringLiteral("Mentor"), false, {}},
        {"unknown, adding on", 0, QStringLiteral("Mentor"), true, {Outcome::Kind::OfferNewItem, -1}},
        {"empty field", -1, QString(), true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ComboMatching::matchTypedText(items, c.selected, c.typed, c.canAdd), c.outcome);
    }
}

TEST(ComboMatching, ListSize)
{
    EXPECT_EQ(ComboMatching::visibleRows(3, 8), 3);
    EXPECT_EQ(ComboMatching::visibleRows(20, 8), 8);
    // Each row takes the row height plus 3: 3 × (22 + 3) = 75 and 8 × (22.5 + 3) = 204.
    EXPECT_EQ(ComboMatching::listHeight(3, 22), 75);
    EXPECT_EQ(ComboMatching::listHeight(8, 22.5), 204);
    // The wider candidate wins and fractions are dropped: 40.7 + 10 is below 180 - 3 = 177, while
    // 250.9 + 10 = 260.9 exceeds it and gives 260.
    EXPECT_EQ(ComboMatching::listWidth(40.7, 180), 177);    // short items: the field less 3
    EXPECT_EQ(ComboMatching::listWidth(250.9, 180), 260);   // a wide item plus 10
}

namespace {

// Logs the delegate calls in order, so one comparison checks which were made, how often and in
// what sequence.
struct Owner : ZYLComboBoxDelegate {
    QStringList heard;
    void zylComboBoxSelectedItemAtIndex(ZYLComboBox *, int index) override
    {
        heard << QStringLiteral("selected %1").arg(index);
    }
    void zylComboBoxNewItemEntered(ZYLComboBox *, const QString &text) override
    {
        heard << QStringLiteral("new %1").arg(text);
    }
};

} // namespace

TEST(ZYLComboBox, TypingChoosingAndClearing)
{
    QWidget window;
    window.resize(400, 400);
    Owner owner;
    auto *box = new ZYLComboBox(&window);
    box->move(20, 30);
    box->setDelegate(&owner);
    box->setItems({QStringLiteral("Hero"), QStringLiteral("Mentor"), QStringLiteral("O'Brien")});
    box->setCanAddNewItems(true);
    box->setCanEdit(true);

    // The text matches the third item without its capitals and apostrophe. The field must then
    // take over the item's own spelling.
    box->textField()->setText(QStringLiteral("obrien"));
    box->controlTextDidEndEditing();
    EXPECT_EQ(box->selectedIndex(), 2);
    EXPECT_EQ(box->textField()->text(), QStringLiteral("O'Brien"));

    // With adding allowed, unknown text is only reported to the owner. The box does not add it
    // itself, as the list's count of 3 further down shows. A refusal puts the selected item's text
    // back.
    box->textField()->setText(QStringLiteral("Trickster"));
    box->controlTextDidEndEditing();
    EXPECT_EQ(owner.heard, (QStringList{"selected 2", "new Trickster"}));
    box->userDoesNotWantToAddNewItem();
    EXPECT_EQ(box->textField()->text(), QStringLiteral("O'Brien"));

    // The open list hangs below the box in the window, as many rows as items.
    box->numberOfItemsToShow = 8;
    box->downButtonClicked();
    ASSERT_TRUE(box->isOpen());
    QListWidget *list = box->listView();
    EXPECT_EQ(list->parentWidget(), &window);
    // The 30 is the box's vertical position from move above, so the list starts directly at the
    // box's lower edge.
    EXPECT_EQ(list->geometry().top(), 30 + box->height());
    EXPECT_EQ(list->height(), 3 * (box->textField()->height() + 3));
    EXPECT_EQ(list->count(), 3);
    // Changing the current row counts as a choice: it closes the list, selects the item and tells
    // the owner.
    list->setCurrentRow(1);
    EXPECT_FALSE(box->isOpen());
    EXPECT_EQ(box->selectedIndex(), 1);
    EXPECT_EQ(owner.heard.last(), QStringLiteral("selected 1"));

    box->setSelectedIndex(7);           // outside the items: no selection
    EXPECT_EQ(box->selectedIndex(), -1);
    box->userDoesNotWantToAddNewItem(); // and no crash without one
    EXPECT_TRUE(box->textField()->text().isEmpty());

    box->setSelectedIndex(0);
    // Clearing the items also drops the selection and the field's text, so no index is left
    // pointing at a removed item.
    box->clearItems();
    EXPECT_EQ(box->selectedIndex(), -1);
    EXPECT_TRUE(box->textField()->text().isEmpty());
    EXPECT_TRUE(box->items().isEmpty());
}

TEST(ZYLComboBox, AnOpenListGoesWithTheBox)
{
    QWidget window;
    window.resize(400, 400);
    auto box = std::make_unique<ZYLComboBox>(&window);
    box->setItems({QStringLiteral("Hero"), QStringLiteral("Mentor")});
    box->downButtonClicked();
    ASSERT_TRUE(box->isOpen());
    const QPointer<QListWidget> list = box->listView();
    // While open, the list is a child of the window, so Qt would not delete it along with the box.
    // The box has to do that itself; the QPointer turns null once the list is gone.
    ASSERT_EQ(list->parentWidget(), &window);
    box.reset();
    EXPECT_TRUE(list.isNull());
    EXPECT_TRUE(window.findChildren<QListWidget *>().isEmpty());
}

// The list is made when first asked for; a list asked for before the box
// opens is the one that opens, hidden until then, and a box shown with its
// list made keeps it hidden.
TEST(ZYLComboBox, AListAskedForEarlyIsTheOneThatOpens)
{
    QWidget window;
    window.resize(400, 400);
    auto *box = new ZYLComboBox(&window);
    box->setItems({QStringLiteral("Hero"), QStringLiteral("Mentor")});
    box->clearItems();                  // no list yet: nothing to clear
    box->setItems({QStringLiteral("Hero"), QStringLiteral("Mentor")});
    QListWidget *list = box->listView();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(box->listView(), list);
    // Qt shows child widgets together with their window unless they were hidden explicitly, so a
    // list made early must have been hidden by the box.
    window.show();
    EXPECT_FALSE(list->isVisible());
    box->downButtonClicked();
    ASSERT_TRUE(box->isOpen());
    EXPECT_EQ(box->listView(), list);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->count(), 2);
    list->setCurrentRow(1);
    EXPECT_FALSE(box->isOpen());
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(box->selectedIndex(), 1);
}

// Escape, wherever the window's focus is, closes the open list and goes no
// further; without an open list the key is the window's as before.
TEST(ZYLComboBox, EscapeClosesTheOpenList)
{
    QWidget window;
    window.resize(400, 400);
    auto *box = new ZYLComboBox(&window);
    auto *other = new QLineEdit(&window);
    other->move(0, 200);
    int windowEscapes = 0;
    // Counts the Escape presses that get past the box to the window.
    auto *shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    QObject::connect(shortcut, &QShortcut::activated, [&windowEscapes] { ++windowEscapes; });
    box->setItems({QStringLiteral("Hero"), QStringLiteral("Mentor")});
    window.show();
    window.activateWindow();
    // Focus and shortcuts work only in an active window, so the key presses below would prove
    // nothing without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (QWidget *focused : {static_cast<QWidget *>(box->textField()), static_cast<QWidget *>(other)}) {
        SCOPED_TRACE(focused == other ? "another field" : "the box's field");
        focused->setFocus();
        // A real click on the button is used instead of calling downButtonClicked, so the list
        // opens the way it does for a user while either field has the focus.
        QTest::mouseClick(box->findChild<QToolButton *>(QStringLiteral("cmdDown")), Qt::LeftButton);
        ASSERT_TRUE(box->isOpen());
        QTest::keyClick(focused, Qt::Key_Escape);
        EXPECT_FALSE(box->isOpen());
        EXPECT_FALSE(box->listView()->isVisible());
        // Closing hands the list back to the box, so from then on it is hidden and deleted with
        // the box again.
        EXPECT_EQ(box->listView()->parentWidget(), box);
        EXPECT_EQ(windowEscapes, 0);
    }
    QTest::keyClick(other, Qt::Key_Escape);
    EXPECT_EQ(windowEscapes, 1);
}

// A box that goes out of sight takes its list along; a window that goes with
// its central view and the open list in it (a full view closing) frees each
// once.
TEST(ZYLComboBox, TheListGoesWithTheBoxOutOfSightAndWithTheWindow)
{
    QWidget window;
    window.resize(400, 400);
    auto *pane = new QWidget(&window);
    pane->resize(300, 100);
    auto *box = new ZYLComboBox(pane);
    box->setItems({QStringLiteral("Hero")});
    window.show();
    box->downButtonClicked();
    ASSERT_TRUE(box->listView()->isVisible());
    // Hiding the pane hides the box inside it, but the open list is a child of the window and
    // would stay visible. The box must notice, close the list and take it back.
    pane->hide();
    EXPECT_FALSE(box->isOpen());
    EXPECT_EQ(box->listView()->parentWidget(), box);

    auto main = std::make_unique<QMainWindow>();
    main->resize(400, 400);
    auto *content = new QWidget;
    main->setCentralWidget(content);
    auto *inner = new ZYLComboBox(content);
    inner->setItems({QStringLiteral("Hero"), QStringLiteral("Mentor")});
    main->show();
    inner->downButtonClicked();
    const QPointer<QListWidget> list = inner->listView();
    ASSERT_EQ(list->parentWidget(), main.get());
    // takeCentralWidget passes ownership to the caller, hence the delete. It destroys the box
    // while the window lives on, and the list, then the window's child, must go with the box.
    // Destroying the window afterwards finds no list left to free.
    delete main->takeCentralWidget();
    EXPECT_TRUE(list.isNull());
    main->close();
    main.reset();
}
