/*
 * Copies a widget tree into plain Node values and builds a second tree of standard Qt widgets from
 * them, by two recursions that mirror each other. nodeOf() reads a widget's kind, geometry and
 * contents on the way down; widgetOf() switches on that kind and makes the matching widget under
 * its new parent. A Node holds no pointer to its source, so the original window may change or go
 * between the two steps. A new kind therefore needs both a branch in nodeOf() and a case in
 * widgetOf(), and both must agree on what text, items and checked mean for it.
 */
#include "PlainForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>
#include <QToolBar>

namespace PlainForm {

namespace {

// The display texts of the model's rows, in its first column.
QStringList rowTexts(const QAbstractItemModel *model)
{
    QStringList rows;
    // A view may have no model set; it then counts as an empty list.
    if (!model)
        return rows;
    // Asked without a parent index, so only top-level rows are taken; the children of a tree model
    // are left out.
    const int count = model->rowCount();
    rows.reserve(count);
    for (int row = 0; row < count; ++row)
        rows << model->data(model->index(row, 0)).toString();
    return rows;
}

// The node of one widget; its children are taken unless the widget is a
// standard one whose parts Qt makes itself.
Node nodeOf(const QWidget &widget, const QWidget &root)
{
    Node node;
    // The root's own position is dropped, so it sits at (0, 0) with its size. Every other widget
    // keeps its place relative to its parent, which widgetOf() can apply unchanged because it
    // nests the widgets the same way.
    node.geometry = &widget == &root ? QRect(QPoint(), widget.size()) : widget.geometry();
    bool leaf = true;
    // The casts also match subclasses, so the order counts: QCheckBox and QRadioButton are both
    // QAbstractButton and must be tried before it, or they would become push buttons and lose
    // their state.
    if (const auto *label = qobject_cast<const QLabel *>(&widget)) {
        node.kind = Node::Kind::Label;
        node.text = label->text();
    } else if (const auto *line = qobject_cast<const QLineEdit *>(&widget)) {
        node.kind = Node::Kind::LineEdit;
        node.text = line->text();
    } else if (const auto *text = qobject_cast<const QTextEdit *>(&widget)) {
        node.kind = Node::Kind::TextEdit;
        node.text = text->toPlainText();
    } else if (const auto *plain = qobject_cast<const QPlainTextEdit *>(&widget)) {
        node.kind = Node::Kind::TextEdit;
        node.text = plain->toPlainText();
    } else if (const auto *box = qobject_cast<const QCheckBox *>(&widget)) {
        node.kind = Node::Kind::CheckBox;
        node.text = box->text();
        node.checked = box->isChecked();
    } else if (const auto *radio = qobject_cast<const QRadioButton *>(&widget)) {
        // A radio button is kept as a check box. The rebuilt ones thus do not switch each other
        // off under a common parent, and each takes its state as it was read.
        node.kind = Node::Kind::CheckBox;
        node.text = radio->text();
        node.checked = radio->isChecked();
    } else if (const auto *button = qobject_cast<const QAbstractButton *>(&widget)) {
        node.kind = Node::Kind::Button;
        node.text = button->text();
    } else if (const auto *combo = qobject_cast<const QComboBox *>(&widget)) {
        node.kind = Node::Kind::ComboBox;
        for (int i = 0; i < combo->count(); ++i)
            node.items << combo->itemText(i);
    } else if (const auto *view = qobject_cast<const QAbstractItemView *>(&widget)) {
        node.kind = Node::Kind::List;
        node.items = rowTexts(view->model());
    } else if (const auto *tabs = qobject_cast<const QTabBar *>(&widget)) {
        node.kind = Node::Kind::TabBar;
        for (int i = 0; i < tabs->count(); ++i)
            node.items << tabs->tabText(i);
    } else if (const auto *bar = qobject_cast<const QMenuBar *>(&widget)) {
        node.kind = Node::Kind::MenuBar;
        // Only the titles of the visible menus are taken, not the entries inside them.
        for (const QAction *menu : bar->actions()) {
            if (menu->isVisible())
                node.items << menu->text();
        }
    } else if (const auto *scroll = qobject_cast<const QScrollBar *>(&widget)) {
        node.kind = Node::Kind::ScrollBar;
        // A scroll bar has no checked state, so the flag carries its orientation: true is
        // vertical, and widgetOf() reads it back that way.
        node.checked = scroll->orientation() == Qt::Vertical;
    } else {
        // The only branch that lets the walk go on to the children. A widget that is neither a
        // main window nor a tool bar keeps the default kind, Frame.
        leaf = false;
        if (qobject_cast<const QMainWindow *>(&widget))
            node.kind = Node::Kind::MainWindow;
        else if (qobject_cast<const QToolBar *>(&widget))
            node.kind = Node::Kind::ToolBar;
    }
    // Qt makes the inner parts of these widgets, such as a list's viewport, again when widgetOf()
    // constructs them; taking them here would give the form each part twice.
    if (leaf)
        return node;
    // Children come in stacking order and are pushed in that order, so overlapping siblings
    // overlap the same way in the form. Child windows such as dialogs are left out. isVisibleTo()
    // asks whether the child would show if root did, so a root not yet on screen still yields its
    // widgets; a hidden child drops out with all it holds.
    for (const QObject *child : widget.children()) {
        const auto *childWidget = qobject_cast<const QWidget *>(child);
        if (!childWidget || childWidget->isWindow() || !childWidget->isVisibleTo(&root))
            continue;
        // Shown scroll bars are kept (a scroll area's sit in its bar
        // containers): the window paints them as any widget.
        node.children.push_back(nodeOf(*childWidget, root));
    }
    return node;
}

// Makes the widget for a node and then, recursively, those of its children. The parent owns what
// is made under it; with a null parent the caller owns the result.
QWidget *widgetOf(const Node &node, QWidget *parent)
{
    // Used without a check after the switch, so each kind has to set it. The switch has no default
    // label, which lets a compiler warn about a kind without a case.
    QWidget *made = nullptr;
    switch (node.kind) {
    case Node::Kind::Label:
        made = new QLabel(node.text, parent);
        break;
    case Node::Kind::LineEdit:
        made = new QLineEdit(node.text, parent);
        break;
    case Node::Kind::TextEdit:
        // Stands for both text editor classes, since the snapshot holds their plain text only.
        made = new QPlainTextEdit(node.text, parent);
        break;
    case Node::Kind::Button:
        made = new QPushButton(node.text, parent);
        break;
    case Node::Kind::CheckBox: {
        auto *box = new QCheckBox(node.text, parent);
        box->setChecked(node.checked);
        made = box;
        break;
    }
    case Node::Kind::ComboBox: {
        auto *combo = new QComboBox(parent);
        combo->addItems(node.items);
        made = combo;
        break;
    }
    case Node::Kind::List: {
        auto *list = new QListWidget(parent);
        list->addItems(node.items);
        made = list;
        break;
    }
    case Node::Kind::TabBar: {
        auto *tabs = new QTabBar(parent);
        for (const QString &tab : node.items)
            tabs->addTab(tab);
        made = tabs;
        break;
    }
    case Node::Kind::MenuBar: {
        auto *bar = new QMenuBar(parent);
        for (const QString &menu : node.items)
            bar->addAction(menu);
        if (auto *window = qobject_cast<QMainWindow *>(parent))
            window->setMenuBar(bar);    // above the tool bars, as in the window
        made = bar;
        break;
    }
    case Node::Kind::MainWindow:
        made = new QMainWindow(parent);
        break;
    case Node::Kind::ToolBar: {
        auto *bar = new QToolBar(parent);
        // In its main window's top area, of the same size, as the style paints it there.
        bar->setFixedSize(node.geometry.size());
        if (auto *window = qobject_cast<QMainWindow *>(parent))
            window->addToolBar(bar);
        made = bar;
        break;
    }
    case Node::Kind::ScrollBar:
        made = new QScrollBar(node.checked ? Qt::Vertical : Qt::Horizontal, parent);
        break;
    case Node::Kind::Frame:
        made = new QFrame(parent);
        break;
    }
    // Read in the parent's coordinates, as nodeOf() stored it.
    made->setGeometry(node.geometry);
    for (const Node &child : node.children)
        widgetOf(child, made);
    return made;
}

} // namespace

Node snapshot(const QWidget &root)
{
    // The widget is passed as its own root; nodeOf() recognizes the root by that address.
    return nodeOf(root, root);
}

std::unique_ptr<QWidget> build(const Node &root)
{
    // With no parent the result is a top-level window. The pointer owns it, and through Qt's
    // parent links the whole tree.
    std::unique_ptr<QWidget> window(widgetOf(root, nullptr));
    window->resize(root.geometry.size());
    return window;
}

std::unique_ptr<QWidget> buildAndPaint(const Node &root)
{
    std::unique_ptr<QWidget> window = build(root);
    window->show();
    // grab() renders the window and its children before it returns, so the painting is done here
    // and does not wait for the event loop. If it yields a null pixmap, the form is destroyed and
    // the caller gets a null pointer.
    const QPixmap painted = window->grab();
    return painted.isNull() ? nullptr : std::move(window);
}

int widgetCount(const Node &root)
{
    // One for the node itself: a frame with two labels gives 3. The parts Qt makes inside a
    // standard widget have no node and are not counted.
    int count = 1;
    for (const Node &child : root.children)
        count += widgetCount(child);
    return count;
}

} // namespace PlainForm
