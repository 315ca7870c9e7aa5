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
#include "views/cards/SceneCardViewController.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <optional>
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

// The window's own pixels (what it shows the writer) in rect (window points).
QImage shownPixels(QWidget &window, const QRect &rect)
{
    return window.screen()->grabWindow(window.winId()).toImage().copy(rect)
        .convertToFormat(QImage::Format_ARGB32);
}

// Whether the window shows each pixel that the widget paints opaque (in part,
// its own points, or all of it) as the widget paints it (a rounded box leaves
// its corners to what lies under it).
bool drawnOnTop(QWidget &widget, const QString &picture, std::optional<QRect> part = std::nullopt)
{
    QWidget &window = *widget.window();
    const QRect area = part.value_or(widget.rect());
    const QImage shown = shownPixels(window, QRect(widget.mapTo(&window, area.topLeft()), area.size()));
    QImage own(area.size(), QImage::Format_ARGB32);
    own.fill(Qt::transparent);
    widget.render(&own, QPoint(), QRegion(area), QWidget::DrawChildren);   // over nothing
    if (shown.size() != own.size())
        return false;
    for (int y = 0; y < own.height(); ++y) {
        for (int x = 0; x < own.width(); ++x) {
            if (qAlpha(own.pixel(x, y)) == 255 && shown.pixel(x, y) != own.pixel(x, y)) {
                shown.save(picture + u"-shown.png"_s);
                own.save(picture + u"-own.png"_s);
                return false;
            }
        }
    }
    return true;
}

// The widgets of the cards of the canvas that meet frame (canvas points).
std::vector<QWidget *> cardsUnder(BoardViewController &canvas, const QRect &frame)
{
    std::vector<QWidget *> under;
    for (const CardViewController *card : canvas.madeCards()) {
        if (card->view()->isVisible() && card->view()->geometry().intersects(frame))
            under.push_back(card->view());
    }
    return under;
}

// A point of the card (its own points) near a corner that frame (canvas
// points) leaves free; none when it covers all four.
std::optional<QPoint> freeCorner(const QWidget &card, const QRect &frame)
{
    const QRect inner = card.rect().adjusted(6, 6, -6, -6);
    for (const QPoint &corner : {inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight()}) {
        if (!frame.contains(card.mapToParent(corner)))
            return corner;
    }
    return std::nullopt;
}

// The writer's click on a command of the board toolbar: on its button, or,
// where the toolbar has no room for it, on "»" and then on its item there.
void clickCommand(BoardToolbar &toolbar, QPushButton &command)
{
    if (!command.isHidden()) {
        QTest::mouseClick(&command, Qt::LeftButton);
        return;
    }
    QToolButton &more = *toolbar.cmdMore();
    ASSERT_FALSE(more.isHidden()) << command.text().toStdString();
    QMenu &menu = *more.menu();
    // The menu runs a loop of its own while it is open: its item is clicked
    // from within it.
    bool clicked = false;
    QTimer::singleShot(0, &menu, [&] {
        if (!QTest::qWaitForWindowExposed(&menu))
            return;
        for (QAction *item : menu.actions()) {
            if (item->text() == command.text() && !clicked) {
                clicked = true;
                QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(item).center());
            }
        }
        menu.close();
    });
    QTest::mouseClick(&more, Qt::LeftButton);
    EXPECT_TRUE(clicked) << command.text().toStdString();
}

// The writer's Add Scene on the board toolbar, or, on a board that takes no
// scenes (a series'), Add Label and the first type of label in its menu.
void clickAdd(BoardToolbar &toolbar, bool scenes)
{
    if (scenes) {
        clickCommand(toolbar, *toolbar.cmdAddScene());
        return;
    }
    clickCommand(toolbar, *toolbar.cmdAddLabel());
    QMenu &types = *toolbar.subMenuForBoardLabelTypes();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&types));
    ASSERT_FALSE(types.actions().isEmpty());
    QTest::mouseClick(&types, Qt::LeftButton, {}, types.actionGeometry(types.actions().front()).center());
    // The new label's editor opens over the window: Done closes it.
    QCoreApplication::processEvents();
    QPushButton *done = nullptr;
    for (QPushButton *button : toolbar.view()->window()->findChildren<QPushButton *>(u"cmdDone"_s))
        done = button->isVisible() ? button : done;
    ASSERT_NE(done, nullptr);
    QTest::mouseClick(done, Qt::LeftButton);
}

} // namespace

