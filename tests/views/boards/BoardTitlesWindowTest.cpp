#include "BoardWindowOpening.h"
#include "DocumentFixture.h"

#include "app/AppDelegate.h"
#include "app/MenuRegistry.h"
#include "document/BoardWindowCommands.h"
#include "document/Document.h"
#include "document/MainWindowController.h"
#include "viewmodels/boards/BoardCanvasLayout.h"
#include "views/boards/BeatStrip.h"
#include "views/boards/BoardToolbar.h"
#include "views/boards/BoardViewController.h"
#include "views/boards/BoardsSection.h"
#include "views/cards/CardViewController.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <set>

using namespace Qt::StringLiterals;

namespace {

struct BoardKind {
    const char *name;
    ProjectKind kind;
    bool episode;           // the window of the series' first episode
    QSize window;           // the stored window size it opens at; empty for the default
};

const BoardKind kBoardKinds[] = {
    {"movie", {1, 1}, false, {}},
    {"episode", {2, 2}, true, {}},
    {"series", {2, 2}, false, {}},
    {"novel by chapter", {4, 3}, false, {}},
    {"roomy movie", {1, 1}, false, {1440, 900}},
    {"roomy episode", {2, 2}, true, {1440, 900}},
    {"roomy series", {2, 2}, false, {1440, 900}},
    {"roomy novel by chapter", {4, 3}, false, {1440, 900}},
};

// The project's window as the File menu opens it, or its first episode's.
Document *openedWindow(DocumentFixture &fixture, const BoardKind &board)
{
    const QString file = fixture.completedProjectFile(board.kind, u"Titles"_s);
    if (!board.window.isEmpty()) {
        const QByteArray sql = u"UPDATE tblStory SET ParentWindowState = 0, ParentWindowWidth = %1, "
                               "ParentWindowHeight = %2"_s.arg(board.window.width())
                                   .arg(board.window.height()).toUtf8();
        if (!executeOnFile(file, sql.constData()))
            return nullptr;
    }
    return openedBoardWindow(fixture, file, board.episode);
}

// Whether the window shows the widget (a child of the canvas) as the widget
// draws itself: nothing over it and nothing of its height cut by the edges
// of the view or of a pane around it (across, a label wider than the view
// shows its part in view).
bool shownWhole(QWidget &widget, const QString &picture)
{
    QWidget *window = widget.window();
    const QRect whole(widget.mapTo(window, QPoint(0, 0)), widget.size());
    QRect room = window->rect();
    for (QWidget *around = widget.parentWidget(); around != window; around = around->parentWidget())
        room &= QRect(around->mapTo(window, QPoint(0, 0)), around->size());
    if (whole.right() < room.left() || whole.left() > room.right())
        return true;                    // out of view across: nothing to read
    const QRect shownPart = whole & room;
    if (shownPart.top() != whole.top() || shownPart.bottom() != whole.bottom()) {
        window->grab().save(picture + u"-cut.png"_s);
        return false;
    }
    const QRect inner = shownPart;
    const QImage shown = window->grab(inner).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage own = widget.grab(inner.translated(-whole.topLeft())).toImage()
                           .convertToFormat(QImage::Format_RGB32);
    if (shown == own)
        return true;
    shown.save(picture + u"-shown.png"_s);
    own.save(picture + u"-own.png"_s);
    return false;
}

// What the writer reads along the view's foot: every label of the beat
// strip, whole.
void expectStripReadable(DocumentFixture &fixture, BoardsSection &section, const std::string &when)
{
    SCOPED_TRACE(when);
    BeatStrip &strip = *section.beatStrip();
    // What the view and the widget drew are kept beside the project on a failure.
    const QString picture = fixture.path(QString::fromStdString(when).replace(u' ', u'-'));
    if (strip.isVisible()) {
        for (QLabel *label : strip.findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
            if (!label->isVisible())
                continue;
            EXPECT_TRUE(shownWhole(*label, picture + u"-strip"_s))
                << label->text().toStdString();
            // Both lines (the title and its pages or number) fit its height.
            const QRect text = label->fontMetrics().boundingRect(
                QRect(QPoint(0, 0), label->size()), int(label->alignment()), label->text());
            EXPECT_LE(text.height(), label->height()) << label->text().toStdString();
        }
    }
}

} // namespace

