#include "views/fullviews/WindowFramePlacement.h"

#include "controls/Geometry.h"
#include "session/ProjectSession.h"
#include "viewmodels/fullviews/FullViewKinds.h"
#include "viewmodels/fullviews/FullViewSettings.h"
#include "viewmodels/fullviews/WindowFrameText.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// The main screen's height: stored frames have their origin at its bottom left.
qreal mainScreenHeight()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 0;
}

// The room a window's title bar and bottom edge take beside its contents: a
// window is placed by the top left of its frame and sized by its contents.
constexpr int kTitleBarRoom = 32;
constexpr int kEdgeRoom = 4;

// Where a window's position and contents' size may go so that the whole
// window, title bar and edges included, lies in the screen's available area.
QRect availableScreenFor(const QRect &frame)
{
    const QScreen *screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().adjusted(0, 0, 0, -(kTitleBarRoom + kEdgeRoom))
                  : QRect();
}

} // namespace

namespace WindowFramePlacement {

QString applyStored(QWidget *window, ProjectSession &session, Story &shownStory,
                    FullViewKind kind)
{
    const FullViewKinds::Kind &row = FullViewKinds::of(kind);
    const QString key = *row.frameKey;
    QString text = FullViewSettings::value(session.project(), shownStory, key).value_or(QString());
    const std::optional<WindowFrameText> stored = WindowFrameText::parse(text);
    QRect shown;
    if (stored) {
        const QRect frame = Geometry::flippedRect(stored->frame, mainScreenHeight()).toAlignedRect();
        shown = frameInside(frame, availableScreenFor(frame));
    } else {
        // A window never placed takes its kind's size, on the main screen.
        text.clear();
        const QScreen *screen = QGuiApplication::primaryScreen();
        shown = FullViewKinds::defaultFrame(
            kind, availableScreenFor(screen ? screen->geometry() : QRect()));
    }
    window->resize(shown.size());
    window->move(shown.topLeft());
    if (stored && stored->zoomed)
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
    return text;
}

QString textFor(const QWidget *window, const QString &previous)
{
    if (window->isMaximized())
        return WindowFrameText::zoomedText(previous, QRectF());
    const QRectF frame(window->pos(), window->size());
    return WindowFrameText::format(Geometry::flippedRect(frame, mainScreenHeight()));
}

} // namespace WindowFramePlacement
