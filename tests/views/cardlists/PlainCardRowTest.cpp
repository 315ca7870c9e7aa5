#include "views/cardlists/PlainCardRow.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

// The card as it was made before it painted its title: a styled frame with
// the title's label in a box layout.
class LabelledCard final : public QFrame
{
public:
    explicit LabelledCard(QWidget *parent) : QFrame(parent), m_title(new QLabel(this))
    {
        setFrameShape(QFrame::StyledPanel);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(m_title);
    }
    void setTitle(const QString &title) { m_title->setText(title); }

private:
    QLabel *m_title;
};

// A list's viewport: the Base background, whose text role differs from the
// window's.
QWidget *viewport(QSize size, bool enabled)
{
    auto *view = new QWidget;
    view->setBackgroundRole(QPalette::Base);
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Text, QColor(20, 90, 160));
    palette.setColor(QPalette::WindowText, QColor(160, 20, 20));
    view->setPalette(palette);
    view->setEnabled(enabled);
    view->resize(size);
    return view;
}

struct TitleCase {
    const char *name;
    QStringList titles;             // shown one after the other; the last is compared
    QSize size;
    bool selected;
    bool enabled;
};

const TitleCase kTitleCases[] = {
    {"a note", {"note 2491"}, {288, 60}, false, true},
    {"a title wider than the card", {QString(90, u'W')}, {288, 60}, false, true},
    {"a right-to-left title", {QStringLiteral(u"שלום עולם")}, {288, 60}, false, true},
    {"two lines", {"first line\nsecond line"}, {288, 60}, false, true},
    {"three lines in a short card", {"one\ntwo\nthree"}, {200, 30}, false, true},
    {"no title", {""}, {288, 60}, false, true},
    {"cleared after a title", {"note", ""}, {288, 60}, false, true},
    {"a card too low for its margins", {"note"}, {288, 16}, false, true},
    {"a selected card", {"note 7"}, {288, 60}, true, true},
    {"a disabled list", {"note 8"}, {288, 60}, false, false},
    {"rich text", {"<b>bold</b> note"}, {288, 60}, false, true},
    {"plain text after rich text", {"<i>a</i>", "plain & simple"}, {288, 60}, false, true},
};

} // namespace

// The title the card paints shows as a label in a box layout shows it.
TEST(PlainCardRowPainting, ShowsTheTitleAsALabelInALayout)
{
    for (const TitleCase &c : kTitleCases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> labelled(viewport(c.size, c.enabled));
        auto *expected = new LabelledCard(labelled.get());
        expected->setFrameShadow(c.selected ? QFrame::Sunken : QFrame::Plain);
        std::unique_ptr<QWidget> painted(viewport(c.size, c.enabled));
        auto *card = new PlainCardRow(painted.get());
        card->setSelected(c.selected);
        for (const QString &title : c.titles) {
            expected->setTitle(title);
            card->setTitle(title);
        }
        expected->setGeometry(QRect(QPoint(0, 0), c.size));
        card->setGeometry(QRect(QPoint(0, 0), c.size));
        EXPECT_EQ(card->titleText(), c.titles.last());
        EXPECT_EQ(painted->grab().toImage(), labelled->grab().toImage());
    }
}
