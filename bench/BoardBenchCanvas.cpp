/*
 * Loads the benchmark project's board and shows it in a scroll area, and delivers synthetic mouse
 * events to widgets. Loading runs from database to story, beat sheet, board and layout, and only
 * then to the widgets. If the sheet or board fails to load, the constructor returns early and
 * canvas stays null, which callers can test.
 */
#include "BoardBenchCanvas.h"

#include "BoardBenchProject.h"

#include "core/Story.h"
#include "views/boards/BoardViewController.h"

#include <QApplication>
#include <QMouseEvent>

BoardBenchCanvas::BoardBenchCanvas()
{
    database.open(BoardBenchProject::path(), Database::Mode::ReadWrite);
    story = Story::createWithDatabase(database);
    story->setStoryFileType(1);
    sheet = records<BeatSheet>(*story).retainForUUID(BoardBenchProject::beatSheetUUID());
    if (!sheet || !sheet->configureBeatSheet())
        return;
    board = records<Board>(*story).retainForUUID(BoardBenchProject::boardUUID());
    if (!board || !board->loadAllRelatedEntitiesUsingBeatSheet(*story, sheet.shared()))
        return;
    board->setZoomPercentage(1);
    board->setBoardView(1);
    board->calculateLayoutForBeatSheet(qsizetype(board->acts.size()));
    // The context holds raw pointers to story and session. Both are declared before area, so the
    // widgets are destroyed first.
    session = std::make_unique<ProjectSession>(*story);
    CardRowContext context;
    context.project = story.get();
    context.shownStory = story.get();
    context.session = session.get();
    context.zoom = 1;
    BoardTheme theme;
    theme.colour = [](const QString &key) {
        return key.contains(QLatin1String("Text")) ? QColor(Qt::black) : QColor(0xe8, 0xe8, 0xe8);
    };
    area = std::make_unique<QScrollArea>();
    area->resize(kVisible);
    canvas = new BoardViewController(context, theme, nullptr);
    canvas->setCurrentBoard(board.get(), false, true);
    area->setWidget(canvas->view());
    area->show();
}

void sendBenchMouse(QWidget *widget, QEvent::Type type, const QPointF &global,
                    Qt::MouseButtons buttons)
{
    const QPointF local = widget->mapFromGlobal(global);
    // A move names no changed button; the held ones travel in buttons, which is empty for a
    // release.
    QMouseEvent event(type, local, global, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}
