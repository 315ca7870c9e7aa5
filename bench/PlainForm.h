#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QWidget;

// A plain Qt form of a window's widgets, the floor of opening the window: the
// same labels, fields, text editors, buttons, check boxes, combo boxes, lists,
// tab bars, menu bars, tool bars and shown scroll bars, with the same texts, rows, places
// and sizes, each standard Qt widget of its kind (a main window's tool bar in a main
// window, as the style paints it only there), and every other widget a plain frame
// holding its children. No records and no view code of ours: the form is built from a
// snapshot of the window taken before the measured time.
namespace PlainForm {

struct Node {
    enum class Kind {
        Frame, Label, LineEdit, TextEdit, Button, CheckBox, ComboBox, List, TabBar, MenuBar,
        MainWindow, ToolBar, ScrollBar
    };
    Kind kind = Kind::Frame;
    QRect geometry;
    QString text;
    QStringList items;              // a list's rows, a combo box's items, a tab bar's tabs, a menu bar's menus
    bool checked = false;           // a check box's state; a scroll bar: vertical
    std::vector<Node> children;
};

// The visible widgets under root, root itself first.
Node snapshot(const QWidget &root);

// The form of the snapshot as a window of its own, laid out and not shown.
std::unique_ptr<QWidget> build(const Node &root);

// The form built, shown and painted; the caller lets it go.
std::unique_ptr<QWidget> buildAndPaint(const Node &root);

// How many widgets the snapshot holds.
int widgetCount(const Node &root);

} // namespace PlainForm
