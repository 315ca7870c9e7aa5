/*
 * Runs WindowTextCheck::problems over small windows, each filled to show one text defect or none.
 * Every table case pairs a function that fills the window with a part of the message it should
 * bring; problemsOf builds the window, lets the case fill it and hands back the messages. The loop
 * at the end wants no message where the expected part is empty, and otherwise exactly one that
 * contains it, so the widgets of a case must not trip a second check by accident. Texts come from
 * real widgets and from a property in which a widget lists what it paints itself.
 */
#include "WindowTextCheck.h"

#include "platform/StringTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <QVariant>

#include <functional>
#include <vector>

namespace {

// One window, never shown (so that the check of painted windows leaves it
// alone), with the widgets a case puts into it.
QStringList problemsOf(const std::function<void(QWidget &)> &fill)
{
    // The window owns the widgets a case creates, so they are deleted with it on return and only
    // the messages outlive the call.
    QWidget window;
    // Large enough that the window itself cuts nothing: a label at x 10 and 300 wide ends at 310,
    // well inside 600. A cut therefore comes from a pane, box or painted widget of the case.
    window.resize(600, 400);
    fill(window);
    return WindowTextCheck::problems(&window);
}

// Returns the label, still owned by the window, so that a case can go on to set word wrap or a
// tool tip, or hide it.
QLabel *label(QWidget &window, const QString &text, const QRect &frame)
{
    auto *shown = new QLabel(text, &window);
    // Messages name the widget by object name and class, as in "lblShown (QLabel)", which the "too
    // narrow" case looks for.
    shown->setObjectName(QStringLiteral("lblShown"));
    shown->setGeometry(frame);
    return shown;
}

// A widget that paints texts of its own in fields, as a card does; each
// field is {name, text, room, flags}.
struct PaintedField {
    // Follows the widget's own name and a slash in a message, as in "vPainted
    // (QWidget)/txtHeading".
    const char *name;
    QString text;
    // The painted widget lies at the window's origin, so these numbers hold in the widget and in
    // the window alike.
    QRect room;
    // Alignment and text flags share one int. Wrapping is off unless a case adds Qt::TextWordWrap,
    // so by default a long text needs its full width.
    int flags = Qt::AlignLeft | Qt::AlignTop;
};

// Only lists the texts and draws nothing; the list is all that the check has to go by for these
// cases.
void painted(QWidget &window, const std::vector<PaintedField> &fields)
{
    auto *widget = new QWidget(&window);
    widget->setObjectName(QStringLiteral("vPainted"));
    widget->setGeometry(0, 0, 400, 300);
    QVariantList texts;
    for (const PaintedField &field : fields)
        texts << QVariantMap{{QStringLiteral("name"), QString::fromLatin1(field.name)},
                             {QStringLiteral("text"), field.text},
                             {QStringLiteral("room"), field.room},
                             {QStringLiteral("font"), widget->font()},
                             {QStringLiteral("flags"), field.flags}};
    // QWidget declares no such property, so Qt keeps it as a dynamic one that can be read by name
    // from a plain QWidget. The map keys above are part of that agreement.
    widget->setProperty("paintedTexts", texts);
}

} // namespace