// On every kind of board, as its window first shows and after each Add Scene
// clicked on the toolbar (Add Label on a series' board) that scrolls the view
// to the new card, the writer reads both the band titles the strip shows in
// view and the cards' names: no title lies over a scene card's title bar or
// heading, none over any card in a roomy view, and a title over no card is
// drawn whole, its pixels its own. A card a title still lies over (a view
// with no room beside it) is drawn over the title once the writer clicks it.
TEST(BoardTitlesWindow, ABandTitleShownInViewLeavesTheCardsNamesReadable)
{
    for (const BoardKind &board : kBoardKinds) {
        SCOPED_TRACE(board.name);
        DocumentFixture fixture;
        Document *document = openedWindow(fixture, board);
        ASSERT_NE(document, nullptr);
        BoardsSection &section = *document->sections().boardsSection;
        ASSERT_NE(section.toolbar(), nullptr);
        BoardViewController &canvas = *section.canvas();
        BeatStrip &strip = *section.beatStrip();
        int besideCards = 0;
        const auto expectBothRead = [&](const std::string &when) {
            SCOPED_TRACE(when);
            const QString picture = fixture.path(QString::fromStdString(when).replace(u' ', u'-'));
            for (std::size_t band = 0; strip.bandTitle(band); ++band) {
                QWidget &title = *strip.bandTitle(band);
                if (!title.isVisible())
                    continue;
                const QRect across(0, title.y(), canvas.view()->width(), title.height());
                besideCards += int(cardsUnder(canvas, across).size());
                for (const CardViewController *card : canvas.madeCards()) {
                    const auto *scene = qobject_cast<const SceneCardViewController *>(card);
                    if (!scene || !scene->view()->isVisible())
                        continue;
                    const QRect bar(scene->titleBar()->mapTo(canvas.view(), QPoint()),
                                    scene->titleBar()->size());
                    const QRect heading = scene->fieldRect(SceneCardViewController::Field::Heading)
                                              .translated(scene->view()->pos());
                    for (const QRect &name : {bar, heading}) {
                        EXPECT_FALSE(name.intersects(title.geometry()))
                            << title.accessibleName().toStdString() << " over the name of "
                            << scene->titleBar()->text().toStdString();
                    }
                }
                // A roomy view has room for the title beside the cards.
                if (!board.window.isEmpty()) {
                    EXPECT_EQ(cardsUnder(canvas, title.geometry()).size(), 0u)
                        << title.accessibleName().toStdString();
                }
                if (cardsUnder(canvas, title.geometry()).empty()) {
                    EXPECT_TRUE(drawnOnTop(title, picture + u"-title"_s))
                        << title.accessibleName().toStdString();
                }
            }
        };
        expectBothRead(std::string(board.name) + " as it first shows");
        for (int add = 1; add <= 3; ++add) {
            clickAdd(*section.toolbar(), board.kind.fileType != 2 || board.episode);
            QCoreApplication::processEvents();
            canvas.view()->setFocus();     // the new card's editor closes
            QCoreApplication::processEvents();
            expectBothRead(std::string(board.name) + " after add " + std::to_string(add));
        }
        // On a movie's and an episode's board the cards made before a scroll
        // stand in the rows where a title shows after it; on a series' and a
        // novel's the title keeps below the row of new cards.
        if (board.kind.fileType == 1 || board.episode) {
            EXPECT_GT(besideCards, 0);
        }
        // A click on a card under a title brings the card above it.
        for (std::size_t band = 0; strip.bandTitle(band); ++band) {
            QWidget &title = *strip.bandTitle(band);
            if (!title.isVisible())
                continue;
            for (QWidget *card : cardsUnder(canvas, title.geometry())) {
                if (const std::optional<QPoint> at = freeCorner(*card, title.geometry())) {
                    QTest::mouseClick(card, Qt::LeftButton, {}, at ? *at : QPoint());
                    QCoreApplication::processEvents();
                    canvas.view()->setFocus();
                    QCoreApplication::processEvents();
                    const QRect covered = card->geometry() & title.geometry();
                    EXPECT_TRUE(drawnOnTop(*card, fixture.path(u"clicked"_s),
                                           covered.translated(-card->pos())))
                        << title.accessibleName().toStdString();
                    break;
                }
            }
        }
    }
}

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