// On every kind of board, as its window first shows, after each Add Scene
// that scrolls the view to the new card and at the board's foot, the beat
// strip's labels read whole: the view's edge and the pane around it cut none.
TEST(BoardTitlesWindow, TheStripReadsWholeAsTheViewMoves)
{
    for (const BoardKind &board : kBoardKinds) {
        SCOPED_TRACE(board.name);
        DocumentFixture fixture;
        Document *document = openedWindow(fixture, board);
        ASSERT_NE(document, nullptr);
        BoardsSection &section = *document->sections().boardsSection;
        expectStripReadable(fixture, section, std::string(board.name) + " as it first shows");
        for (int add = 1; add <= 3; ++add) {
            fixture.app().menus().action(MenuItem::mnuSSAddScene)->trigger();
            QCoreApplication::processEvents();
            section.canvas()->view()->setFocus();     // the new card's editor closes
            QCoreApplication::processEvents();
            expectStripReadable(fixture, section, std::string(board.name) + " after add " + std::to_string(add));
        }
        QScrollBar &down = *section.scrollArea()->verticalScrollBar();
        down.setValue(down.maximum());
        QCoreApplication::processEvents();
        expectStripReadable(fixture, section, std::string(board.name) + " at the foot");
    }
}

// With the view scrolled so that a band's own title (Act One, the season, the
// book) stands where a new object would go, in the middle of the view, the
// object added goes elsewhere: the writer still reads the title.
TEST(BoardTitlesWindow, ANewObjectLeavesTheBandsOwnTitleInViewFree)
{
    for (const BoardKind &board : kBoardKinds) {
        if (board.window.isEmpty())
            continue;                   // the view holds room beside the title
        SCOPED_TRACE(board.name);
        DocumentFixture fixture;
        Document *document = openedWindow(fixture, board);
        ASSERT_NE(document, nullptr);
        BoardsSection &section = *document->sections().boardsSection;
        const BoardCanvasLayout::Frame &frame = section.canvas()->frame();
        ASSERT_FALSE(frame.bandLabels.empty());
        const QRectF title = frame.bandLabels.front().frame;
        QScrollArea &area = *section.scrollArea();
        area.horizontalScrollBar()->setValue(int(title.center().x()) - area.viewport()->width() / 2);
        area.verticalScrollBar()->setValue(int(title.center().y()) - area.viewport()->height() / 2);
        QCoreApplication::processEvents();
        const QRectF visible = document->sections().boardCommands->visibleCanvasRect();
        ASSERT_TRUE(visible.contains(title));
        std::set<const QWidget *> before;
        for (CardViewController *card : section.canvas()->controls())
            before.insert(card->view());
        // Scene > Add Scene where the board takes scenes, else Add Label.
        if (board.kind.fileType == 2 && !board.episode)
            section.toolbar()->subMenuForBoardLabelTypes()->actions().front()->trigger();
        else
            fixture.app().menus().action(MenuItem::mnuSSAddScene)->trigger();
        QCoreApplication::processEvents();
        section.canvas()->view()->setFocus();
        QCoreApplication::processEvents();
        QRect added;
        for (CardViewController *card : section.canvas()->controls()) {
            if (!before.count(card->view()))
                added = card->view()->geometry();
        }
        ASSERT_FALSE(added.isEmpty());
        EXPECT_TRUE(document->sections().boardCommands->visibleCanvasRect().contains(QRectF(added)));
        EXPECT_FALSE(QRectF(added).intersects(title))
            << added.x() << "," << added.y() << " over " << title.x() << "," << title.y();
    }
}