TEST(WindowTextCheck, FindsCutElidedOverlappingAndKeyTexts)
{
    const struct {
        const char *name;
        std::function<void(QWidget &)> fill;
        const char *problem;        // a part of the one problem expected; "" for none
    } cases[] = {
        {"fits", [](QWidget &w) { label(w, QStringLiteral("Emotional Change"), {10, 10, 300, 24}); }, ""},
        {"too narrow", [](QWidget &w) { label(w, QStringLiteral("Emotional Change"), {10, 10, 40, 24}); },
         "lblShown (QLabel) \"Emotional Change\": needs"},
        {"too low", [](QWidget &w) { label(w, QStringLiteral("Genre"), {10, 10, 200, 5}); }, "px high"},
        {"wraps into its height",
         [](QWidget &w) {
             // The same text and width serve the next case, where only the height drops from 200
             // to 20; the pair shows that a wrapping label is judged by its height and not by its
             // one-line width.
             label(w, QStringLiteral("A long description that wraps over lines"), {10, 10, 80, 200})
                 ->setWordWrap(true);
         },
         ""},
        {"wraps past its height",
         [](QWidget &w) {
             label(w, QStringLiteral("A long description that wraps over lines"), {10, 10, 80, 20})
                 ->setWordWrap(true);
         },
         "px high"},
        {"cut by its parent",
         [](QWidget &w) {
             // The label is 300 wide and has room for its text, but the pane shows only the first
             // 60 pixels. The cut must be found from the parent, not from the label's own size.
             auto *pane = new QWidget(&w);
             pane->setGeometry(0, 0, 60, 40);
             auto *inner = new QLabel(QStringLiteral("Scene cards in the holding area"), pane);
             inner->setGeometry(0, 0, 300, 20);
         },
         "cut by the widgets around it"},
        {"elided with a tool tip",
         [](QWidget &w) {
             // The text ends in an ellipsis, and the tool tip carrying the whole text is what
             // makes that acceptable.
             label(w, QStringLiteral("Scene cards\u2026"), {10, 10, 300, 24})
                 ->setToolTip(QStringLiteral("Scene cards in the holding area"));
         },
         ""},
        {"a bare key", [](QWidget &w) { label(w, QStringLiteral("CURRENTBOARD"), {10, 10, 300, 24}); },
         "shows a bare key"},
        {"a key the table has no text for",
         [](QWidget &w) {
             // The lookup is expected to come back as the key itself, which the label then shows.
             label(w, localizedString(QStringLiteral("QMNOTEXTFORTHISKEY")), {10, 10, 300, 24});
             StringTable::takeMissedKeys();  // the miss is this case's own, not the run's
         },
         "shows a bare key"},
        {"a writer's name in capitals",
         [](QWidget &w) { label(w, QStringLiteral("MARTHA"), {10, 10, 300, 24}); }, ""},
        {"overlapping siblings",
         [](QWidget &w) {
             // The label covers x 10 to 210 and y 10 to 34, the combo x 40 to 240 and y 14 to 38,
             // so they share an area of 170 by 20.
             label(w, QStringLiteral("Edit Note"), {10, 10, 200, 24});
             auto *combo = new QComboBox(&w);
             combo->addItem(QStringLiteral("Idea"));
             combo->setGeometry(40, 14, 200, 24);
         },
         "overlap"},
        {"a narrow button",
         [](QWidget &w) {
             (new QPushButton(QStringLiteral("Scene Heading"), &w))->setGeometry(10, 10, 40, 28);
         },
         "\"Scene Heading\": needs"},
        {"a narrow check box",
         [](QWidget &w) {
             (new QCheckBox(QStringLiteral("Size to Fit the Cards"), &w))->setGeometry(10, 10, 60, 24);
         },
         "needs"},
        {"a narrow combo",
         [](QWidget &w) {
             // The first item added to an empty combo box becomes the current one, so its text is
             // the one shown.
             auto *combo = new QComboBox(&w);
             combo->addItem(QStringLiteral("Beat Sheet (Movie)"));
             combo->setGeometry(10, 10, 60, 24);
         },
         "\"Beat Sheet (Movie)\": needs"},
        {"a stray mnemonic",
         [](QWidget &w) {
             // Qt reads a single ampersand in a tab's text as the mark of a shortcut letter and
             // does not draw it; the doubled one in the next case is drawn as one ampersand.
             auto *tabs = new QTabBar(&w);
             tabs->addTab(QStringLiteral("Set-ups & Pay-offs"));
             tabs->setGeometry(10, 10, 400, 30);
         },
         "taken as a mnemonic"},
        {"an escaped ampersand",
         [](QWidget &w) {
             auto *tabs = new QTabBar(&w);
             tabs->addTab(QStringLiteral("Set-ups && Pay-offs"));
             tabs->setGeometry(10, 10, 400, 30);
         },
         ""},
        {"a field cut at the bottom by its box",
         [](QWidget &w) {
             // The field is 24 high in a box of 16, so its lowest 8 pixels are lost.
             auto *box = new QWidget(&w);
             box->setGeometry(10, 10, 200, 16);
             (new QLineEdit(QStringLiteral("Appearance"), box))->setGeometry(0, 0, 180, 24);
         },
         "\"Appearance\": cut by the widgets around it"},
        {"a field cut at its side by a narrow pane",
         [](QWidget &w) {
             // The field starts at 50 and is 200 wide in a pane of 100, so 150 pixels are hidden
             // at the side, yet no problem is expected. Its height fits: 3 + 24 is within 30.
             auto *pane = new QWidget(&w);
             pane->setGeometry(10, 10, 100, 30);
             (new QLineEdit(QStringLiteral("Ardwell Beat Sheet"), pane))->setGeometry(50, 3, 200, 24);
         },
         ""},
        {"a field whole in its box, its text longer than the field",
         [](QWidget &w) {
             // A line edit scrolls a text longer than itself and shows an ampersand as it is, so
             // neither counts as a problem here.
             auto *box = new QWidget(&w);
             box->setGeometry(10, 10, 200, 24);
             (new QLineEdit(QStringLiteral("A title far longer than the field & its box"), box))
                 ->setGeometry(0, 0, 60, 24);
         },
         ""},
        {"a hidden label", [](QWidget &w) { label(w, QStringLiteral("NOTSHOWN"), {10, 10, 20, 5})->hide(); },
         ""},
        {"painted texts that fit",
         [](QWidget &w) {
             // The first room ends at y 36 and the second starts at 44, so they do not overlap.
             painted(w, {{"txtHeading", QStringLiteral("INT. BARN - NIGHT"), {4, 16, 300, 20}},
                         {"txtDescription", QStringLiteral("A long description that wraps over lines"),
                          {4, 44, 80, 200}, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap}});
         },
         ""},
        {"a painted text too narrow",
         [](QWidget &w) { painted(w, {{"txtHeading", QStringLiteral("Emotional Change"), {4, 16, 40, 20}}}); },
         "vPainted (QWidget)/txtHeading \"Emotional Change\": needs"},
        {"a painted text wrapped past its height",
         [](QWidget &w) {
             painted(w, {{"txtDescription", QStringLiteral("A long description that wraps over lines"),
                          {4, 44, 80, 20}, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap}});
         },
         "px high"},
        {"a painted text cut by its widget",
         [](QWidget &w) {
             // The room reaches x 580 and y 310 in a widget of 400 by 300, so it runs past the
             // right and the bottom edge.
             painted(w, {{"txtConflict", QStringLiteral("They fight"), {380, 290, 200, 20}}});
         },
         "cut by the widgets around it"},
        {"a painted bare key",
         [](QWidget &w) { painted(w, {{"lblConflict", QStringLiteral("CURRENTBOARD"), {4, 16, 300, 20}}}); },
         "shows a bare key"},
        {"two painted texts over each other",
         [](QWidget &w) {
             // Both texts are drawn from the top left of rooms that share x 10 to 204 and y 18 to
             // 36, so the texts themselves cross too.
             painted(w, {{"txtHeading", QStringLiteral("INT. BARN"), {4, 16, 200, 20}},
                         {"txtPageNumber", QStringLiteral("12 pages"), {10, 18, 200, 20}}});
         },
         "vPainted (QWidget)/txtHeading and QWidget/vPainted (QWidget)/txtPageNumber overlap"},
    };
    for (const auto &test : cases) {
        const QStringList found = problemsOf(test.fill);
        if (QLatin1String(test.problem).isEmpty()) {
            EXPECT_TRUE(found.isEmpty()) << test.name << ": " << qPrintable(found.join(u'\n'));
            continue;
        }
        // Must stop here on a wrong count, because found[0] below needs an entry. A failure also
        // ends the whole test, so the later cases do not run.
        ASSERT_EQ(found.size(), 1) << test.name << ": " << qPrintable(found.join(u'\n'));
        EXPECT_TRUE(found[0].contains(QLatin1String(test.problem))) << test.name << ": "
                                                                     << qPrintable(found[0]);
    }
}
